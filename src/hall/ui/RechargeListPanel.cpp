/*
 * Turns one list template into a grid of product tiles. buildTemplate comes first: it sizes the
 * template and takes the sample tile out of the list. addTile then clones that sample, the caller
 * fills the clone, and layOutTiles places the whole set once the last tile is in. Bonus amounts
 * are shortened by working on their digits as text, without converting them to a number.
 */
#include "hall/ui/RechargeListPanel.h"

#include "engine/ui/NodeCloner.h"
#include "engine/ui/ImageView.h"
#include "engine/nodes/LayoutComponent.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "hall/mgrs/GameClientLibUtil.h"

namespace hall {

namespace {

// A bonus of minDigits or more drops its last shift digits. Each minDigits is shift + 1, so at
// least one whole digit is left and digits[whole] stays in range.
struct UnitStep {
    size_t minDigits;
    size_t shift;
    const char* image;
};
// From the most digits down: the first step a bonus reaches is its unit.
constexpr UnitStep kUnits[] = {
    {9, 8, "images/Recharge3/blue_yi.png"},
    {5, 4, "images/Recharge3/blue_wan.png"},
    {4, 3, "images/Recharge3/blue_qian.png"},
};

} // namespace

RechargeListPanel::RechargeListPanel(Key key, std::string_view nodeName, engine::Size size)
    : PanelBase(key, nodeName), m_size(size)
{
}

// "12345" has 5 digits: shift 4 leaves "1", the next digit is 2, so it reads "1.2" with the
// ten-thousands image. "10500" gives "1", as its next digit is 0; "999" meets no step and stays as
// it is.
RechargeListPanel::Bonus RechargeListPanel::bonusDisplay(std::string_view digits)
{
    for (const auto& unit : kUnits) {
        if (digits.size() < unit.minDigits)
            continue;
        const size_t whole = digits.size() - unit.shift;
        std::string text(digits.substr(0, whole));
        if (digits[whole] != '0') {
            text += '.';
            text += digits[whole];
        }
        return {text, unit.image};
    }
    return {std::string(digits), {}};
}

void RechargeListPanel::setExtarCount(const engine::NodePtr& tile, std::string_view bonus)
{
    const Bonus shown = bonusDisplay(bonus);
    if (auto count = find<engine::Text>(tile, "extra_count"))
        count->setString(shown.text);
    auto unit = find<engine::ImageView>(tile, "extral_unit");
    if (!unit)
        return;
    unit->setVisible(!shown.unitImage.empty());
    if (shown.unitImage.empty())
        return;
    unit->loadTexture(shown.unitImage);
    if (auto place = find(tile, "extral_type"))
        unit->setPosition(place->getPosition());
}

void RechargeListPanel::buildTemplate()
{
    loadPanelLayout(kLayout);
    _rootNode->setContentSize(m_size);
    // Runs after the resize so that the children are laid out for m_size, not for the size stored
    // in the layout.
    engine::LayoutComponent::doLayout(*_rootNode);
    setContentSize(m_size);
    for (const char* box : {"confirm_msg", "confirm_recharge_msg"})
        if (auto node = find(box))
            node->setVisible(false);
    _itemList = find<engine::ScrollView>("item_list");
    if (auto example = find("item_example")) {
        _itemExample = engine::NodeCloner::clone(*example);
        example->removeFromParent();
    }
}

engine::NodePtr RechargeListPanel::addTile(std::function<void()> onTap)
{
    if (!_itemList || !_itemExample)
        return nullptr;
    auto tile = engine::NodeCloner::clone(*_itemExample);
    auto tap = [onTap](engine::Widget&) { onTap(); };
    if (auto widget = std::dynamic_pointer_cast<engine::Widget>(tile)) {
        widget->setTouchEnabled(true);
        widget->addClickEventListener(tap);
    }
    if (auto buy = find<engine::Widget>(tile, "buy_btn"))
        buy->addClickEventListener(tap);
    _itemList->addChild(tile);
    return tile;
}

void RechargeListPanel::layOutTiles()
{
    if (_itemList && _itemExample)
        GameClientLibUtil::alignItemsWithAverage(*_itemList, *_itemExample, "Horizontally", kPerRow);
}

} // namespace hall
