// The table client's events: typed listeners, several owners per event, registrations that end
// with their owner (also while an event is being delivered), failing listeners, and the name table.
#include "GameClientFixture.h"

#include "cardgame/Print.h"
#include "hall/mgrs/UiHandlerOwner.h"

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

namespace TrelMoor {
namespace {

using namespace testing;
using namespace GameClientEvent;

// A listener is checked against the event's record when it is registered.
template <typename Event, typename Handler>
concept Registrable = requires(GameClient& client, GameEventOwner& owner, Event event, Handler handler) {
    // The requires-expression only asks whether this call would compile and never runs it, so a
    // wrong listener type gives a false concept instead of stopping the build.
    client.registerGameEventHandler(event, owner, handler);
};
using OutCardEvent = std::remove_cvref_t<decltype(GAME_EVENT_OUT_CARD)>;
using BeginFanZhuEvent = std::remove_cvref_t<decltype(GAME_EVENT_BEGIN_FANZHU)>;
// These checks use std::function because its signature is fixed: one that takes TurnEnd cannot
// accept an OutCard. Together they pin two rules: an event with a record needs a listener that
// takes that record, while an event without one accepts either no argument or None.
static_assert(Registrable<OutCardEvent, std::function<void(const OutCard&)>>);
static_assert(!Registrable<OutCardEvent, std::function<void(const TurnEnd&)>>);
static_assert(!Registrable<OutCardEvent, std::function<void()>>, "an event with a record must be read");
static_assert(Registrable<BeginFanZhuEvent, std::function<void()>>);
static_assert(Registrable<BeginFanZhuEvent, std::function<void(const None&)>>);
static_assert(!Registrable<BeginFanZhuEvent, std::function<void(const OutCard&)>>);

// Runs each listener test on a client whose gate is already open. The fixture's recorder is
// registered for the events as well, so it counts as one more owner in the handler counts below.
class GameClientListeners : public GameClientFixture {
protected:
    void SetUp() override
    {
        // The base has to run first, because openGate sends its scene message to the client made
        // there.
        GameClientFixture::SetUp();
        openGate();
    }
    void beginFanZhu() { sendBody(GameOpcode::SUB_S_BEGIN_FANZHU); }
};

TEST_F(GameClientListeners, EachOwnerHoldsOneHandlerPerEventAndOwnersAreCalledInTurn)
{
    std::vector<std::string> calls;
    GameEventOwner first;
    GameEventOwner second;
    client->registerGameEventHandler(GAME_EVENT_BEGIN_FANZHU, first, [&] { calls.push_back("first, replaced"); });
    client->registerGameEventHandler(GAME_EVENT_BEGIN_FANZHU, second, [&] { calls.push_back("second"); });
    // Registering first again drops its earlier handler and places the new one behind second,
    // which is why second is expected ahead of first. The count stays at these two owners plus the
    // recorder.
    client->registerGameEventHandler(GAME_EVENT_BEGIN_FANZHU, first, [&] { calls.push_back("first"); });
    EXPECT_EQ(client->gameEventHandlerCount(GAME_EVENT_BEGIN_FANZHU), 3u); // with the fixture's recorder
    beginFanZhu();
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "first"}));

    calls.clear();
    client->unregisterGameEventHandler(second, GAME_EVENT_BEGIN_FANZHU);
    client->unregisterGameEventHandler(second, GAME_EVENT_BEGIN_FANZHU); // a second time does nothing
    beginFanZhu();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    EXPECT_EQ(eventIds().size(), 2u) << "the recorder, another owner, kept hearing";
    EXPECT_EQ(client->GetGameScene(), 102);
}

