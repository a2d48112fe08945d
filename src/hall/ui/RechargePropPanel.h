// The shop's item tab: a tile per item on sale in the host's catalogue, priced in wealth (or in
// ZC when it has no wealth price), each opening the item purchase dialog. It buys nothing itself.
#pragma once

#include <memory>

#include "hall/ui/RechargeListPanel.h"

namespace host {
class ItemPrototype;
}

namespace hall {

class RechargePropPanel : public RechargeListPanel {
public:
    static constexpr size_t kLongName = 7; // characters; longer names are drawn smaller
    static constexpr float kLongNameSize = 20;

    RechargePropPanel(Key key, engine::Size size) : RechargeListPanel(key, "RechargePropPanel", size) {}
    static std::shared_ptr<RechargePropPanel> create(engine::Size size) { return make<RechargePropPanel>(size); }

    void onBuyBtnClick(const std::shared_ptr<host::ItemPrototype>& item);

    // Whether the player logged in through WeChat.
    static bool isThirdLogin();
    // The item's picture, or the package default when its file is missing.
    static std::string itemImage(uint32_t imageId);
    // An amount as a tile shows it: its shortened number and the unit image (none below 10000).
    struct Price {
        std::string text;
        std::string unitImage;
        bool operator==(const Price&) const = default;
    };
    static Price priceDisplay(int64_t amount);

protected:
    void onBuild() override;

private:
    void fillTile(const engine::NodePtr& tile, const host::ItemPrototype& item);
};

} // namespace hall
