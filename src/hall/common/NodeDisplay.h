// Showing a looked-up widget and setting its text, for widgets a layout may lack: a null node, or
// one of another kind, is left alone (the lookup has already logged it).
#pragma once

#include <memory>
#include <string>

#include "engine/nodes/Node.h"
#include "engine/ui/Text.h"

namespace hall {

inline void showNode(const engine::NodePtr& node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

inline void setNodeText(const engine::NodePtr& node, const std::string& text)
{
    if (auto label = std::dynamic_pointer_cast<engine::Text>(node))
        label->setString(text);
}

} // namespace hall