TEST_F(GameClientListeners, RegistrationsEndWithTheirOwnerOnEveryClient)
{
    int calls = 0;
    // Held by pointer so that the test can end the owner while both clients live on.
    auto owner = std::make_unique<GameEventOwner>();
    client->registerGameEventHandler(GAME_EVENT_BEGIN_FANZHU, *owner, [&] { ++calls; });
    client->registerGameEventHandler(GAME_EVENT_OUT_CARD, *owner, [&](const OutCard&) { ++calls; });
    auto other = GameClient::create(session, logic);
    other->registerGameEventHandler(GAME_EVENT_BEGIN_FANZHU, *owner, [&] { ++calls; });
    EXPECT_EQ(client->gameEventHandlerCount(GAME_EVENT_BEGIN_FANZHU), 2u);
    EXPECT_EQ(other->gameEventHandlerCount(GAME_EVENT_BEGIN_FANZHU), 1u);

    owner.reset();
    beginFanZhu();
    // openGate works on the fixture's client, so the second client gets its free-phase scene by
    // hand here: the scene number first, then the body.
    TrelMoor::msg::Scene free;
    free.phase = 0;
    other->SetGameScene(0);
    host::ClientPacket scene = makePacket(0, free);
    other->handleFrameGameSceneOpcode(scene);
    host::ClientPacket fanZhu(GameOpcode::SUB_S_BEGIN_FANZHU, {});
    other->handleGameOpcode(fanZhu);
    // Scene 102 shows that the second client did handle the message, so the zero calls below come
    // from the ended owner and not from a dropped packet.
    EXPECT_EQ(other->GetGameScene(), 102);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(client->gameEventHandlerCount(GAME_EVENT_BEGIN_FANZHU), 1u); // the recorder alone
    EXPECT_EQ(other->gameEventHandlerCount(GAME_EVENT_BEGIN_FANZHU), 0u);
}

TEST_F(GameClientListeners, UnregisteringAnOwnerEndsAllItsRegistrationsOnThatClientOnly)
{
    int calls = 0;
    GameEventOwner owner;
    client->registerGameEventHandler(GAME_EVENT_BEGIN_FANZHU, owner, [&] { ++calls; });
    client->registerGameEventHandler(GAME_EVENT_TRUSTEE, owner, [&](const Trustee&) { ++calls; });
    auto other = GameClient::create(session, logic);
    other->registerGameEventHandler(GAME_EVENT_BEGIN_FANZHU, owner, [&] { ++calls; });
    // Without an event argument the call drops this owner's handlers for both events registered
    // above, but on this client alone; the count on the other one stays 1.
    client->unregisterGameEventHandler(owner);
    beginFanZhu();
    send(GameOpcode::SUB_S_TRUSTEE, TrelMoor::msg::Trustee{1, true});
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(other->gameEventHandlerCount(GAME_EVENT_BEGIN_FANZHU), 1u);
    other.reset(); // a client that goes first leaves its owners untouched
    // Unregistering is no lasting ban: the same owner can be registered again, and it is called
    // once for the message that follows.
    client->registerGameEventHandler(GAME_EVENT_BEGIN_FANZHU, owner, [&] { ++calls; });
    beginFanZhu();
    EXPECT_EQ(calls, 1);
}

// A hall screen's UiHandlerOwner serves as well: one owner for the hub and the table client.
TEST_F(GameClientListeners, AHallScreenOwnerServesAsTheOwner)
{
    int calls = 0;
    {
        // The block ends the screen between the two messages: the first raises calls to 1, and the
        // second has to leave it there.
        hall::UiHandlerOwner screen("TableScreen");
        client->registerGameEventHandler(GAME_EVENT_BEGIN_FANZHU, screen, [&] { ++calls; });
        beginFanZhu();
    }
    beginFanZhu();
    EXPECT_EQ(calls, 1);
}

