/*
 * Runs actions on nodes in the fixture's scene, moves the director's clock by frames or seconds,
 * and checks end values, callback order and node lifetime. A frame lasts 1/60 s, so checks in
 * mid-flight allow a tolerance, while end values are mostly compared exactly. Later tests cover
 * what happens when nodes leave the scene, drop their last owner or remove themselves while their
 * own action is being stepped. The ease tests reuse the same fixture with the curve as parameter.
 */
#include "engine/actions/Actions.h"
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

class ActionTest : public testsupport::DirectorFixture {
protected:
    // Returns a node already in the scene, because actions on a detached node do not advance. The
    // scene holds its own reference, so a test that wants the node to die must also drop the
    // returned one.
    NodePtr attached()
    {
        auto n = Node::create();
        scene->addChild(n);
        return n;
    }
    double now() const { return director().getTotalTime(); }
};

TEST_F(ActionTest, MoveEndsExactlyOnItsTargetAfterItsDuration)
{
    auto n = attached();
    n->setPosition(3.3f, 7.7f);
    n->runAction(MoveTo::create(0.2, {101.1f, -55.5f}));
    // 0.2 s is 12 frames, so after 11 the move is one step short. The exact comparison after the
    // twelfth uses values with no exact float form, so the target itself must be set, not a sum
    // that lands near it.
    director().stepFrames(11);
    EXPECT_NE(n->getPosition(), Vec2(101.1f, -55.5f));
    director().stepFrames(1);
    EXPECT_EQ(n->getPosition(), Vec2(101.1f, -55.5f));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, NewActionRunsFirstInTheNextFrame)
{
    auto n = attached();
    bool called = false;
    // The action is started from a timer in the middle of a frame, and even an instant one must
    // wait for the next frame.
    n->scheduleOnce("go", [&](double) { n->runAction(CallFunc::create([&] { called = true; })); }, 0);
    director().stepFrames(1); // the timer runs and starts the action
    EXPECT_FALSE(called);
    director().stepFrames(1);
    EXPECT_TRUE(called);
}

TEST_F(ActionTest, SequencePassingSeveralMembersInOneFrameRunsThemInOrder)
{
    auto n = attached();
    std::vector<std::string> log;
    // The text is captured by value because the callback runs long after this helper's parameter
    // is gone.
    auto mark = [&](std::string s) { return CallFunc::create([&log, s] { log.push_back(s); }); };
    // The first frame lasts about 0.0167 s and the 0.01 s delay plus the 0.005 s move need 0.015
    // s, so a, b, the whole move and c fit in it. The rest of the frame counts towards the 1 s
    // delay.
    n->runAction(Sequence::of(mark("a"), DelayTime::create(0.01), mark("b"), MoveBy::create(0.005, {10, 0}),
                              mark("c"), DelayTime::create(1.0), mark("d")));
    director().stepFrames(1);
    EXPECT_THAT(log, ElementsAre("a", "b", "c"));
    EXPECT_EQ(n->getPosition(), Vec2(10, 0));
    director().advance(1.0);
    EXPECT_THAT(log, ElementsAre("a", "b", "c", "d"));
}

TEST_F(ActionTest, DialogPopInTakesItsQuotedTimeAndEndsAtScaleOne)
{
    auto n = attached();
    n->setScale(0);
    // Stays negative if the callback never runs, which the checks below would catch.
    double doneAt = -1;
    n->runAction(Sequence::of(ScaleTo::create(0.168, 1.04f), ScaleTo::create(0.048, 0.98f),
                              ScaleTo::create(0.024, 1.0f), CallFunc::create([&] { doneAt = now(); })));
    director().advance(0.5);
    // The steps add up to 0.168 + 0.048 + 0.024 = 0.24 s, which falls between frames 14 and 15.
    // The callback may come up to one frame late, but never early.
    EXPECT_NEAR(doneAt, 0.24, 1.0 / 60 + 1e-9);
    EXPECT_GE(doneAt, 0.24 - 1e-9);
    EXPECT_EQ(n->getScale(), 1.0f);
}

