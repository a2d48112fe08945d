#include "hall/ui/plugin/PluginTopLayer.h"

#include <nlohmann/json.hpp>

#include "engine/ui/ListView.h"
#include "hall/config/HallResourceReaders.h"
#include "hall/core/TmClientLogic.h"
#include "hall/ui/plugin/PluginEntries.h"

namespace hall {

PluginTopLayer::PluginTopLayer(Key key, int scene) : PanelBase(key, "PluginTopLayer"), _scene(scene) {}

std::shared_ptr<PluginTopLayer> PluginTopLayer::create(int scene) { return make<PluginTopLayer>(scene); }

void PluginTopLayer::onBuild()
{
    loadPanelLayout(kLayout);
    m_list = find<engine::ListView>("above_btn_panel");
    auto example = find("example");
    if (!m_list || !example)
        return;
    m_list->setItemModel(example);
    m_list->removeAllItems();
    m_list->setScrollBarEnabled(false);
    m_list->setItemsMargin(kItemMargin);
    for (const auto& entry : theHallResourceReaders().getTopBtnsJson()) {
        if (!TmClientLogic::isPluginEntryExist(entry))
            continue;
        auto button = PluginEntries::makeButton(entry, false);
        if (!button || !PluginEntries::fitsScene(entry, _scene) || !PluginEntries::wantsShowing(*button))
            continue;
        m_list->pushBackDefaultItem();
        m_list->getItem(m_list->getItemCount() - 1)->addChild(nodeOf(button));
    }
}

} // namespace hall
