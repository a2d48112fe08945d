/*
 * Drives a countdown clock in one-second director steps and checks its face text, alarm, callbacks
 * and removal. startClock puts a running clock on the scene with callbacks that append to a shared
 * list, second takes one step and reads the face, and run repeats that until the clock has left
 * its parent. That list outlives a clock, so a test that reads it after several clocks has to
 * clear it in between.
 */
#include "cardgame/views/ClockUI.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/GameManager.h"

#include "../models/CardWidgetFixture.h"
#include "engine/actions/Timeline.h"
#include "support/ListenerFailureGuard.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TrelMoor::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

constexpr const char* kClockSound = "TrelMoor/sound/effect/clock.mp3";

class ClockUITest : public CardWidgetFixture {
protected:
    std::shared_ptr<GameManager> manager = std::make_shared<GameManager>();
    engine::NodePtr owner = engine::Node::create();
    std::vector<std::string> heard;
    testsupport::ListenerFailureGuard failures;

    ClockUIPtr startClock(double seconds)
    {
        auto clock = ClockUI::create(manager);
        scene->addChild(clock);
        clock->setClockTimeAndInterval(seconds, 1, 0);
        clock->setIntervalInvoke(owner, [this](engine::Node&) { heard.push_back("tick"); });
        clock->setTimeOutInvoke(owner, [this](engine::Node&) { heard.push_back("timeout"); });
        clock->startClock();
        return clock;
    }

    // One exact second; what the face shows after it, with "!" when the alarm went off.
    std::string second(ClockUI& clock)
    {
        // effectsPlayed counts over the whole log, so the log is emptied first and the "!" belongs
        // to this second alone.
        engine::AudioEngine::instance().clearLog();
        director().step(1.0);
        std::string shown = clock.getTimeText();
        if (effectsPlayed(kClockSound))
            shown += "!";
        return shown;
    }

    std::vector<std::string> run(ClockUI& clock, int seconds)
    {
        std::vector<std::string> shown;
        // The parent check ends the run at time-out, when the clock takes itself off the scene:
        // asked for 40 seconds, a two-second clock gives two entries.
        for (int i = 0; i < seconds && clock.getParent(); ++i)
            shown.push_back(second(clock));
        return shown;
    }
};

