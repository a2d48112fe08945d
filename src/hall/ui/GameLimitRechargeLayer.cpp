/*
 * Shows a timed offer read from a file, counts down what is left of its window and carries a
 * purchase through to the rewards. Creation reads the offer and fills the widgets; the countdown
 * waits for the end of the enter transition, then re-arms itself second by second until it closes
 * the dialog. A click on the picture starts the purchase, the payment plugin event brings the
 * outcome back, and success shows the rewards, records the purchase and notifies the hall.
 */
#include "hall/ui/GameLimitRechargeLayer.h"

#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/base/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "hall/mgrs/GameClientLibUtil.h"
#include "hall/config/ClientString.h"
#include "hall/config/ConfigIds.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/common/OfferFiles.h"
#include "hall/mgrs/PayEventMgr.h"
#include "hall/ui/OfferPurchase.h"
#include "hall/ui/RechargePayLayer.h"
#include "hall/ui/RewardsPopUp.h"
#include "hall/ui/ToastLayer.h"
#include "host/HostObjects.h"

namespace hall {

GameLimitRechargeLayer::GameLimitRechargeLayer(Key key) : DialogBase(key) { setName("GameLimitRechargeLayer"); }

std::shared_ptr<GameLimitRechargeLayer> GameLimitRechargeLayer::create() { return make<GameLimitRechargeLayer>(); }

// The remainder by 3600 drops whole hours: 1799 gives "29:59", while 3600 gives "00:00".
std::string GameLimitRechargeLayer::clockText(int64_t remaining)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>((remaining % 3600) / 60), static_cast<int>(remaining % 60));
    return text;
}

void GameLimitRechargeLayer::onCreate()
{
    auto read = OfferFiles::limited(kOfferFile);
    m_offer = std::move(read.offer);
    m_product = std::move(read.product);
    loadLayout(kLayout);
    if (auto close = find<engine::Widget>("close_btn"))
        close->addClickEventListener([this](engine::Widget&) { onClose(); });
    if (auto picture = find<engine::Widget>("bg_img")) {
        picture->setTouchEnabled(true);
        picture->addClickEventListener([this](engine::Widget&) { onImgClick(); });
    }
    // An offer without a path for one of these pictures keeps the one from the layout.
    for (const auto& [widget, path] : {std::pair{"title_img", m_offer.title_img}, std::pair{"item_1", m_offer.item1_img},
                                       std::pair{"item_2", m_offer.item2_img}})
        if (auto image = find<engine::ImageView>(widget); image && !path.empty()) {
            image->ignoreContentAdaptWithSize(true);
            image->loadTexture(path);
        }
    if (auto price = find<engine::Text>("price"))
        price->setString(m_product ? "￥" + m_product->priceText() : std::string());
    setTipText("");
    if ((_timeText = find<engine::Text>("time_text")))
        _timeText->setString("");
    thePayEventMgr().loadIAPPlugins();
    listen(HallEventType::EVENT_IAP_PLUGIN_CALL_BACK,
           [this](int code, const PayMessage& message, const std::string& plugin) {
               onIAPPluginCallback(code, message, plugin);
           });
}

void GameLimitRechargeLayer::setTipText(const std::string& text)
{
    if (auto tip = find<engine::Text>("tip_text"))
        tip->setString(text);
}

void GameLimitRechargeLayer::onEnter() { showEnterAnimation(_rootNode); }

void GameLimitRechargeLayer::onEnterTransitionFinish()
{
    auto& util = theGameClientLibUtil();
    const int64_t elapsed = util.now() - util.getGameLimitTime();
    // A window that is already over starts no countdown, so the clock stays blank. The second test
    // keeps a repeated call from starting another chain of ticks beside the first.
    if (elapsed >= kWindowSeconds || m_remaining)
        return;
    m_remaining = kWindowSeconds - elapsed;
    scheduleTick();
}

// Schedules a single tick, not a repeating one; the chain goes on only because tick calls this
// again, and it ends as soon as tick returns early.
void GameLimitRechargeLayer::scheduleTick()
{
    runAction(engine::Sequence::of(engine::DelayTime::create(1), engine::CallFunc::create([this] { tick(); })));
}

void GameLimitRechargeLayer::tick()
{
    if (!m_remaining || isClosing())
        return;
    // The value is shown before it is lowered: 1200 left shows "20:00", the last text is "00:01",
    // and the tick that finds 0 closes the dialog.
    if (*m_remaining <= 0) {
        onClose();
        return;
    }
    if (_timeText)
        _timeText->setString(clockText(*m_remaining));
    *m_remaining -= 1;
    scheduleTick();
}

void GameLimitRechargeLayer::onImgClick()
{
    // The chooser is remembered so that the success step can remove it; a click that yields none
    // leaves the earlier one remembered.
    if (auto chooser = OfferPurchase::buy(m_product, kChooserZOrder))
        _rechargePayLayer = chooser;
}

void GameLimitRechargeLayer::onIAPPluginCallback(int code, const PayMessage& message, const std::string& plugin)
{
    OfferPurchase::present(code, message, plugin, PayResultPresenter::Show::Box, [this] { onPaySuccess(); });
}

void GameLimitRechargeLayer::onPaySuccess()
{
    ToastLayer::show(ClientString::STRING_PAY_SUCCESS);
    RewardList rewards;
    for (const auto& reward : m_offer.reward)
        GameClientLibUtil::rewardConfig(rewards, reward.count, reward.image, reward.name, false);
    // The rewards are captured by value because the local list is gone by the time the delayed
    // step runs.
    OfferPurchase::finishAfterDelay(*this, [this, rewards] {
        showRewardsPopUp(rewards, kRewardsZOrder);
        OfferPurchase::removeChooser(_rechargePayLayer);
        markBought();
        theHallEventMgr().sendUiHandler(HallEventType::EVENT_GAME_RECHARGED_CALL_BACK);
    });
}

void GameLimitRechargeLayer::markBought()
{
    auto& config = theHallConfigMgr();
    // Keeps the text before the first underscore and sets the flag after it to 1: "500_0" becomes
    // "500_1", and "500" without an underscore also becomes "500_1". The new string is complete
    // before the assignment changes the one this reference names.
    const std::string& stored = config._gameLimitRechargeSwitch;
    config._gameLimitRechargeSwitch = stored.substr(0, stored.find('_')) + "_1";
    config.writeStringUserConfig(ConfigStringValues::CONFIG_STRING_GAME_RECHARGE_LIMIT_SWITCH);
}

void GameLimitRechargeLayer::onClose() { closeOnce(false); }

} // namespace hall
