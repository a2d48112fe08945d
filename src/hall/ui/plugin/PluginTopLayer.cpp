#include "hall/ui/plugin/PluginTopLayer.h"

#include "engine/ui/ListView.h"
#include "hall/config/HallResourceReaders.h"
#include "hall/ui/plugin/PluginEntries.h"

namespace hall {

PluginTopLayer::PluginTopLayer(Key key, int scene) : PluginBarLayer(key, "PluginTopLayer", scene) {}

std::shared_ptr<PluginTopLayer> PluginTopLayer::create(int scene) { return make<PluginTopLayer>(scene); }

void PluginTopLayer::onBuild()
{
    auto example = loadBar(kLayout, "above_btn_panel");
    if (!example)
        return;
    m_list->setItemsMargin(kItemMargin);
    for (const auto& entry : PluginEntries::listOf(theHallResourceReaders().getTopBtnsJson())) {
        if (!PluginEntries::exists(entry))
            continue;
        auto button = PluginEntries::makeButton(entry, false);
        if (!button || !PluginEntries::fitsScene(entry, _scene) || !PluginEntries::wantsShowing(*button))
            continue;
        m_list->pushBackDefaultItem();
        auto item = m_list->getItem(m_list->getItemCount() - 1);
        turnBack(*item);
        item->addChild(nodeOf(button));
    }
    m_list->refreshView();
    fitListToItems();
}

// The hall places the whole bar turned by 180 degrees, so its list runs leftwards from the bar's
// place; each slot is turned back about its own centre, and its button reads the right way up in
// the same box.
void PluginTopLayer::turnBack(engine::Node& item)
{
    item.setAnchorPoint({0.5f, 0.5f});
    item.setRotationSkewX(180);
    item.setRotationSkewY(180);
}

// The list takes every touch over its area, and the bar sits over the upper panel's own buttons:
// it keeps only the width its buttons fill, all of it only when they need scrolling.
void PluginTopLayer::fitListToItems()
{
    float filled = 0;
    for (const auto& item : m_list->getItems())
        filled += item->getContentSize().width * item->getScaleX();
    if (m_list->getItemCount() > 1)
        filled += kItemMargin * float(m_list->getItemCount() - 1);
    const auto size = m_list->getContentSize();
    if (filled < size.width)
        m_list->setContentSize({filled, size.height});
}

} // namespace hall
