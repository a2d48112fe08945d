// The hall's top bar: every listed top plug-in of the scene whose button wants showing, in list
// order, 10 points apart. Built once; the hall places it turned by 180 degrees.
#pragma once

#include <memory>

#include "hall/common/PanelBase.h"

namespace engine {
class ListView;
}

namespace hall {

class PluginTopLayer : public PanelBase {
public:
    static constexpr const char* kLayout = "ui/ui_3/topBtns_layer.csb";
    static constexpr float kItemMargin = 10;

    PluginTopLayer(Key key, int scene);
    // scene: 0 main hall, 1 private-table lobby.
    static std::shared_ptr<PluginTopLayer> create(int scene);

    const std::shared_ptr<engine::ListView>& list() const { return m_list; }

protected:
    void onBuild() override;

private:
    void fitListToItems();

    int _scene;
    std::shared_ptr<engine::ListView> m_list;
};

} // namespace hall
