/*
 * Fills the bottom bar in three steps: choose the entries to show, add one list item for each
 * slot, then space the items. Choosing comes first because the number of chosen entries decides
 * whether the last slot becomes a "more" button.
 */
#include "hall/ui/plugin/PluginBottomLayer.h"

#include <algorithm>

#include "engine/base/Director.h"
#include "engine/ui/ListView.h"
#include "hall/config/HallResourceReaders.h"
#include "hall/ui/plugin/PluginEntries.h"
#include "hall/ui/plugin/PluginMoreLayer.h"

namespace hall {

PluginBottomLayer::PluginBottomLayer(Key key, int scene) : PluginBarLayer(key, "PluginBottomLayer", scene) {}

std::shared_ptr<PluginBottomLayer> PluginBottomLayer::create(int scene) { return make<PluginBottomLayer>(scene); }

float PluginBottomLayer::itemGap(size_t items, float screenWidth, float itemWidth)
{
    // The formula divides by items - 2, which is zero for two items and wraps round for fewer.
    if (items <= 2)
        return 0;
    // Six items 120 wide on a 1280 screen: 896 / 4 - 120 - 18 = 86.
    return 0.7f * screenWidth / static_cast<float>(items - 2) - itemWidth - 18;
}

float PluginBottomLayer::fittingGap(size_t items, float screenWidth, float itemWidth, float listWidth)
{
    // With few buttons the gap alone would push the last ones past the bar (and the screen).
    const float gap = itemGap(items, screenWidth, itemWidth);
    if (items < 2)
        return gap;
    // The space left over, shared among the gaps: six items of 120 in a list 1000 wide leave 280 /
    // 5 = 56, which replaces a gap of 86. Items wider than the list get 0 rather than overlapping.
    const float room = (listWidth - static_cast<float>(items) * itemWidth) / static_cast<float>(items - 1);
    return std::max(0.0f, std::min(gap, room));
}

void PluginBottomLayer::onBuild()
{
    auto example = loadBar(kLayout, "bottomBtns_listView");
    if (!example)
        return;

    std::vector<PluginEntries::Entry> shown;
    for (auto& entry : PluginEntries::listOf(theHallResourceReaders().getBottomBtnsJson())) {
        if (!PluginEntries::exists(entry))
            continue;
        // Whether to show is a question only a built button can answer.
        auto probe = PluginEntries::makeButton(entry, true);
        if (probe && PluginEntries::fitsScene(entry, _scene) && PluginEntries::wantsShowing(*probe))
            shown.push_back(std::move(entry));
    }

    const size_t n = shown.size();
    for (size_t k = 1; k <= n; ++k) {
        std::shared_ptr<engine::Node> button;
        // With 8 entries, slots 1 to 5 take indexes 0 to 4 and slot 6 holds 5 to 7. With exactly
        // 6, the sixth is a normal button.
        const bool more = k == kSlots && n > kSlots;
        if (more) {
            std::vector<PluginEntries::Entry> rest(shown.begin() + static_cast<long>(kSlots - 1), shown.end());
            button = PluginMoreLayer::create(std::move(rest), _scene);
        } else {
            button = nodeOf(PluginEntries::makeButton(shown[k - 1], true));
        }
        m_list->pushBackDefaultItem();
        // The item just pushed is the last one; if no button was built it stays as an empty slot.
        if (button)
            m_list->getItem(m_list->getItemCount() - 1)->addChild(button);
        if (more)
            break;
    }
    const float screenWidth = engine::Director::instance().getWinSize().width;
    const size_t m = m_list->getItemCount();
    if (m > 2)
        m_list->setItemsMargin(fittingGap(m, screenWidth, example->getContentSize().width, m_list->getContentSize().width));
}

} // namespace hall
