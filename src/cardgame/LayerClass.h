// A table layer module as the table scene asks for it: something that can create its layer.
#pragma once

#include "engine/nodes/Node.h"

#include <functional>

namespace TrelMoor {

struct LayerClass {
    std::function<engine::NodePtr()> create;
};

} // namespace TrelMoor
