/*
 * Checks the table's event bus: typed events are posted, and listeners tied to scene nodes hear
 * them at once, front nodes first. The tests record what was heard in a shared list and compare
 * its order, covering nested posts, changes to the listeners during a dispatch, detached and
 * destroyed owners, removal by node or as a whole, and listeners that throw. A screen class shows
 * the same bus through the window base, with one listener per event. The last test holds the table
 * of event ids to its fixed texts.
 */
#include "cardgame/Print.h"
#include "cardgame/views/GameEventEnum.h"

#include "engine/base/EventListener.h"
#include "engine/nodes/Node.h"
#include "hall/common/WindowBase.h"
#include "support/DirectorFixture.h"
#include "support/ListenerFailureGuard.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace TrelMoor {
namespace {

using ::testing::ElementsAre;
namespace E = GameEvents;

// Captures printed lines as well as heard events. The nodes a test makes live in the fixture's
// scene, which matters because a listener hears posts only while its node is attached there.
class GameEventEnumTest : public testsupport::DirectorFixture {
protected:
    void SetUp() override
    {
        DirectorFixture::SetUp();
        // setPrintFunction() hands back the function it replaces, which is kept for TearDown().
        // The new one captures this fixture, so it must not stay installed after the test.
        previousPrint = setPrintFunction([this](std::string_view line) { printed.emplace_back(line); });
    }
    void TearDown() override
    {
        // Restored before the base class tears down, so that the print function no longer points
        // at this fixture by the time it is destroyed.
        setPrintFunction(std::move(previousPrint));
        DirectorFixture::TearDown();
    }

    // Adds a bare node that owns listeners. A higher z hears an event earlier, so view(2) comes
    // before view(1); the order checks rely on this.
    engine::NodePtr view(int z = 0)
    {
        auto n = engine::Node::create();
        scene->addChild(n, z);
        return n;
    }

