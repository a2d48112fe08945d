// The preferential, first-recharge and limited offers and the relief dialog.
#include "RechargeFixture.h"

#include "engine/platform/UserDefault.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/mgrs/GameClientLibUtil.h"
#include "hall/common/WebRecordDecode.h"
#include "hall/config/ClientString.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/config/HallConstants.h"
#include "hall/ui/FirstRechargeLayer.h"
#include "hall/ui/GameLimitRechargeLayer.h"
#include "hall/ui/GetReliefLayer.h"
#include "hall/ui/PreferentialRechargeLayer.h"
#include "hall/ui/ReceiveRewardsLayer.h"
#include "hall/ui/RechargePayLayer.h"
#include "host/HostObjects.h"
#include "host/MD5String.h"

#include <gmock/gmock.h>

namespace hall::testing {
namespace {

using ::testing::ElementsAre;

// The dialogs put their follow-ups, such as the pay chooser, the rewards and the relief dialog,
// straight onto the scene. The tests therefore look for them there by type and count them.
class RechargeOffersTest : public RechargeFixture {
protected:
    // Looks at the scene's direct children only and keeps their order. The result is a snapshot
    // that also keeps the dialogs alive, so a test calls this again after each step instead of
    // reusing an old list.
    template <class T>
    std::vector<std::shared_ptr<T>> onScene()
    {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& node : scene->getChildren())
            if (auto typed = std::dynamic_pointer_cast<T>(node))
                found.push_back(typed);
        return found;
    }
    // The 0.3 seconds come before any step of the test itself, so they count towards a dialog's
    // timers.
    template <class T>
    std::shared_ptr<T> show(std::shared_ptr<T> dialog, int z = 0)
    {
        scene->addChild(dialog, z);
        step(0.3);
        return dialog;
    }
    // The handler keeps a reference to counter, so counter has to outlive any event that may still
    // be sent. The tests declare the counter and the owner side by side as locals and read the
    // counter directly, not the returned copy.
    int heard(int& counter, UiHandlerOwner& owner, auto event)
    {
        theHallEventMgr().registerUiHandler(event, owner, [&counter] { ++counter; });
        return counter;
    }
    // Carries wealth, diamonds and an item together, so a test can take parts away and see which
    // of them counts.
    static Json offer()
    {
        return {{"id", 801}, {"name", "特惠礼包"}, {"price", 6}, {"img", "images/Recharge3/offer_bg.png"},
                {"wealth", 60000}, {"diamond", 30}, {"item", {{{"itemId", 201}, {"count", 3}}}}};
    }
    // Writes the shared record that the dialogs read. A current of 0 means there is no relief left
    // to offer.
    static void reliefState(int64_t wealth, int64_t total, int64_t current)
    {
        theHallDataMgr().reliefWealthInfo = ReliefWealthInfo{wealth, total, current};
    }
    // Turns the fill-by-reference decoder into an expression, so a record can be written inline as
    // JSON.
    template <class Record>
    static Record decoded(const Json& json)
    {
        Record record;
        decodeWebRecord(json, record);
        return record;
    }
    // A third pay plug-in beside the stand-in's two.
    void addThirdPlugin()
    {
        // The pay manager has to load its plug-ins again after the map has changed. Call this
        // after usePlugins, which removes entries from the end of the map until the wanted number
        // is left.
        host().pluginMgr().payPlugins["unionpay"] = std::make_shared<host::FakePayPlugin>(host(), "UnionPay", "android");
        thePayEventMgr().loadIAPPlugins();
    }
};

TEST_F(RechargeOffersTest, ThePreferentialRewardsAreItsWealthElseDiamondsThenItems)
{
    auto rewards = PreferentialRechargeLayer::rewardsOf(decoded<PreferentialOffer>(offer()));
    ASSERT_EQ(rewards.size(), 2u);
    // The amount is part of the name, "60000" and the unit, while the wealth field holds a count
    // of 1. For the item that follows, the field is its own count of 3. The 30 diamonds are left
    // out because wealth is present.
    EXPECT_EQ(rewards[0].name, "60000" + std::string(ClientString::STRING_SCORE_TYPE_WEALTH));
    EXPECT_EQ(rewards[0].wealth, 1);
    EXPECT_EQ(rewards[1].wealth, 3);
    Json diamonds = offer();
    // Without wealth the diamonds take its place, and the empty item list adds nothing, so one
    // reward is left.
    diamonds.erase("wealth");
    diamonds["item"] = Json::array();
    rewards = PreferentialRechargeLayer::rewardsOf(decoded<PreferentialOffer>(diamonds));
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].name, "30" + std::string(ClientString::STRING_SCORE_TYPE_DIAMOND));
}

