/*
 * Runs a one-picture purchase offer from display to reward. A tap on the picture starts the
 * purchase through OfferPurchase, and the plug-in's result comes back as an event that is
 * presented in a box. Success marks the offer as bought and schedules the rewards; closing reads
 * that mark to decide whether the player is handed on. The in-game flag, set from outside, picks
 * which way that goes.
 */
#include "hall/ui/PreferentialRechargeLayer.h"

#include "engine/base/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/ImageView.h"
#include "hall/mgrs/GameClientLibUtil.h"
#include "hall/config/ClientString.h"
#include "hall/mgrs/AudioMgr.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/mgrs/PayEventMgr.h"
#include "hall/ui/GetReliefLayer.h"
#include "hall/ui/OfferPurchase.h"
#include "hall/ui/RechargePayLayer.h"
#include "hall/ui/RewardsPopUp.h"
#include "hall/ui/ToastLayer.h"
#include "host/HostObjects.h"

namespace hall {

// Moving the parts out leaves the optional itself engaged, so the second test of offer still holds
// after the first move.
PreferentialRechargeLayer::PreferentialRechargeLayer(Key key, std::optional<engine::Color4B> mask, std::optional<Offer> offer)
    : DialogBase(key, mask), _recharge(offer ? std::move(offer->offer) : PreferentialOffer{}),
      m_product(offer ? std::move(offer->product) : std::nullopt)
{
    setName("PreferentialRechargeLayer");
}

std::shared_ptr<PreferentialRechargeLayer> PreferentialRechargeLayer::create(std::optional<Offer> offer, std::optional<engine::Color4B> mask)
{
    return make<PreferentialRechargeLayer>(mask, std::move(offer));
}

RewardList PreferentialRechargeLayer::rewardsOf(const PreferentialOffer& offer)
{
    RewardList rewards;
    const auto& util = theGameClientLibUtil();
    // The amount goes in front of the reward's name. A wealth of 5000 becomes a single entry whose
    // text starts with "5000", while an item passes its real count and no prefix.
    const auto add = [&](int type, int64_t id, int64_t count, const std::string& amount) {
        const auto look = util.getRewardIconPathAndName(type, id);
        GameClientLibUtil::rewardConfig(rewards, count, look.icon, amount + look.name, false);
    };
    // Wealth takes precedence: an offer with both lists no diamonds. The test is for presence, so
    // a wealth of zero still counts.
    if (offer.wealth)
        add(0, 0, 1, std::to_string(*offer.wealth));
    else if (offer.diamond)
        add(11, 0, 1, std::to_string(*offer.diamond));
    for (const auto& item : offer.item)
        add(2, item.itemId, item.count, "");
    return rewards;
}

void PreferentialRechargeLayer::onCreate()
{
    loadLayout(kLayout);
    if (auto close = find<engine::Widget>("close_btn"))
        close->addClickEventListener([this](engine::Widget&) { onClose(); });
    if (auto picture = find<engine::ImageView>("bg_img")) {
        if (!_recharge.img.empty())
            picture->loadTexture(_recharge.img);
        picture->setTouchEnabled(true);
        picture->addClickEventListener([this](engine::Widget&) { onImgClick(); });
    }
    thePayEventMgr().loadIAPPlugins();
    listen(HallEventType::EVENT_IAP_PLUGIN_CALL_BACK,
           [this](int code, const PayMessage& message, const std::string& plugin) { onIAPPluginCallback(code, message, plugin); });
}

void PreferentialRechargeLayer::onEnter() { showEnterAnimation(_rootNode); }

void PreferentialRechargeLayer::onImgClick()
{
    // On Windows a tap on the picture does nothing.
    if (host::hostPlatform() == host::Platform::Windows)
        return;
    // The chooser is remembered only when buy returns one, so a later tap that opens none doesn't
    // lose the earlier one. The reference is weak and doesn't keep it alive.
    if (auto chooser = OfferPurchase::buy(m_product, kChooserZOrder))
        _rechargePayLayer = chooser;
}

void PreferentialRechargeLayer::onIAPPluginCallback(int code, const PayMessage& message, const std::string& plugin)
{
    OfferPurchase::present(code, message, plugin, PayResultPresenter::Show::Box, [this] { onPaySuccess(); });
}

void PreferentialRechargeLayer::onPaySuccess()
{
    // A re-delivered order gets the same words: whatever was paid, this offer is done.
    ToastLayer::show(ClientString::STRING_PAY_SUCCESS);
    // Set before the delay starts, so a close during the delay neither sends the event nor opens
    // the relief dialog.
    _hasRecharged = true;
    // The rewards are worked out here and copied into the callback, which then needs the layer
    // only to find the chooser.
    OfferPurchase::finishAfterDelay(*this, [this, rewards = rewardsOf(_recharge)] {
        showRewardsPopUp(rewards);
        OfferPurchase::removeChooser(_rechargePayLayer);
    });
}

bool PreferentialRechargeLayer::reliefLeft()
{
    // Relief data that has not been stored counts as none left.
    const auto& relief = theHallDataMgr().reliefWealthInfo;
    return relief && relief->CurrentCount > 0;
}

void PreferentialRechargeLayer::onClose()
{
    // The hand-over below happens before closeOnce, so it needs its own guard; a repeated close
    // would otherwise send the event twice or add a second relief dialog.
    if (isClosing())
        return;
    theAudioMgr().playClick();
    // The event goes out in a game whether or not relief is left; the relief dialog is considered
    // only outside one. A bought offer takes neither branch.
    if (!_hasRecharged && _inGame) {
        theHallEventMgr().sendUiHandler(HallEventType::EVENT_PREFERENTIAL_RECHAREGE_LAYER_CLOSE);
    } else if (!_hasRecharged && reliefLeft()) {
        if (auto scene = engine::Director::instance().getRunningScene())
            scene->addChild(GetReliefLayer::create());
    }
    // The click has already been played above, hence false.
    closeOnce(false);
}

} // namespace hall
