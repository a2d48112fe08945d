/*
 * Fills and wires the layout nodes of the user-centre pages. The setters test a node's real type
 * at run time and leave a null or unfitting one alone, so a page can pass on a failed lookup
 * unchecked. For repeated cells, takeOut turns the layout's example into a detached template once,
 * cloneOf copies it for each cell, and child finds the parts to fill. No state is kept between
 * calls.
 */
#include "hall/ui/UserCentreWidgets.h"

#include <functional>

#include "engine/ui/NodeCloner.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "hall/mgrs/GameClientLibUtil.h"

namespace hall::UserCentreWidgets {

void setLabel(const std::shared_ptr<engine::Node>& node, const std::string& text)
{
    if (auto t = std::dynamic_pointer_cast<engine::Text>(node))
        t->setString(text);
    else if (auto atlas = std::dynamic_pointer_cast<engine::TextAtlas>(node))
        atlas->setString(text);
}

std::string labelOf(const std::shared_ptr<engine::Node>& node)
{
    if (auto t = std::dynamic_pointer_cast<engine::Text>(node))
        return t->getString();
    if (auto atlas = std::dynamic_pointer_cast<engine::TextAtlas>(node))
        return atlas->getString();
    return {};
}

void setLabelColour(const std::shared_ptr<engine::Node>& node, engine::Color3B colour)
{
    // A TextAtlas keeps its colour, unlike in setLabel, which handles both kinds. Alpha is fixed
    // at 255, so the text becomes opaque.
    if (auto t = std::dynamic_pointer_cast<engine::Text>(node))
        t->setTextColor({colour.r, colour.g, colour.b, 255});
}

void loadImage(const std::shared_ptr<engine::Node>& node, const std::string& path)
{
    if (auto image = std::dynamic_pointer_cast<engine::ImageView>(node))
        image->loadTexture(path);
    else if (auto button = std::dynamic_pointer_cast<engine::Button>(node))
        button->loadTextureNormal(path);
}

std::shared_ptr<engine::Node> child(const std::shared_ptr<engine::Node>& root, std::string_view name)
{
    return root ? GameClientLibUtil::seekChildByName(root, name) : nullptr;
}

void showNode(const std::shared_ptr<engine::Node>& node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

std::shared_ptr<engine::Node> takeOut(const std::shared_ptr<engine::Node>& example)
{
    if (!example)
        return nullptr;
    // The copy is taken first and has no tie to the layout, so it outlives the node removed next.
    auto copy = engine::NodeCloner::clone(*example);
    example->removeFromParent();
    return copy;
}

std::shared_ptr<engine::Node> cloneOf(const std::shared_ptr<engine::Node>& templ)
{
    return templ ? engine::NodeCloner::clone(*templ) : nullptr;
}

void fillRewardCell(const std::shared_ptr<engine::Node>& cell, const AchievementPackageItem& packageItem)
{
    // A missing Type is looked up as -1.
    const auto look = theGameClientLibUtil().getPackagesIconAndName(int(packageItem.Type.orElse(-1)),
                                                                    packageItem.Id.orElse(), packageItem.Name.value);
    loadImage(child(cell, "img"), look.icon);
    setLabel(child(cell, "count"), std::to_string(packageItem.Count.orElse()));
}

void onTap(const std::shared_ptr<engine::Node>& node, std::function<void()> action)
{
    if (auto widget = std::dynamic_pointer_cast<engine::Widget>(node)) {
        // Touch is switched on here because the node may be a plain picture that takes no taps by
        // itself. The action must not be empty, as the listener calls it unchecked.
        widget->setTouchEnabled(true);
        widget->addClickEventListener([action = std::move(action)](engine::Widget&) { action(); });
    }
}

} // namespace hall::UserCentreWidgets