TEST_F(RechargeOffersTest, APreferentialPurchaseEndsWithItsRewardsAndNoCloseEvent)
{
    // More than one plug-in is what makes the tap on the picture open a chooser instead of paying
    // at once.
    usePlugins(2);
    int closes = 0;
    UiHandlerOwner owner;
    heard(closes, owner, HallEventType::EVENT_PREFERENTIAL_RECHAREGE_LAYER_CLOSE);
    auto dialog = show(PreferentialRechargeLayer::create(OfferFiles::preferential(offer())), 3);
    dialog->setInGame(true);
    tapWidget(child<engine::Node>(dialog, "bg_img"));
    auto choosers = onScene<RechargePayLayer>();
    ASSERT_EQ(choosers.size(), 1u);
    EXPECT_EQ(choosers[0]->getLocalZOrder(), PreferentialRechargeLayer::kChooserZOrder);
    // The chooser was added by the dialog, not by show(), so it is given the same 0.3 seconds
    // before it is tapped.
    step(0.3);
    tapWidget(child<engine::ListView>(choosers[0], "pay_listview")->getItem(0));
    settle();
    EXPECT_EQ(toast(), std::string(ClientString::STRING_PAY_SUCCESS));
    // Payment marks the offer as bought at once, but the rewards wait. The two checks before the
    // half-second step tell these moments apart.
    EXPECT_TRUE(dialog->hasRecharged());
    EXPECT_TRUE(onScene<ReceiveRewardsLayer>().empty());
    step(0.5);
    EXPECT_EQ(onScene<ReceiveRewardsLayer>().size(), 1u);
    EXPECT_TRUE(onScene<RechargePayLayer>().empty());
    EXPECT_FALSE(dialog->getParent());
    // The dialog is in a game, where closing normally sends the event. Having been bought, it
    // leaves without one.
    EXPECT_EQ(closes, 0);
}

TEST_F(RechargeOffersTest, AnUnboughtCloseSendsTheEventInAGameAndOpensReliefOutside)
{
    int closes = 0;
    UiHandlerOwner owner;
    heard(closes, owner, HallEventType::EVENT_PREFERENTIAL_RECHAREGE_LAYER_CLOSE);
    auto inGame = show(PreferentialRechargeLayer::create(OfferFiles::preferential(offer())));
    inGame->setInGame(true);
    // Relief is available here, so the empty result below is due to the game and not to a lack of
    // relief.
    reliefState(2000, 3, 2);
    pressBack();
    step(0.5);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(onScene<GetReliefLayer>().empty());

    // Outside a game the close event is not sent, and relief opens only while some is left. A
    // relief dialog stays on the scene once opened, so 0 has to come before 2 for the counts to be
    // 0 and 1.
    for (int current : {0, 2}) {
        reliefState(2000, 3, current);
        auto hall = show(PreferentialRechargeLayer::create(OfferFiles::preferential(offer())));
        tapWidget(child<engine::Node>(hall, "close_btn"));
        step(0.5);
        EXPECT_EQ(onScene<GetReliefLayer>().size(), current > 0 ? 1u : 0u) << current;
    }
    EXPECT_EQ(closes, 1);

    // A success paid elsewhere marks the offer bought: its close sends nothing.
    usePlugins(1);
    auto bought = show(PreferentialRechargeLayer::create(OfferFiles::preferential(offer())));
    bought->setInGame(true);
    // The product has nothing to do with the offer and is paid straight through the manager. The
    // open dialog still hears the success and counts itself as bought.
    thePayEventMgr().payInPlugin(RechargeProduct{1, "别处", 6}, plugin());
    settle();
    EXPECT_TRUE(bought->hasRecharged());
    bought->onClose();
    EXPECT_EQ(closes, 1);
}

