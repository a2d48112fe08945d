// The parts both hall scenes (the main hall and the private-table lobby) make the same way: the
// money panels, the plug-in bars and the broadcast scroller; the scenes keep their touch mask here.
#pragma once

#include <memory>
#include <string_view>

#include "hall/ui/HallShell.h"

namespace engine {
class Node;
} // namespace engine

namespace hall {

class DialogBase;
class PluginBottomLayer;
class PluginTopLayer;
class TrumpetLayer;

struct HallSceneParts {
    using NodePtr = HallShell::NodePtr;

    HallShell::MoneyPanel _wealthPanel, _zcPanel;
    std::shared_ptr<PluginTopLayer> _topBtnsLayer;
    std::shared_ptr<PluginBottomLayer> _bottomBtnsLayer;
    std::shared_ptr<TrumpetLayer> _trumpet;
    std::shared_ptr<DialogBase> _maskLayer;

    // The scroller inside `panel`; the panel is hidden while the switch option hides the scroller.
    void addTrumpet(const NodePtr& panel);
    // The plug-in scene's top bar in place of `top_btns_node` below `under`, turned by 180 degrees
    // about its origin so that it runs leftwards and downwards from there.
    void placeTopBar(const NodePtr& under, int pluginScene, std::string_view screen);
    // The plug-in scene's bottom bar in place of `bottom_btns_node` below `under`.
    void placeBottomBar(const NodePtr& under, int pluginScene, std::string_view screen);
    // Both amounts of the player.
    void showMoney() const;
};

} // namespace hall
