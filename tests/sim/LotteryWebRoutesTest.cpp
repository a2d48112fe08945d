// The simulated wheels' answers: each wheel's fee, the chances every user starts with, and draws
// that name the scripted slots, count a user's chances down and are refused without one.
#include "sim/lobby/LobbyFixture.h"
#include "sim/web/LotteryWebRoutes.h"
#include "sim/web/WebApiServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace sim {
namespace {

using Json = nlohmann::json;

// Draws change the chances kept behind the routes, so the calls build on each other. User 20001
// starts with three chances on wheel 7 and spends them one by one, while 20002 only shows that the
// counts are separate.
TEST(LotteryWebRoutesTest, DrawsNameTheScriptedSlotsAndSpendTheUsersChances)
{
    const LobbyFixture fixture = LobbyFixture::fromFile(std::string(TM_RES_DIR) + "/sim/lobby.json");
    WebApiServer web(fixture.webAnswers);
    LotteryWebRoutes::install(web, fixture);

    const Json daily = web.answerFor("GET", "/v2/Activity/CurrentFeeValue", {{"LotteryId", "7"}});
    EXPECT_EQ(daily["IsSuccess"], true);
    EXPECT_EQ(daily["FeeType"], 0);
    EXPECT_EQ(web.answerFor("GET", "/v2/Activity/CurrentFeeValue", {{"LotteryId", "8"}})["FeeType"], 1);
    // An id that is no number must give a refusal, not an exception.
    EXPECT_EQ(web.answerFor("GET", "/v2/Activity/CurrentFeeValue", {{"LotteryId", "x"}})["IsSuccess"], false);

    const auto chances = [&](const char* user) {
        return web.answerFor("GET", "/v2/Login/UserInfo", {{"Uid", user}})["Lottery"];
    };
    EXPECT_EQ(chances("20001"), Json::parse(R"([{"Id":7,"Count":3}])"));
    const auto draw = [&](const char* user, const char* lottery) {
        return web.answerFor("POST", "/v2/Lottery/DrawResult", {{"Uid", user}, {"LotteryId", lottery}});
    };
    const Json first = draw("20001", "7");
    EXPECT_EQ(first["IsSuccess"], true);
    EXPECT_EQ(first["ItemId"], 103);
    EXPECT_EQ(first["Opportunities"], 2);
    // A draw that wins nothing answers with item 0 but still costs a chance: the count goes from 3
    // to 2, then 1, then 0 with the third draw.
    EXPECT_EQ(draw("20001", "7")["ItemId"], 0) << "nothing won";
    EXPECT_EQ(draw("20001", "7")["Opportunities"], 0);
    const Json refused = draw("20001", "7");
    EXPECT_EQ(refused["IsSuccess"], false) << "no chance left";
    EXPECT_FALSE(refused.contains("ItemId"));
    // The refused fourth draw must leave the count at 0 and not take it below.
    EXPECT_EQ(chances("20001"), Json::parse(R"([{"Id":7,"Count":0}])"));
    EXPECT_EQ(chances("20002"), Json::parse(R"([{"Id":7,"Count":3}])")) << "per user";

    // This user has no chances left on wheel 7, yet wheel 8 still draws, because it doesn't use
    // them.
    const Json collection = draw("20001", "8");
    EXPECT_EQ(collection["ItemId"], 205);
    EXPECT_FALSE(collection.contains("Opportunities")) << "the collection wheel costs a fee, no chance";
    EXPECT_EQ(draw("20001", "99")["IsSuccess"], false);
}

} // namespace
} // namespace sim
