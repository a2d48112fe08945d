/*
 * Free helpers behind the typed lookup template: findWidget calls lookUpPath, casts the result and
 * reports a failure, telling a missing widget from one of another kind.
 */
#include "cardgame/views/ViewLookup.h"

#include "cardgame/Print.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "hall/common/WidgetLookup.h"

namespace TrelMoor {

engine::NodePtr lookUpPath(const engine::NodePtr& root, std::string_view path)
{
    return hall::lookUpWidget(root, path);
}

void reportMissingWidget(std::string_view layout, std::string_view path, bool otherKind)
{
    // Gives, for example, error: X: no widget "a/b" or error: X: widget "a/b" is of another kind.
    print("error: " + std::string(layout) + (otherKind ? ": widget \"" : ": no widget \"") + std::string(path) +
          (otherKind ? "\" is of another kind" : "\""));
}

void setWidgetText(const engine::NodePtr& label, const std::string& text)
{
    if (auto atlas = std::dynamic_pointer_cast<engine::TextAtlas>(label))
        atlas->setString(text);
    else if (auto plain = std::dynamic_pointer_cast<engine::Text>(label))
        plain->setString(text);
}

void onRelease(const engine::NodePtr& widget, std::function<void()> fn)
{
    auto touchable = std::dynamic_pointer_cast<engine::Widget>(widget);
    if (!touchable)
        return;
    // Touch is switched on here, so the layout need not do it. Only Ended calls fn, which the
    // listener keeps, so whatever fn captures must live as long.
    touchable->setTouchEnabled(true);
    touchable->addTouchEventListener([fn = std::move(fn)](engine::Widget&, engine::Widget::TouchEventType type) {
        if (type == engine::Widget::TouchEventType::Ended)
            fn();
    });
}

} // namespace TrelMoor
