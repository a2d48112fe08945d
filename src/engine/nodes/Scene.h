#pragma once
#include "engine/nodes/Node.h"

namespace engine {

// The root of a tree the director can run. Placed by its lower-left corner, window-sized.
class Scene : public Node {
protected:
    // Made through create() only.
    Scene();

public:
    static std::shared_ptr<Scene> create() { return makeNode<Scene>(); }
};

using ScenePtr = std::shared_ptr<Scene>;

} // namespace engine
