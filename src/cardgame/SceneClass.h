// A scene module as the start-up asks for it: something that can create its scene.
#pragma once

#include "engine/nodes/Scene.h"

#include <functional>

namespace TrelMoor {

struct SceneClass {
    std::function<engine::ScenePtr()> create;
};

} // namespace TrelMoor
