/*
 * Drives a timeline by hand-picked time steps and checks where the play head lands and which
 * callbacks fire on the way. Most cases build a description in code, attach a recorder, start
 * playback and then advance in seconds, so no real clock is involved. Time turns into frames at 60
 * a second, scaled by the time speed. The last two cases go through the layout parser instead: one
 * lets parsed tracks move real nodes, the other expects malformed tracks to be refused.
 */
#include "engine/layout/LayoutParser.h"
#include "engine/actions/Timeline.h"
#include "engine/nodes/Node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Builds a description without tracks, so the cases that use it see only the play head and its
// callbacks. It is returned as shared and const because a timeline only reads it.
std::shared_ptr<const TimelineDesc> desc(int length, std::vector<TimelineEvent> events,
                                         std::vector<TimelineRange> ranges = {})
{
    auto d = std::make_shared<TimelineDesc>();
    d->length = length;
    d->events = std::move(events);
    d->ranges = std::move(ranges);
    return d;
}

// Event names and the end of a pass go into one list, so a test can check their order relative to
// each other. The callbacks capture this, so the recorder must stay alive and in place for as long
// as the timeline is advanced.
struct Recorder {
    std::vector<std::string> log;
    void attach(Timeline& t)
    {
        t.setFrameEventCallback([this](const std::string& name) { log.push_back(name); });
        t.setLastFrameCallback([this] { log.push_back("<last>"); });
    }
};

constexpr double frame = 1.0 / 60;

} // namespace

TEST(Timeline, StandsStillUntilPlayed)
{
    auto t = Timeline::create(desc(30, {{0, "start"}}));
    Recorder r;
    r.attach(*t);
    // One second is 60 frames, twice the length, so any movement would show up.
    t->advance(1.0);
    EXPECT_FALSE(t->isPlaying());
    EXPECT_EQ(t->getCurrentFrame(), 0);
    EXPECT_TRUE(r.log.empty());
}

TEST(Timeline, PlayOnceFiresEventsInOrderThenLastFrameAndStops)
{
    auto t = Timeline::create(desc(30, {{0, "event_start"}, {10, "event_show"}, {30, "event_end"}}));
    Recorder r;
    r.attach(*t);
    t->gotoFrameAndPlay(0, false);
    // Frame 0 counts as passed when playback starts there, while frame 10 is still ahead of the
    // head at 5.
    t->advance(5 * frame);
    EXPECT_EQ(r.log, (std::vector<std::string>{"event_start"}));
    // The head moves from 5 to 15 and crosses 10; the event at 0 must not fire again.
    t->advance(10 * frame);
    EXPECT_EQ(r.log, (std::vector<std::string>{"event_start", "event_show"}));
    t->advance(1.0); // far past the end in one step
    EXPECT_EQ(r.log, (std::vector<std::string>{"event_start", "event_show", "event_end", "<last>"}));
    EXPECT_FALSE(t->isPlaying());
    EXPECT_EQ(t->getCurrentFrame(), 30);
    t->advance(1.0);
    EXPECT_EQ(r.log.size(), 4u);
}

TEST(Timeline, LoopFiresEveryEventInEveryPass)
{
    auto t = Timeline::create(desc(10, {{0, "a"}, {5, "b"}}));
    Recorder r;
    r.attach(*t);
    t->gotoFrameAndPlay(0, true);
    // Wrapping costs no frame: 10 + 10 + 5 makes 25, and the event at 0 fires again at the start
    // of each pass.
    t->advance(25 * frame); // 0..10, 0..10, 0..5
    EXPECT_EQ(r.log, (std::vector<std::string>{"a", "b", "<last>", "a", "b", "<last>", "a", "b"}));
    EXPECT_TRUE(t->isPlaying());
    EXPECT_EQ(t->getCurrentFrame(), 5);
}

