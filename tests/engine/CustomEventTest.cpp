/*
 * Checks how the event dispatcher delivers custom events to listeners that belong to nodes. Each
 * test adds owners to the fixture's scene, registers callbacks that append to a shared log,
 * dispatches by name and compares the order of entries. Covered are the owner's presence in the
 * scene and its death, front-to-back order, changes to the listeners during a dispatch, shared
 * payloads and the ways of removing by name.
 */
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "support/DirectorFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;
using ::testing::ElementsAre;

namespace {

class CustomEventTest : public testsupport::DirectorFixture {
protected:
    // A higher z puts the owner nearer the front, and its listeners are called earlier.
    NodePtr owner(int z = 0)
    {
        auto n = Node::create();
        scene->addChild(n, z);
        return n;
    }

    std::vector<std::string> log;
};

TEST_F(CustomEventTest, ListenerHearsOnlyWhileItsOwnerIsInTheRunningScene)
{
    auto n = owner();
    events().addCustomListener("ping", *n, [&](EventCustom&) { log.push_back("heard"); });
    events().dispatchCustom("ping");
    // Without cleanup the listener stays registered but silent, so of the three pings just the
    // first and last are heard.
    n->removeFromParent(false);
    events().dispatchCustom("ping");
    scene->addChild(n);
    events().dispatchCustom("ping");
    EXPECT_EQ(log.size(), 2u);

    WeakNode weak = n;
    n->removeFromParent();
    // Drops the last reference. The node can die here only if its listener does not own it, and
    // its death must take the listener along.
    n.reset();
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(events().listenerCount(), 0u) << "removed when the owner died";
}

TEST_F(CustomEventTest, SameNameTwiceGivesTwoListenersFrontMostFirst)
{
    auto back = owner(0);
    auto front = owner(10);
    events().addCustomListener("e", *back, [&](EventCustom&) { log.push_back("back"); });
    events().addCustomListener("e", *front, [&](EventCustom&) { log.push_back("front1"); });
    events().addCustomListener("e", *front, [&](EventCustom&) { log.push_back("front2"); });
    events().dispatchCustom("e");
    // The front owner comes first although it registered later; within one owner the order of
    // registration holds.
    EXPECT_THAT(log, ElementsAre("front1", "front2", "back"));
}

TEST_F(CustomEventTest, SnapshotRulesAddedMissesRemovedIsSkipped)
{
    auto a = owner(2), b = owner(1);
    // Declared ahead of the first callback, which captures it by reference and reads it at
    // dispatch time, after it has been filled in below.
    std::shared_ptr<EventListenerCustom> second;
    events().addCustomListener("e", *a, [&](EventCustom&) {
        log.push_back("a");
        // Added during the dispatch, so it would first be heard in the next one.
        events().addCustomListener("e", *a, [&](EventCustom&) { log.push_back("added"); });
        // The owner b lies behind a, so its listener has not had its turn yet and must be skipped,
        // even though it was registered when the dispatch began.
        events().removeListener(second);
    });
    second = events().addCustomListener("e", *b, [&](EventCustom&) { log.push_back("b"); });
    events().dispatchCustom("e");
    EXPECT_THAT(log, ElementsAre("a"));
}

TEST_F(CustomEventTest, ReentrantDispatchRunsDepthFirst)
{
    auto front = owner(2), back = owner(1);
    int depth = 0;
    events().addCustomListener("e", *front, [&](EventCustom&) {
        log.push_back("front" + std::to_string(depth));
        // The counter goes up before the inner dispatch, which keeps the nesting to one level.
        // front0 starts the inner round, that round logs front1 and back to its end, and then the
        // outer one reaches back.
        if (depth++ == 0)
            events().dispatchCustom("e");
    });
    events().addCustomListener("e", *back, [&](EventCustom&) { log.push_back("back"); });
    events().dispatchCustom("e");
    EXPECT_THAT(log, ElementsAre("front0", "front1", "back", "back"));
}

TEST_F(CustomEventTest, PayloadIsSharedSoListenersMayChangeItForThePoster)
{
    auto n = owner();
    events().addCustomListener("cards", *n, [](EventCustom& e) {
        // The type asked for must be the one that was posted, here the shared pointer itself;
        // asking for int below gives null instead of a bad cast.
        auto* list = e.userDataAs<std::shared_ptr<std::vector<int>>>();
        ASSERT_NE(list, nullptr);
        (*list)->push_back(42);
        EXPECT_EQ(e.userDataAs<int>(), nullptr);
    });
    auto mine = std::make_shared<std::vector<int>>(std::vector<int>{1});
    events().dispatchCustom("cards", mine);
    // The callback pushed into the same vector that the poster holds, so the change is visible
    // once the dispatch returns.
    EXPECT_EQ(*mine, (std::vector<int>{1, 42}));
}

TEST_F(CustomEventTest, RemoveByNameForEveryOwner)
{
    auto a = owner(), b = owner();
    events().addCustomListener("gone", *a, [&](EventCustom&) { log.push_back("gone"); });
    events().addCustomListener("gone", *b, [&](EventCustom&) { log.push_back("gone"); });
    events().addCustomListener("kept", *b, [&](EventCustom&) { log.push_back("kept"); });
    // Takes no owner, so it reaches the listeners of both a and b, while b's other name stays.
    events().removeCustomListeners("gone");
    events().dispatchCustom("gone");
    events().dispatchCustom("kept");
    EXPECT_THAT(log, ElementsAre("kept"));
}

TEST_F(CustomEventTest, RemoveByOwnerAndNameLeavesOtherOwnersAndNames)
{
    auto a = owner(2), b = owner(1);
    events().addCustomListener("gone", *a, [&](EventCustom&) { log.push_back("a gone"); });
    events().addCustomListener("gone", *a, [&](EventCustom&) { log.push_back("a gone again"); });
    events().addCustomListener("kept", *a, [&](EventCustom&) { log.push_back("a kept"); });
    events().addCustomListener("gone", *b, [&](EventCustom&) { log.push_back("b gone"); });
    // A listener of another kind on the same owner, there to show that removal by name leaves it
    // registered.
    auto touch = EventListenerTouch::create();
    events().addListener(touch, *a);
    events().removeCustomListeners(*a, "gone");
    // Removing a name the owner never used must do nothing, and b's "gone" listener must still
    // answer below.
    events().removeCustomListeners(*b, "never added");
    events().dispatchCustom("gone");
    events().dispatchCustom("kept");
    EXPECT_THAT(log, ElementsAre("b gone", "a kept"));
    EXPECT_TRUE(touch->isRegistered()) << "only custom listeners of that name go";
}

TEST_F(CustomEventTest, ChildLayersHearAnEventPostedFromTheSceneEnter)
{
    // A scene that posts from its enter hook; its child layers registered in their own enter.
    struct PostingScene : Scene {
        // Posts as soon as its own enter hook runs, so the event is heard only if the children
        // have entered and registered before that.
        void onEnter() override { Director::instance().getEventDispatcher().dispatchCustom("active"); }
    };
    struct Listening : Node {
        int heard = 0;
        void onEnter() override
        {
            Director::instance().getEventDispatcher().addCustomListener("active", *this,
                                                                        [this](EventCustom&) { ++heard; });
        }
    };
    auto next = std::make_shared<PostingScene>();
    auto child = std::make_shared<Listening>();
    next->addChild(child);
    director().replaceScene(next);
    // The new scene has entered by the end of this frame, and the child has heard the event
    // exactly once.
    director().stepFrames(1);
    EXPECT_EQ(child->heard, 1);
}

} // namespace
