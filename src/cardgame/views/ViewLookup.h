// The typed widget lookup of the table's views built on plain engine layers: a path of names
// ("setBg/sliderMusic"), each part searched depth first below the part before it. A missing or
// wrong-kind widget gives null and one logged error naming the layout.
#pragma once

#include "engine/nodes/Node.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace TrelMoor {

engine::NodePtr lookUpPath(const engine::NodePtr& root, std::string_view path);
void reportMissingWidget(std::string_view layout, std::string_view path, bool otherKind);
// Sets the text of a plain or image-font label; anything else is left alone.
void setWidgetText(const engine::NodePtr& label, const std::string& text);
// The widget takes touches and calls `fn` when one is released on it; nothing on null.
void onRelease(const engine::NodePtr& widget, std::function<void()> fn);

template <class T = engine::Node>
std::shared_ptr<T> findWidget(const engine::NodePtr& root, std::string_view path, std::string_view layout)
{
    engine::NodePtr node = lookUpPath(root, path);
    auto typed = std::dynamic_pointer_cast<T>(node);
    if (!typed)
        reportMissingWidget(layout, path, node != nullptr);
    return typed;
}

} // namespace TrelMoor
