// Typed lookup of a named widget below a node, for screens that are engine scenes or layers
// rather than hall windows: null, with one logged error naming the screen, when it is missing or
// of another kind. Each part of a path ("upper_panel/back_btn") is searched depth first.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/nodes/Node.h"

namespace hall {

engine::NodePtr lookUpWidget(const engine::NodePtr& under, std::string_view path);
void reportMissingWidget(std::string_view screen, std::string_view path, bool otherKind);

template <class T = engine::Node>
std::shared_ptr<T> findWidget(const engine::NodePtr& under, std::string_view path, std::string_view screen)
{
    engine::NodePtr node = lookUpWidget(under, path);
    auto typed = std::dynamic_pointer_cast<T>(node);
    if (!typed)
        reportMissingWidget(screen, path, node != nullptr);
    return typed;
}

} // namespace hall
