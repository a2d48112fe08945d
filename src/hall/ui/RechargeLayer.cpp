/*
 * Shows the player's balances and one product panel that can be swapped while the dialog is open.
 * The layout is loaded first: it supplies the list area that sizes and holds whichever panel is
 * asked for, and the balance boxes work on its nodes. A user update refreshes the boxes until the
 * dialog leaves the scene, and that exit also announces that it closed.
 */
#include "hall/ui/RechargeLayer.h"

#include "engine/base/Touch.h"
#include "engine/ui/Widget.h"
#include "hall/config/HallConstants.h"
#include "hall/mgrs/AudioMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/mgrs/PayEventMgr.h"
#include "hall/ui/RechargeBalanceBoxes.h"
#include "hall/ui/RechargeDiamondPanel.h"
#include "hall/ui/RechargePropPanel.h"
#include "hall/ui/RechargeWealthPanel.h"
#include "host/HostObjects.h"

namespace hall {

RechargeLayer::RechargeLayer(Key key) : DialogBase(key) { setName("RechargeLayer"); }

RechargeLayer::~RechargeLayer() = default;

std::shared_ptr<RechargeLayer> RechargeLayer::createEmpty() { return make<RechargeLayer>(); }

std::shared_ptr<RechargeLayer> RechargeLayer::create()
{
    auto dialog = createEmpty();
    dialog->showWithRecharge();
    return dialog;
}

void RechargeLayer::onCreate()
{
    loadLayout(kLayout);
    _rechargePanel = find<engine::Widget>("bg_panel");
    _listPanel = find<engine::Widget>("list_panel");
    if (auto close = find<engine::Widget>("close_btn"))
        close->addClickEventListener([this](engine::Widget&) { onClose(); });
    // Built on _rootNode, so the layout has to be loaded before this.
    m_balances = std::make_unique<RechargeBalanceBoxes>(_rootNode);
    m_balances->setShown(RechargeBalanceBoxes::Diamond,
                         !host::theConfigMgr().HasSwitchOption(HallConstants::SWITCH_OPT_DIAMOND_HIDE));
    m_balances->refreshAll();
    thePayEventMgr().loadIAPPlugins();
    listen(HallEventType::EVENT_USER_UPDATE, [this] { m_balances->onUserUpdate(); });
}

engine::NodePtr RechargeLayer::panel() const
{
    // showPanel keeps at most one child here, so the front one is the current panel; null before
    // the first is shown.
    return _listPanel && !_listPanel->getChildren().empty() ? _listPanel->getChildren().front() : nullptr;
}

void RechargeLayer::showPanel(engine::NodePtr panel)
{
    if (!_listPanel)
        return;
    _listPanel->removeAllChildren();
    _listPanel->addChild(std::move(panel));
}

void RechargeLayer::showWithRecharge()
{
    // Without a list area the panel gets a zero size and showPanel then drops it.
    showPanel(RechargeWealthPanel::create(_listPanel ? _listPanel->getContentSize() : engine::Size{}));
}

void RechargeLayer::showWithDiamond()
{
    showPanel(RechargeDiamondPanel::create(_listPanel ? _listPanel->getContentSize() : engine::Size{}));
}

void RechargeLayer::showWithProps()
{
    showPanel(RechargePropPanel::create(_listPanel ? _listPanel->getContentSize() : engine::Size{}));
}

void RechargeLayer::onEnter() { showEnterAnimation(_rootNode); }

void RechargeLayer::onExit()
{
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_RECHAREGE_LAYER_CLOSE);
    stopListening();
}

void RechargeLayer::onTouchEnded(engine::Touch& touch, engine::Event&)
{
    // A touch outside the panel closes the dialog; if the layout has no bg_panel, any touch does.
    if (!_rechargePanel || !_rechargePanel->getWorldBoundingBox().containsPoint(touch.getLocation()))
        onClose();
}

void RechargeLayer::onClose() { closeOnce(true); }

} // namespace hall
