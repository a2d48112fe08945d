/*
 * Checks node timers, per-frame updates and the scheduler's global timers by moving the director's
 * time by hand. advance() runs a span of seconds as frames of 1/60 s, step() runs one frame of a
 * chosen length, and stepFrames() runs a number of frames. A node's timers count only while the
 * node is in the running scene, so the tests add it first unless the waiting itself is checked.
 */
#include "engine/base/Director.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "support/DirectorFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

class SchedulerTest : public testsupport::DirectorFixture {};

TEST_F(SchedulerTest, KthCallComesAtKTimesTheInterval)
{
    // A 0.4 s dealing tick deals 25 cards in 10 s.
    auto node = Node::create();
    scene->addChild(node);
    int calls = 0;
    node->schedule("deal", [&](double) { ++calls; }, 0.4);
    // 0.4 s is 24 frames, so 25 calls need all 600 frames. If rounding made each call one frame
    // late, 600 / 25 would give only 24 calls.
    director().advance(10.0);
    EXPECT_EQ(calls, 25);

    // A 90 s countdown: the 90th call comes at 90 s, not before.
    auto countdown = Node::create();
    scene->addChild(countdown);
    std::vector<uint64_t> frames;
    // The director has already run 10 s, so frames are counted from here.
    uint64_t start = director().getFrameCount();
    countdown->schedule("tick", [&](double) { frames.push_back(director().getFrameCount() - start); }, 1.0, 90);
    // 89.9 s is frame 5394, six frames before the 90th call is due.
    director().advance(89.9);
    EXPECT_EQ(frames.size(), 89u);
    // Stops at 90.9 s, before a 91st call could come, so the limit of 90 shows in the timer no
    // longer being scheduled.
    director().advance(1.0);
    ASSERT_EQ(frames.size(), 90u);
    EXPECT_EQ(frames.back(), 90u * 60u);
    EXPECT_FALSE(countdown->isScheduled("tick"));
}

TEST_F(SchedulerTest, CallbackGetsElapsedSinceItsPreviousCall)
{
    auto node = Node::create();
    scene->addChild(node);
    double total = 0;
    std::vector<double> elapsed;
    node->schedule("clock", [&](double e) { elapsed.push_back(e); total += e; }, 1.0);
    director().step(0.5);
    director().step(0.75); // fires at 1.25, remainder 0.25
    // The remainder of 0.25 counts towards the next call: 0.25 + 0.75 reaches the interval, while
    // the callback is told 0.75, the time since its last call.
    director().step(0.75); // fires again at 2.0
    ASSERT_EQ(elapsed.size(), 2u);
    EXPECT_DOUBLE_EQ(elapsed[0], 1.25);
    EXPECT_DOUBLE_EQ(elapsed[1], 0.75);
    // Time goes from 2.0 to 4.5, passing the due times 3.0 and 4.0. The two calls together report
    // 2.5, so the total matches the time that passed: 1.25 + 0.75 + 2.5 = 4.5.
    director().step(2.5); // due twice within one long frame
    EXPECT_EQ(elapsed.size(), 4u);
    EXPECT_NEAR(total, 4.5, 1e-9);
}

TEST_F(SchedulerTest, SameKeyReplacesSoTicksNeverDouble)
{
    auto node = Node::create();
    scene->addChild(node);
    int calls = 0;
    node->schedule("clock", [&](double) { ++calls; }, 1.0);
    node->schedule("clock", [&](double) { ++calls; }, 1.0);
    // Two timers under one key would give 6 calls here.
    director().advance(3.0);
    EXPECT_EQ(calls, 3);
}

