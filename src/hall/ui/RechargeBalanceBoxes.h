// The player's three balances (wealth, diamonds, ZC) as the shop and the recharge dialog show
// them: each box an amount shortened to its unit with the ten-thousand or hundred-million mark.
#pragma once

#include <array>
#include <memory>

#include "engine/nodes/Node.h"

namespace hall {

class RechargeBalanceBoxes {
public:
    enum Box { Wealth, Diamond, ZC };

    // The boxes `wealth_panel`, `diamond_panel` and `zc_panel` below `root` (each holding its
    // `*_atlas`, `wan_img` and `yi_img`); a missing one is logged and left out.
    explicit RechargeBalanceBoxes(const engine::NodePtr& root);

    void setShown(Box box, bool shown);
    bool isShown(Box box) const;
    void refresh(Box box);
    void refreshAll();
    // After a user update: the first of wealth, diamonds and ZC that it changed; none changes
    // nothing.
    void onUserUpdate();

    const engine::NodePtr& panel(Box box) const { return m_panels[box]; }

private:
    std::array<engine::NodePtr, 3> m_panels;
};

} // namespace hall