TEST_F(ClockUITest, CountdownsShowWholeSecondsAlarmAtOneToFiveAndTimeOut)
{
    struct Case {
        double seconds;
        std::vector<std::string> shown;
        int ticks; // per-tick callbacks
    };
    // The 6.5 row shows the face cutting off the fraction while the alarm goes by the exact rest:
    // 5.5 reads "5" without alarm, 4.5 reads "4!" and 0.5 reads "0" in silence. Six steps tick,
    // and the seventh, falling below zero, times out and still reads "0".
    const std::vector<Case> cases = {
        {30, {"29", "28", "27", "26", "25", "24", "23", "22", "21", "20", "19", "18", "17", "16", "15",
              "14", "13", "12", "11", "10", "9", "8", "7", "6", "5!", "4!", "3!", "2!", "1!", "0"},
         29},
        {2, {"1!", "0"}, 1},
        {6.5, {"5", "4!", "3!", "2!", "1!", "0", "0"}, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        heard.clear();
        auto clock = startClock(c.seconds);
        EXPECT_EQ(clock->getTimeText(), std::to_string(static_cast<int>(c.seconds))) << "shown at start";
        EXPECT_THAT(run(*clock, 40), ElementsAreArray(c.shown));
        EXPECT_EQ(clock->getParent(), nullptr) << "removed at time-out";
        std::vector<std::string> expected(c.ticks, "tick");
        expected.push_back("timeout");
        EXPECT_THAT(heard, ElementsAreArray(expected)) << "the tick that times out calls nothing else";
    }
}

TEST_F(ClockUITest, AlarmPlaysTheTimelineUnlessSilenced)
{
    auto clock = startClock(6);
    ASSERT_NE(clock->getTimeline(), nullptr);
    EXPECT_FALSE(clock->getTimeline()->isPlaying()) << "stands still until the alarm";
    second(*clock);
    EXPECT_EQ(clock->getTimeText(), "5");
    EXPECT_TRUE(clock->getTimeline()->isPlaying());
    EXPECT_EQ(effectsPlayed(kClockSound), 1);
    clock->removeFromParent();

    auto quiet = startClock(3);
    quiet->hideEffect(true);
    EXPECT_THAT(run(*quiet, 5), ElementsAre("2", "1", "0"));
    EXPECT_FALSE(quiet->getTimeline()->isPlaying());
    EXPECT_EQ(quiet->getParent(), nullptr) << "a silenced clock still times out";
}

TEST_F(ClockUITest, BackgroundTimeIsTakenOffOnReturn)
{
    auto clock = startClock(21);
    second(*clock); // 20 left
    // The elapsed time is set by hand in place of a real stay in the background. Of the 12.7
    // seconds 12 come off here, 20 - 12 = 8, and the next step shows 7.
    manager->_elapsed_time = 12.7;
    postEvent(GameEvents::E_EVENT_ON_APP_ACTIVE);
    EXPECT_EQ(clock->getTimeText(), "20") << "the text follows on the next tick";
    EXPECT_DOUBLE_EQ(clock->getRestTime(), 8);
    EXPECT_EQ(second(*clock), "7");
    clock->stopClock();
    manager->_elapsed_time = 3;
    postEvent(GameEvents::E_EVENT_ON_APP_ACTIVE);
    EXPECT_DOUBLE_EQ(clock->getRestTime(), 4) << "a stopped clock loses the time too";
    clock->removeFromParent();

    heard.clear();
    // More time than the five seconds left. The event alone does not end the clock; the following
    // step does, and as the timing-out step it adds no tick.
    manager->_elapsed_time = 12.7;
    auto shortClock = startClock(5);
    postEvent(GameEvents::E_EVENT_ON_APP_ACTIVE);
    EXPECT_TRUE(shortClock->getParent()) << "no time-out before the tick";
    second(*shortClock);
    EXPECT_EQ(shortClock->getParent(), nullptr);
    EXPECT_THAT(heard, ElementsAre("timeout"));
    postEvent(GameEvents::E_EVENT_ON_APP_ACTIVE);
    EXPECT_DOUBLE_EQ(clock->getRestTime(), 4) << "a removed clock no longer listens";
}

TEST_F(ClockUITest, OneShotFiresOnceAfterItsSeconds)
{
    for (double at : {2.0, 0.0}) {
        SCOPED_TRACE(at);
        std::vector<int> firedOnTick;
        int tick = 0;
        auto clock = startClock(30);
        clock->setIntervalInvoke(owner, [&](engine::Node&) { ++tick; });
        // tick + 1 is the number of the running step as long as the one-shot goes ahead of the
        // interval callback: in the second step tick is still 1, so 2 is recorded. A time of 0
        // fires in the first step.
        clock->setClockInvoke(at, owner, [&](engine::Node&) { firedOnTick.push_back(tick + 1); });
        run(*clock, 6);
        EXPECT_THAT(firedOnTick, ElementsAre(at == 2.0 ? 2 : 1));
        clock->removeFromParent();
    }
}

TEST_F(ClockUITest, StartingTwiceKeepsOneTickAndStopResetAndRemovalBehave)
{
    auto clock = startClock(30);
    clock->startClock();
    director().step(1.0);
    EXPECT_EQ(clock->getTimeText(), "29") << "one second per second";
    clock->stopClock();
    director().step(1.0);
    EXPECT_EQ(clock->getTimeText(), "29") << "stopped: stays showing its last value";
    // The reset changes the time left but not the face, which is redrawn from it by startClock.
    clock->resetTime(10);
    EXPECT_EQ(clock->getTimeText(), "29");
    clock->startClock();
    EXPECT_EQ(clock->getTimeText(), "10");
    director().step(1.0);
    EXPECT_EQ(clock->getTimeText(), "9");

    clock->removeFromParent();
    clock->removeFromParent(); // already removed: nothing
    scene->addChild(clock);
    director().step(1.0);
    EXPECT_EQ(clock->getTimeText(), "9") << "leaving the scene stopped the tick";
}

TEST_F(ClockUITest, CallbacksWithAGoneTargetAreSkippedAndATimeOutCallbackMayRemoveTheClock)
{
    auto clock = startClock(2);
    {
        // The node dies at the end of this block, so the clock must not keep its target alive for
        // the callback to be dropped.
        auto gone = engine::Node::create();
        clock->setIntervalInvoke(gone, [this](engine::Node&) { heard.push_back("gone"); });
    }
    // Lets go of both owners of the clock, the scene and the test's pointer, in the middle of the
    // clock's own step, so the step has to survive losing them.
    clock->setTimeOutInvoke(owner, [&](engine::Node&) {
        heard.push_back("timeout");
        clock->removeFromParent();
        clock.reset();
    });
    director().step(1.0);
    director().step(1.0);
    EXPECT_THAT(heard, ElementsAre("timeout"));
    EXPECT_EQ(clock, nullptr);
}

TEST_F(ClockUITest, MissingLayoutStillCounts)
{
    engine::FileUtils::instance().setSearchPaths({"/nonexistent"});
    auto clock = startClock(2);
    EXPECT_EQ(clock->getTimeText(), "");
    director().step(1.0);
    director().step(1.0);
    EXPECT_EQ(clock->getParent(), nullptr);
    EXPECT_THAT(heard, ElementsAre("tick", "timeout"));
}

} // namespace
} // namespace TrelMoor::testing
