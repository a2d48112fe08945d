/*
 * Sells ZC packs and follows a purchase to its reward. A tap reaches recharge, which pays through
 * the single plug-in or opens the chooser, and remembers the pack in _rechargeItem. The result
 * returns through onIAPPluginCallback, where success and failure both read that pack. A success
 * shows a toast, then after a short delay the reward and possibly a guide.
 */
#include "hall/ui/RechargeZCPanel.h"

#include "engine/actions/Actions.h"
#include "engine/base/Director.h"
#include "engine/nodes/Scene.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/common/HallLog.h"
#include "hall/config/AnalyticsEventIds.h"
#include "hall/config/ClientString.h"
#include "hall/config/HallResourceReaders.h"
#include "hall/core/TmClientLogic.h"
#include "hall/init/HallStartup.h"
#include "hall/mgrs/PayEventMgr.h"
#include "hall/ui/PayResultPresenter.h"
#include "hall/ui/PropGuideLayer.h"
#include "hall/ui/RewardsPopUp.h"
#include "hall/ui/ToastLayer.h"

namespace hall {

void RechargeZCPanel::onBuild() { buildProducts(theHallResourceReaders().getZCJson()); }

void RechargeZCPanel::recharge(const RechargeProduct& product)
{
    const int count = thePayEventMgr().getIAPCount();
    if (count <= 0) {
        ToastLayer::show(ClientString::STRING_FAILED_TO_GET_DATA);
        return;
    }
    // The event id is the price text followed by the constant, so each price is counted apart.
    logEvent(product.priceText() + std::string(ANALYTICS_EVENT_ID_ZC_RECHARGE), &product);
    if (count == 1)
        thePayEventMgr().payInPlugin(product, thePayEventMgr().getIAPPlugins()[0]);
    else
        openChooser(product, std::nullopt);
    _rechargeItem = product;
}

void RechargeZCPanel::onIAPPluginCallback(int code, const PayMessage& message, const std::string& plugin)
{
    PayResultPresenter::present(code, message, plugin, PayResultPresenter::Show::Box,
                                {.success = [this] { onPaySuccess(); },
                                 .failed =
                                     [this] {
                                         if (_rechargeItem)
                                             logEvent(_rechargeItem->priceText() +
                                                      std::string(ANALYTICS_EVENT_ID_ZC_RECHARGE_FAILED));
                                     }});
}

void RechargeZCPanel::onPaySuccess()
{
    // An order re-delivered from the shop with no pack tapped here gets the toast only.
    if (!_rechargeItem) {
        toastPaySuccess();
        return;
    }
    // Copied because another tap during the delay may replace _rechargeItem; the delayed call must
    // reward the pack that was paid.
    const RechargeProduct pack = *_rechargeItem;
    logEvent(pack.priceText() + std::string(ANALYTICS_EVENT_ID_ZC_RECHARGE_SUCCESS));
    toastPaySuccess();
    runAction(engine::Sequence::of(engine::DelayTime::create(kRewardDelay),
                                   engine::CallFunc::create([this, pack] { showRewardsAndGuide(pack); })));
}

void RechargeZCPanel::showRewardsAndGuide(const RechargeProduct& pack)
{
    auto scene = engine::Director::instance().getRunningScene();
    if (!scene)
        return;
    RewardList rewards;
    GameClientLibUtil::rewardConfig(rewards, 1, pack.image, pack.name, false);
    showRewardsPopUp(rewards, kPopUpZOrder);
    // The chooser is removed before the guide test, so it goes away even when no guide follows.
    removeChooser();
    // No guide during a game or once checkPropConfig answers true for this item; the reward is
    // already on screen by then.
    if (TmClientLogic::checkPropConfig(PropGuideLayer::kRechargeType, PropGuideLayer::kRechargeItemId) || GameClientLibUtil::checkInGame())
        return;
    auto guide = PropGuideLayer::create();
    guide->setPropInfo(PropGuideLayer::kRechargeType, PropGuideLayer::kRechargeItemId);
    scene->addChild(guide, kPopUpZOrder);
}

} // namespace hall