TEST_F(SchedulerTest, ZeroDelayRunsInTheNextFrameNotAtOnce)
{
    auto node = Node::create();
    scene->addChild(node);
    int calls = 0;
    node->scheduleOnce("clear", [&](double) { ++calls; }, 0);
    EXPECT_EQ(calls, 0);
    director().stepFrames(1);
    EXPECT_EQ(calls, 1);
    director().stepFrames(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, TimerAddedDuringAFrameStartsCountingNextFrame)
{
    auto node = Node::create();
    scene->addChild(node);
    std::vector<uint64_t> at;
    node->scheduleOnce("outer", [&](double) {
        // The outer timer runs in frame 1. Even with no delay the inner one must wait for frame 2,
        // so a callback that keeps rescheduling itself cannot trap a frame in a loop.
        node->scheduleOnce("inner", [&](double) { at.push_back(director().getFrameCount()); }, 0);
    }, 0);
    director().stepFrames(3);
    EXPECT_EQ(at, std::vector<uint64_t>{2});
}

TEST_F(SchedulerTest, NodeTimersPauseWhileDetachedAndEndWithTheNode)
{
    auto node = Node::create();
    int calls = 0;
    node->schedule("t", [&](double) { ++calls; }, 0.5);
    director().advance(2.0);
    EXPECT_EQ(calls, 0) << "a detached node's timer waits";
    scene->addChild(node);
    director().advance(1.0);
    EXPECT_EQ(calls, 2);
    // Without cleanup the timer is only paused, and it goes on when the node is added again.
    node->removeFromParent(false);
    director().advance(1.0);
    EXPECT_EQ(calls, 2);
    scene->addChild(node);
    director().advance(0.5);
    EXPECT_EQ(calls, 3);
    node->removeFromParent(); // with cleanup
    EXPECT_FALSE(node->isScheduled("t"));
    // Cleanup ended the timer for good; adding the node again does not bring it back.
    scene->addChild(node);
    director().advance(1.0);
    EXPECT_EQ(calls, 3);
}

TEST_F(SchedulerTest, CallbackMayRemoveItsOwnNode)
{
    auto node = Node::create();
    scene->addChild(node);
    WeakNode weak = node;
    int calls = 0;
    // Captures a raw pointer, because a shared one stored in the node's own timer would keep the
    // node alive and weak would never expire.
    node->schedule("once", [&, raw = node.get()](double) {
        ++calls;
        raw->removeFromParent();
    }, 0.1);
    // Leaves the scene as the owner, so the callback removes the node's last lasting owner while
    // it is still running. At 0.1 s a surviving timer would call ten times.
    node.reset();
    director().advance(1.0);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(weak.expired());
}

TEST_F(SchedulerTest, PerFrameUpdateGetsDt)
{
    struct Counter : Node {
        double total = 0;
        int frames = 0;
        void update(double dt) override { total += dt; ++frames; }
    };
    auto c = std::make_shared<Counter>();
    scene->addChild(c);
    c->scheduleUpdate();
    director().stepFrames(60);
    EXPECT_EQ(c->frames, 60);
    // Sixty additions of 1/60 need not give exactly 1, hence the tolerance.
    EXPECT_NEAR(c->total, 1.0, 1e-9);
    c->unscheduleUpdate();
    director().stepFrames(5);
    EXPECT_EQ(c->frames, 60);
}

TEST_F(SchedulerTest, GlobalTimersRepeatPauseAndCancel)
{
    auto& s = director().getScheduler();
    int ticks = 0, once = 0;
    auto id = s.scheduleGlobal([&](double) { ++ticks; }, 1.0);
    // The last argument starts the timer paused, so it adds nothing to the first five ticks.
    auto paused = s.scheduleGlobal([&](double) { ++ticks; }, 1.0, true);
    s.scheduleGlobalOnce([&](double) { ++once; }, 4.0);
    auto cancelled = s.scheduleGlobalOnce([&](double) { ++once; }, 4.0);
    s.unscheduleGlobal(cancelled);
    director().advance(5.0);
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(once, 1);
    s.unscheduleGlobal(id);
    s.resumeGlobal(paused);
    // Only the resumed timer runs now: 5 + 2 = 7.
    director().advance(2.0);
    EXPECT_EQ(ticks, 7);
    {
        // The wrapper cancels its timer at the end of the block; otherwise the 3 s below would add
        // ticks.
        GlobalTimer scoped(s, s.scheduleGlobal([&](double) { ++ticks; }, 1.0));
        EXPECT_TRUE(scoped.active());
    }
    s.unscheduleGlobal(paused);
    director().advance(3.0);
    EXPECT_EQ(ticks, 7);
}

} // namespace
