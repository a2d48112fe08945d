/*
 * Gives a new scene the director's window size and a centred anchor.
 */
#include "engine/Scene.h"

#include "engine/Director.h"

namespace engine {

Scene::Scene()
{
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::instance().getWinSize());
}

} // namespace engine
