// Payments against the stand-in's payment plug-ins and a scripted order server.
#include "PlazaFixture.h"

#include <nlohmann/json.hpp>

#include "hall/config/ClientString.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/core/TmApiRequest.h"
#include "hall/mgrs/PayEventMgr.h"
#include "host/WaitingLayer.h"
#include "host/fake/FakePayPlugin.h"
#include "host/fake/FakePluginMgr.h"
#include "support/ScriptedWebServer.h"

#include <gmock/gmock.h>

namespace hall::testing {
namespace {

using ::testing::IsEmpty;
using Json = nlohmann::json;
using Strings = std::vector<std::string>;

// Follows a payment from the chosen product to the broadcast result. The manager resets the
// plug-in, asks the web server for an order, merges the answer into the pay table, keeps that
// table as the pending order and hands it to the plug-in, whose result goes out on the hub. The
// tests read these steps from the timeline and the outcome from the kept order, the toast and the
// replaceOrder flag. Most payments go through pay(), which steps the frames the order answer
// needs; re-delivery starts from a kept order instead.
class PayEventMgrTest : public PlazaFixture {
protected:
    void SetUp() override
    {
        PlazaFixture::SetUp();
        theTmApiRequest().load(web.baseUrl(), "");
        answerOrder(R"({"IsSuccess":true,"OrderId":"A1","product_price":"9.99"})");
    }

    // A later call takes the place of the answer set in SetUp, which is how the refused orders are
    // scripted.
    void answerOrder(const std::string& body, int status = 200) { web.answer("/v2/Recharge/Order", {status, body}); }
    std::shared_ptr<host::FakePayPlugin> plugin(const std::string& key = "alipay")
    {
        // at() throws for an unknown key, so a test that wants the apple plug-in has to put it in
        // the map first.
        return host().pluginMgr().payPlugins.at(key);
    }
    // The price differs from the 9.99 of the scripted order on purpose of comparison: the pay
    // table shows which of the two was used.
    RechargeProduct product() const { return {12, "60000 coins", 6}; }
    // Starts a payment and lets the order answer arrive.
    void pay(const std::shared_ptr<host::FakePayPlugin>& with)
    {
        thePayEventMgr().payInPlugin(product(), with);
        director().stepFrames(3);
    }
    Json pending() { return theHallConfigMgr().loadPayOrderInfoJson(); }
    std::optional<std::string> toast() const { return theHallDataMgr().toastMsg; }
    // flagAtEvent: the store's replaceOrder flag as the result's listeners see it.
    void watchTheReplaceOrderFlag()
    {
        // Emptied first, so a test can tell a flag seen as false from a result that was never
        // broadcast.
        flagAtEvent.reset();
        theHallEventMgr().registerUiHandler(HallEventType::EVENT_IAP_PLUGIN_CALL_BACK, flagOwner,
                                            [this](const int&, const PayMessage&, const std::string&) {
                                                flagAtEvent = theHallDataMgr().replaceOrder;
                                            });
    }

