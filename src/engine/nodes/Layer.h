#pragma once
#include "engine/nodes/Node.h"

namespace engine {

// A container placed by its lower-left corner. The anchor defaults to the centre (read by
// code, used for scale and rotation); the content size starts at zero.
class Layer : public Node {
protected:
    // Made through create() only.
    Layer();

public:
    static std::shared_ptr<Layer> create() { return makeNode<Layer>(); }
};

} // namespace engine
