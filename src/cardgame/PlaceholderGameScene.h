// Stands in for the table scene as the card game's first scene until that scene exists. It is
// registered under the first scene's module name, so the start-up runs unchanged.
#pragma once

#include "cardgame/SceneClass.h"

#include "engine/nodes/Scene.h"

#include <memory>

namespace TrelMoor {

class PlaceholderGameScene : public engine::Scene {
public:
    static std::shared_ptr<PlaceholderGameScene> create();
    static SceneClass sceneClass();

    void onEnter() override;
};

} // namespace TrelMoor