TEST_F(ActionTest, RepeatCarriesOvershootSoRepetitionsKeepPace)
{
    // A repeated 0.02 s move of 1 point runs 50 points a second.
    auto n = attached();
    // A repetition is a little longer than a frame. If the time left over at its end were dropped,
    // each would take two frames and the node would cover about 30 points a second instead of 50.
    n->runAction(RepeatForever::create(MoveBy::create(0.02, {1, 0})));
    director().advance(1.0);
    EXPECT_NEAR(n->getPositionX(), 50, 0.51);
    director().advance(9.0);
    // Same tolerance after ten seconds as after one, so the error must not build up.
    EXPECT_NEAR(n->getPositionX(), 500, 0.51);

    auto m = attached();
    int calls = 0;
    m->runAction(Repeat::create(Sequence::of(DelayTime::create(0.3), CallFunc::create([&] { ++calls; })), 5));
    // The calls fall at 0.3, 0.6, 0.9, 1.2 and 1.5 s, so four have happened by 1.45 s.
    director().advance(1.45);
    EXPECT_EQ(calls, 4);
    director().advance(1.0);
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(m->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ShakeForeverReturnsToRestEachRound)
{
    auto n = attached();
    auto wobble = Sequence::of(RotateBy::create(0.05, 10), RotateBy::create(0.05, -10));
    // One round is three wobbles of 0.1 s and a 1 s rest, 1.3 s in all. The turns are relative, so
    // any part lost at a boundary would show up as a lasting tilt.
    n->runAction(RepeatForever::create(Sequence::of(Repeat::create(wobble, 3), DelayTime::create(1.0))));
    director().advance(1.3);
    EXPECT_NEAR(n->getRotation(), 0, 1e-3);
    director().advance(3.9); // 4 rounds of 1.3 s
    EXPECT_NEAR(n->getRotation(), 0, 1e-3);
}

TEST_F(ActionTest, SpawnRunsMembersTogether)
{
    auto n = attached();
    // The spawn lasts as long as its longest member, 1 s; members that end sooner leave the node
    // at their end values.
    n->runAction(Spawn::of(MoveTo::create(0.5, {50, 50}), FadeOut::create(1.0), RotateBy::create(0.25, 1080)));
    director().advance(0.5);
    EXPECT_EQ(n->getPosition(), Vec2(50, 50));
    EXPECT_EQ(n->getRotation(), 1080.0f) << "rotation is never normalised";
    EXPECT_GT(n->getOpacity(), 0);
    director().advance(0.5);
    EXPECT_EQ(n->getOpacity(), 0);
}

TEST_F(ActionTest, FadesStartFromTheCurrentOpacity)
{
    auto n = attached();
    n->setOpacity(100);
    n->runAction(FadeOut::create(1.0));
    director().advance(0.5);
    // Halfway down from 100 is 50; a fade that began at full opacity would be near 127 here.
    EXPECT_NEAR(n->getOpacity(), 50, 1);
    director().advance(0.5);
    EXPECT_EQ(n->getOpacity(), 0);
    n->runAction(FadeIn::create(0.2));
    director().advance(0.2);
    EXPECT_EQ(n->getOpacity(), 255);
}

// The name becomes part of the test name, so it may hold only letters, digits and underscores.
struct EaseCase {
    const char* name;
    std::function<double(double)> curve;
};

class EaseTest : public ActionTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(EaseTest, EndsOnTheTargetAndProgresses)
{
    auto curve = GetParam().curve;
    EXPECT_EQ(curve(0.0), 0.0);
    // Exact, because the final position below depends on it: a curve ending at 0.999 would leave
    // the node short of its target.
    EXPECT_EQ(curve(1.0), 1.0);
    EXPECT_GT(curve(0.5), 0.0);

    auto n = attached();
    // The curve is laid over the whole 1.4 s sequence, not over each move. backOut runs past 1 and
    // bounceOut turns back on its way, so the sequence must cope with progress that does not
    // simply rise.
    n->runAction(EaseAction::create(Sequence::of(MoveBy::create(0.7, {100, 0}), MoveBy::create(0.7, {0, 40})), curve));
    director().advance(0.1);
    EXPECT_GT(n->getPositionX(), 0);
    director().advance(1.3);
    EXPECT_EQ(n->getPosition(), Vec2(100, 40));
}

INSTANTIATE_TEST_SUITE_P(Curves, EaseTest,
                         ::testing::Values(EaseCase{"exponentialOut", ease::exponentialOut},
                                           EaseCase{"backOut", ease::backOut},
                                           EaseCase{"bounceOut", ease::bounceOut}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActionTest, BackOutOvershootsBeforeSettling)
{
    bool over = false;
    for (double t = 0; t < 1; t += 0.01)
        over = over || ease::backOut(t) > 1.0;
    EXPECT_TRUE(over);
    // exponentialOut, unlike backOut, must never step backwards, so each sample is held against
    // the one before.
    double last = 0;
    for (double t = 0; t <= 1.0; t += 0.01) {
        EXPECT_GE(ease::exponentialOut(t), last);
        last = ease::exponentialOut(t);
    }
}

TEST_F(ActionTest, TagsFindAndStop)
{
    auto n = attached();
    auto a = MoveBy::create(1.0, {100, 0});
    a->setTag(7);
    auto handle = n->runAction(a);
    EXPECT_EQ(n->getActionByTag(7), handle);
    auto b = DelayTime::create(1.0);
    n->runAction(b);
    n->stopActionByTag(7);
    EXPECT_EQ(n->getActionByTag(7), nullptr);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    // The delay has no tag and is stopped through the pointer that was given to runAction.
    n->stopAction(b);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    // Both actions were stopped before their first step, so time passing now must not move the
    // node.
    director().advance(1.0);
    EXPECT_EQ(n->getPosition(), Vec2(0, 0));
}

TEST_F(ActionTest, ActionsPauseWhileDetachedAndStartAtEnter)
{
    auto n = Node::create();
    n->setScale(0);
    n->runAction(ScaleTo::create(0.5, 1.0f));
    director().advance(1.0);
    EXPECT_EQ(n->getScale(), 0.0f) << "not started while detached";
    scene->addChild(n);
    director().advance(0.25);
    EXPECT_NEAR(n->getScale(), 0.5f, 0.05f);
    // Passing false skips the cleanup, so the half-finished action is paused instead of dropped.
    // Back in the scene it needs just the remaining 0.25 s; the second spent detached does not
    // count.
    n->removeFromParent(false);
    director().advance(1.0);
    EXPECT_NEAR(n->getScale(), 0.5f, 0.05f);
    scene->addChild(n);
    director().advance(0.25);
    EXPECT_EQ(n->getScale(), 1.0f);
}

TEST_F(ActionTest, DelayedCallOnARemovedNodeNeverRuns)
{
    auto n = attached();
    bool called = false;
    n->runAction(Sequence::of(DelayTime::create(0.5), CallFunc::create([&] { called = true; })));
    director().advance(0.2);
    n->removeFromParent(); // cleanup drops its actions
    // The node is put back to show that its action is really gone, not merely paused as after
    // removeFromParent(false).
    scene->addChild(n);
    director().advance(1.0);
    EXPECT_FALSE(called);
}

TEST_F(ActionTest, NodeMayRemoveItselfFromItsOwnActionCallback)
{
    auto n = attached();
    WeakNode weak = n;
    // The step after RemoveSelf matters: the scene lets go of the node while its sequence still
    // has work left.
    n->runAction(Sequence::of(DelayTime::create(0.1), RemoveSelf::create(), ScaleTo::create(0.1, 2.0f)));
    // Leaves the scene as owner, so that the removal destroys the node in the middle of stepping
    // its action.
    n.reset();
    director().advance(0.2);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(scene->getChildrenCount(), 0u);

    auto m = attached();
    WeakNode weakM = m;
    // Captured as a raw pointer, since a shared one would let the node's own action keep it alive.
    m->runAction(Sequence::of(DelayTime::create(0.1), CallFunc::create([raw = m.get()] { raw->removeFromParent(); })));
    m.reset();
    director().advance(0.2);
    EXPECT_TRUE(weakM.expired());
}

TEST_F(ActionTest, ActionAndUpdateStartedInAConstructorMayRemoveTheirNode)
{
    // Closes itself in two ways: by an action after 0.1 s, or in its 30th update, at about 0.5 s.
    // No shared pointer owns the node while its constructor runs, so starting both there must work
    // without one.
    struct SelfClosing : Node {
        SelfClosing()
        {
            scheduleUpdate();
            runAction(Sequence::of(DelayTime::create(0.1), CallFunc::create([this] { removeFromParent(); }),
                                   ScaleTo::create(0.1, 3.0f)));
        }
        void update(double) override
        {
            if (++frames == 30)
                removeFromParent();
        }
        int frames = 0;
    };
    std::weak_ptr<Node> first, second;
    {
        auto a = std::make_shared<SelfClosing>();
        first = a;
        scene->addChild(a);
    }
    // 0.2 s gives about 12 updates, well under 30, so it is the action that removed this one.
    director().advance(0.2);
    EXPECT_TRUE(first.expired());
    {
        auto b = std::make_shared<SelfClosing>();
        // With the action gone, the update count is the one way left to close, within the 1 s
        // below.
        b->stopAllActions();
        second = b;
        scene->addChild(b);
    }
    director().advance(1.0);
    EXPECT_TRUE(second.expired());
}

TEST_F(ActionTest, ActionOnOneNodeMayAnimateAnotherAndStopsWithTheFirst)
{
    auto sceneOwner = attached();
    auto panel = attached();
    sceneOwner->runAction(Sequence::of(TargetedAction::create(panel, MoveTo::create(0.2, {0, 300})),
                                       TargetedAction::create(panel, MoveTo::create(1.0, {0, 0}))));
    director().advance(0.2);
    EXPECT_EQ(panel->getPosition(), Vec2(0, 300));
    // The panel has no action of its own. Stopping the runner must leave it where it is; a second
    // move that went on would have brought it to (0, 0) a second later.
    sceneOwner->stopAllActions();
    director().advance(1.0);
    EXPECT_EQ(panel->getPosition(), Vec2(0, 300));

    // The animated node may go away first.
    auto other = attached();
    sceneOwner->runAction(TargetedAction::create(other, MoveBy::create(0.5, {1, 1})));
    other->removeFromParent();
    other.reset();
    director().advance(1.0);
    // The action must still run out normally after its target has left the scene.
    EXPECT_EQ(sceneOwner->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ToAndByKindsEndFromTheStartValue)
{
    auto n = attached();
    n->setPosition(10, 20);
    n->setScale(2, 3);
    n->setRotation(370);
    // By-kinds work from the start value: the move gives (10 + 5, 20 - 5) and the scale
    // multiplies, 2 * 0.5 = 1 and 3 * 2 = 6. The rotation goes the whole way from 370 down to -45.
    n->runAction(Spawn::of(MoveBy::create(0.3, {5, -5}), ScaleBy::create(0.3, 0.5f, 2.0f),
                           RotateTo::create(0.3, -45)));
    director().advance(0.3);
    EXPECT_EQ(n->getPosition(), Vec2(15, 15));
    EXPECT_EQ(n->getScaleX(), 1.0f);
    EXPECT_EQ(n->getScaleY(), 6.0f);
    EXPECT_EQ(n->getRotation(), -45.0f) << "no shortest-way wrapping";
    // The turn adds to where the last one ended: -45 + 1080 = 1035.
    n->runAction(Sequence::of(RotateBy::create(0.2, 1080), JumpTo::create(0.2, {0, 0}, 15, 2)));
    director().advance(0.4);
    EXPECT_EQ(n->getRotation(), 1035.0f);
    EXPECT_EQ(n->getPosition(), Vec2(0, 0));
}

TEST_F(ActionTest, InstantsAndJumpAndBezierEndValues)
{
    auto n = attached();
    // The instant steps and the zero-length scale all finish in the first frame. The jump ends at
    // (40, 0), but the curve's points are absolute, so the node ends at x = 200 and not 240.
    n->runAction(Sequence::of(Hide::create(), ScaleTo::create(0, 0.0f), JumpBy::create(0.3, {40, 0}, 15, 1),
                              BezierTo::create(0.3, {0, 100}, {100, 100}, {200, 0}), Show::create()));
    director().stepFrames(1);
    EXPECT_FALSE(n->isVisible());
    EXPECT_EQ(n->getScale(), 0.0f);
    // About 0.167 s into the 0.3 s jump, just past the middle, so the height is still close to its
    // peak of 15.
    director().advance(0.15);
    EXPECT_GT(n->getPositionY(), 10.0f) << "mid-jump";
    director().advance(0.5);
    EXPECT_EQ(n->getPosition(), Vec2(200, 0));
    EXPECT_TRUE(n->isVisible());
}

} // namespace
