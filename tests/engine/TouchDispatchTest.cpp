/*
 * Sends synthetic touches through the dispatcher and checks which listeners hear them and in what
 * order. Listeners are bound to nodes, so draw order decides who hears a touch first, and a
 * listener's answer to the began callback decides whether it gets the rest of that touch. A
 * claimed touch can also be swallowed, which keeps it from listeners further back. The later cases
 * change nodes or listeners before, during and between touches to pin down when such changes take
 * effect.
 */
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/nodes/LayerColor.h"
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

// A small scene: a background, a card row and a button panel, each with a touch listener that
// logs what it hears.
class TouchDispatchTest : public testsupport::DirectorFixture {
protected:
    // The claim flag is what the began callback returns, so a test can have a listener hear a
    // touch without following it. The callbacks write to the shared log, which makes the order
    // across listeners visible. The listener is returned for tests that disable, remove or inspect
    // it.
    std::shared_ptr<EventListenerTouch> listen(const NodePtr& node, std::string name, bool claim, bool swallow)
    {
        auto l = EventListenerTouch::create();
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [this, name, claim](Touch&, Event&) {
            log.push_back(name + ":began");
            return claim;
        };
        l->onTouchMoved = [this, name](Touch&, Event&) { log.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](Touch&, Event&) { log.push_back(name + ":ended"); };
        l->onTouchCancelled = [this, name](Touch&, Event&) { log.push_back(name + ":cancelled"); };
        events().addListener(l, *node);
        return l;
    }

    NodePtr child(const NodePtr& parent, int z)
    {
        auto n = Node::create();
        parent->addChild(n, z);
        return n;
    }

    std::vector<std::string> log;
};

TEST_F(TouchDispatchTest, FrontMostFirstAndSwallowStopsLowerListeners)
{
    auto back = child(scene, 0);
    auto cards = child(scene, 1);
    auto panel = child(scene, 1); // same z, added later: in front of cards
    listen(back, "back", true, false);
    listen(cards, "cards", true, false);
    listen(panel, "panel", true, true);

    // The panel both claims and swallows, so neither node behind it hears even the start.
    events().tap({10, 10});
    EXPECT_THAT(log, ElementsAre("panel:began", "panel:ended"));

    log.clear();
    panel->setLocalZOrder(-1); // now behind the others
    // The panel still swallows, but it now comes last and there is nobody left to keep the touch
    // from. The ended calls follow the same front-to-back order as the began calls.
    events().tap({10, 10});
    EXPECT_THAT(log, ElementsAre("cards:began", "back:began", "panel:began", "cards:ended", "back:ended",
                                 "panel:ended"));
}

TEST_F(TouchDispatchTest, ChildDrawnOverItsParentHearsFirstUnlessBehindIt)
{
    auto parent = child(scene, 0);
    auto over = child(parent, 1);
    // A negative z puts a child behind its own parent, so it hears the touch after the parent
    // does.
    auto under = child(parent, -255);
    listen(parent, "parent", false, false);
    listen(over, "over", false, false);
    listen(under, "under", false, false);
    // Nobody claims, so the touch goes through all three and no ended call follows.
    events().tap({0, 0});
    EXPECT_THAT(log, ElementsAre("over:began", "parent:began", "under:began"));
}

TEST_F(TouchDispatchTest, OnlyClaimersGetMovedAndEnded)
{
    auto a = child(scene, 0);
    auto b = child(scene, 1);
    listen(a, "a", true, false);
    listen(b, "b", false, false);
    // Being in front, b is asked first; it declines and so drops out of this touch, which leaves a
    // to hear the move and the cancel.
    events().touchBegan({1, 1});
    events().touchMoved({5, 5});
    events().touchCancelled();
    EXPECT_THAT(log, ElementsAre("b:began", "a:began", "a:moved", "a:cancelled"));
}

TEST_F(TouchDispatchTest, DialogThatSwallowsEveryTouchBlocksTheScreenBelow)
{
    auto screen = child(scene, 0);
    listen(screen, "screen", true, true);
    auto dialog = LayerColor::create(Color4B{0, 0, 0, 191});
    scene->addChild(dialog, 100);
    auto l = listen(dialog, "dialog", true, true);

    // The dispatcher does no hit test of its own: a listener that claims without looking at the
    // location gets touches from everywhere.
    events().tap({5000, 5000}); // anywhere, even off the dialog
    EXPECT_THAT(log, ElementsAre("dialog:began", "dialog:ended"));

    log.clear();
    dialog->removeFromParent();
    // The scene's reference went with the removal and this drops the last one here, so the node
    // dies. The test still holds the listener itself, which has to notice that it is no longer
    // registered.
    dialog.reset();
    EXPECT_FALSE(l->isRegistered()) << "the listener died with the dialog";
    events().tap({1, 1});
    EXPECT_THAT(log, ElementsAre("screen:began", "screen:ended"));
}