TEST(Timeline, NamedRangePlaysOnlyItsFrames)
{
    auto t = Timeline::create(desc(60, {{5, "in0"}, {40, "in1"}}, {{"animation0", 0, 29}, {"animation1", 30, 60}}));
    Recorder r;
    r.attach(*t);
    // An unknown range name is reported by the return value and does not start playback.
    EXPECT_FALSE(t->play("missing", true));
    EXPECT_FALSE(t->isPlaying());
    ASSERT_TRUE(t->play("animation1", false));
    EXPECT_EQ(t->getCurrentFrame(), 30);
    // Two seconds are 120 frames but the range holds 30, so the head stops at 60. The event at 5
    // lies before the range and stays silent.
    t->advance(2.0);
    EXPECT_EQ(r.log, (std::vector<std::string>{"in1", "<last>"}));
    EXPECT_EQ(t->getCurrentFrame(), 60);
}

TEST(Timeline, HalfSpeedTakesTwiceAsLong)
{
    auto t = Timeline::create(desc(60, {{60, "event_end"}}));
    Recorder r;
    r.attach(*t);
    t->setTimeSpeed(0.5f);
    t->gotoFrameAndPlay(0);
    // 1.5 s at half speed is 45 frames, short of the event at 60; the next 0.5 s adds the missing
    // 15.
    t->advance(1.5);
    EXPECT_TRUE(r.log.empty());
    t->advance(0.5);
    EXPECT_EQ(r.log, (std::vector<std::string>{"event_end", "<last>"}));
}

TEST(Timeline, PauseResumeAndStopAtFrameZero)
{
    auto t = Timeline::create(desc(60, {}));
    t->gotoFrameAndPlay(0, true);
    t->advance(20 * frame);
    t->pause();
    // The paused second is not made up later: the head goes on from 20, and 10 more frames give
    // 30.
    t->advance(1.0);
    EXPECT_EQ(t->getCurrentFrame(), 20);
    t->resume();
    t->advance(10 * frame);
    EXPECT_EQ(t->getCurrentFrame(), 30);
    t->gotoFrameAndPause(0);
    EXPECT_FALSE(t->isPlaying());
    EXPECT_EQ(t->getCurrentFrame(), 0);
}

TEST(Timeline, CallbackThatReplaysTakesOverThePlayHead)
{
    auto t = Timeline::create(desc(10, {{10, "event_end"}}, {{"again", 0, 10}}));
    int ends = 0;
    t->setFrameEventCallback([&](const std::string&) {
        if (++ends == 1)
            t->gotoFrameAndPlay(0, false); // chain into a second pass
    });
    t->gotoFrameAndPlay(0, false);
    // The event at 10 restarts playback from inside this step. The finished first pass must not
    // then stop the new one, which is why the timeline still plays afterwards.
    t->advance(11 * frame);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(t->isPlaying());
    // The second event does not restart anything, so this pass ends normally.
    t->advance(11 * frame);
    EXPECT_EQ(ends, 2);
    EXPECT_FALSE(t->isPlaying());
}

TEST(Timeline, OneFrameLoopDoesNotSpin)
{
    // With length 0 the start and the end are the same frame, so a loop that wrapped until its
    // time was used up would never finish.
    auto t = Timeline::create(desc(0, {{0, "tick"}}));
    Recorder r;
    r.attach(*t);
    t->gotoFrameAndPlay(0, true);
    t->advance(100.0);
    EXPECT_EQ(r.log, (std::vector<std::string>{"tick", "<last>"}));
}

TEST(Timeline, CloneIsIndependentAndStandsStill)
{
    auto t = Timeline::create(desc(30, {}));
    t->gotoFrameAndPlay(0, true);
    // 0.25 s is 15 frames; the clone's 0.1 s below is 6. Different positions at the end show that
    // the two heads are separate.
    t->advance(0.25);
    auto c = t->cloneTimeline();
    EXPECT_FALSE(c->isPlaying());
    EXPECT_EQ(c->getCurrentFrame(), 0);
    c->gotoFrameAndPlay(0);
    c->advance(0.1);
    EXPECT_EQ(t->getCurrentFrame(), 15);
    EXPECT_EQ(c->getCurrentFrame(), 6);
}

