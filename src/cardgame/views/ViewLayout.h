// A table view's layout file: loaded, sized to the window and laid out, with its widgets looked up
// by path. A missing file or widget is one logged line naming the view and the layout; the view
// carries on without it.
#pragma once

#include "engine/nodes/Node.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace TrelMoor {

class ViewLayout {
public:
    ViewLayout() = default;
    // `view` names the screen in log lines.
    static ViewLayout load(std::string_view view, std::string_view file);
    // A tree loaded and placed by the caller.
    static ViewLayout wrap(std::string_view view, std::string_view file, engine::NodePtr root);

    // Sets the text of a text, label or number-atlas widget; nothing on null or another kind.
    static void setText(const engine::NodePtr& widget, const std::string& text);
    // The text of such a widget; "" otherwise.
    static std::string textOf(const engine::NodePtr& widget);

    const engine::NodePtr& root() const { return _root; }

    // The widget at `path` takes touches and calls `onRelease` when one is released on it.
    void onRelease(std::string_view path, std::function<void()> onRelease) const;
    explicit operator bool() const { return _root != nullptr; }

    // "a/b/c": each part searched depth first below the previous one; null (logged) when a part
    // is missing or the widget is of another kind.
    template <class T = engine::Node>
    std::shared_ptr<T> find(std::string_view path) const
    {
        auto typed = std::dynamic_pointer_cast<T>(lookUp(path));
        if (!typed && _root)
            missing(path);
        return typed;
    }

private:
    engine::NodePtr lookUp(std::string_view path) const;
    void missing(std::string_view path) const;

    engine::NodePtr _root;
    std::string _view;
    std::string _file;
};

} // namespace TrelMoor
