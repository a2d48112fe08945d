// The hall's top bar: every listed top plug-in of the scene whose button wants showing, in list
// order, 10 points apart. Built once; the hall places it turned by 180 degrees, and each slot is
// turned back so that its button reads the right way up.
#pragma once

#include <memory>

#include "hall/ui/plugin/PluginBarLayer.h"

namespace hall {

class PluginTopLayer : public PluginBarLayer {
public:
    static constexpr const char* kLayout = "ui/ui_3/topBtns_layer.csb";
    static constexpr float kItemMargin = 10;

    PluginTopLayer(Key key, int scene);
    // scene: 0 main hall, 1 private-table lobby.
    static std::shared_ptr<PluginTopLayer> create(int scene);

protected:
    void onBuild() override;

private:
    static void turnBack(engine::Node& item);
    void fitListToItems();
};

} // namespace hall
