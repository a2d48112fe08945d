/*
 * Steps the director's loop by hand, frame by frame or by seconds of loop time, and checks what
 * takes effect at frame boundaries. Scene switches and main-thread tasks are queued first and
 * observed only after a step, so each check's place relative to the step matters. Further tests
 * tie frame count, total time and wall clock together at 60 frames per second. The closing
 * parameterised test sets a frame size and reads back the visible size.
 */
#include "engine/base/Director.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "support/DirectorFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using ::testing::ElementsAre;

namespace {

class DirectorTest : public testsupport::DirectorFixture {
protected:
    std::vector<std::string> log; // outlives the scenes, which log until TearDown
};

struct LoggingScene : Scene {
    LoggingScene(std::vector<std::string>& log, std::string name) : m_log(log) { setName(name); }
    void onEnter() override { m_log.push_back(getName() + ":enter"); }
    void onEnterTransitionFinish() override { m_log.push_back(getName() + ":finish"); }
    void onExit() override { m_log.push_back(getName() + ":exit"); }
    void onCleanup() override { m_log.push_back(getName() + ":cleanup"); }
    std::vector<std::string>& m_log;
};

TEST_F(DirectorTest, ReplacementHappensAtTheNextFrameStart)
{
    auto a = std::make_shared<LoggingScene>(log, "a");
    auto b = std::make_shared<LoggingScene>(log, "b");
    director().replaceScene(a);
    director().stepFrames(1);
    // Drops the lines a wrote while entering, so the comparison below covers the switch alone.
    log.clear();
    std::weak_ptr<Scene> weakA = a;
    // The test must give up its own reference, or weakA could not expire when the director lets go
    // of the scene.
    a.reset();

    director().replaceScene(b);
    EXPECT_EQ(director().getRunningScene()->getName(), "a") << "the old scene answers until the switch";
    director().stepFrames(1);
    EXPECT_EQ(director().getRunningScene(), b);
    EXPECT_THAT(log, ElementsAre("a:exit", "a:cleanup", "b:enter", "b:finish"));
    EXPECT_TRUE(weakA.expired()) << "the old tree is released";
}

TEST_F(DirectorTest, MainThreadQueueRunsNextFrameInOrder)
{
    std::vector<int> order;
    director().runOnMainThread([&] {
        order.push_back(1);
        // Queued while the first task is running, so it waits for the following frame: the first
        // step yields 1, 2 and the second adds 3.
        director().runOnMainThread([&] { order.push_back(3); });
    });
    director().runOnMainThread([&] { order.push_back(2); });
    EXPECT_TRUE(order.empty());
    director().stepFrames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    director().stepFrames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(DirectorTest, AdvanceRunsWholeFrames)
{
    director().advance(0.5);
    EXPECT_EQ(director().getFrameCount(), 30u);
    // 0.01 s is less than one frame (1/60 s, about 0.0167 s) yet still runs a full one: 30 becomes
    // 31. Nine more make 40 frames, hence 40/60 s.
    director().advance(0.01);
    EXPECT_EQ(director().getFrameCount(), 31u);
    director().stepFrames(9);
    EXPECT_NEAR(director().getTotalTime(), 40.0 / 60.0, 1e-12);
}

TEST_F(DirectorTest, ManualWallClockMovesWithTheLoop)
{
    double start = director().getWallClock().now();
    director().advance(2.0);
    EXPECT_NEAR(director().getWallClock().now() - start, 2.0, 1e-6);
    // 86400 - 28800 = 57600 s is 16:00 UTC on the 1st; eight hours more is exactly midnight on the
    // 2nd.
    director().getManualWallClock()->set(86400.0 - 8 * 3600);
    EXPECT_EQ(director().getWallClock().localTime().tm_mday, 2) << "UTC+8 by default";
}

TEST_F(DirectorTest, EndStopsTheLoop)
{
    director().end(0);
    EXPECT_TRUE(director().hasEnded());
    EXPECT_EQ(director().getExitStatus(), 0);
    uint64_t frames = director().getFrameCount();
    director().stepFrames(5);
    EXPECT_EQ(director().getFrameCount(), frames);
}

struct ResolutionCase {
    Size frame;
    bool withRule;
    Size visible;
};

class ResolutionTest : public DirectorTest, public ::testing::WithParamInterface<ResolutionCase> {};

TEST_P(ResolutionTest, FixedHeightKeepsTheHeight)
{
    auto c = GetParam();
    director().setDesignResolutionSize({1364, 768}, ResolutionPolicy::FixedHeight);
    std::vector<Size> seen;
    if (c.withRule)
        director().setResolutionRule([&](Size f) -> std::optional<ResolutionPolicy> {
            seen.push_back(f);
            if (f.width / f.height <= 1.34f)
                return ResolutionPolicy::FixedHeight;
            // No policy from the rule leaves the one set above in force: 2340/1080 is about 2.17,
            // past 1.34, and the height stays fixed all the same.
            return std::nullopt;
        });
    director().setFrameSize(c.frame);
    EXPECT_NEAR(director().getVisibleSize().width, c.visible.width, 0.01);
    EXPECT_NEAR(director().getVisibleSize().height, c.visible.height, 0.01);
    EXPECT_EQ(director().getVisibleOrigin(), Vec2(0, 0));
    EXPECT_EQ(director().getDesignResolutionSize(), Size(1364, 768));
    EXPECT_EQ(director().getResolutionPolicy(), ResolutionPolicy::FixedHeight);
    if (c.withRule) {
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back(), c.frame);
    }
}

// The expected width is 768 * frame width / frame height, so 2340x1080 gives 768 * 2340 / 1080 =
// 1664.
INSTANTIATE_TEST_SUITE_P(Frames, ResolutionTest,
                         ::testing::Values(ResolutionCase{{2340, 1080}, false, {1664, 768}},
                                           ResolutionCase{{2340, 1080}, true, {1664, 768}},
                                           ResolutionCase{{1024, 768}, true, {1024, 768}},
                                           ResolutionCase{{1364, 768}, false, {1364, 768}}));

} // namespace