// A screen-like owner that goes away while an event is being delivered is not called afterwards,
// whoever ends it: an earlier listener of the same event, or the owner's own handler.
TEST_F(GameClientListeners, AnOwnerEndedDuringTheDeliveryIsNotCalledAgain)
{
    std::vector<std::string> calls;
    auto early = std::make_unique<GameEventOwner>();
    auto late = std::make_unique<GameEventOwner>();
    auto self = std::make_unique<GameEventOwner>();
    client->registerGameEventHandler(GAME_EVENT_TRUSTEE, *early, [&](const Trustee&) {
        calls.push_back("early");
        // late is registered behind early, so its turn has not come when early ends it, and the
        // running delivery has to pass it over. On the second message late is already null and the
        // reset does nothing.
        late.reset();
    });
    client->registerGameEventHandler(GAME_EVENT_TRUSTEE, *late, [&](const Trustee&) { calls.push_back("late"); });
    client->registerGameEventHandler(GAME_EVENT_TRUSTEE, *self, [&](const Trustee& record) {
        // The text is built before the reset and nothing follows the reset, so the handler uses
        // neither its record nor its captures once its own registration has ended.
        calls.push_back("self " + std::to_string(record.chair));
        self.reset(); // the handler running now ends its own registration
    });

    send(GameOpcode::SUB_S_TRUSTEE, TrelMoor::msg::Trustee{1, true});
    send(GameOpcode::SUB_S_TRUSTEE, TrelMoor::msg::Trustee{2, true});
    EXPECT_EQ(calls, (std::vector<std::string>{"early", "self 1", "early"}));
    // The two that remain are early and the recorder.
    EXPECT_EQ(client->gameEventHandlerCount(GAME_EVENT_TRUSTEE), 2u);
}

TEST_F(GameClientListeners, AListenerAddedDuringTheDeliveryHearsOnlyTheNextEvent)
{
    int added = 0;
    GameEventOwner adder;
    GameEventOwner newcomer;
    bool registered = false;
    client->registerGameEventHandler(GAME_EVENT_BEGIN_FANZHU, adder, [&] {
        // std::exchange returns the old value, so the newcomer is registered during the first
        // message only.
        if (!std::exchange(registered, true))
            client->registerGameEventHandler(GAME_EVENT_BEGIN_FANZHU, newcomer, [&] { ++added; });
    });
    beginFanZhu();
    // The newcomer joined before the first delivery was over and still was not called, so a
    // running delivery does not pick up owners that join it.
    EXPECT_EQ(added, 0);
    beginFanZhu();
    EXPECT_EQ(added, 1);
}

// A listener that makes the client handle another message of the same event: the inner delivery
// runs first, and an owner the inner one ends is skipped by the outer one too.
TEST_F(GameClientListeners, ANestedDeliveryOfTheSameEventSeesTheSameRules)
{
    std::vector<std::string> calls;
    GameEventOwner outer;
    auto later = std::make_unique<GameEventOwner>();
    bool nested = false;
    client->registerGameEventHandler(GAME_EVENT_TRUSTEE, outer, [&](const Trustee& record) {
        calls.push_back("outer " + std::to_string(record.chair));
        // The flag stops the recursion: the message for chair 1 sends one for chair 2 from inside
        // the handler, and that inner call takes the else branch. Without the flag each call would
        // send yet another message.
        if (!std::exchange(nested, true))
            send(GameOpcode::SUB_S_TRUSTEE, TrelMoor::msg::Trustee{2, true});
        else
            later.reset();
    });
    client->registerGameEventHandler(GAME_EVENT_TRUSTEE, *later, [&](const Trustee& record) {
        calls.push_back("later " + std::to_string(record.chair));
    });
    send(GameOpcode::SUB_S_TRUSTEE, TrelMoor::msg::Trustee{1, true});
    // The outer delivery notes chair 1, the inner one notes chair 2 and ends later, and then both
    // deliveries skip later, so it leaves no entry. The message for chair 3 finds later already
    // null.
    EXPECT_EQ(calls, (std::vector<std::string>{"outer 1", "outer 2"}));
    EXPECT_EQ(client->gameEventHandlerCount(GAME_EVENT_TRUSTEE), 2u);
    send(GameOpcode::SUB_S_TRUSTEE, TrelMoor::msg::Trustee{3, false});
    EXPECT_EQ(calls.back(), "outer 3");
}

