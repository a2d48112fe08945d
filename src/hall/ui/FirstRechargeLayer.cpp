/*
 * Sells a single offer read from JSON and hands out its rewards once a payment succeeds. onCreate
 * loads the offer and the layout, then either pays at once through a lone plug-in or builds a
 * button for each of several. Both ways go through pay, which raises the waiting layer and hands
 * m_product on. The answer comes back as an event to onIAPPluginCallback, and success leads
 * through onPaySuccess to the reward pop-up, the used flag and a refresh event. m_offer and
 * m_product are filled first, because the pictures, the payment and the rewards read them.
 */
#include "hall/ui/FirstRechargeLayer.h"

#include "engine/base/Touch.h"
#include "engine/ui/NodeCloner.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "hall/mgrs/GameClientLibUtil.h"
#include "hall/config/ClientString.h"
#include "hall/config/HallResourceReaders.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/common/OfferFiles.h"
#include "hall/mgrs/PayEventMgr.h"
#include "hall/ui/OfferPurchase.h"
#include "hall/ui/RewardsPopUp.h"
#include "host/HostObjects.h"
#include "host/PayPlugin.h"
#include "host/WaitingLayer.h"

namespace hall {

namespace {

constexpr const char* kDefaultIcon = "images/Package3/default.png";

bool fileExists(const std::string& path) { return !path.empty() && engine::FileUtils::instance().isFileExist(path); }

// Diamonds, wealth and catalogue items look as every reward of their kind; any other kind
// brings its own icon and name.
GameClientLibUtil::IconAndName rewardLook(const FirstRechargeReward& reward)
{
    switch (reward.itemType) {
    case 0:
    case 2:
    // For these three kinds the offer's own iconPath and itemName are ignored, even when they are
    // filled in.
    case 11: return theGameClientLibUtil().getRewardIconPathAndName(static_cast<int>(reward.itemType), reward.itemId);
    default:
        return {reward.iconPath.empty() ? kDefaultIcon : reward.iconPath,
                reward.itemName.empty() ? std::string(ClientString::STRING_SCORE_TYPE_REWARD) : reward.itemName};
    }
}

} // namespace

FirstRechargeLayer::FirstRechargeLayer(Key key) : DialogBase(key) { setName("FirstRechargeLayer"); }

std::shared_ptr<FirstRechargeLayer> FirstRechargeLayer::create() { return make<FirstRechargeLayer>(); }

RewardList FirstRechargeLayer::rewardsOf(const FirstRechargeOffer& offer)
{
    RewardList rewards;
    for (const auto& reward : offer.reward) {
        const auto look = rewardLook(reward);
        GameClientLibUtil::rewardConfig(rewards, reward.itemCount, look.icon, look.name, false);
    }
    return rewards;
}

void FirstRechargeLayer::onCreate()
{
    auto read = OfferFiles::firstRecharge(theHallResourceReaders().getFirstRechargeJson());
    m_offer = std::move(read.offer);
    m_product = std::move(read.product);
    loadLayout(kLayout);
    _bg = find<engine::Widget>("bg_img");
    if (auto close = find<engine::Widget>("close_btn"))
        close->addClickEventListener([this](engine::Widget&) { onClose(); });
    showPictures();
    if ((_payList = find<engine::ListView>("pay_btn_list"))) {
        // The layout's first item is the pattern for the pay buttons, so it is cloned before the
        // list is emptied.
        if (auto model = _payList->getItem(0))
            _buttonModel = engine::NodeCloner::clone(*model);
        _payList->removeAllItems();
        _payList->setScrollBarEnabled(false);
    }
    // Listening starts before a payment can, since with a single plug-in pay is called further
    // down in this same method.
    listen(HallEventType::EVENT_IAP_PLUGIN_CALL_BACK,
           [this](int code, const PayMessage& message, const std::string& plugin) { onIAPPluginCallback(code, message, plugin); });
    thePayEventMgr().loadIAPPlugins();
    // On Windows the dialog stays open with neither an automatic payment nor pay buttons, though
    // the plug-ins have been loaded.
    if (host::hostPlatform() == host::Platform::Windows)
        return;
    const auto& plugins = thePayEventMgr().getIAPPlugins();
    if (plugins.size() == 1)
        pay(plugins[0]);
    else if (plugins.size() > 1)
        addPayButtons();
}

void FirstRechargeLayer::showPictures()
{
    for (const auto& [widget, path] : {std::pair{"pannel_bg/detail_image", m_offer.detailImage},
                                       std::pair{"pannel_bg/reward_img", m_offer.rewardImage}}) {
        auto picture = find<engine::ImageView>(widget);
        // A missing widget or file leaves that picture as the layout has it, and the loop goes on
        // to the other one.
        if (!picture || !fileExists(path))
            continue;
        picture->ignoreContentAdaptWithSize(true);
        picture->loadTexture(path);
    }
}

void FirstRechargeLayer::addPayButtons()
{
    if (!_payList || !_buttonModel)
        return;
    for (const auto& plugin : thePayEventMgr().getIAPPlugins()) {
        auto button = std::dynamic_pointer_cast<engine::Button>(engine::NodeCloner::clone(*_buttonModel));
        if (!button)
            continue;
        const std::string image = payButtonImage(plugin ? plugin->getPluginName() : std::string());
        // Without an image of its own the button keeps the look cloned from the model, so the
        // plug-in can still be chosen.
        if (fileExists(image))
            button->loadTextureNormal(image);
        button->addClickEventListener([this, plugin](engine::Widget&) { pay(plugin); });
        _payList->pushBackCustomItem(button);
    }
    const size_t count = _payList->getItemCount();
    if (count >= 1 && count <= 2) {
        const float n = static_cast<float>(count);
        // One or two buttons shrink the list to fit them: at width 200 and margin 20, two need 200
        // * 2 + 20 * 1 = 420 and one needs 200. With three or more the layout's width stays.
        _payList->setContentSize({_buttonModel->getContentSize().width * n + _payList->getItemsMargin() * (n - 1),
                                  _payList->getContentSize().height});
    }
}

void FirstRechargeLayer::pay(const std::shared_ptr<host::PayPlugin>& plugin)
{
    host::WaitingLayer::show(true);
    thePayEventMgr().payInPlugin(m_product, plugin);
}

void FirstRechargeLayer::onEnter() { showEnterAnimation(_rootNode); }

void FirstRechargeLayer::onIAPPluginCallback(int code, const PayMessage& message, const std::string& plugin)
{
    OfferPurchase::present(code, message, plugin, PayResultPresenter::Show::Toast, [this] { onPaySuccess(); });
}

void FirstRechargeLayer::onPaySuccess()
{
    // The rewards are worked out now and captured by value, so the delayed step reads nothing from
    // the dialog. The flag is flushed before the event goes out, so a listener that reads kUsedKey
    // finds it set.
    OfferPurchase::finishAfterDelay(*this, [rewards = rewardsOf(m_offer)] {
        showRewardsPopUp(rewards);
        auto& defaults = engine::UserDefault::instance();
        defaults.setBoolForKey(kUsedKey, true);
        defaults.flush();
        theHallEventMgr().sendUiHandler(HallEventType::EVENT_REFRESH_FIRST_RECHARGE);
    });
}

void FirstRechargeLayer::onTouchEnded(engine::Touch& touch, engine::Event&)
{
    // Without a background there is no inside to test against, so a touch anywhere closes the
    // dialog.
    if (!_bg || !_bg->getWorldBoundingBox().containsPoint(touch.getLocation()))
        onClose();
}

void FirstRechargeLayer::onClose() { closeOnce(false); }

} // namespace hall
