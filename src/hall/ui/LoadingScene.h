// The hall's loading scene: empty, and nothing opens it.
#pragma once

#include <memory>

#include "engine/nodes/Scene.h"

namespace hall {

class LoadingScene : public engine::Scene {
public:
    static std::shared_ptr<LoadingScene> create();

protected:
    LoadingScene();
};

} // namespace hall