    std::vector<std::string> heard;
    std::vector<std::string> printed;
    PrintFunction previousPrint;
    testsupport::ListenerFailureGuard failures;
};

// A post runs its listeners before it returns, even from inside another listener. The front node
// hears "ready" and posts "clean", the back node hears "clean" at once, and only then does it hear
// the outer "ready".
TEST_F(GameEventEnumTest, NestedPostsCompleteBeforeTheOuterDispatchGoesOn)
{
    auto front = view(2), back = view(1);
    addEvent(E::EVENT_USER_READY, *front, [&](const BusPayload::View& p) {
        heard.push_back("front ready " + std::to_string(p.view));
        postEvent(E::E_EVENT_CLEAN_RESULT);
    });
    addEvent(E::EVENT_USER_READY, *back, [&](const BusPayload::View&) { heard.push_back("back ready"); });
    addEvent(E::E_EVENT_CLEAN_RESULT, *back, [&] { heard.push_back("back clean"); });
    postEvent(E::EVENT_USER_READY, {1});
    EXPECT_THAT(heard, ElementsAre("front ready 1", "back clean", "back ready"));
}

TEST_F(GameEventEnumTest, AListenerAddedDuringADispatchMissesItAndOneRemovedIsNotCalled)
{
    auto factory = view(3), doomed = view(2);
    engine::NodePtr created;
    // The new node gets z 5, in front of the factory, and the doomed one has z 2, so it would have
    // been next. The running dispatch skips both: the added listener waits for the next post, and
    // the removed one is not called although its turn had not come.
    addEvent(E::EVENT_CREATE_LAYER, *factory, [&](const BusPayload::CreateLayer& p) {
        heard.push_back("factory " + std::to_string(p.tag));
        created = view(5);
        addEvent(E::EVENT_CREATE_LAYER, *created, [&](const BusPayload::CreateLayer&) { heard.push_back("created"); });
        removeEvent(doomed.get(), E::EVENT_CREATE_LAYER);
    });
    addEvent(E::EVENT_CREATE_LAYER, *doomed, [&](const BusPayload::CreateLayer&) { heard.push_back("doomed"); });
    postEvent(E::EVENT_CREATE_LAYER, BusPayload::CreateLayer{.tag = 1017});
    EXPECT_THAT(heard, ElementsAre("factory 1017"));
    heard.clear();
    // Without this removal the second post would run the factory again and build another node.
    removeEvent(factory.get(), E::EVENT_CREATE_LAYER);
    postEvent(E::EVENT_CREATE_LAYER, BusPayload::CreateLayer{.tag = 1018});
    EXPECT_THAT(heard, ElementsAre("created")) << "the layer made during the dispatch hears the next one";
}

TEST_F(GameEventEnumTest, ADetachedOwnerHearsNothingAndADestroyedOneIsGone)
{
    auto n = view();
    addEvent(E::EVENT_GAME_START, *n, [&] { heard.push_back("start"); });
    // With false the node leaves the scene but keeps its listeners. They are silent while it is
    // detached and work again after addChild(), without being registered anew.
    n->removeFromParent(false);
    postEvent(E::EVENT_GAME_START);
    EXPECT_TRUE(heard.empty());
    scene->addChild(n);
    postEvent(E::EVENT_GAME_START);
    EXPECT_EQ(heard.size(), 1u);

    n->removeFromParent();
    // The scene has already let go of the node, so this drops the last reference. Its destruction
    // takes the listener off the bus, which the count of 0 confirms.
    n.reset();
    EXPECT_EQ(events().listenerCount(), 0u) << "gone with its node, no explicit removal";
    postEvent(E::EVENT_GAME_START);
    EXPECT_EQ(heard.size(), 1u);
}

// A table view on the screen base, hearing the bus through listen().
class BusView : public hall::WindowBase<engine::Layer> {
public:
    explicit BusView(Key) : WindowBase("BusView") {}
    static std::shared_ptr<BusView> create() { return make<BusView>(); }
    using WindowBase::listen;
    using WindowBase::stopListening;
};

// Unlike addEvent(), which accepts several listeners from one node, a screen takes one per event
// id. The second call returns false and its callback is never run, so calling code has to look at
// the result if it might register twice.
TEST_F(GameEventEnumTest, AScreenHearsTheBusWhileRunningOnceAndUntilItStopsListening)
{
    auto screen = BusView::create();
    scene->addChild(screen);
    EXPECT_TRUE(screen->listen(E::EVENT_USER_READY, [&](const BusPayload::View& p) {
        heard.push_back("ready " + std::to_string(p.view));
    }));
    EXPECT_TRUE(screen->listen(E::EVENT_GAME_START, [&] { heard.push_back("start"); }));
    EXPECT_FALSE(screen->listen(E::EVENT_USER_READY, [&](const BusPayload::View&) { heard.push_back("second"); }))
        << "a second listen to one event is refused; the first stays";
    postEvent(E::EVENT_USER_READY, {2});
    postEvent(E::EVENT_GAME_START);
    EXPECT_THAT(heard, ElementsAre("ready 2", "start"));

    heard.clear();
    screen->removeFromParent(false);
    postEvent(E::EVENT_GAME_START);
    EXPECT_TRUE(heard.empty()) << "paused while detached";
    scene->addChild(screen);
    postEvent(E::EVENT_GAME_START);
    EXPECT_THAT(heard, ElementsAre("start"));

    heard.clear();
    // One call ends the listening for both events, while the screen itself stays in the scene.
    screen->stopListening();
    postEvent(E::EVENT_GAME_START);
    postEvent(E::EVENT_USER_READY, {3});
    EXPECT_TRUE(heard.empty()) << "ended by stopListening";
}

// Removal goes by node and event id, so one call takes both "come" listeners of the first node and
// leaves its "left" listener alone. Listeners added directly to the engine's dispatcher are not on
// the bus and survive, even when they belong to the same node.
TEST_F(GameEventEnumTest, RemoveEventTakesOnlyThatNodesListeners)
{
    auto a = view(2), b = view(1);
    addEvent(E::EVENT_USER_COME, *a, [&](const BusPayload::View&) { heard.push_back("a come"); });
    addEvent(E::EVENT_USER_COME, *a, [&](const BusPayload::View&) { heard.push_back("a come twice"); });
    addEvent(E::EVENT_USER_LEFT, *a, [&](const BusPayload::View&) { heard.push_back("a left"); });
    addEvent(E::EVENT_USER_COME, *b, [&](const BusPayload::View&) { heard.push_back("b come"); });
    auto notOnTheBus = events().addCustomListener("engine_only", *a, [&](engine::EventCustom&) { heard.push_back("engine"); });
    auto touch = engine::EventListenerTouch::create();
    events().addListener(touch, *a);

    // Clears the record first, so each check sees only what one round of the same three posts
    // produced.
    auto post = [&] {
        heard.clear();
        postEvent(E::EVENT_USER_COME, {2});
        postEvent(E::EVENT_USER_LEFT, {2});
        events().dispatchCustom("engine_only");
    };
    post();
    // Within one node, listeners run in the order they were added; between nodes, the higher z
    // goes first.
    EXPECT_THAT(heard, ElementsAre("a come", "a come twice", "b come", "a left", "engine"));

    removeEvent(a.get(), E::EVENT_USER_COME);
    post();
    EXPECT_THAT(heard, ElementsAre("b come", "a left", "engine")) << "another view's listener of the id stays";

    // A null node means "nothing", not "every node", in both forms of the call. Clearing the whole
    // bus is left to removeAllEvent().
    removeEvent(nullptr, E::EVENT_USER_LEFT);
    removeEvent(nullptr);
    post();
    EXPECT_THAT(heard, ElementsAre("b come", "a left", "engine")) << "no node: nothing removed";

    removeEvent(a.get());
    post();
    EXPECT_THAT(heard, ElementsAre("b come", "engine")) << "every bus listener of the node, nothing else";
    EXPECT_TRUE(touch->isRegistered());
}

// This goes further than removing one node's bus listeners: the touch listener, which was added to
// the dispatcher directly, is silenced too. The bus stays usable, so a listener added afterwards
// hears the next post.
TEST_F(GameEventEnumTest, RemoveAllEventSilencesTheBusAndEveryTouchAndKey)
{
    auto n = view();
    addEvent(E::EVENT_GAME_START, *n, [&] { heard.push_back("start"); });
    auto touch = engine::EventListenerTouch::create();
    // Returns true to claim the touch; the record alone shows whether the tap arrived.
    touch->onTouchBegan = [&](engine::Touch&, engine::Event&) { heard.push_back("touch"); return true; };
    events().addListener(touch, *n);
    removeAllEvent();
    postEvent(E::EVENT_GAME_START);
    events().tap({1, 1});
    EXPECT_TRUE(heard.empty());
    addEvent(E::EVENT_GAME_START, *n, [&] { heard.push_back("again"); });
    postEvent(E::EVENT_GAME_START);
    EXPECT_THAT(heard, ElementsAre("again"));
}

// Listeners receive the poster's own object. Both recorded addresses equal that of the local
// result, so a listener must not keep the pointer beyond the dispatch unless it knows that the
// object lives longer.
TEST_F(GameEventEnumTest, PayloadsReachEveryListenerByReference)
{
    auto a = view(2), b = view(1);
    GameResult result;
    result.reason = 2;
    std::vector<const void*> seen;
    addEvent(E::EVENT_GAME_END, *a, [&](const GameResult& r) { seen.push_back(&r); });
    addEvent(E::EVENT_GAME_END, *b, [&](const GameResult& r) { seen.push_back(&r); EXPECT_EQ(r.reason, 2); });
    postEvent(E::EVENT_GAME_END, result);
    EXPECT_THAT(seen, ElementsAre(&result, &result));

    std::vector<std::string> bare;
    addEvent(E::E_EVENT_MATCH_USER_CNT, *a, [&](const int64_t& count) { bare.push_back(std::to_string(count)); });
    // An optional payload tells "no reason" from a reason: posting 2 gives "2", posting nullopt
    // gives "none".
    addEvent(E::E_EVENT_MATCHTBL_AGAIN, *a, [&](const std::optional<int64_t>& reason) {
        bare.push_back(reason ? std::to_string(*reason) : "none");
    });
    // The plain int is converted to the event's payload type before the listener sees it.
    postEvent(E::E_EVENT_MATCH_USER_CNT, 4);
    postEvent(E::E_EVENT_MATCHTBL_AGAIN, 2);
    postEvent(E::E_EVENT_MATCHTBL_AGAIN, std::nullopt);
    EXPECT_THAT(bare, ElementsAre("4", "2", "none"));
}

// A member function of the owner can be registered directly, with or without a payload parameter.
// The node is both the owner and the object the method is called on.
TEST_F(GameEventEnumTest, AMethodOfTheOwnerNodeListens)
{
    struct Seat : engine::Node {
        std::vector<uint16_t> came;
        int starts = 0;
        void onCome(const BusPayload::View& p) { came.push_back(p.view); }
        void onStart() { ++starts; }
    };
    auto seat = std::make_shared<Seat>();
    scene->addChild(seat);
    addEvent(E::EVENT_USER_COME, *seat, &Seat::onCome);
    addEvent(E::EVENT_GAME_START, *seat, &Seat::onStart);
    postEvent(E::EVENT_USER_COME, {3});
    postEvent(E::EVENT_GAME_START);
    EXPECT_THAT(seat->came, ElementsAre(3));
    EXPECT_EQ(seat->starts, 1);
}

TEST_F(GameEventEnumTest, AThrowingListenerIsReportedAndTheOthersStillHear)
{
    // Announced before the post, because the failure below is intended.
    failures.expectFailures();
    auto a = view(2), b = view(1);
    // The throwing listener sits on the front node and runs first. That the back node still hears
    // the text shows that the exception is caught per listener and doesn't end the dispatch or
    // reach the poster.
    addEvent(E::EVENT_SHOW_TIP, *a, [](const BusPayload::Text&) { throw std::runtime_error("broken view"); });
    addEvent(E::EVENT_SHOW_TIP, *b, [&](const BusPayload::Text& t) { heard.push_back(t.text); });
    postEvent(E::EVENT_SHOW_TIP, {"hello"});
    EXPECT_THAT(heard, ElementsAre("hello"));
    EXPECT_THAT(failures.failures(), ElementsAre("bus listener of event_show_tip failed: broken view"));
    EXPECT_THAT(printed, ElementsAre("bus listener of event_show_tip failed: broken view")) << "logged too";
}

TEST_F(GameEventEnumTest, APostWithoutListenersDoesNothingButIsWatched)
{
    std::vector<std::string> watched;
    const void* address = nullptr;
    {
        // The watch sees posts even when nobody listens, and only for as long as it lives. The
        // post after the closing brace is therefore missing from the record.
        GameEventEnum::Watch watch([&](const GameEventEnum::Posted& p) {
            watched.push_back(p.id);
            // as<>() gives null when the payload is of another type, so the start event adds only
            // its id, while the "come" event adds its id and then its view number.
            if (auto* v = p.as<BusPayload::View>())
                address = p.address, watched.push_back(std::to_string(v->view));
        });
        // A named object, so that its address can be compared with the one the watch saw.
        BusPayload::View come{4};
        postEvent(E::EVENT_USER_COME, come);
        postEvent(E::EVENT_GAME_START);
        EXPECT_EQ(address, &come);
    }
    postEvent(E::EVENT_GAME_START);
    EXPECT_THAT(watched, ElementsAre("event_user_come", "4", "event_game_start"));
}

TEST_F(GameEventEnumTest, IdTextsAreFixedWhereTheyAreKnownAndDistinctEverywhere)
{
    // The texts can't be derived from the keys. For example, E_EVENT_GAME_PULISH_SCORE stands for
    // "event_game_punish_score", and E_EVENT_CALLCARD_CHANGE splits "call_card". Renaming a key
    // must leave its text as it is here.
    const std::map<std::string_view, std::string_view> known{
        {"EVENT_FRAME_INIT_COMPLETE", "event_frame_init_complete"},
        {"EVENT_USER_COME", "event_user_come"},
        {"EVENT_USER_LEFT", "event_user_left"},
        {"EVENT_USER_READY", "event_user_ready"},
        {"EVENT_USER_OFFLINE", "event_user_offline"},
        {"EVENT_USER_RECONNECTED", "event_user_reconnected"},
        {"EVENT_GAME_START", "event_game_start"},
        {"EVENT_GAME_END", "event_game_end"},
        {"E_GAME_USER_CHAT", "event_game_user_chat"},
        {"E_EVENT_CALLCARD_CHANGE", "event_call_card_change"},
        {"E_EVENT_CHAODI_TIMES_CHANGE", "event_chaodi_times_change"},
        {"E_EVENT_DOUBLE_TIMES_CHANGE", "event_double_times_change"},
        {"E_EVENT_DOUBLE_CHANGE", "event_double_change"},
        {"E_EVENT_GAME_MAINCOLOR_CHANGE", "event_main_color_change"},
        {"E_EVENT_GAME_MAINVALUE_CHANGE", "event_main_value_change"},
        {"E_EVENT_GAME_SCORE_CHANGE", "event_game_score_change"},
        {"E_EVENT_GAME_PULISH_SCORE", "event_game_punish_score"},
        {"E_EVENT_GAME_PAUSE", "event_game_pause"},
        {"E_EVENT_GAME_RESUME", "event_game_resume"},
        {"E_EVENT_CLEAN_RESULT", "event_clean_result"},
        {"E_EVENT_USER_BAOZI", "event_user_baozi"},
        {"E_EVENT_BU_JIAOZHU", "event_bu_jiaozhu"},
        {"E_EVENT_CAN_GIVEUP", "event_can_giveup"},
        {"E_EVENT_HIDE_CARD", "event_hide_card"},
        {"EVENT_CHAODI_PLAYER", "event_chaodi_player"},
        {"E_EVENT_CHAODI", "event_chaodi"},
        {"E_EVENT_BU_JIABEI", "event_bu_jiabei"},
        {"E_EVENT_DOUBLE_TIMES_START", "event_double_times_start"},
        {"E_EVENT_DOUBLE_TIMES_SINGLE", "event_double_times_single"},
        {"E_EVENT_DOUBLE_TIMES_RESULT", "event_double_times_result"},
        {"E_EVENT_START_BUY_DOUBLE_CARD", "event_start_buy_double_card"},
        {"E_EVENT_BUY_DOUBLE_CARD_RESULT", "event_buy_double_card_result"},
        {"E_EVENT_LAST_PRESENT", "event_last_present"},
        {"E_EVENT_RETURN_DOUBLE_MONEY", "event_return_double_money"},
        {"EVENT_REMOVE_GUIDE_BUYTOOLS", "event_remove_guide_buytools"},
    };
    // A map silently drops a repeated key, so the count catches an entry that was pasted twice.
    ASSERT_EQ(known.size(), 35u);
    std::map<std::string_view, std::string_view> byKey;
    std::set<std::string_view> texts;
    for (const auto& entry : GameEvents::all()) {
        // emplace() and insert() report false for a duplicate. Two events with the same text would
        // be one event to the bus, and listeners of one would hear the other.
        EXPECT_TRUE(byKey.emplace(entry.key, entry.id).second) << "key twice: " << entry.key;
        EXPECT_TRUE(texts.insert(entry.id).second) << "text twice: " << entry.id;
        EXPECT_TRUE(entry.id.starts_with("event_")) << entry.id;
    }
    for (const auto& [key, text] : known) {
        // Checked before the lookup below, since operator[] would add an empty text for a missing
        // key.
        ASSERT_TRUE(byKey.contains(key)) << key;
        EXPECT_EQ(byKey[key], text) << key;
    }
    // These spellings are the real keys, so correcting one in the table without its users breaks
    // them.
    for (std::string_view misspelt : {"EVNET_SHOW_GAME_TRUMP_LAYER", "EVENT_SHOE_EXIT_MSG", "EVENT_FRIEND_UPDATA",
                                      "EVENT_GOHIGN_LEVEL", "EVENT_UPDATA_LOTTERYCOUNT", "E_EVENT_GAME_PULISH_SCORE",
                                      "E_EVENT_KOUDI_BOX_DISAPPR"})
        EXPECT_TRUE(byKey.contains(misspelt)) << misspelt;
    EXPECT_EQ(E::EVENT_GAME_START.id, "event_game_start");
}

} // namespace
} // namespace TrelMoor
