#include "sim/lobby/LobbyFixture.h"
#include "sim/web/WebApiServer.h"

#include <gtest/gtest.h>

namespace sim::testing {
namespace {

using Json = nlohmann::json;

constexpr int64_t kDay = 24 * 3600;
constexpr int64_t kStart = 1767225600;
constexpr const char* kLong = "/v2/SignIn/ClassId/28/UserId/20001";

TEST(SimSignInTest, TheLongClassRemembersEachDaySignedAndGrantsItsGifts)
{
    WebApiServer web(LobbyFixture::fromFile(std::string(TM_RES_DIR) + "/sim/lobby.json").webAnswers);
    web.setServerTime(kStart);
    Json state = web.answerFor("GET", kLong, {});
    EXPECT_EQ(state["IsSuccess"], true);
    EXPECT_TRUE(state["SignInDates"].empty());
    EXPECT_EQ(state["Today"], kStart);
    ASSERT_EQ(state["Rewards"].size(), 28u);

    Json first = web.answerFor("POST", kLong, {});
    EXPECT_EQ(first["IsSuccess"], true);
    EXPECT_EQ(first["HasGivenReward"][0]["Gifts"], state["Rewards"][0]["Gifts"]) << "day 1's gifts";
    EXPECT_EQ(web.answerFor("GET", kLong, {})["SignInDates"], Json::array({kStart}));
    Json again = web.answerFor("POST", kLong, {});
    EXPECT_EQ(again["IsSuccess"], false) << "once a day";
    EXPECT_FALSE(again["Message"].get<std::string>().empty());

    web.setServerTime(kStart + kDay);
    Json second = web.answerFor("POST", kLong, {});
    EXPECT_EQ(second["HasGivenReward"][0]["Gifts"], state["Rewards"][1]["Gifts"]) << "day 2's gifts";
    EXPECT_EQ(web.answerFor("GET", kLong, {})["TotalSignInTimes"], 2);
    EXPECT_TRUE(web.answerFor("GET", "/v2/SignIn/ClassId/28/UserId/20002", {})["SignInDates"].empty()) << "per user";

    // The five-day class keeps its fixed answer.
    EXPECT_EQ(web.answerFor("GET", "/v2/SignIn/ClassId/1/UserId/20001", {})["Data"]["SignInDays"], 0);
}

} // namespace
} // namespace sim::testing
