/*
 * Wraps a layout tree with the names needed for log lines. load or wrap sets the root, and lookups
 * then run below it. A layout without a root converts to false, and its lookups give null without
 * logging again.
 */
#include "cardgame/views/ViewLayout.h"

#include "cardgame/Print.h"
#include "cardgame/views/ViewLookup.h"

#include "engine/layout/LayoutLoader.h"
#include "engine/nodes/Label.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace TrelMoor {

ViewLayout ViewLayout::load(std::string_view view, std::string_view file)
{
    ViewLayout layout;
    // Both names are stored before loading, because the message for a missing file uses them.
    layout._view = view;
    layout._file = file;
    layout._root = engine::LayoutLoader::load(file);
    if (!layout._root) {
        print(layout._view + ": layout " + layout._file + " is missing; the view shows without it");
        return layout;
    }
    engine::LayoutLoader::sizeToWindowAndLayout(*layout._root);
    return layout;
}

ViewLayout ViewLayout::wrap(std::string_view view, std::string_view file, engine::NodePtr root)
{
    ViewLayout layout;
    layout._view = view;
    layout._file = file;
    // Taken as it is: no sizing and no log line, even when the root is null.
    layout._root = std::move(root);
    return layout;
}

void ViewLayout::setText(const engine::NodePtr& widget, const std::string& text)
{
    // A cast from null gives null, so a null widget falls through all three kinds and nothing
    // happens.
    if (auto t = std::dynamic_pointer_cast<engine::Text>(widget))
        t->setString(text);
    else if (auto atlas = std::dynamic_pointer_cast<engine::TextAtlas>(widget))
        atlas->setString(text);
    else if (auto label = std::dynamic_pointer_cast<engine::Label>(widget))
        label->setString(text);
}

std::string ViewLayout::textOf(const engine::NodePtr& widget)
{
    if (auto t = std::dynamic_pointer_cast<engine::Text>(widget))
        return t->getString();
    if (auto atlas = std::dynamic_pointer_cast<engine::TextAtlas>(widget))
        return atlas->getString();
    if (auto label = std::dynamic_pointer_cast<engine::Label>(widget))
        return label->getString();
    return {};
}

engine::NodePtr ViewLayout::lookUp(std::string_view path) const
{
    return _root ? _root->findDescendantByPath(path) : nullptr;
}

void ViewLayout::onRelease(std::string_view path, std::function<void()> onRelease) const
{
    // The qualified name is needed, since the member of the same name hides the free function. A
    // widget that find could not give arrives as null and is ignored there.
    TrelMoor::onRelease(find<engine::Widget>(path), std::move(onRelease));
}

void ViewLayout::missing(std::string_view path) const
{
    print(_view + ": widget " + std::string(path) + " is missing in " + _file);
}

} // namespace TrelMoor