TEST_F(GameClientListeners, AnOwnerEndedWhileTheMessageIsQueuedAtTheHostHearsNothing)
{
    int calls = 0;
    auto owner = std::make_unique<GameEventOwner>();
    client->registerGameEventHandler(GAME_EVENT_BEGIN_FANZHU, *owner, [&] { ++calls; });
    // post puts the packet into the host's queue, where it waits for host.pump, while send calls
    // the client directly. The owner ends in between, so what counts is who is registered at
    // delivery, not at posting.
    client->post("EVENT_GAME_OPCODE", {std::make_shared<host::ClientPacket>(GameOpcode::SUB_S_BEGIN_FANZHU, Bytes{})});
    owner.reset();
    host.pump();
    EXPECT_EQ(calls, 0);
    // The recorder did hear the event, which proves that the queued message arrived.
    EXPECT_EQ(eventIds(), (std::vector<int>{GAME_EVENT_BEGIN_FANZHU}));
}

// In the app a failing listener is logged with its event and the table goes on; in tests the
// failure is also reported, so it fails the test unless the test expects it.
TEST_F(GameClientListeners, AFailingListenerIsLoggedReportedAndTheOthersStillHear)
{
    listenerFailures.expectFailures();
    std::vector<std::string> printed;
    // The replacement refers to the local printed, so the previous function must be back before
    // the test returns. It is restored ahead of the first ASSERT, which could leave the test
    // early.
    PrintFunction previous = setPrintFunction([&](std::string_view line) { printed.emplace_back(line); });
    GameEventOwner breaking;
    client->registerGameEventHandler(GAME_EVENT_GAME_START, breaking,
        [](const GameStart&) { throw std::runtime_error("listener broke"); });
    // An int is thrown to cover a failure that is no std::exception and brings no text; the line
    // printed for it is therefore checked only as far as the word failed.
    client->registerGameEventHandler(GAME_EVENT_DISPATCH_CARDS, breaking, [](const DispatchCards&) { throw 42; });
    events.clear();
    GameEventOwner after;
    int heardAfter = 0;
    // after stands behind breaking for the same event, so it is reached only if the exception does
    // not stop the delivery.
    client->registerGameEventHandler(GAME_EVENT_GAME_START, after, [&](const GameStart&) { ++heardAfter; });

    TrelMoor::msg::GameStart start;
    start.baseScore = 10;
    send(GameOpcode::SUB_S_GAME_START, start);
    send(GameOpcode::SUB_S_DISPATCH_CARDS, TrelMoor::msg::DispatchCards{{0x11}});
    beginFanZhu();
    setPrintFunction(previous);

    // The state holds the values of both messages although a listener of each one threw.
    EXPECT_EQ(state()._baseScore, 10u);
    EXPECT_EQ(state()._handCards[0], (Bytes{0x11}));
    EXPECT_EQ(heardAfter, 1);
    EXPECT_EQ(eventIds(), (std::vector<int>{GAME_EVENT_GAME_START, GAME_EVENT_DISPATCH_CARDS, GAME_EVENT_BEGIN_FANZHU}));
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_NE(printed[0].find("handler of GAME_EVENT_GAME_START (1) failed: listener broke"), std::string::npos);
    EXPECT_NE(printed[1].find("handler of GAME_EVENT_DISPATCH_CARDS (2) failed"), std::string::npos);
    ASSERT_EQ(listenerFailures.failures().size(), 2u);
    EXPECT_NE(listenerFailures.failures()[0].find("GAME_EVENT_GAME_START"), std::string::npos);
}