TEST_F(TouchDispatchTest, ClaimOnlyInsideTheBoundingBoxWithTouchLocations)
{
    auto card = Node::create();
    card->setContentSize({100, 150});
    card->setPosition(200, 100);
    scene->addChild(card);
    Vec2 start, previous, last;
    auto l = EventListenerTouch::create();
    l->setSwallowTouches(true);
    l->onTouchBegan = [&](Touch& t, Event& e) {
        auto* node = e.getCurrentTarget();
        // The bounding box is in the parent's coordinates, so the touch location is converted with
        // the parent, not with the card itself.
        return node->getBoundingBox().containsPoint(node->getParent()->convertToNodeSpace(t.getLocation()));
    };
    l->onTouchMoved = [&](Touch& t, Event&) {
        start = t.getStartLocation();
        previous = t.getPreviousLocation();
        last = t.getLocation();
    };
    events().addListener(l, *card);

    // The began callback returns false here, so the moved callback never runs and the three points
    // keep their initial values.
    events().touchBegan({50, 50});
    events().touchMoved({60, 60});
    events().touchEnded({60, 60});
    EXPECT_EQ(last, Vec2(0, 0)) << "outside: not claimed";

    events().touchBegan({250, 150});
    events().touchMoved({260, 170});
    events().touchMoved({270, 190});
    events().touchEnded({270, 190});
    // The points were last stored at the second move, so the previous location is that of the
    // first move, while the start stays where the finger went down.
    EXPECT_EQ(start, Vec2(250, 150));
    EXPECT_EQ(previous, Vec2(260, 170));
    EXPECT_EQ(last, Vec2(270, 190));
}

TEST_F(TouchDispatchTest, DisabledDetachedAndRemovedListenersHearNothing)
{
    auto a = child(scene, 0);
    auto la = listen(a, "a", true, false);
    auto detached = Node::create();
    listen(detached, "detached", true, false);
    la->setEnabled(false);
    // One listener is disabled and the other sits on a node outside the scene; either condition
    // alone is enough to silence it.
    events().tap({0, 0});
    EXPECT_TRUE(log.empty());

    la->setEnabled(true);
    scene->addChild(detached);
    // The node added last is in front of its sibling, so it is heard first.
    events().tap({0, 0});
    EXPECT_THAT(log, ElementsAre("detached:began", "a:began", "detached:ended", "a:ended"));

    log.clear();
    events().removeListener(la); // one listener alone, its node stays
    events().tap({0, 0});
    EXPECT_THAT(log, ElementsAre("detached:began", "detached:ended"));
    EXPECT_TRUE(a->isRunning());
}

TEST_F(TouchDispatchTest, ListenerAddedDuringADispatchMissesThatTouch)
{
    auto a = child(scene, 0);
    auto late = child(scene, 5);
    auto l = EventListenerTouch::create();
    // The new listener's node is at z 5, in front of a, so a wrongly early registration could not
    // hide behind the order. The second tap adds another listener, which again misses the tap in
    // progress; that is why the log holds just one pair.
    l->onTouchBegan = [&](Touch&, Event&) {
        listen(late, "late", true, false);
        return false;
    };
    events().addListener(l, *a);
    events().tap({0, 0});
    EXPECT_TRUE(log.empty());
    events().tap({0, 0});
    EXPECT_THAT(log, ElementsAre("late:began", "late:ended"));
}

TEST_F(TouchDispatchTest, ClaimerRemovedDuringTheTouchGetsNoMore)
{
    auto a = child(scene, 0);
    auto b = child(scene, 1);
    listen(a, "a", true, false);
    listen(b, "b", true, false);
    events().touchBegan({0, 0});
    // The local pointer keeps b alive, so it is leaving the scene, not being destroyed, that ends
    // its part in the touch.
    b->removeFromParent();
    events().touchEnded({0, 0});
    EXPECT_THAT(log, ElementsAre("b:began", "a:began", "a:ended"));
}

TEST_F(TouchDispatchTest, RemoveAllListenersSilencesEveryKind)
{
    auto a = child(scene, 0);
    listen(a, "a", true, true);
    int heard = 0;
    events().addCustomListener("e", *a, [&](EventCustom&) { ++heard; });
    auto keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [&](KeyCode, Event&) { ++heard; };
    events().addListener(keys, *a);

    events().removeAllListeners();
    events().tap({0, 0});
    events().dispatchCustom("e");
    events().pressKey(KeyCode::Back);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(heard, 0);
    // Clearing must leave the dispatcher usable: a listener added afterwards works as usual.
    listen(a, "again", true, true);
    events().tap({0, 0});
    EXPECT_THAT(log, ElementsAre("again:began", "again:ended"));
}

} // namespace
