/*
 * Sets the placement defaults that a new container layer starts with.
 */
#include "engine/nodes/Layer.h"

namespace engine {

Layer::Layer()
{
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
}

} // namespace engine
