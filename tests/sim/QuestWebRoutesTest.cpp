// The simulated quests: the list by kind and game, one quest, claims alone and all at once (a
// lucky-bag quest's giving a draw on the wheel), and what a deal at a table counts into.
#include "sim/lobby/LobbyFixture.h"
#include "sim/web/LotteryWebRoutes.h"
#include "sim/web/QuestWebRoutes.h"
#include "sim/web/WebApiServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace sim::testing {
namespace {

using Json = nlohmann::json;

// Covers reading without any claim: the list for a user and game, the same list narrowed by type,
// and a single quest by its id. No request here changes the server's state.
TEST(QuestWebRoutesTest, TheQuestListIsAListWithTheNoviceQuestAndEachQuestAnswersAlone)
{
    const LobbyFixture fixture = LobbyFixture::fromFile(std::string(TM_RES_DIR) + "/sim/lobby.json");
    WebApiServer web(fixture.webAnswers);
    QuestWebRoutes::install(web, fixture);
    const std::map<std::string, std::string> me{{"Uid", "20001"}, {"Key", "k"}, {"AppId", "7"}, {"GameId", "230"}};

    Json all = web.answerFor("GET", "/v2/UserQuests", me);
    // Checked before indexing, because an error answer would be an object and all[0] would then
    // make no sense.
    ASSERT_TRUE(all.is_array()) << "the API sends its quests as a bare list";
    ASSERT_FALSE(all.empty());
    // The novice quest is expected first, so the order of the fixture's list matters here.
    EXPECT_EQ(all[0]["QuestId"], 203);
    EXPECT_EQ(all[0]["Status"], 1) << "accepted until the tutorial is played";
    // The parameters are copied, so the base set stays without a Type and can be reused below.
    auto typed = me;
    typed["Type"] = "7";
    const Json activity = web.answerFor("GET", "/v2/UserQuests", typed);
    // The count is asserted first, so the loop below cannot pass on an empty answer.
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

// Claims change what the server holds for a user, so both users talk to the same server: what
// 20001 has claimed must still be open to 20002.
TEST(QuestWebRoutesTest, AFinishedQuestIsClaimedOnceAndTheRestAtOnce)
{
    const LobbyFixture fixture = LobbyFixture::fromFile(std::string(TM_RES_DIR) + "/sim/lobby.json");
    WebApiServer web(fixture.webAnswers);
    std::vector<std::pair<std::string, int64_t>> credits;
    // The callback collects the payments, so the test can see that the first claim pays exactly
    // once and pays the same 800 that its answer names.
    web.setCredit([&](const std::string& user, int64_t wealth) { credits.emplace_back(user, wealth); });
    QuestWebRoutes::install(web, fixture);
    const std::map<std::string, std::string> me{{"Uid", "20001"}, {"Key", "k"}};

    // The quest id is part of the path here and not a parameter.
    Json claim = web.answerFor("POST", "/v2/TaskReward/301", me);
    EXPECT_EQ(claim["IsSuccess"], true);
    EXPECT_EQ(claim["WealthCount"], 800);
    EXPECT_EQ(claim["ActiveScore"], 20);
    ASSERT_EQ(credits.size(), 1u);
    EXPECT_EQ(credits[0].second, 800);
    EXPECT_EQ(web.answerFor("POST", "/v2/TaskReward/301", me)["IsSuccess"], false) << "once";
    // Quest 302 exists but is unfinished and gets its own message. Quest 999 does not exist, and
    // there the refusal alone is checked.
    EXPECT_EQ(web.answerFor("POST", "/v2/TaskReward/302", me)["Message"], "任务尚未完成");
    EXPECT_EQ(web.answerFor("POST", "/v2/TaskReward/999", me)["IsSuccess"], false);
    for (const Json& quest : web.answerFor("GET", "/v2/UserQuests", me)) {
        if (quest["QuestId"] == 301) {
            EXPECT_EQ(quest["Rewarded"], true) << "the list shows the claim";
        }
    }

    // GET on this path lists the quests and POST claims all finished ones. With nothing to claim
    // the answer is an object with IsSuccess false, otherwise it is a bare list of rewards, so a
    // caller must check the shape first.
    Json none = web.answerFor("POST", "/v2/UserQuests", me);
    EXPECT_EQ(none["IsSuccess"], false) << "nothing else is finished";
    const std::map<std::string, std::string> other{{"Uid", "20002"}, {"Key", "k"}};
    Json all = web.answerFor("POST", "/v2/UserQuests", other);
    ASSERT_TRUE(all.is_array()) << "another user's quests are their own";
    // For this user 301 is still unclaimed, so the list has one reward, with the same 800 that the
    // first user was paid.
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]["WealthCount"], 800);
}