TEST_F(RechargeOffersTest, FirstRechargeButtonsByPluginCount)
{
    // Gives one plug-in a button picture of its own, while the others have to fall back on the
    // list's model button.
    resCopy("plugins/Alipay/pay_btn_img.png", "images/Recharge3/channel_btn.png");
    // Runs from many to few because usePlugins can only remove. The third plug-in is added after
    // usePlugins(2) and goes again in the next round.
    for (size_t count : {3u, 1u, 0u}) {
        usePlugins(std::min<size_t>(count, 2));
        if (count == 3)
            addThirdPlugin();
        auto dialog = show(FirstRechargeLayer::create());
        auto list = child<engine::ListView>(dialog, "pay_btn_list");
        ASSERT_TRUE(list);
        // Buttons are made only when there is a choice: three plug-ins give three, while one or
        // none leaves the list empty.
        EXPECT_EQ(list->getItemCount(), count > 1 ? count : 0u) << count;
        if (count == 3) {
            auto own = std::dynamic_pointer_cast<engine::Button>(list->getItem(0));
            auto model = std::dynamic_pointer_cast<engine::Button>(list->getItem(1));
            ASSERT_TRUE(own && model);
            EXPECT_EQ(own->getNormalImage().name(), "plugins/Alipay/pay_btn_img.png");
            EXPECT_NE(model->getNormalImage().name(), own->getNormalImage().name()) << "no image of its own: the model's";
        }
        settle();
        // plugin() throws when there is none, so the last round must not call it.
        if (count > 0) { // with none there is nobody to pay
            EXPECT_EQ(plugin()->payments.size(), count == 1 ? 1u : 0u) << "one plug-in pays on opening";
            // Each round looks at the first plug-in again, so its payments must not carry over.
            plugin()->payments.clear();
        }
        host::WaitingLayer::show(false);
        dialog->removeFromParent();
    }
}

TEST_F(RechargeOffersTest, FirstRechargeStillPayingResetsTheReportingPlugin)
{
    usePlugins(2);
    auto dialog = show(FirstRechargeLayer::create());
    // The second plug-in is scripted to report that a payment is still running. Using the second
    // and not the first shows that the reset goes to the one that reported.
    plugin(1)->nextCode = HallConstants::kPayNowPaying;
    dialog->pay(plugin(1));
    settle();
    ASSERT_THAT(boxes(), ElementsAre(std::string(ClientString::STRING_PAY_NOW_PAYING)));
    // Drops the calls made while paying, so the count below covers only what the answer to the box
    // causes.
    host().calls().clear();
    // The box has to offer a cancel button for this to count: answerBoxes presses OK on a box that
    // has none.
    answerBoxes(HallConstants::MSGBOX_RESULT_CANCEL);
    ASSERT_EQ(host().calls().count("PayPlugin", "resetPayState"), 1u);
    EXPECT_EQ(host().calls().last("PayPlugin", "resetPayState")->args.s(0), "Weixin");
    // Neither the report nor the reset closes the dialog, so the player can choose again.
    EXPECT_EQ(dialog->getParent(), scene.get());
}

TEST_F(RechargeOffersTest, ThePreferentialPictureBuysByPluginCount)
{
    // One row of the table: how many plug-ins are loaded, whether the host is Windows, and the
    // payments and toast expected from one tap on the picture.
    struct Case {
        size_t plugins;
        bool windows;
        size_t payments;
        std::optional<std::string_view> toast;
    };
    // usePlugins only takes plug-ins away: the cases go from more to fewer.
    const Case cases[] = {{1, false, 1, ClientString::STRING_PAY_SUCCESS},
                          {1, true, 0, std::nullopt},
                          {0, false, 0, ClientString::STRING_FAILED_TO_GET_DATA}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.plugins << " windows " << c.windows);
        usePlugins(c.plugins);
        // Set before the dialog is made, and set in each round, so the Windows case does not reach
        // into the next one.
        host().setPlatform(c.windows ? host::Platform::Windows : host::Platform::Android);
        // The toast is kept in shared data until it is cleared. Without this, the Windows case
        // would still see the success toast of the case before it.
        clearToast();
        auto dialog = show(PreferentialRechargeLayer::create(OfferFiles::preferential(offer())));
        tapWidget(child<engine::Node>(dialog, "bg_img"));
        settle();
        // With no plug-in left there is nothing to ask for payments, so 0 stands in for the count.
        EXPECT_EQ(c.plugins ? plugin()->payments.size() : 0u, c.payments);
        EXPECT_EQ(toast(), c.toast ? std::optional<std::string>(*c.toast) : std::nullopt);
        EXPECT_TRUE(onScene<RechargePayLayer>().empty());
        // The index below needs at least one payment. The id is that of offer(), written as a
        // string.
        if (c.payments) {
            EXPECT_EQ(plugin()->payments.at(0).at("product_id"), "801");
        }
        if (c.plugins)
            plugin()->payments.clear();
        // Takes down any waiting layer, so that it does not stay over the next round's dialog.
        host::WaitingLayer::show(false);
        dialog->removeFromParent();
    }
}

