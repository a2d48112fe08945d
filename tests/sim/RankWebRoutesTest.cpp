// The simulated rank lists: every row at once with the total and a short expiry, and each user's
// own entry, which the join and signature edits change for the next list.
#include "sim/lobby/LobbyFixture.h"
#include "sim/web/RankWebRoutes.h"
#include "sim/web/WebApiServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace sim::testing {
namespace {

using Json = nlohmann::json;

// Reads both lists, edits the user's own entry and reads again. The edits go to the same server
// object, so they must show in the next answer.
TEST(RankWebRoutesTest, BothListsComeWholeAndTheEditsShowInTheNextList)
{
    const LobbyFixture fixture = LobbyFixture::fromFile(std::string(TM_RES_DIR) + "/sim/lobby.json");
    WebApiServer web(fixture.webAnswers);
    // A fixed clock makes the expiry exact: this time plus kLifetime.
    web.setServerTime(1'800'000'000);
    RankWebRoutes::install(web, fixture);
    // The parameter names are case-sensitive map keys. The VIP list is asked with lower-case
    // names, the score list and the edits with capitals.
    const std::map<std::string, std::string> me{{"uid", "20001"}, {"key", "k"}};
    const std::map<std::string, std::string> meUpper{{"Uid", "20001"}, {"Key", "k"}};

    const Json active = web.answerFor("GET", "/v2/Rank/UserVipRank", me);
    EXPECT_EQ(active["IsSuccess"], true);
    EXPECT_EQ(active["TotalCount"], 12);
    EXPECT_EQ(active["Rank"].size(), 12u);
    EXPECT_EQ(active["ExpirationTime"], 1'800'000'000 + RankWebRoutes::kLifetime);
    EXPECT_EQ(active["Self"]["RBStatus"], 0);
    const Json score = web.answerFor("GET", "/v2/Rank/UserScoreRank", meUpper);
    EXPECT_EQ(score["Rank"].size(), 12u);
    EXPECT_TRUE(score["Rank"][0].contains("GameScore"));
    // The two lists spell this key differently, RBStatus and RbStatus.
    EXPECT_EQ(score["Self"]["RbStatus"], 0);

    auto join = meUpper;
    // Type 3 changes the entry in the score list and leaves the VIP list at 0.
    join.insert({{"RBStatus", "1"}, {"Type", "3"}});
    EXPECT_EQ(web.answerFor("POST", "/v2/Rank/EditRBStatus", join)["IsSuccess"], true);
    EXPECT_EQ(web.answerFor("GET", "/v2/Rank/UserScoreRank", meUpper)["Self"]["RbStatus"], 1);
    EXPECT_EQ(web.answerFor("GET", "/v2/Rank/UserVipRank", me)["Self"]["RBStatus"], 0) << "each list has its own";
    // Assignment replaces the 3, where insert would have kept it.
    join["Type"] = "9";
    EXPECT_EQ(web.answerFor("POST", "/v2/Rank/EditRBStatus", join)["IsSuccess"], false);

    // A signature edit carries no Type.
    auto sign = meUpper;
    sign["SignATure"] = "三副牌我最强";
    EXPECT_EQ(web.answerFor("POST", "/v2/Rank/EditSignATure", sign)["IsSuccess"], true);
    EXPECT_EQ(web.answerFor("GET", "/v2/Rank/UserVipRank", me)["Self"]["SignATure"], "三副牌我最强");
    EXPECT_EQ(web.answerFor("GET", "/v2/Rank/UserVipRank", {{"uid", "20002"}})["Self"]["SignATure"], "") << "per user";
}

} // namespace
} // namespace sim::testing