TEST_F(GameClientListeners, BindingByNumberChecksTheRecordAtRunTime)
{
    GameEventOwner owner;
    std::vector<int> heard;
    struct Case {
        const char* what;
        int id;
        // The registration is wrapped in a function so that each one runs inside its own trace and
        // its handler count can be read right afterwards.
        std::function<bool()> bind;
        bool bound;
    };
    const Case cases[] = {
        {"matching record", 6, [&] { return client->registerGameEventHandler(6, owner, [&](const OutCard& r) { heard.push_back(r.chair); }); }, true},
        {"other record", 10, [&] { return client->registerGameEventHandler(10, owner, [](const OutCard&) {}); }, false},
        {"nothing for an event without a record", 12, [&] { return client->registerGameEventHandler(12, owner, [&] { heard.push_back(12); }); }, true},
        {"nothing for an event with one", 9, [&] { return client->registerGameEventHandler(9, owner, [] {}); }, false},
        {"never raised", 19, [&] { return client->registerGameEventHandler(19, owner, [] {}); }, true},
        {"no such event", 55, [&] { return client->registerGameEventHandler(55, owner, [] {}); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.bind(), c.bound);
        // A bound case counts the recorder and this owner, 2. A refused one leaves the recorder
        // alone, 1. Id 55 has no name and therefore no recorder either, 0.
        EXPECT_EQ(client->gameEventHandlerCount(c.id), c.bound ? 2u : (nameOf(c.id).empty() ? 0u : 1u));
    }
    // Of the bound handlers, those for 6 and 12 get a message: the first notes chair 3 from its
    // record, the second notes 12.
    send(GameOpcode::SUB_S_OUT_CARD, TrelMoor::msg::OutCard{3, 1, {0x11}, 0, std::nullopt});
    beginFanZhu();
    EXPECT_EQ(heard, (std::vector<int>{3, 12}));
}

TEST(GameClientEventNames, EveryIdHasOneNameAndTheNamesFindTheirIds)
{
    // Sets drop duplicates, so the equal sizes below prove that no id and no name occurs twice.
    // They are also ordered, so the first and last elements are the smallest and the largest id.
    std::set<int> ids;
    std::set<std::string_view> names;
    for (const Entry& e : all()) {
        EXPECT_TRUE(e.name.starts_with("GAME_EVENT_")) << e.name;
        EXPECT_EQ(idOf(e.name), e.id);
        EXPECT_EQ(nameOf(e.id), e.name);
        ids.insert(e.id);
        names.insert(e.name);
    }
    EXPECT_EQ(all().size(), 52u); // 1-51 and 60
    EXPECT_EQ(ids.size(), all().size());
    EXPECT_EQ(names.size(), all().size());
    EXPECT_EQ(*ids.begin(), 1);
    EXPECT_EQ(*ids.rbegin(), 60);

    struct Case {
        std::string_view name;
        std::optional<int> id;
    };
    // The lookup is exact. The table holds the spelling BORKEN and finds nothing for BROKEN, so
    // changing the spelling there breaks this case. A name without its full prefix and an empty
    // name give nullopt.
    for (const Case& c : {Case{"GAME_EVENT_GAME_START", 1}, Case{"GAME_EVENT_MONEY_BORKEN", 43},
             Case{"GAME_EVENT_MONEY_BROKEN", std::nullopt}, Case{"GAME_EVENT_PLAYER_ROUND_SCORE", 60},
             Case{"GAME_EVENT_CUR_CHAODI_CHAIR", 31}, Case{"GAME_START", std::nullopt}, Case{"", std::nullopt}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(idOf(c.name), c.id);
    }
    // 52 falls into the gap between 51 and 60, and 0 lies below the first id.
    EXPECT_TRUE(nameOf(52).empty());
    EXPECT_TRUE(nameOf(0).empty());
    EXPECT_EQ(int(GAME_EVENT_OUT_CARD), 6);
}

} // namespace
} // namespace TrelMoor