TEST_F(RechargeOffersTest, AFirstRechargeSuccessRetiresTheOffer)
{
    usePlugins(2);
    int refreshes = 0;
    UiHandlerOwner owner;
    heard(refreshes, owner, HallEventType::EVENT_REFRESH_FIRST_RECHARGE);
    auto dialog = show(FirstRechargeLayer::create());
    // The buttons follow the order of the plug-ins, so the button at index 1 pays through
    // plugin(1).
    tapWidget(child<engine::ListView>(dialog, "pay_btn_list")->getItem(1));
    settle();
    EXPECT_EQ(plugin(1)->payments.at(0).at("product_id"), "601");
    step(0.5);
    // The used mark, the refresh event, the closing and the rewards have all happened by half a
    // second after the payment.
    EXPECT_TRUE(engine::UserDefault::instance().getBoolForKey(FirstRechargeLayer::kUsedKey));
    EXPECT_EQ(refreshes, 1);
    EXPECT_FALSE(dialog->getParent());
    auto popUps = onScene<ReceiveRewardsLayer>();
    ASSERT_EQ(popUps.size(), 1u);

    // Five entries for the different ways a reward gets its picture and name. Type 0 has the
    // wealth picture and type 11 the diamond name. Id 999 falls back to the default picture and
    // the general name. An entry without a name gets the general name, and an iconPath in the
    // entry is used as it stands.
    const auto rewards = FirstRechargeLayer::rewardsOf(decoded<FirstRechargeOffer>(
        {{"reward",
          {{{"itemType", 0}, {"itemCount", 60000}}, {{"itemType", 11}, {"itemCount", 10}}, {{"itemType", 2}, {"itemId", 999}, {"itemCount", 1}},
           {{"itemType", 5}, {"itemCount", 2}}, {{"itemType", 5}, {"itemCount", 2}, {"iconPath", "a.png"}, {"itemName", "奖"}}}}}));
    ASSERT_EQ(rewards.size(), 5u);
    EXPECT_EQ(rewards[0].img, "images/Task3/wealth.png");
    EXPECT_EQ(rewards[1].name, std::string(ClientString::STRING_SCORE_TYPE_DIAMOND));
    EXPECT_EQ(rewards[2].img, "images/Package3/default.png");
    EXPECT_EQ(rewards[2].name, std::string(ClientString::STRING_SCORE_TYPE_REWARD));
    EXPECT_EQ(rewards[3].name, std::string(ClientString::STRING_SCORE_TYPE_REWARD));
    EXPECT_EQ(rewards[4].img, "a.png");
}

TEST_F(RechargeOffersTest, AFirstRechargeFailureToastsByTheMessageShape)
{
    usePlugins(2);
    auto dialog = show(FirstRechargeLayer::create());
    // Pairs what the plug-in reports with the toast expected: plain text is shown as it is, a
    // record gives its Message field, and an empty value leads to the general failure text.
    struct Case {
        host::HostValue message;
        std::string toast;
    };
    const Case cases[] = {
        {"卡被拒", "卡被拒"},
        {host::HostValue::fields({{"Message", "余额不足"}}), "余额不足"},
        {host::HostValue(), std::string(ClientString::STRING_FAILED_TO_GET_DATA)},
    };
    for (const auto& c : cases) {
        // Code and message are both set again before each payment, so no round depends on what the
        // last one left behind.
        plugin()->nextCode = HallConstants::kPayFail;
        plugin()->nextMessage = c.message;
        dialog->pay(plugin());
        settle();
        EXPECT_EQ(toast(), c.toast);
        EXPECT_TRUE(host::MessageBoxLayer::shownBoxes().empty()) << "a toast, not a box";
    }
    // Three failures in a row leave the dialog open, ready for another try.
    EXPECT_EQ(dialog->getParent(), scene.get());
}