TEST(Timeline, HugeStepLandsWithoutFiringEveryPass)
{
    auto t = Timeline::create(desc(10, {{5, "mid"}}));
    int fired = 0;
    t->setFrameEventCallback([&](const std::string&) { ++fired; });
    t->gotoFrameAndPlay(0, true);
    t->setTimeSpeed(1e6f);
    t->advance(1.0); // sixty million frames in one step
    EXPECT_TRUE(t->isPlaying());
    // At 10 frames a pass the step spans six million passes; the bound demands that the callbacks
    // are cut off long before that.
    EXPECT_LE(fired, 1001);
    EXPECT_GE(t->getCurrentFrame(), 0);
    EXPECT_LE(t->getCurrentFrame(), 10);
}

TEST(Timeline, TracksMoveTheirNodesAsThePlayHeadGoes)
{
    // The first track lists its keys out of order, and the last one names a node that does not
    // exist, which must not disturb the others.
    auto parsed = LayoutParser::parse(R"({"type": "Node", "name": "root", "children": [{"name": "panel"}],
        "timeline": {"fps": 60, "length": 20, "tracks": [
          {"node": "panel", "property": "pos", "keys": [{"frame": 10, "value": [100, 0]}, {"frame": 0, "value": [0, 50]}]},
          {"node": "panel", "property": "opacity", "keys": [{"frame": 0, "value": 0}, {"frame": 20, "value": 255}]},
          {"node": "panel", "property": "visible", "keys": [{"frame": 0, "value": false}, {"frame": 5, "value": true}]},
          {"property": "scale", "keys": [{"frame": 0, "value": [2, 2]}]},
          {"node": "nobody", "property": "rot", "keys": [{"frame": 0, "value": 90}]}]}})");
    ASSERT_TRUE(parsed) << parsed.error;
    auto root = Node::create();
    root->setName("root");
    auto panel = Node::create();
    panel->setName("panel");
    root->addChild(panel);
    auto t = Timeline::create(parsed.root->timeline);
    t->startWithTarget(root.get());
    EXPECT_EQ(panel->getPosition(), (Vec2{0, 0})); // nothing moves until played

    // Starting playback applies the tracks at once, before any time has passed.
    t->gotoFrameAndPlay(0, false);
    EXPECT_EQ(panel->getPosition(), (Vec2{0, 50}));
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(root->getScaleX(), 2); // no node name: the animated node itself
    // Frame 5 is halfway between the keys at 0 and 10, giving (50, 25). Visibility has no
    // in-between value and switches exactly on its key.
    t->advance(5 * frame);
    EXPECT_NEAR(panel->getPositionX(), 50, 0.01);
    EXPECT_NEAR(panel->getPositionY(), 25, 0.01);
    EXPECT_TRUE(panel->isVisible());
    t->advance(10 * frame);
    EXPECT_EQ(panel->getPosition(), (Vec2{100, 0})); // holds after the last key
    // Frame 15 of 20 is three quarters of 255, or 191.25.
    EXPECT_NEAR(panel->getOpacity(), 191, 1);
    // Jumping backwards recomputes the values for frame 2: x is 100 * 2 / 10 = 20, and the visible
    // key at 5 is no longer reached.
    t->gotoFrameAndPause(2);
    EXPECT_NEAR(panel->getPositionX(), 20, 0.01);
    EXPECT_FALSE(panel->isVisible());
}

TEST(Timeline, BadTracksAreRefusedWithWhere)
{
    // In turn: a size property with no keys, a key at 99 in a timeline of length 10, a single
    // number where a position needs two, and an object in place of the list.
    for (const char* tracks : {R"([{"node": "a", "property": "size", "keys": []}])",
                               R"([{"property": "pos", "keys": [{"frame": 99, "value": [0, 0]}]}])",
                               R"([{"property": "pos", "keys": [{"frame": 1, "value": 3}]}])", R"({"a": 1})"}) {
        auto parsed = LayoutParser::parse(std::string(R"({"timeline": {"length": 10, "tracks": )") + tracks + "}}");
        EXPECT_FALSE(parsed) << tracks;
        EXPECT_NE(parsed.error.find("tracks"), std::string::npos) << parsed.error;
    }
}
