// What the hall's top and bottom plug-in bars share: the scene they serve and the list of slots
// made from their layout's list view and its item template "example", without a scroll bar.
// Built once; the bars are not refreshed while their scene lives.
#pragma once

#include <memory>
#include <string_view>

#include "hall/common/PanelBase.h"

namespace engine {
class ListView;
}

namespace hall {

class PluginBarLayer : public PanelBase {
public:
    const std::shared_ptr<engine::ListView>& list() const { return m_list; }

protected:
    // scene: 0 main hall, 1 private-table lobby.
    PluginBarLayer(Key key, std::string_view nodeName, int scene) : PanelBase(key, nodeName), _scene(scene) {}

    // Loads the layout and empties the list onto its template; the template, or null (and no
    // list) when either is missing.
    engine::NodePtr loadBar(std::string_view layout, std::string_view listName);

    int _scene;
    std::shared_ptr<engine::ListView> m_list;
};

} // namespace hall