TEST_F(RechargeOffersTest, TheLimitedOfferCountsDownItsWindow)
{
    auto& util = theGameClientLibUtil();
    const int64_t now = util.now();
    // The switch holds the start time and, after the underscore, whether the offer was bought. A
    // start 1000 seconds ago leaves 800 of the 1800-second window.
    theHallConfigMgr()._gameLimitRechargeSwitch = std::to_string(now - 1000) + "_0";
    auto dialog = show(GameLimitRechargeLayer::create(), 5);
    auto time = child<engine::Text>(dialog, "time_text");
    ASSERT_TRUE(time);
    step(1);
    // 800 seconds are 13 minutes and 20 seconds.
    EXPECT_EQ(time->getString(), "13:20");
    // Takes 799 off the 800, which leaves one second on the clock with the dialog still open.
    step(799);
    EXPECT_EQ(time->getString(), "00:01");
    EXPECT_EQ(dialog->getParent(), scene.get());
    step(1.5);
    EXPECT_FALSE(dialog->getParent()) << "one tick after 00:01";

    // The whole 1800 seconds have passed before this dialog opens. It then shows no time and has
    // nothing remaining, but unlike a countdown that runs out it stays on the scene.
    theHallConfigMgr()._gameLimitRechargeSwitch = std::to_string(now - 1800) + "_0";
    auto late = show(GameLimitRechargeLayer::create());
    step(3);
    EXPECT_EQ(child<engine::Text>(late, "time_text")->getString(), "");
    EXPECT_FALSE(late->remaining());
    EXPECT_EQ(late->getParent(), scene.get());
}

TEST_F(RechargeOffersTest, TheLimitedOfferPaysAndRecordsThePurchase)
{
    int recharged = 0;
    UiHandlerOwner owner;
    heard(recharged, owner, HallEventType::EVENT_GAME_RECHARGED_CALL_BACK);
    // A fixed start time, so that the test can check below that only the part after the underscore
    // changes.
    theHallConfigMgr()._gameLimitRechargeSwitch = "1700000000_0";
    usePlugins(2);
    auto dialog = show(GameLimitRechargeLayer::create(), 5);
    dialog->setTipText("限时");
    EXPECT_EQ(child<engine::Text>(dialog, "tip_text")->getString(), "限时");
    tapWidget(child<engine::Node>(dialog, "bg_img"));
    auto choosers = onScene<RechargePayLayer>();
    ASSERT_EQ(choosers.size(), 1u);
    EXPECT_EQ(choosers[0]->getLocalZOrder(), GameLimitRechargeLayer::kChooserZOrder);

    plugin()->nextCode = HallConstants::kPayCancel;
    // Pays product 701 directly through the manager instead of through the chooser. The dialog
    // reacts to the result in either case.
    thePayEventMgr().payInPlugin(RechargeProduct{701, "限时特惠礼包", 12}, plugin());
    settle();
    EXPECT_THAT(boxes(), ElementsAre(std::string("ok"))) << "failures in a box";
    // The box has to be answered, or it would still be open when the next payment is made.
    answerBoxes(HallConstants::MSGBOX_RESULT_OK);

    plugin()->nextCode = HallConstants::kPaySuccess;
    thePayEventMgr().payInPlugin(RechargeProduct{701, "限时特惠礼包", 12}, plugin());
    settle();
    EXPECT_EQ(toast(), std::string(ClientString::STRING_PAY_SUCCESS));
    EXPECT_EQ(recharged, 0) << "half a second later";
    step(0.5);
    // The flag goes from 0 to 1 while the start time stays.
    EXPECT_EQ(theHallConfigMgr()._gameLimitRechargeSwitch, "1700000000_1") << "the start is kept";
    EXPECT_EQ(recharged, 1);
    EXPECT_FALSE(dialog->getParent());
    EXPECT_TRUE(onScene<RechargePayLayer>().empty());
    auto popUps = onScene<ReceiveRewardsLayer>();
    ASSERT_EQ(popUps.size(), 1u);
    EXPECT_EQ(popUps[0]->getLocalZOrder(), GameLimitRechargeLayer::kRewardsZOrder);
    // Clears the scene of this pop-up, so that the at(0) further down finds the one from the next
    // purchase.
    popUps[0]->removeFromParent();

    // One plug-in pays at once; none toasts.
    usePlugins(1);
    // The two payments made above went through the same plug-in and would spoil the count of one.
    plugin()->payments.clear();
    dialog = show(GameLimitRechargeLayer::create(), 5);
    tapWidget(child<engine::Node>(dialog, "bg_img"));
    settle();
    ASSERT_EQ(plugin()->payments.size(), 1u);
    EXPECT_EQ(plugin()->payments[0].at("product_id"), "701");
    EXPECT_TRUE(onScene<RechargePayLayer>().empty());
    step(0.5);
    EXPECT_FALSE(dialog->getParent());
    // at(0) throws if the purchase brought no rewards, so this line is a check as well as a
    // clean-up.
    onScene<ReceiveRewardsLayer>().at(0)->removeFromParent();

    usePlugins(0);
    dialog = show(GameLimitRechargeLayer::create(), 5);
    tapWidget(child<engine::Node>(dialog, "bg_img"));
    // The toast last held the success text, so finding the failure text proves that this tap set
    // it.
    EXPECT_EQ(toast(), std::string(ClientString::STRING_FAILED_TO_GET_DATA));
    EXPECT_EQ(dialog->getParent(), scene.get());
}

