/*
 * Drives the sign-in answers of the web API by calling the server object directly and moving its
 * clock by hand. A GET reads the state of one class and user, and a POST to the same path signs in
 * for the day the clock stands on. The tests therefore depend on order: each setServerTime decides
 * which day the following calls belong to, and the sign-ins made earlier in a test shape its later
 * answers.
 */
#include "sim/lobby/LobbyFixture.h"
#include "sim/web/WebApiServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace sim::testing {
namespace {

using Json = nlohmann::json;

constexpr int64_t kDay = 24 * 3600;
// An exact multiple of kDay (20454 * 86400), so the clock starts at midnight UTC and each added
// kDay lands on the next midnight.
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

    // The gifts are compared with the reward table read before signing in, so the test holds
    // whatever gifts the lobby file lists.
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
    // A class without day rewards keeps its fixed answer.
    EXPECT_EQ(web.answerFor("GET", "/v2/SignIn/ClassId/5/UserId/20001", {})["Data"]["SignInDays"], 0);
}

TEST(SimSignInTest, TheFiveDayClassNamesItsRewardAndCountsTheRun)
{
    constexpr const char* kFiveDay = "/v2/SignIn/ClassId/1/UserId/20001";
    WebApiServer web(LobbyFixture::fromFile(std::string(TM_RES_DIR) + "/sim/lobby.json").webAnswers);
    web.setServerTime(kStart);
    Json state = web.answerFor("GET", kFiveDay, {});
    ASSERT_EQ(state["Rewards"].size(), 5u);
    EXPECT_EQ(state["ContSignInTimes"], 0);
    Json first = web.answerFor("POST", kFiveDay, {});
    EXPECT_EQ(first["HasGivenReward"][0]["Name"], "金币500");
    EXPECT_EQ(first["ContSignInTimes"], 1);
    EXPECT_EQ(web.answerFor("POST", kFiveDay, {})["IsSuccess"], false) << "a second sign-in the same day";
    // The first sign-in was on day 0, so day 1 brings the run to 2 and day 5 brings it to 6, one
    // past the five rewards, which starts them again from the first.
    for (int day = 1; day < 6; ++day) {
        web.setServerTime(kStart + day * kDay);
        Json next = web.answerFor("POST", kFiveDay, {});
        EXPECT_EQ(next["ContSignInTimes"], day + 1);
        if (day == 5) {
            EXPECT_EQ(next["HasGivenReward"][0]["Name"], "金币500") << "the rewards repeat after the fifth day";
        }
    }
    // The last sign-in was on day 5, so days 6 and 7 are missed. The GET already reports 0 before
    // the POST opens a new run at 1.
    web.setServerTime(kStart + 8 * kDay);
    EXPECT_EQ(web.answerFor("GET", kFiveDay, {})["ContSignInTimes"], 0) << "a day missed ends the run";
    EXPECT_EQ(web.answerFor("POST", kFiveDay, {})["ContSignInTimes"], 1);
}

} // namespace
} // namespace sim::testing
