// The tile list that the shop's panels share (wealth, diamond and ZC packs, items): the list
// template sized to the panel, the tile model taken out of its list and cloned per tile, the
// bonus label, and the grid of four tiles to a row.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <functional>

#include "engine/base/Size.h"
#include "hall/common/PanelBase.h"

namespace engine {
class ScrollView;
class Widget;
} // namespace engine

namespace hall {

class RechargeListPanel : public PanelBase {
public:
    static constexpr const char* kLayout = "ui/ui_3/recharge_list_panel.csb";
    static constexpr int kPerRow = 4;

    // A bonus as a tile shows it: the shortened amount and its unit image (none below 1000).
    struct Bonus {
        std::string text;
        std::string unitImage;
        bool operator==(const Bonus&) const = default;
    };
    // Digits of a whole number (at most 12): 1-3 as they are; 4 thousands, 5-8 ten thousands,
    // 9-12 hundred millions, each with one decimal cut off (not rounded) and a zero one dropped.
    static Bonus bonusDisplay(std::string_view digits);

    // Fills a tile's bonus label (`extra_count`, the unit image in `extral_unit` at the place of
    // the hidden `extral_type`).
    void setExtarCount(const engine::NodePtr& tile, std::string_view bonus);

protected:
    RechargeListPanel(Key key, std::string_view nodeName, engine::Size size);

    // Loads the template at the panel's size and keeps the tile model.
    void buildTemplate();
    // A fresh tile in the list; `onTap` runs for the tile and for its buy button.
    engine::NodePtr addTile(std::function<void()> onTap);
    // Four to a row, rows from the top.
    void layOutTiles();

    std::shared_ptr<engine::ScrollView> _itemList;
    engine::NodePtr _itemExample;
    engine::Size m_size;
};

} // namespace hall
