/*
 * Builds the pieces that a hall scene shares and keeps each one in a member, so the scene can
 * still reach it once it is attached. The bars take the place of named placeholders through
 * HallShell, and the amounts are read afresh from the host's player object on each showMoney call.
 */
#include "hall/ui/HallSceneParts.h"

#include "engine/nodes/Node.h"
#include "hall/config/HallConstants.h"
#include "hall/ui/TrumpetLayer.h"
#include "hall/ui/plugin/PluginBottomLayer.h"
#include "hall/ui/plugin/PluginTopLayer.h"
#include "host/ConfigMgr.h"
#include "host/HostObjects.h"

namespace hall {

void HallSceneParts::addTrumpet(const NodePtr& panel)
{
    if (!panel)
        return;
    _trumpet = TrumpetLayer::create();
    panel->addChild(_trumpet);
    if (host::theConfigMgr().HasSwitchOption(HallConstants::SWITCH_OPT_PLAZA_MSG_BAR))
        panel->setVisible(false);
}

void HallSceneParts::placeTopBar(const NodePtr& under, int pluginScene, std::string_view screen)
{
    _topBtnsLayer = PluginTopLayer::create(pluginScene);
    // The bar stays in _topBtnsLayer even without a placeholder, but then it is neither attached
    // nor turned.
    if (HallShell::replacePlaceholder(under, "top_btns_node", _topBtnsLayer, screen)) {
        _topBtnsLayer->setRotationSkewX(180);
        _topBtnsLayer->setRotationSkewY(180);
        _topBtnsLayer->setAnchorPoint({0, 0});
    }
}

void HallSceneParts::placeBottomBar(const NodePtr& under, int pluginScene, std::string_view screen)
{
    _bottomBtnsLayer = PluginBottomLayer::create(pluginScene);
    HallShell::replacePlaceholder(under, "bottom_btns_node", _bottomBtnsLayer, screen);
}

void HallSceneParts::showMoney() const
{
    auto& me = host::theMyself();
    _wealthPanel.show(me.GetWealth());
    _zcPanel.show(me.GetGold());
}

} // namespace hall