// A small fixture of one game's quests: a wins quest, a lucky-bag quest, two novice stages, and
// another game's quest.
LobbyFixture gameQuests()
{
    LobbyFixture f;
    // Builds an accepted quest of game 230 at 0 of its goal. Its package holds one item with
    // Param1 2, which comes back as DiamondCount 2 when the quest is collected.
    auto quest = [](int64_t id, int64_t type, int64_t goal) {
        return Json{{"QuestId", id}, {"GameId", 230}, {"QuestType", type}, {"Status", 1}, {"Title", "任务"},
                    {"Events", {{{"Index", 1}, {"CurrentCount", 0}, {"EventCount", goal}}}},
                    {"Package", {{"PackageItem", {{{"PackageType", 11}, {"Param1", 2}}}}}}};
    };
    // Quest 9 is already finished but belongs to game 999, so it shows whether listing and
    // collecting keep to the game that was asked for.
    f.webAnswers["GET /v2/UserQuests"] = nlohmann::json{{"Data", {quest(55, 1, 1), quest(332, 6, 2), quest(501, 8, 60), quest(502, 8, 300),
                                                    {{"QuestId", 9}, {"GameId", 999}, {"QuestType", 1}, {"Status", 2}}}}};
    // The user starts with one draw, so a draw given by the lucky-bag quest shows as 2.
    f.webAnswers["GET /v2/Login/UserInfo"] = nlohmann::json{{"Lottery", {{{"Id", QuestWebRoutes::kLuckyBagLotteryId}, {"Count", 1}}}}};
    return f;
}

TEST(QuestWebRoutesTest, ADealCountsIntoTheStagesTheLuckyBagAndTheWinsAndTheGamesCollectionGivesADraw)
{
    const LobbyFixture fixture = gameQuests();
    WebApiServer web(fixture.webAnswers);
    auto wheel = LotteryWebRoutes::install(web, fixture);
    // The wheel is installed first because the quests take it as an argument, to credit the draw
    // there.
    auto quests = QuestWebRoutes::install(web, fixture, wheel);
    const std::map<std::string, std::string> me{{"Uid", "1001"}, {"Key", "k"}, {"GameId", "230"}};
    // Asks the server anew on a call, so it shows the progress at that moment and not a saved
    // copy.
    const auto quest = [&](int64_t id) {
        auto one = me;
        one["QuestId"] = std::to_string(id);
        return web.answerFor("GET", "/v2/UserQuest", one);
    };
    // With a GameId the list holds the four quests of game 230. Without one it also holds quest 9.
    EXPECT_EQ(web.answerFor("GET", "/v2/UserQuests", me).size(), 4u) << "not another game's quest";
    EXPECT_EQ(web.answerFor("GET", "/v2/UserQuests", {{"Uid", "1001"}}).size(), 5u);

    auto progress = quests->dealPlayed("1001", 230, 75, true);
    // 55 finished (one win), 332 at 1 of 2, stage 501 finished at 60, stage 502 carried to 60.
    ASSERT_EQ(progress.size(), 4u);
    EXPECT_EQ(progress[0].questId, 55);
    EXPECT_EQ(progress[0].status, 2);
    EXPECT_EQ(quest(332)["Events"][0]["CurrentCount"], 1);
    EXPECT_EQ(quest(501)["Status"], 2);
    EXPECT_EQ(quest(501)["Events"][0]["CurrentCount"], 60);
    // Stage 502 stands at 60 and not at 75, because the deal's amount stops at the goal of the
    // stage it finishes. The next deal adds its 30 in full and brings it to 90 of 300.
    EXPECT_EQ(quest(502)["Events"][0]["CurrentCount"], 60);
    EXPECT_EQ(quest(502)["Status"], 1);
    EXPECT_TRUE(quests->dealPlayed("1002", 231, 75, true).empty()) << "another game's deal";

    quests->dealPlayed("1001", 230, 30, false);
    EXPECT_EQ(quest(502)["Events"][0]["CurrentCount"], 90) << "the next stage counts on";
    // Quest 332 counts deals whether won or lost: 1 after the first, 2 after this lost one, which
    // is its goal.
    EXPECT_EQ(quest(332)["Status"], 2);
    EXPECT_EQ(quest(55)["Events"][0]["CurrentCount"], 1) << "a lost deal adds no win";

    const Json collected = web.answerFor("POST", "/v2/UserQuests", me);
    ASSERT_TRUE(collected.is_array());
    // Stage 502 is left out too, since it stands at 90 of 300. The rewards come in list order, so
    // index 1 is quest 332.
    ASSERT_EQ(collected.size(), 3u) << "55, 332 and 501; not the other game's 9";
    EXPECT_EQ(collected[1]["TaskId"], 332);
    EXPECT_EQ(collected[1]["DiamondCount"], 2);
    EXPECT_EQ(quest(55)["Rewarded"], true);
    // The fixture names the wheel by kLuckyBagLotteryId while this text has a literal 7, so a
    // change of the constant has to be made here too.
    EXPECT_EQ(web.answerFor("GET", "/v2/Login/UserInfo", me)["Lottery"], Json::parse(R"([{"Id":7,"Count":2}])"))
        << "the lucky-bag quest gave a draw on the wheel";
    EXPECT_EQ(web.answerFor("POST", "/v2/UserQuests", me)["IsSuccess"], false) << "collected once";
}

} // namespace
} // namespace sim::testing
