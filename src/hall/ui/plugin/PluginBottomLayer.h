// The hall's bottom bar: up to six slots. The listed bottom plug-ins of the scene whose buttons
// want showing are chosen first (test instances, dropped); with seven or more, slots 1-5 hold the
// first five and slot 6 a "more" button holding the rest.
#pragma once

#include <memory>

#include "hall/ui/plugin/PluginBarLayer.h"

namespace hall {

class PluginBottomLayer : public PluginBarLayer {
public:
    static constexpr const char* kLayout = "ui/ui_3/bottomBtns_layer.csb";
    static constexpr size_t kSlots = 6;

    PluginBottomLayer(Key key, int scene);
    static std::shared_ptr<PluginBottomLayer> create(int scene);

    // The gap between m items (m > 2): 0.7 x screen width / (m - 2) - item width - 18.
    static float itemGap(size_t items, float screenWidth, float itemWidth);
    // That gap, narrowed where the items would not fit in the bar's width.
    static float fittingGap(size_t items, float screenWidth, float itemWidth, float listWidth);

protected:
    void onBuild() override;
};

} // namespace hall
