// The simulated player's quests: the list by game and kind, one quest, the collection of the
// finished ones with the lucky-bag chances it gives, and what a deal counts into.
#include "sim/lobby/LobbyFixture.h"
#include "sim/web/SimQuests.h"

#include <gtest/gtest.h>

namespace sim {
namespace {

// Builds fresh data for each caller: one quest each of types 1 and 6, two stages of type 8, and a
// quest of game 999 that a list filtered by game 230 has to leave out.
LobbyFixture fixture()
{
    LobbyFixture f;
    // The extra braces around the event and the package item make each a one-element array, which
    // is why the tests read Events at index 0.
    auto quest = [](int64_t id, int64_t type, int64_t goal) {
        return nlohmann::json{{"QuestId", id}, {"GameId", 230}, {"QuestType", type}, {"Status", 1}, {"Title", "任务"},
                              {"Events", {{{"Index", 1}, {"CurrentCount", 0}, {"EventCount", goal}}}},
                              {"Package", {{"PackageItem", {{{"PackageType", 11}, {"Param1", 2}}}}}}};
    };
    f.webAnswers["GET /v2/UserQuests"] = {{"Data", {quest(55, 1, 1), quest(332, 6, 2), quest(401, 8, 60), quest(402, 8, 300),
                                                    {{"QuestId", 9}, {"GameId", 999}, {"QuestType", 1}, {"Status", 1}}}}};
    f.webAnswers["GET /v2/Login/UserInfo"] = {{"Lottery", {{{"Id", 10}, {"Count", 1}}}}};
    return f;
}

TEST(SimQuestsTest, ListsByGameAndKindAndAnswersOneQuest)
{
    SimQuests quests(fixture());
    // Passing -1 leaves a filter open: four of the five quests belong to game 230, two of those
    // have type 8, and -1 for both adds quest 9.
    EXPECT_EQ(quests.list(230, -1).size(), 4u);
    EXPECT_EQ(quests.list(230, 8).size(), 2u);
    EXPECT_EQ(quests.list(-1, -1).size(), 5u);
    EXPECT_EQ(quests.one(401)["QuestType"], 8);
    EXPECT_EQ(quests.one(77)["IsSuccess"], false);
    EXPECT_EQ(quests.loginInfo()["Lottery"][0]["Count"], 1);
}

TEST(SimQuestsTest, ADealCountsIntoTheStagesTheLuckyBagAndTheWinsThenACollectionGivesTheRewards)
{
    SimQuests quests(fixture());
    auto progress = quests.dealPlayed(230, 75, true);
    // 55 finished (one win), 332 at 1 of 2, stage 401 finished at 60, stage 402 carried to 60.
    ASSERT_EQ(progress.size(), 4u);
    EXPECT_EQ(quests.one(55)["Status"], 2);
    EXPECT_EQ(quests.one(332)["Events"][0]["CurrentCount"], 1);
    EXPECT_EQ(quests.one(401)["Status"], 2);
    // The 75 overshoots this goal, so the count stops at 60, and stage 402 goes on from that 60,
    // not from 75.
    EXPECT_EQ(quests.one(401)["Events"][0]["CurrentCount"], 60);
    EXPECT_EQ(quests.one(402)["Events"][0]["CurrentCount"], 60);
    EXPECT_EQ(quests.one(402)["Status"], 1);

    // A lost deal still counts: 60 + 30 takes stage 402 to 90, and quest 332 reaches 2 of 2.
    quests.dealPlayed(230, 30, false);
    EXPECT_EQ(quests.one(402)["Events"][0]["CurrentCount"], 90) << "the next stage counts on";
    EXPECT_EQ(quests.one(332)["Status"], 2);

    // Quests 55, 332 and 401 are finished by now, while 402 at 90 of 300 is left out. The 2
    // diamonds checked below are Param1 of the package.
    auto collected = quests.collectAll(230);
    ASSERT_EQ(collected.size(), 3u);
    EXPECT_EQ(collected[0]["DiamondCount"], 2);
    EXPECT_EQ(quests.one(55)["Rewarded"], true);
    EXPECT_EQ(quests.loginInfo()["Lottery"][0]["Count"], 2) << "the lucky-bag quest gave a draw";
    EXPECT_TRUE(quests.collectAll(230).empty()) << "collected once";
}

} // namespace
} // namespace sim
