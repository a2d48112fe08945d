/*
 * Prepares a plug-in bar's list for its slots: the template becomes the item model before the list
 * is emptied, so emptying cannot lose it.
 */
#include "hall/ui/plugin/PluginBarLayer.h"

#include "engine/ui/ListView.h"

namespace hall {

engine::NodePtr PluginBarLayer::loadBar(std::string_view layout, std::string_view listName)
{
    loadPanelLayout(layout);
    m_list = find<engine::ListView>(listName);
    auto example = find("example");
    if (!m_list || !example)
        return nullptr;
    m_list->setItemModel(example);
    m_list->removeAllItems();
    m_list->setScrollBarEnabled(false);
    return example;
}

} // namespace hall
