#pragma once
#include "engine/nodes/Node.h"

namespace engine {

// Deep copies of node trees: kinds, names, tags, geometry, look, kind settings (images, texts,
// touch flags), layout components and children. Listeners, actions and timers are not copied;
// an embedded timeline is copied fresh, standing still.
class NodeCloner {
public:
    static NodePtr clone(const Node& root);

    // The common node properties, from one node to another of any kind.
    static void copyNodeProperties(const Node& from, Node& to);
    static void cloneChildren(const Node& from, Node& to);
};

} // namespace engine