TEST_F(RechargeOffersTest, TheReliefDialogClaimsOnceAndAlwaysSaysItLeft)
{
    int leaves = 0;
    UiHandlerOwner owner;
    heard(leaves, owner, HallEventType::EVENT_RELIEF_LAYER_CLOSE);
    // With no relief state the dialog has nothing to offer and closes by itself. Even then it
    // sends the event that it has left.
    auto empty = show(GetReliefLayer::create());
    step(0.5);
    EXPECT_FALSE(empty->getParent()) << "no relief state";
    EXPECT_EQ(leaves, 1);

    // The tip takes its amount and its daily count from the first two numbers, 2000 and 3.
    reliefState(2000, 3, 2);
    host().myself().sessionKey = "sk-relief";
    theHallConfigMgr()._reliefSignKey = "ReliefSalt000016";
    auto dialog = show(GetReliefLayer::create());
    EXPECT_EQ(child<engine::Text>(dialog, "tip")->getString(), "您的金蛋不足，可领取2000金蛋救济金（每日3次）");
    // Scripted before the tap, because the three frames after it are all the time the claim gets
    // to be sent and answered.
    web.answer("/v2/Game/ReliefWealth", {200, R"({"IsSuccess":true,"Message":"领取成功","Wealth":2000,"TotalCount":3,"CurrentCount":1})"});
    tapWidget(child<engine::Node>(dialog, "get_btn"));
    director().stepFrames(3);
    ASSERT_FALSE(web.requests().empty());
    EXPECT_EQ(web.requests().back().method, "POST");
    // The signature is the MD5 of the session key followed directly by the configured sign key.
    // The two literals are joined into one string with nothing in between.
    EXPECT_EQ(web.requests().back().params.at("SignKey"), host::MD5String("sk-relief" "ReliefSalt000016"));
    EXPECT_EQ(web.requests().back().params.at("ClientKey"), host::theAppDelegateBase().getDeviceId());
    EXPECT_EQ(toast(), std::string("领取成功"));
    EXPECT_EQ(onScene<ReceiveRewardsLayer>().size(), 1u);
    // One claim ends the dialog: the rewards open in its place and the leave event is sent a
    // second time.
    EXPECT_FALSE(dialog->getParent());
    EXPECT_EQ(leaves, 2);

    // A refusal toasts its Message and asks for the relief state again.
    auto refused = show(GetReliefLayer::create());
    web.answer("/v2/Game/ReliefWealth", {200, R"({"IsSuccess":false,"Message":"今日已领完"})"});
    // The refused claim adds two requests to this number: the POST itself and then the GET for the
    // relief state. The second can only follow the answer to the first, so six frames are run here
    // instead of three.
    const size_t before = web.requests().size();
    tapWidget(child<engine::Node>(refused, "get_btn"));
    director().stepFrames(6);
    EXPECT_EQ(toast(), std::string("今日已领完"));
    ASSERT_EQ(web.requests().size(), before + 2);
    EXPECT_EQ(web.requests().back().method, "GET");
    // This is still the pop-up of the first claim: the refusal opened none.
    EXPECT_EQ(onScene<ReceiveRewardsLayer>().size(), 1u);
    // The refused dialog has sent its leave event too, so the count covers no state, success and
    // refusal.
    EXPECT_EQ(leaves, 3);
}

} // namespace
} // namespace hall::testing
