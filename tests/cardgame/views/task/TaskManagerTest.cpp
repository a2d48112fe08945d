// The in-game quest manager: which quests it keeps, which widget is active, the novice stages'
// windows, progress, the single-quest request and the lucky-bag chances.
#include "TaskFixture.h"

#include "cardgame/views/GameEventEnum.h"

#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"

#include <gmock/gmock.h>

namespace TrelMoor::testing {
namespace {

namespace E = GameEvents;
using T = TaskManager;

// Opens the table but no quest layer, so the tests see the manager's state and its posts without a
// widget host reacting to them.
class TaskManagerTest : public TaskFixture {
protected:
    void SetUp() override
    {
        TaskFixture::SetUp();
        openTable();
    }
};

TEST_F(TaskManagerTest, TheListKeepsThisGamesQuestsATypedAnswerAddsAndAnUntypedOneReplaces)
{
    // Quest 2 belongs to another game and quest 3 is of the Active type, so only 1 and 4 are kept.
    give({{.id = 1}, {.id = 2, .gameId = 999}, {.id = 3, .type = T::Active}, {.id = 4, .type = T::Novice}});
    EXPECT_EQ(tasks().taskCount(), 2u);
    EXPECT_TRUE(tasks().findTask(1) && tasks().findTask(4));
    EXPECT_EQ(countPosts(E::EVENT_GET_ALLTASK), 1u);

    // Quest 5 is new and quest 1 overwrites its stored record, so the count goes from 2 to 3 and
    // not to 4.
    tasks().handleAllTask(true, list({{.id = 5}, {.id = 1, .title = "新标题"}}), 1);
    EXPECT_EQ(tasks().taskCount(), 3u) << "a typed answer adds";
    EXPECT_EQ(T::title(*tasks().findTask(1)), "新标题");

    tasks().handleAllTask(true, list({{.id = 6}}), std::nullopt);
    EXPECT_EQ(tasks().taskCount(), 1u) << "an untyped answer replaces";
    // Data that is no array empties the list, and the event is still posted. With the three
    // answers before it that makes four posts.
    tasks().handleAllTask(true, nlohmann::json{{"IsSuccess", true}, {"Data", "broken"}}, std::nullopt);
    EXPECT_EQ(tasks().taskCount(), 0u);
    EXPECT_EQ(countPosts(E::EVENT_GET_ALLTASK), 4u);
}

TEST_F(TaskManagerTest, TheActiveWidgetFollowsThePriorityOfItsKinds)
{
    // The quests member only refers to its backing array. That array lives as long as the case
    // because the cases are brace-initialised in place, so a Case must not be copied to somewhere
    // that outlives them.
    struct Case {
        const char* name;
        std::initializer_list<Quest> quests;
        int64_t chances = 0;
        bool wager = false;
        T::ActiveType active;
    };
    // The order shown is box, lucky bag, then the more-benefits widget for a wager or a quest in
    // progress. The player is not in play, so no novice countdown takes part.
    const Case cases[] = {
        {"nothing", {}, 0, false, T::kActiveUnkown},
        {"box and lucky bag", {{.id = 1, .status = 2}}, 2, false, T::kActiveBox},
        {"lucky bag only", {{.id = 1, .status = 3, .rewarded = true}}, 1, false, T::kActiveLottery},
        {"chances used up", {}, 0, false, T::kActiveUnkown},
        {"a wager alone", {}, 0, true, T::kActiveMore},
        {"a quest in progress", {{.id = 1}}, 0, false, T::kActiveMore},
        {"a finished novice stage still to collect", {{.id = 203, .type = T::Novice, .status = 2}}, 0, false, T::kActiveBox},
        {"a finished lottery quest still to collect", {{.id = 332, .status = 2}}, 0, false, T::kActiveBox},
        {"a lottery quest in progress is no box quest", {{.id = 333}}, 0, false, T::kActiveUnkown},
    };
    // All rows run on one manager, so each sets the quests, the chances and the wager anew. This
    // is why "chances used up" differs from "nothing": it follows a row that had a chance and
    // checks that the lucky bag goes away.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        give(c.quests);
        setChances(c.chances);
        tasks().setGuessState(c.wager);
        tasks().checkActiveTask(true);
        EXPECT_EQ(tasks().getCurrentActiveTask(), c.active);
    }
}

TEST_F(TaskManagerTest, ANoviceStageIsActiveOnlyInItsFirstAndLastTenSecondsOfADeal)
{
    // Stage 11 is finished though not collected, and that is enough to make 12 the current stage.
    // Its window is measured from 30, where stage 11 ended.
    give({{.id = 11, .type = T::Novice, .status = 2, .count = 30, .goal = 30},
          {.id = 12, .type = T::Novice, .status = 1, .count = 30, .goal = 60}});
    EXPECT_EQ(tasks().getLasetTime(), 30);
    ASSERT_TRUE(tasks().getCurrentNewTask());
    EXPECT_EQ(T::questId(*tasks().getCurrentNewTask()), 12);
    for (bool inPlay : {false, true}) {
        setInPlay(inPlay);
        // Walks the whole stage second by second. In play it is active at 30 to 40 and 50 to 59,
        // inactive at 41 to 49, and inactive at 60 because the goal is reached.
        for (int64_t count = 30; count <= 60; ++count) {
            T::setCurrentCount(*tasks().findTask(12), count);
            tasks().checkActiveTask(true);
            const bool expected = inPlay && ((count >= 30 && count <= 40) || (count >= 50 && count <= 59));
            // isActive asks about this one kind. The current active task could be another kind,
            // since the uncollected stage 11 counts for the box.
            EXPECT_EQ(tasks().isActive(T::kActiveNewTask), expected) << "count " << count << " in play " << inPlay;
        }
    }
}

TEST_F(TaskManagerTest, TimeTextsHaveTwoDigitsAndHoursOnlyWhenThereAreAny)
{
    // 3605 is one hour, no minutes and 5 seconds; 125 is 2 minutes and 5 seconds. A negative time
    // reads as zero.
    EXPECT_EQ(T::getTimeString(3605), "01:00:05");
    EXPECT_EQ(T::getTimeString(125), "02:05");
    EXPECT_EQ(T::getTimeString(125, "."), "02.05");
    EXPECT_EQ(T::getTimeString(0), "00:00");
    EXPECT_EQ(T::getTimeString(-4), "00:00");
}

TEST_F(TaskManagerTest, ProgressSetsTheCountOrTheGoalOfAStoredQuestOnly)
{
    give({{.id = 1, .count = 1, .goal = 5}, {.id = 2, .count = 1, .goal = 5}});
    posts.clear();
    // The arguments are the quest, its new status, the flag and the value. Here the flag is 1, so
    // the count becomes 3.
    tasks().updateTaskProgress(1, 1, 1, 3);
    EXPECT_EQ(T::currentCount(*tasks().findTask(1)), 3) << "a flag not 0 sets the count";
    // With flag 0 and status 2 the value 99 is not used and the count jumps to the goal of 5.
    tasks().updateTaskProgress(2, 2, 0, 99);
    EXPECT_EQ(T::currentCount(*tasks().findTask(2)), 5) << "finished: the goal";
    EXPECT_EQ(T::status(*tasks().findTask(2)), 2);
    // Progress for a quest that is not stored neither creates it nor posts an event, so the total
    // stays at the two updates above.
    tasks().updateTaskProgress(77, 2, 1, 1);
    EXPECT_FALSE(tasks().findTask(77));
    EXPECT_EQ(countPosts(E::EVENT_UPDATE_QUEST_PROGRESS), 2u) << "none for an unknown quest";
    EXPECT_EQ(lastPayload(E::EVENT_UPDATE_QUEST_PROGRESS)->questId, 2);
}

TEST_F(TaskManagerTest, TheSingleQuestRequestGoesToTheManagerOnly)
{
    // Listens on the hall's own single-quest event. It must stay at 0: the answer goes to this
    // manager and is not spread to the hall's listeners.
    int hubHeard = 0;
    hall::UiHandlerOwner owner;
    hall::theHallEventMgr().registerUiHandler(hall::HallEventType::EVENT_SINGLE_TASK, owner,
                                             [&](const hall::WebAnswer&) { ++hubHeard; });
    give({{.id = 203, .type = T::Novice, .count = 10, .goal = 60}});
    // A single-quest answer is the bare record, without the "IsSuccess" and "Data" wrapper that
    // the list has.
    http->scriptAnswer(std::string(kApiBase) + "/v2/UserQuest?",
                       {200, record({.id = 203, .type = T::Novice, .count = 42, .goal = 60}).dump()});
    posts.clear();
    tasks().requsetTaskInfo(203);
    // The frames let the scripted answer come in before its effects are checked.
    director().stepFrames(2);
    ASSERT_EQ(requestsTo("/v2/UserQuest?"), 1u);
    EXPECT_EQ(http->requests().back().method, "GET");
    // Compared as a whole, so the order of the fields counts too. The values are those set by the
    // fixture.
    EXPECT_EQ(http->requests().back().url, std::string(kApiBase) + "/v2/UserQuest?Uid=1001&Key=k1&QuestId=203&GameId=230&AppId=7");
    EXPECT_EQ(hubHeard, 0);
    EXPECT_EQ(T::currentCount(*tasks().findTask(203)), 42);
    EXPECT_EQ(countPosts(E::EVENT_ONE_TASK_UPDATE), 1u);

    // The session key is outside text: it cannot add fields to the address.
    host().myself().sessionKey = "k1&Uid=1";
    tasks().requsetTaskInfo(203);
    // In the key "&" becomes %26 and "=" becomes %3D, so the forged Uid stays part of the key's
    // value.
    EXPECT_NE(http->requests().back().url.find("Key=k1%26Uid%3D1&QuestId="), std::string::npos);
}

TEST_F(TaskManagerTest, ChancesComeFromTheLoginInfoAndEachDrawTakesOne)
{
    EXPECT_EQ(tasks().getLotteryId(), 7) << "the prize wheel's configuration names the lucky bag's wheel";
    setChances(2);
    EXPECT_EQ(tasks().getLottryCount(), 2);
    tasks().handleLotteryCount(true, {{"Lottery", {{{"Id", 99}, {"Count", 7}}}}});
    EXPECT_EQ(tasks().getLottryCount(), 2) << "another wheel's count";
    posts.clear();
    // A refused draw costs no chance.
    tasks().handleLotteryResult(true, {{"IsSuccess", false}});
    EXPECT_EQ(tasks().getLottryCount(), 2);
    // Three draws take the count from 2 to 1, 0 and -1. The first two post the new count and the
    // third does not, which gives the two posts below.
    for (int draw = 0; draw < 3; ++draw)
        tasks().handleLotteryResult(true, {{"IsSuccess", true}});
    EXPECT_EQ(tasks().getLottryCount(), -1) << "the server keeps the real count";
    EXPECT_EQ(countPosts(E::EVENT_UPDATA_LOTTERYCOUNT), 2u) << "not once the chances went below 0";
    EXPECT_FALSE(tasks().isActive(T::kActiveLottery));
}

TEST_F(TaskManagerTest, ACollectionWithALotteryQuestAsksForTheChancesAgain)
{
    // Quest 5 is no lottery quest, so its reward cannot change the chances and no login
    // information is requested. The reward event is posted for both collections.
    tasks().handleOneKeyColloect(true, {{"IsSuccess", true}, {"Data", {{{"TaskId", 5}, {"WealthCount", 100}}}}});
    EXPECT_EQ(requestsTo("/v2/Login/UserInfo"), 0u);
    tasks().handleOneKeyColloect(true, {{"IsSuccess", true}, {"Data", {{{"TaskId", 332}}}}});
    EXPECT_EQ(requestsTo("/v2/Login/UserInfo"), 1u);
    EXPECT_EQ(countPosts(E::E_EVENT_WEB_TASK_REWARD), 2u);
}

TEST_F(TaskManagerTest, QueriesAnswerTheSmallestIdAndTheRecommendedOneInConfigurationOrder)
{
    // The ids are deliberately out of order. By position the first finished quest would be 56 and
    // the first lottery quest 334, whereas the smallest ids are 8 and 333.
    give({{.id = 57}, {.id = 291}, {.id = 56, .status = 2}, {.id = 9, .status = 2}, {.id = 8, .status = 2},
          {.id = 334}, {.id = 333}});
    EXPECT_EQ(T::questId(*tasks().getCurrentRewardTask()), 8);
    EXPECT_EQ(T::questId(*tasks().getCurretBoxTask()), 57);
    EXPECT_EQ(T::questId(*tasks().getNextLotteryTask()), 333);
    EXPECT_EQ(T::questId(*tasks().getNextRecommendTask()), 57) << "55 and 56 come first but are missing or done";
}

TEST_F(TaskManagerTest, ALotteryQuestWithoutAGoalShowsAFullRingInsteadOfDividingByZero)
{
    // The ring's progress runs from 32.5 to 327.5 degrees of the circle. A goal of 0 or below
    // gives the full end whatever the count is.
    EXPECT_FLOAT_EQ(T::ringPercent(0, 3), 32.5f / 360 * 100);
    EXPECT_FLOAT_EQ(T::ringPercent(3, 3), 327.5f / 360 * 100);
    EXPECT_FLOAT_EQ(T::ringPercent(0, 0), 327.5f / 360 * 100);
    EXPECT_FLOAT_EQ(T::ringPercent(2, -1), 327.5f / 360 * 100);
    // A record without "Events" reads as 0, and writing a count must not create the missing part.
    nlohmann::json noEvents = {{"QuestId", 332}};
    EXPECT_EQ(T::eventCount(noEvents), 0);
    T::setCurrentCount(noEvents, 3); // nowhere to put it; nothing breaks
    EXPECT_EQ(T::currentCount(noEvents), 0);
}

} // namespace
} // namespace TrelMoor::testing