    testsupport::ScriptedWebServer web;
    std::optional<bool> flagAtEvent;
    UiHandlerOwner flagOwner;
};

TEST_F(PayEventMgrTest, ThePluginListIsTheHostsInItsOrderLessTheBlackList)
{
    auto& pay = thePayEventMgr();
    EXPECT_EQ(pay.getIAPCount(), 0);
    pay.loadIAPPlugins();
    ASSERT_EQ(pay.getIAPCount(), 2);
    EXPECT_EQ(pay.getIAPPlugins()[0], plugin("alipay"));
    EXPECT_EQ(pay.getIAPPlugins()[1], plugin("weixin"));
    EXPECT_EQ(logged("IAPPlugin:k=alipay,v=Alipay,count=1"), 1u);
    EXPECT_EQ(logged("IAPPlugin:k=weixin,v=Weixin,count=2"), 1u);

    // Older hosts offer the same map under the other name.
    host().disable("PluginMgr", "getIAPPlugin");
    // The count stays 2 instead of growing to 4, so a load replaces the list and does not append
    // to it.
    pay.loadIAPPlugins();
    EXPECT_EQ(pay.getIAPCount(), 2);

    // Windows offers none and keeps what was there.
    host().setPlatform(host::Platform::Windows);
    pay.loadIAPPlugins();
    EXPECT_EQ(pay.getIAPCount(), 2);

    // Back to Android, because on Windows the list would be kept and the emptied map would not
    // show.
    host().setPlatform(host::Platform::Android);
    host().pluginMgr().payPlugins.clear();
    pay.loadIAPPlugins();
    EXPECT_EQ(pay.getIAPCount(), 0);
    EXPECT_THAT(pay.getIAPPlugins(), IsEmpty());
}

TEST_F(PayEventMgrTest, ABlackListedPluginIsLeftOut)
{
    // The entry matches the plug-in's name, Weixin, as it is logged, while its map key is weixin.
    // The 3 is an entry that is not text and must not disturb the load.
    resFile("recharge/black_pay_channel.json", R"({"BlackPayChannel":["Weixin", 3]})");
    thePayEventMgr().loadIAPPlugins();
    ASSERT_EQ(thePayEventMgr().getIAPCount(), 1);
    EXPECT_EQ(thePayEventMgr().getIAPPlugins()[0], plugin("alipay"));
}

TEST_F(PayEventMgrTest, ThePayTableHoldsTheFixedKeysAndTheOrderAnswersAsText)
{
    // A result that leaves the payment running, so the order is still kept when it is compared
    // below.
    plugin()->nextCode = HallConstants::kPayNowPaying;
    pay(plugin());
    EXPECT_EQ(timeline(), (Strings{"PayPlugin.resetPayState", "PayPlugin.payForProduct",
                                   "Hub.EVENT_IAP_PLUGIN_CALL_BACK(8,ok,Alipay)"}));
    ASSERT_EQ(web.requests().size(), 1u);
    const auto& params = web.requests()[0].params;
    EXPECT_EQ(params.at("RechargeId"), "12");
    EXPECT_EQ(params.at("Channel"), "Alipay");
    EXPECT_EQ(params.at("platform"), "android");
    ASSERT_EQ(plugin()->payments.size(), 1u);
    // The order answer wins over the product: 9.99 replaces the product's 6. Its boolean IsSuccess
    // arrives as the text true, since the table holds only text. The role values are those
    // PlazaFixture gives the player.
    const host::StrStrMap expected{
        {"coin_rate", "10000"},      {"product_count", "1"},        {"role_grade", "1"},
        {"server_id", "1"},          {"product_id", "12"},          {"product_name", "60000 coins"},
        {"product_price", "9.99"},   {"coin_name", std::string(ClientString::STRING_SCORE_TYPE_WEALTH)},
        {"role_id", "10001"},        {"role_name", "Player"},       {"role_balance", "50000"},
        {"OrderId", "A1"},           {"IsSuccess", "true"},
    };
    EXPECT_EQ(plugin()->payments[0], expected);
    EXPECT_EQ(pending(), Json(expected)) << "kept while the payment runs";
    EXPECT_EQ(host::WaitingLayer::current(), nullptr);
    EXPECT_EQ(thePayEventMgr().lastPluginName(), "Alipay");
    // With no price in the order answer the product's own is used, written with two decimals: 6
    // becomes 6.00.
    EXPECT_EQ(PayEventMgr::payTable(product(), Json::object()).at("product_price"), "6.00");
}

TEST_F(PayEventMgrTest, EachResultIsBroadcastAndOnlyAnEndedPaymentDropsTheKeptOrder)
{
    for (int code = 0; code <= 9; ++code) {
        SCOPED_TRACE(code);
        plugin()->nextCode = code;
        // The message is a record here, not plain text, hence the (record) in front of it in the
        // expected event.
        plugin()->nextMessage = host::HostValue::fields({{"Message", "result " + std::to_string(code)}});
        // Set before the payment and expected false at the event: a new payment clears the flag
        // that a re-delivery sets.
        theHallDataMgr().replaceOrder = true;
        watchTheReplaceOrderFlag();
        clearTimeline();
        pay(plugin());
        EXPECT_EQ(timeline(), (Strings{"PayPlugin.resetPayState", "PayPlugin.payForProduct",
                                       "Hub.EVENT_IAP_PLUGIN_CALL_BACK(" + std::to_string(code) + ",(record)result " +
                                           std::to_string(code) + ",Alipay)"}));
        EXPECT_EQ(flagAtEvent, std::optional<bool>(false));
        const bool stillPaying = code == HallConstants::kPayInitSuccess || code == HallConstants::kPayNowPaying;
        EXPECT_EQ(pending().empty(), !stillPaying);
        // The two codes that keep the payment running leave their order behind, so it is removed
        // before the next pass.
        theHallConfigMgr().writePayOrderInfo(Json::object());
    }
}

TEST_F(PayEventMgrTest, APluginAnsweringInsideTheCallFindsItsOrderKept)
{
    // The result now comes before payForProduct returns. Were the order written after that call, a
    // success would find nothing to drop and the finished order would then stay pending.
    plugin()->answerInsideCall = true;
    for (int code : {HallConstants::kPaySuccess, HallConstants::kPayNowPaying}) {
        SCOPED_TRACE(code);
        plugin()->nextCode = code;
        clearTimeline();
        pay(plugin());
        EXPECT_EQ(timeline(), (Strings{"PayPlugin.resetPayState", "PayPlugin.payForProduct",
                                       "Hub.EVENT_IAP_PLUGIN_CALL_BACK(" + std::to_string(code) + ",ok,Alipay)"}));
        EXPECT_EQ(pending().empty(), code == HallConstants::kPaySuccess)
            << "the order is kept before the plug-in runs, so its answer ends it";
    }
}

TEST_F(PayEventMgrTest, AFailedOrRefusedOrderStopsWithItsToast)
{
    struct Case {
        int status;
        std::string body;
        std::optional<std::string> toast;
    };
    const std::string failed(ClientString::STRING_FAILED_TO_GET_DATA);
    // A 500 and an answer without IsSuccess get the general text, while a refusal shows the
    // server's own Message. IsSuccess as the text "true" is not accepted as success, yet it raises
    // no toast.
    const std::vector<Case> cases{
        {500, "{}", failed},
        {200, "{}", failed},
        {200, "null", failed},
        {200, R"({"IsSuccess":false,"Message":"sold out"})", "sold out"},
        {200, R"({"IsSuccess":"true"})", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        // Without this the last case, which expects no toast, would still find "sold out" from the
        // case before it.
        theHallDataMgr().toastMsg.reset();
        answerOrder(c.body, c.status);
        clearTimeline();
        pay(plugin());
        // The plug-in is reset before the order is asked for, so this one entry appears even when
        // the order fails.
        EXPECT_EQ(timeline(), Strings{"PayPlugin.resetPayState"});
        EXPECT_EQ(toast(), c.toast);
        EXPECT_EQ(host::WaitingLayer::current(), nullptr);
        EXPECT_TRUE(pending().empty());
        director().advance(5);
    }
}

TEST_F(PayEventMgrTest, OnlyTheApplePluginOnIOSKeepsTheWaitingLayerUntilItsResult)
{
    host().setPlatform(host::Platform::IOS);
    host().pluginMgr().payPlugins["apple"] = std::make_shared<host::FakePayPlugin>(host(), "iOS", "ios");
    // Called directly and not through pay(), so the waiting layer can be checked before the frames
    // that bring the order answer.
    thePayEventMgr().payInPlugin(product(), plugin("apple"));
    ASSERT_NE(host::WaitingLayer::current(), nullptr);
    director().stepFrames(2);
    EXPECT_NE(host::WaitingLayer::current(), nullptr) << "the screens hide it on the result";

    // Removes the layer the Apple payment left. The platform stays iOS, so the plug-in alone makes
    // the difference in the next check.
    host::WaitingLayer::show(false);
    pay(plugin("alipay"));
    EXPECT_EQ(host::WaitingLayer::current(), nullptr);
}

TEST_F(PayEventMgrTest, ReDeliveryHandsTheKeptOrderAgainOnce)
{
    auto& pay = thePayEventMgr();
    pay.replaceOrder(plugin());
    EXPECT_EQ(toast(), std::optional<std::string>(ClientString::STRING_REPLACE_ORDER_ERROR));
    EXPECT_THAT(timeline(), IsEmpty()) << "nothing pending: no plug-in is called";

    const Json order{{"OrderId", "A1"}, {"product_id", "12"}};
    theHallConfigMgr().writePayOrderInfo(order);
    watchTheReplaceOrderFlag();
    clearTimeline();
    pay.replaceOrder(plugin());
    pump();
    EXPECT_EQ(timeline(), (Strings{"PayPlugin.replaceOrder", "Hub.EVENT_IAP_PLUGIN_CALL_BACK(0,ok,Alipay)"}));
    const auto* call = host().calls().last("PayPlugin", "replaceOrder");
    ASSERT_TRUE(call);
    EXPECT_EQ(flagAtEvent, std::optional<bool>(true));
    // Result 0 ended the order, so the second re-delivery below finds nothing and ends in the same
    // error toast as the first call.
    EXPECT_TRUE(pending().empty());

    theHallDataMgr().toastMsg.reset();
    clearTimeline();
    pay.replaceOrder(plugin());
    EXPECT_EQ(toast(), std::optional<std::string>(ClientString::STRING_REPLACE_ORDER_ERROR));
    EXPECT_THAT(timeline(), IsEmpty());
}

TEST_F(PayEventMgrTest, OnIOSAfterAnApplePaymentReDeliveryGoesOnWithNothingPending)
{
    host().setPlatform(host::Platform::IOS);
    auto apple = std::make_shared<host::FakePayPlugin>(host(), "iOS", "ios");
    host().pluginMgr().payPlugins["apple"] = apple;
    // The Apple payment has to come first, as it is what lets the later re-delivery go on. The
    // order it kept is then erased, so nothing is pending.
    pay(apple);
    theHallConfigMgr().writePayOrderInfo(Json::object());
    theHallDataMgr().toastMsg.reset();
    clearTimeline();
    thePayEventMgr().replaceOrder(apple);
    EXPECT_EQ(toast(), std::optional<std::string>(ClientString::STRING_REPLACING_ORDER));
    // There is no pump before this check, so the plug-in's answer is not yet in the timeline.
    EXPECT_EQ(timeline(), Strings{"PayPlugin.replaceOrder"});
}

TEST_F(PayEventMgrTest, MissingArgumentsDoNothingAndThePlayersOrderIsNeverLogged)
{
    // Even resetPayState is missing from the timeline, so the arguments are checked before the
    // first step.
    thePayEventMgr().payInPlugin(std::nullopt, plugin());
    thePayEventMgr().payInPlugin(product(), nullptr);
    thePayEventMgr().replaceOrder(nullptr);
    EXPECT_THAT(timeline(), IsEmpty());
    EXPECT_EQ(host::WaitingLayer::current(), nullptr);

    // An unusual name, so a match in the log could come only from the player's data; the pay table
    // carries it as role_name.
    host().myself().nickname = "Nick-9f3a";
    pay(plugin());
    pump();
    EXPECT_EQ(logged("Nick-9f3a"), 0u);
    EXPECT_EQ(logged("role_balance"), 0u);
    EXPECT_EQ(RechargeProduct::fromJson(Json{{"id", 3}, {"name", "x"}, {"price", 1.5}})->price, 1.5);
    // An id given as text is refused, not converted to a number.
    EXPECT_FALSE(RechargeProduct::fromJson(Json{{"id", "3"}, {"name", "x"}, {"price", 1.5}}));
}

} // namespace
} // namespace hall::testing
