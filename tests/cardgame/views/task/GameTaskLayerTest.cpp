// The corner quest widgets: the host shows the active one, runs the novice countdown in a deal,
// the box collects once and lets its rewards rise, the lucky bag fills its ring and opens one
// wheel.
#include "TaskFixture.h"

#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/task/GameTaskLayer.h"
#include "cardgame/views/task/TaskBoxLayer.h"
#include "cardgame/views/task/TaskLottery.h"
#include "cardgame/views/task/TaskNewPlayer.h"

#include "engine/nodes/ProgressTimer.h"
#include "engine/ui/Widget.h"

#include <gmock/gmock.h>

namespace TrelMoor::testing {
namespace {

namespace E = GameEvents;
using T = TaskManager;

// The host layer is opened with no quests given, so each test starts from an empty corner and
// drives it through the quest manager and the event bus, as the table does.
class GameTaskLayerTest : public TaskFixture {
protected:
    void SetUp() override
    {
        TaskFixture::SetUp();
        openTable();
        host_ = openLayer<GameTaskLayer>(GameTaskLayer::kModuleName, {}, 1);
        ASSERT_TRUE(host_);
    }
    // Returns the types in ascending order, so tests can compare the list directly. A widget is
    // dereferenced unchecked, so the host must have one for each type from 1 to 4.
    std::vector<int> visibleWidgets() const
    {
        std::vector<int> shown;
        for (int type = 1; type <= 4; ++type)
            if (host_->widget(type)->isVisible())
                shown.push_back(type);
        return shown;
    }
    std::shared_ptr<GameTaskLayer> host_;
};

TEST_F(GameTaskLayerTest, OnlyTheActiveWidgetIsShown)
{
    EXPECT_THAT(visibleWidgets(), ::testing::IsEmpty());
    // Quest 1 has status 2, finished but not collected, and quest 2 is still in progress. Both
    // want a widget and the box wins.
    give({{.id = 1, .status = 2}, {.id = 2}});
    EXPECT_THAT(visibleWidgets(), ::testing::ElementsAre(T::kActiveBox));
    setChances(1);
    EXPECT_THAT(visibleWidgets(), ::testing::ElementsAre(T::kActiveBox)) << "the box goes before the lucky bag";
    // An untyped list replaces the old one, so the finished quest is gone, while the single chance
    // is kept apart from the list and now brings up the lucky bag.
    give({{.id = 2}});
    EXPECT_THAT(visibleWidgets(), ::testing::ElementsAre(T::kActiveLottery));
    setChances(0);
    EXPECT_THAT(visibleWidgets(), ::testing::ElementsAre(T::kActiveMore)) << "a quest in progress";
}

// The first answer sends no login request and the two after it send one each, so the total goes
// from 0 to 2.
TEST_F(GameTaskLayerTest, OnlyLaterQuestListsAskForTheLoginInfo)
{
    give({});
    EXPECT_EQ(requestsTo("/v2/Login/UserInfo"), 0u);
    give({});
    give({});
    EXPECT_EQ(requestsTo("/v2/Login/UserInfo"), 2u);
}

TEST_F(GameTaskLayerTest, TheNoviceCountdownShowsTheWidgetInItsWindowsAndEndsTheStage)
{
    // The player must be in play before the list arrives, because the list's arrival is what
    // starts the countdown here.
    setInPlay(true);
    // Stage 11 ended at 30 seconds and stage 12 runs on to 60, so a count of 35 is five seconds
    // into the current stage and inside its opening window.
    give({{.id = 11, .type = T::Novice, .status = 3, .count = 30, .goal = 30, .rewarded = true},
          {.id = 12, .type = T::Novice, .status = 1, .count = 35, .goal = 60}});
    ASSERT_TRUE(host_->countingDown());
    auto novice = std::dynamic_pointer_cast<TaskNewPlayer>(host_->widget(T::kActiveNewTask));
    EXPECT_THAT(visibleWidgets(), ::testing::ElementsAre(T::kActiveNewTask));
    // The first tick comes with the start and moves the count from 35 to 36, which leaves 60 - 36
    // = 24 seconds.
    EXPECT_EQ(novice->time(), "00.24") << "ticked at once";
    EXPECT_EQ(T::currentCount(*tasks().findTask(12)), 36) << "counted into the stored quest";

    director().advance(5.0);
    EXPECT_THAT(visibleWidgets(), ::testing::ElementsAre(T::kActiveNewTask)) << "ten seconds after the start";
    director().advance(1.0);
    EXPECT_THAT(visibleWidgets(), ::testing::IsEmpty()) << "outside both windows";
    director().advance(9.0);
    EXPECT_THAT(visibleWidgets(), ::testing::ElementsAre(T::kActiveNewTask)) << "ten seconds before the end";
    // Earlier posts are dropped so that the count below covers only the end of the stage. The
    // steps add up to 5 + 1 + 9 + 11 = 26 seconds, more than the 24 that were left.
    posts.clear();
    director().advance(11.0);
    EXPECT_FALSE(host_->countingDown());
    EXPECT_EQ(countPosts(E::EVENT_GAME_UPDATE_MOREGIFT), 1u);
    EXPECT_EQ(novice->time(), "00.00");

    // Out of a deal the countdown never starts; a deal's end stops it.
    setInPlay(false);
    // The same stage arrives while the player only sits, so it is stored but not counted.
    give({{.id = 12, .type = T::Novice, .status = 1, .count = 35, .goal = 60}});
    EXPECT_FALSE(host_->countingDown());
    setInPlay(true);
    // Changing the status alone starts nothing. The next quest answer does, and a single-quest
    // answer serves as well as a whole list.
    tasks().handleSingleTask(true, record({.id = 12, .type = T::Novice, .status = 1, .count = 40, .goal = 60}));
    EXPECT_TRUE(host_->countingDown());
    postEvent(E::EVENT_GAME_END, {});
    EXPECT_FALSE(host_->countingDown());
}

TEST_F(GameTaskLayerTest, AGameStartAsksTheServerForTheNoviceStage)
{
    setInPlay(true);
    give({{.id = 12, .type = T::Novice, .status = 1, .count = 35, .goal = 60}});
    postEvent(E::EVENT_GAME_START);
    // The question mark matters: without it the text would also match the list address
    // "/v2/UserQuests".
    EXPECT_EQ(requestsTo("/v2/UserQuest?"), 1u);
    // The emptied list leaves no novice stage, so the next game start has nothing to count down.
    give({});
    postEvent(E::EVENT_GAME_START);
    EXPECT_FALSE(host_->countingDown()) << "no stage left";
}

TEST_F(GameTaskLayerTest, TheBoxCollectsOnceAndRaisesOneIconPerKind)
{
    give({{.id = 1, .status = 2, .title = "赢3局"}});
    auto box = std::dynamic_pointer_cast<TaskBoxLayer>(host_->widget(T::kActiveBox));
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(textOf(box->findDescendantByName("task_text")), "赢3局");
    auto collect = std::dynamic_pointer_cast<engine::Widget>(box->findDescendantByName("btn_collect"));
    // The button's centre is turned into world coordinates because taps are given in those. The
    // second tap lands while the first collection is still running and must not send another.
    tap(collect->convertToWorldSpace({collect->getContentSize().width / 2, collect->getContentSize().height / 2}));
    tap(collect->convertToWorldSpace({collect->getContentSize().width / 2, collect->getContentSize().height / 2}));
    // Without a question mark the text matches both the list request and the collection's POST.
    EXPECT_EQ(requestsTo("/v2/UserQuests"), 2u) << "the table's own list, and one collection";
    EXPECT_EQ(http->requests().back().method, "POST");
    EXPECT_TRUE(box->collecting());

    // Quests 1 and 2 both pay diamonds, 5 + 7 = 12, and merge into one entry. Quest 332 is not in
    // the stored list, yet it still yields its bag next to its item, which makes three entries.
    const nlohmann::json claims = {{{"TaskId", 1}, {"DiamondCount", 5}}, {{"TaskId", 2}, {"DiamondCount", 7}},
                                   {{"TaskId", 332}, {"Items", {{{"ItemId", 10}, {"ItemCount", 2}}}}}};
    const auto rewards = TaskBoxLayer::rewardsOf(claims, tasks());
    ASSERT_EQ(rewards.size(), 3u);
    EXPECT_EQ(rewards[0].count, 12) << "diamonds of two quests rise as one";
    EXPECT_EQ(rewards[1].icon, "TrelMoor/images/lottery/lucky_bag_img.png") << "the lottery quest's bag";
    EXPECT_EQ(rewards[2].count, 2) << "the lucky-bag item is an entry of its own";

    tasks().handleOneKeyColloect(true, {{"IsSuccess", true}, {"Data", claims}});
    auto icon = box->findDescendantByName("reward_icon");
    EXPECT_TRUE(icon->isVisible());
    EXPECT_EQ(textOf(icon->findDescendantByName("reward_count")), ".12");
    // The first icon is gone within 0.95 seconds. After 3.15 seconds in all the three rewards are
    // done and the box stops collecting.
    director().advance(0.95);
    EXPECT_FALSE(icon->isVisible());
    director().advance(2.2);
    EXPECT_FALSE(box->collecting());
    // With the question mark the POST no longer matches, so the two are the table's own list and
    // the one asked for after the rewards have risen.
    EXPECT_EQ(requestsTo("/v2/UserQuests?"), 2u) << "the fresh list decides the next widget";
}

TEST_F(GameTaskLayerTest, TheLuckyBagFillsItsRingAndOpensOneWheel)
{
    // The chance is what makes the bag active. Quest 332 in progress would not show it by itself.
    setChances(1);
    auto bag = std::dynamic_pointer_cast<TaskLottery>(host_->widget(T::kActiveLottery));
    give({{.id = 332, .count = 1, .goal = 3, .title = "完成3局送福袋"}});
    ASSERT_TRUE(bag->isVisible());
    EXPECT_EQ(textOf(bag->findDescendantByName("count_text")), "1/3");
    EXPECT_FLOAT_EQ(bag->ring()->getPercentage(), T::ringPercent(1, 3));
    EXPECT_TRUE(bag->findDescendantByName("Anim_Complete")) << "draws are waiting";

    // These records keep the builder's defaults of 0 out of 5, so "3/3" comes from the three
    // collected lottery quests and not from an event count. The ring is then a whole circle,
    // beyond the 327.5 degrees that ringPercent gives for a reached goal.
    give({{.id = 332, .status = 3, .rewarded = true}, {.id = 333, .status = 3, .rewarded = true},
          {.id = 334, .status = 3, .rewarded = true}});
    EXPECT_EQ(textOf(bag->findDescendantByName("count_text")), "3/3");
    EXPECT_FLOAT_EQ(bag->ring()->getPercentage(), 100);

    give({{.id = 332, .count = 2, .goal = 0}});
    EXPECT_FLOAT_EQ(bag->ring()->getPercentage(), T::ringPercent(1, 1)) << "no goal: full, no division by 0";

    // The function is static and adds the wheel to the scene under a fixed name. The second call
    // must leave the first wheel as the only one.
    TaskLottery::openLottery();
    TaskLottery::openLottery();
    size_t wheels = 0;
    for (const auto& child : scene->getChildren())
        wheels += child->getName() == TaskLottery::kWheelName;
    EXPECT_EQ(wheels, 1u);
}

} // namespace
} // namespace TrelMoor::testing
