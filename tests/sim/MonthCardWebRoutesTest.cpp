/*
 * Takes one player through the life of a month card on the simulated web API: no card, an order
 * that buys one, a payment, a second payment refused, the next day and the end. The answers are
 * asked for directly, and time moves only when the test sets the server's clock. The steps build
 * on each other, so they must stay in this order.
 */
#include "sim/lobby/LobbyFixture.h"
#include "sim/web/MonthCardWebRoutes.h"
#include "sim/web/WebApiServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace sim::testing {
namespace {

using Json = nlohmann::json;
using Params = std::map<std::string, std::string>;

constexpr int64_t kDay = 24 * 3600;
constexpr int64_t kStart = 1767225600;
constexpr const char* kCard = "/v2/UserRechargeData/MonthCard";

TEST(MonthCardWebRoutesTest, AnOrderedCardIsHeldAndPaysOnceADay)
{
    const LobbyFixture fixture = LobbyFixture::fromFile(std::string(TM_RES_DIR) + "/sim/lobby.json");
    WebApiServer web(fixture.webAnswers);
    MonthCardWebRoutes::install(web, fixture);
    web.setServerTime(kStart);
    const Params me{{"Uid", "20001"}, {"Key", "k"}, {"AppId", "7"}};

    EXPECT_EQ(web.answerFor("GET", "/v2/UserRechargeData/MonthCardList", me)["MonthCardItem"].size(), 3u);
    Json none = web.answerFor("GET", kCard, me);
    EXPECT_EQ(none["IsSuccess"], true);
    // Having no card is a successful answer without the MonthCard key, so the key's absence is
    // what the checks below look for.
    EXPECT_FALSE(none.contains("MonthCard"));
    EXPECT_EQ(web.answerFor("POST", kCard, me)["IsSuccess"], false) << "nothing to collect without a card";

    // An order of another product buys no card; one of a card's RechargeId does.
    Params order = me;
    order["RechargeId"] = "101";
    EXPECT_EQ(web.answerFor("POST", "/v2/Recharge/Order", order)["OrderId"], "SIM-ORDER-0001");
    EXPECT_FALSE(web.answerFor("GET", kCard, me).contains("MonthCard"));
    order["RechargeId"] = "302";
    EXPECT_EQ(web.answerFor("POST", "/v2/Recharge/Order", order)["OrderId"], "SIM-ORDER-0001") << "the order is still answered";
    Json state = web.answerFor("GET", kCard, me);
    EXPECT_EQ(state["MonthCard"]["Name"], "白银月卡");
    EXPECT_EQ(state["HasReceived"], false);
    // The full term is shown until the next day: 30 here, and 29 in the answer to the second day's
    // payment.
    EXPECT_EQ(state["Days"], 30);
    EXPECT_FALSE(web.answerFor("GET", kCard, {{"Uid", "20002"}}).contains("MonthCard")) << "per user";

    Json paid = web.answerFor("POST", kCard, me);
    EXPECT_EQ(paid["IsSuccess"], true);
    EXPECT_EQ(paid["DailyWealth"], 12000);
    EXPECT_EQ(paid["MonthCard"]["GivePackage"]["Items"][0]["ItemName"], "记牌器");
    EXPECT_EQ(web.answerFor("GET", kCard, me)["HasReceived"], true);
    EXPECT_EQ(web.answerFor("POST", kCard, me)["IsSuccess"], false) << "once a day";

    // Exactly one day later the payment is open again.
    web.setServerTime(kStart + kDay);
    EXPECT_EQ(web.answerFor("GET", kCard, me)["HasReceived"], false);
    EXPECT_EQ(web.answerFor("POST", kCard, me)["Days"], 29);

    // With the card bought at kStart, thirty full days later it is already gone, so the last day
    // it is held is the one before.
    web.setServerTime(kStart + 30 * kDay);
    EXPECT_FALSE(web.answerFor("GET", kCard, me).contains("MonthCard")) << "thirty days";
}

} // namespace
} // namespace sim::testing
