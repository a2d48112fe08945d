#include "sim/lobby/LobbyFixture.h"
#include "sim/web/QuestWebRoutes.h"
#include "sim/web/WebApiServer.h"

#include <gtest/gtest.h>

namespace sim::testing {
namespace {

using Json = nlohmann::json;

TEST(QuestWebRoutesTest, TheQuestListIsAListWithTheNoviceQuestAndEachQuestAnswersAlone)
{
    const LobbyFixture fixture = LobbyFixture::fromFile(std::string(TM_RES_DIR) + "/sim/lobby.json");
    WebApiServer web(fixture.webAnswers);
    QuestWebRoutes::install(web, fixture);
    const std::map<std::string, std::string> me{{"Uid", "20001"}, {"Key", "k"}, {"AppId", "7"}, {"GameId", "230"}};

    Json all = web.answerFor("GET", "/v2/UserQuests", me);
    ASSERT_TRUE(all.is_array()) << "the API sends its quests as a bare list";
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all[0]["QuestId"], 203);
    EXPECT_EQ(all[0]["Status"], 1) << "accepted until the tutorial is played";
    auto typed = me;
    typed["Type"] = "7";
    const Json activity = web.answerFor("GET", "/v2/UserQuests", typed);
    ASSERT_EQ(activity.size(), 5u) << "the activity boxes, apart";
    for (const Json& quest : activity)
        EXPECT_EQ(quest["QuestType"], 7);

    auto one = me;
    one["QuestId"] = "203";
    Json novice = web.answerFor("GET", "/v2/UserQuest", one);
    EXPECT_EQ(novice["IsSuccess"], true);
    EXPECT_EQ(novice["Title"], "完成新手引导");
    EXPECT_EQ(novice["Package"]["PackageItem"][0]["Param1"], 5000);
    one["QuestId"] = "999";
    EXPECT_EQ(web.answerFor("GET", "/v2/UserQuest", one)["IsSuccess"], false);
}

TEST(QuestWebRoutesTest, AFinishedQuestIsClaimedOnceAndTheRestAtOnce)
{
    const LobbyFixture fixture = LobbyFixture::fromFile(std::string(TM_RES_DIR) + "/sim/lobby.json");
    WebApiServer web(fixture.webAnswers);
    std::vector<std::pair<std::string, int64_t>> credits;
    web.setCredit([&](const std::string& user, int64_t wealth) { credits.emplace_back(user, wealth); });
    QuestWebRoutes::install(web, fixture);
    const std::map<std::string, std::string> me{{"Uid", "20001"}, {"Key", "k"}};

    Json claim = web.answerFor("POST", "/v2/TaskReward/301", me);
    EXPECT_EQ(claim["IsSuccess"], true);
    EXPECT_EQ(claim["WealthCount"], 800);
    EXPECT_EQ(claim["ActiveScore"], 20);
    ASSERT_EQ(credits.size(), 1u);
    EXPECT_EQ(credits[0].second, 800);
    EXPECT_EQ(web.answerFor("POST", "/v2/TaskReward/301", me)["IsSuccess"], false) << "once";
    EXPECT_EQ(web.answerFor("POST", "/v2/TaskReward/302", me)["Message"], "任务尚未完成");
    EXPECT_EQ(web.answerFor("POST", "/v2/TaskReward/999", me)["IsSuccess"], false);
    for (const Json& quest : web.answerFor("GET", "/v2/UserQuests", me)) {
        if (quest["QuestId"] == 301) {
            EXPECT_EQ(quest["Rewarded"], true) << "the list shows the claim";
        }
    }

    Json none = web.answerFor("POST", "/v2/UserQuests", me);
    EXPECT_EQ(none["IsSuccess"], false) << "nothing else is finished";
    const std::map<std::string, std::string> other{{"Uid", "20002"}, {"Key", "k"}};
    Json all = web.answerFor("POST", "/v2/UserQuests", other);
    ASSERT_TRUE(all.is_array()) << "another user's quests are their own";
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]["WealthCount"], 800);
}

} // namespace
} // namespace sim::testing
