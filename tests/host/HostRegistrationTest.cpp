/*
 * Pins down how the fake host's objects register handlers and deliver events. An object keeps one
 * script handler per event id, plus listeners that are each tied to an engine::Lifetime. A test
 * usually registers, queues an event with emit (by name, with a payload check) or post (by id),
 * then pumps the host and compares the recorded calls. Handlers are looked up at delivery and not
 * at queuing, so changes made between the two take effect. The last tests cover payloads, throwing
 * handlers and which of several living hosts is current.
 */
#include "host/EventPayloads.h"
#include "host/GameFrame.h"
#include "host/fake/Host.h"
#include "host/HostObjects.h"
#include "host/fake/FakePlazaSession.h"
#include "host/fake/FakeRoomSession.h"
#include "host/fake/FakeMyself.h"
#include "host/fake/FakeSessionMgr.h"
#include "support/ListenerFailureGuard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace host;

namespace {

// One registration scenario on the lobby session: what is registered, then which handlers run
// when EVENT_LOGIN_SUCCESS and EVENT_SERVER_TIME are delivered.
struct RegistrationCase {
    // Printed when a case fails, because the generated test names carry just the case's index.
    const char* name;
    // Makes the registrations on the lobby and passes the call list to its recorders; the test
    // body sends the events afterwards.
    std::function<void(PlazaSession&, std::vector<std::string>&)> setUp;
    // Tags in delivery order, login before time. An empty list means that neither event reached a
    // handler.
    std::vector<std::string> expected;
};

// The returned handler keeps a reference to calls, so that vector must outlive the last delivery;
// the tag is copied into it.
ScriptHandler recorder(std::vector<std::string>& calls, std::string tag)
{
    return [&calls, tag](const HostArgs&) { calls.push_back(tag); };
}

class Registration : public testing::TestWithParam<RegistrationCase> {};

TEST_P(Registration, FollowsOneHandlerPerIdRules)
{
    Host host;
    std::vector<std::string> calls;
    PlazaSession& lobby = thePlazaSession();
    GetParam().setUp(lobby, calls);
    // emit reports that the event was accepted, not that someone listens, so this also holds for
    // the cases that end with no handler.
    ASSERT_TRUE(host.emit("PlazaSession", "EVENT_LOGIN_SUCCESS"));
    ASSERT_TRUE(host.emit("PlazaSession", "EVENT_SERVER_TIME", {1234}));
    host.pump();
    EXPECT_EQ(calls, GetParam().expected) << GetParam().name;
}

const int kLogin = PlazaSessionEvent::EVENT_LOGIN_SUCCESS;
const int kTime = PlazaSessionEvent::EVENT_SERVER_TIME;

INSTANTIATE_TEST_SUITE_P(
    Table, Registration,
    testing::Values(
        RegistrationCase{"one handler each",
                         [](PlazaSession& s, auto& c) {
                             s.RegisterScriptHandler(kLogin, recorder(c, "login"));
                             s.RegisterScriptHandler(kTime, recorder(c, "time"));
                         },
                         {"login", "time"}},
        RegistrationCase{"a later registration replaces the earlier",
                         [](PlazaSession& s, auto& c) {
                             s.RegisterScriptHandler(kLogin, recorder(c, "first"));
                             // Same id as the line before, so "first" is lost without ever
                             // running. The time event has no handler here and passes silently.
                             s.RegisterScriptHandler(kLogin, recorder(c, "second"));
                         },
                         {"second"}},
        RegistrationCase{"unregister without id drops all",
                         [](PlazaSession& s, auto& c) {
                             s.RegisterScriptHandler(kLogin, recorder(c, "login"));
                             s.RegisterScriptHandler(kTime, recorder(c, "time"));
                             s.UnregisterScriptHandler();
                         },
                         {}},
        RegistrationCase{"unregister with an id drops only that one",
                         [](PlazaSession& s, auto& c) {
                             s.RegisterScriptHandler(kLogin, recorder(c, "login"));
                             s.RegisterScriptHandler(kTime, recorder(c, "time"));
                             s.UnregisterScriptHandler(kLogin);
                         },
                         {"time"}},
        RegistrationCase{"names resolve through the object's table",
                         [](PlazaSession& s, auto& c) {
                             // Looks the id up by name, which must give the same number as the
                             // constant kTime.
                             s.RegisterScriptHandler(s.EventType()["EVENT_SERVER_TIME"], recorder(c, "time"));
                         },
                         {"time"}},
        RegistrationCase{"an unknown id is refused",
                         [](PlazaSession& s, auto& c) {
                             EXPECT_FALSE(s.RegisterScriptHandler(999, recorder(c, "bogus")));
                             // Looking up an unknown name does not fail by itself; it gives an id
                             // that registration then refuses, just like 999.
                             EXPECT_FALSE(s.RegisterScriptHandler(s.EventType()["EVENT_NOT_THERE"], recorder(c, "x")));
                         },
                         {}}),
    [](const testing::TestParamInfo<RegistrationCase>& info) { return "case" + std::to_string(info.index); });

TEST(Registration, SwitchedOffEventNameIsSkippedByCallers)
{
    Host host;
    host.disable("PlazaSession", "EVENT_UPDATE_ARISTOCRAT_INFO");
    // id() gives an empty optional for a switched-off name, so a caller can test for the event
    // before registering.
    EXPECT_FALSE(thePlazaSession().EventType().id("EVENT_UPDATE_ARISTOCRAT_INFO").has_value());
    EXPECT_TRUE(thePlazaSession().EventType().id("EVENT_LOGIN_SUCCESS").has_value());
    // Three separate reasons for refusal follow: a name switched off, a name that is in no table,
    // and an object that does not exist.
    EXPECT_FALSE(host.emit("PlazaSession", "EVENT_UPDATE_ARISTOCRAT_INFO", {1, 2}));
    EXPECT_FALSE(host.emit("PlazaSession", "EVENT_NO_SUCH_NAME"));
    EXPECT_FALSE(host.emit("NoSuchObject", "EVENT_LOGIN_SUCCESS"));
}

TEST(Registration, ReplacementIsLoggedSoClashesShow)
{
    Host host;
    thePlazaSession().RegisterScriptHandler(kLogin, [](const HostArgs&) {});
    thePlazaSession().RegisterScriptHandler(kLogin, [](const HostArgs&) {});
    bool replaced = false;
    // Searches the whole log, so other lines written by the host do not disturb the check.
    for (const auto& line : host.logLines())
        replaced = replaced || line == "replaced handler PlazaSession.EVENT_LOGIN_SUCCESS";
    EXPECT_TRUE(replaced);
}

TEST(Registration, EventTablesNumberFromZeroInCatalogueOrder)
{
    Host host;
    // These sizes are fixed on purpose: adding or removing an event in a table means changing its
    // number here.
    EXPECT_EQ(thePlazaSession().EventType().size(), 38u);
    EXPECT_EQ(thePlazaController().EventType().size(), 6u);
    EXPECT_EQ(theRoomController().EventType().size(), 5u);
    EXPECT_EQ(theGameAppRuntime().EventType().size(), 2u);
    // An id is the position in the table, counted from 0, so the second of the runtime's two
    // events has id 1.
    EXPECT_EQ(thePlazaSession().EventType()["EVENT_LOGIN_SUCCESS"], 0);
    EXPECT_EQ(theGameAppRuntime().EventType()["EVENT_EXIT_APP"], 1);
    EXPECT_EQ(thePlazaSession().EventType().name(PlazaSessionEvent::EVENT_UPDATE_ARISTOCRAT_INFO),
              "EVENT_UPDATE_ARISTOCRAT_INFO");
}

TEST(DeferredDelivery, NoAnswerArrivesInsideTheCall)
{
    Host host;
    int answers = 0;
    thePlazaSession().RegisterScriptHandler(PlazaSessionEvent::EVENT_SERVER_TIME,
                                            [&](const HostArgs&) { ++answers; });
    thePlazaSession().SendSysSync();
    EXPECT_EQ(answers, 0);
    // The request has queued its answer, one EVENT_SERVER_TIME, which waits for the pump.
    EXPECT_EQ(host.queue().pending(), 1u);
    host.pump();
    EXPECT_EQ(answers, 1);
}

TEST(DeferredDelivery, HandlersRunOneAtATimeInOrderEvenWhenTheyCauseEvents)
{
    Host host;
    std::vector<std::string> order;
    auto& lobby = thePlazaSession();
    lobby.RegisterScriptHandler(PlazaSessionEvent::EVENT_LOGIN_SUCCESS, [&](const HostArgs&) {
        order.push_back("login begins");
        lobby.SendSysSync(); // its answer waits behind what is queued already
        order.push_back("login ends");
    });
    lobby.RegisterScriptHandler(PlazaSessionEvent::EVENT_RECEIVE_GAME_TREE, [&](const HostArgs&) { order.push_back("tree"); });
    lobby.RegisterScriptHandler(PlazaSessionEvent::EVENT_SERVER_TIME, [&](const HostArgs&) { order.push_back("time"); });
    // Both events are queued before the pump. The login handler then adds the time event behind
    // the tree event, so the queue runs login, tree, time, and a single pump also delivers what
    // was added on the way.
    host.emit("PlazaSession", "EVENT_LOGIN_SUCCESS");
    host.emit("PlazaSession", "EVENT_RECEIVE_GAME_TREE");
    host.pump();
    EXPECT_EQ(order, (std::vector<std::string>{"login begins", "login ends", "tree", "time"}));
}

TEST(DeferredDelivery, HandlerRegisteredAtDeliveryTimeIsTheOneCalled)
{
    Host host;
    std::vector<std::string> calls;
    // Queued while no handler exists. The one registered afterwards still gets it, because the
    // lookup happens at delivery.
    host.emit("PlazaSession", "EVENT_LOGIN_SUCCESS");
    thePlazaSession().RegisterScriptHandler(kLogin, recorder(calls, "late"));
    host.pump();
    EXPECT_EQ(calls, std::vector<std::string>{"late"});
}

TEST(DeferredDelivery, AHandlerMayDropItselfWhileRunning)
{
    Host host;
    int runs = 0;
    thePlazaSession().RegisterScriptHandler(kLogin, [&](const HostArgs&) {
        ++runs;
        // Removes the very handler that is running, so the host must keep that function alive
        // until it returns. The second queued event then finds no handler, which leaves runs at 1.
        thePlazaSession().UnregisterScriptHandler();
    });
    host.emit("PlazaSession", "EVENT_LOGIN_SUCCESS");
    host.emit("PlazaSession", "EVENT_LOGIN_SUCCESS");
    host.pump();
    EXPECT_EQ(runs, 1);
}

TEST(DeferredDelivery, StepLimitStopsAnEventStorm)
{
    Host host;
    auto& lobby = thePlazaSession();
    lobby.RegisterScriptHandler(PlazaSessionEvent::EVENT_SERVER_TIME, [&](const HostArgs&) { lobby.SendSysSync(); });
    lobby.SendSysSync();
    // Each delivery queues the next event, so an unlimited pump would not end. After 50 steps the
    // 51st event is left waiting.
    EXPECT_EQ(host.pump(50), 50u);
    EXPECT_EQ(host.queue().pending(), 1u);
}

TEST(DeferredDelivery, EventsOfAFrameThatIsGoneAreDropped)
{
    Host host;
    auto room = std::make_shared<RoomInfo>();
    room->id = 7;
    auto session = host.sessionMgr().makeSession(room);
    int calls = 0;
    {
        GameFrame frame(session);
        frame.RegisterScriptHandler(GameFrameEvent::EVENT_GAME_OPCODE, [&](const HostArgs&) { ++calls; });
        // Queued while the frame exists but pumped after its block has ended. Delivery must notice
        // that the frame is gone, or it would call into a destroyed object.
        session->postToFrames("EVENT_GAME_OPCODE", {std::make_shared<ClientPacket>(0, 0, 129)});
    }
    host.pump();
    EXPECT_EQ(calls, 0);
}

TEST(Payloads, KeepOrderAndTypes)
{
    Host host;
    HostArgs seen;
    // Copies the arguments out, so they can be checked once the pump is over.
    thePlazaSession().RegisterScriptHandler(PlazaSessionEvent::EVENT_PLAZA_MESSAGE, [&](const HostArgs& a) { seen = a; });
    host.emit("PlazaSession", "EVENT_PLAZA_MESSAGE", {GameDefine::MSG_TYPE_SYSTEM, GameDefine::MSG_FLAG_SHOW_POPUP, "停服维护"});
    host.pump();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen.i(0), GameDefine::MSG_TYPE_SYSTEM);
    EXPECT_EQ(seen.i(1), GameDefine::MSG_FLAG_SHOW_POPUP);
    EXPECT_EQ(seen.s(2), "停服维护");
    EXPECT_EQ(seen.s(7), ""); // a missing value reads as empty, never fails
    // Value 0 is a number, so asking for it as an object gives null.
    EXPECT_EQ(seen.obj<RoomUser>(0), nullptr);
}

} // namespace

namespace {

TEST(Payloads, EveryEventOfEveryTableHasItsSizeAndAWrongSizeIsRefused)
{
    Host host;
    struct Table {
        const char* object;
        std::span<const std::string_view> names;
    };
    // Walks the six event tables and asks for a payload size for each name. A new event without
    // one fails here, and the message gives its object and name.
    for (const Table& t : {Table{"GameAppRuntime", GameAppRuntimeEvent::NAMES}, Table{"PlazaSession", PlazaSessionEvent::NAMES},
                           Table{"PlazaController", PlazaControllerEvent::NAMES},
                           Table{"RoomController", RoomControllerEvent::NAMES}, Table{"RoomSession", RoomSessionEvent::NAMES},
                           Table{"GameFrame", GameFrameEvent::NAMES}})
        for (auto name : t.names)
            EXPECT_TRUE(eventPayloadSize(t.object, name).has_value()) << t.object << "." << name;

    // A single value is the wrong size for EVENT_LOGIN_BANK, and the login event below takes no
    // values at all.
    EXPECT_FALSE(host.emit("PlazaSession", "EVENT_LOGIN_BANK", {0}));
    EXPECT_FALSE(host.emit("PlazaSession", "EVENT_LOGIN_SUCCESS", {1}));
    // The toast event accepts one value or two, so a payload size can be a range.
    EXPECT_TRUE(host.emit("PlazaController", "EVENT_SHOW_TOAST_LAYER", {"登录失败"}));
    EXPECT_TRUE(host.emit("PlazaController", "EVENT_SHOW_TOAST_LAYER", {"登录失败", 3}));
    // Just the two toasts are waiting: a refused emit queues nothing.
    EXPECT_EQ(host.queue().pending(), 2u);
}

} // namespace

TEST(Subscriptions, SeveralOwnedListenersRunAfterTheScriptHandlerInOrderUntilTheirOwnersEnd)
{
    Host host;
    std::vector<std::string> calls;
    auto& lobby = thePlazaSession();
    // Held by pointer so that the test can end this owner partway through, while second lives to
    // the end of the test.
    auto first = std::make_unique<engine::Lifetime>();
    engine::Lifetime second;
    lobby.RegisterScriptHandler(kLogin, recorder(calls, "script"));
    // Subscribed before first on purpose: the expected order then proves that listeners run in
    // order of subscription, after the script handler.
    EXPECT_TRUE(lobby.subscribe(kLogin, second, recorder(calls, "second")));
    EXPECT_TRUE(lobby.subscribe(kLogin, *first, recorder(calls, "first")));
    // One owner, one listener per id: the second is refused and logged.
    EXPECT_FALSE(lobby.subscribe(kLogin, second, recorder(calls, "again")));
    EXPECT_FALSE(lobby.subscribe(999, second, recorder(calls, "bogus")));
    // Counts accepted listeners: the two refused calls add nothing, and the script handler is not
    // included.
    EXPECT_EQ(lobby.subscriberCount(kLogin), 2u);

    lobby.post(kLogin, {});
    host.pump();
    EXPECT_EQ(calls, (std::vector<std::string>{"script", "second", "first"}));

    calls.clear();
    lobby.post(kLogin, {});
    first.reset(); // ends while its event is queued
    host.pump();
    EXPECT_EQ(calls, (std::vector<std::string>{"script", "second"}));

    calls.clear();
    // Takes the owner, not an id, and drops its listener while the owner is still alive. The
    // script handler is untouched.
    lobby.unsubscribe(second);
    lobby.post(kLogin, {});
    host.pump();
    EXPECT_EQ(calls, (std::vector<std::string>{"script"}));
    // The ended first owner no longer counts either, though nobody unsubscribed it.
    EXPECT_EQ(lobby.subscriberCount(kLogin), 0u);

    bool ignoredLogged = false;
    for (const auto& line : host.logLines())
        ignoredLogged = ignoredLogged || line == "ignored a second listener of one owner for PlazaSession.EVENT_LOGIN_SUCCESS";
    EXPECT_TRUE(ignoredLogged);
}

TEST(Subscriptions, AListenerEndingAnotherOwnerMidDeliveryStopsItsCall)
{
    Host host;
    auto& lobby = thePlazaSession();
    auto victim = std::make_unique<engine::Lifetime>();
    engine::Lifetime killer;
    int victimCalls = 0;
    // Subscribed first and so run first, it ends the other owner before that one's turn. The count
    // of 0 shows that owners are checked right before each call and not once per event.
    lobby.subscribe(kLogin, killer, [&](const HostArgs&) { victim.reset(); });
    lobby.subscribe(kLogin, *victim, [&](const HostArgs&) { ++victimCalls; });
    lobby.post(kLogin, {});
    host.pump();
    EXPECT_EQ(victimCalls, 0);
}

TEST(Subscriptions, AThrowingHandlerOrListenerIsLoggedAndReportedAndTheOthersStillRun)
{
    Host host;
    testsupport::ListenerFailureGuard failures;
    // Tells the guard that failures are wanted in this test; it then hands back the reported lines
    // in order.
    failures.expectFailures();
    std::vector<std::string> calls;
    auto& lobby = thePlazaSession();
    engine::Lifetime first;
    engine::Lifetime second;
    lobby.RegisterScriptHandler(kLogin, [&](const HostArgs&) {
        calls.push_back("script");
        throw std::runtime_error("script broke");
    });
    lobby.subscribe(kLogin, first, [&](const HostArgs&) {
        calls.push_back("first");
        // Throws something that is not a std::exception, so there is no message to log and the
        // line ends in "unknown exception".
        throw 7;
    });
    lobby.subscribe(kLogin, second, recorder(calls, "second"));
    lobby.post(kLogin, {});
    // The second event shows that throwing does not remove a handler or listener: all three run
    // again, in the same order.
    lobby.post(kLogin, {});
    EXPECT_NO_THROW(host.pump());
    EXPECT_EQ(calls, (std::vector<std::string>{"script", "first", "second", "script", "first", "second"}));
    const std::string scriptLine = "handler of PlazaSession.EVENT_LOGIN_SUCCESS (event id " + std::to_string(kLogin)
        + ") failed: script broke";
    const std::string listenerLine = "listener of PlazaSession.EVENT_LOGIN_SUCCESS (event id " + std::to_string(kLogin)
        + ") failed: unknown exception";
    EXPECT_EQ(failures.failures(), (std::vector<std::string>{scriptLine, listenerLine, scriptLine, listenerLine}));
    const auto& logged = host.logLines();
    // Each failure appears in the log as well as in the guard's list, once per event and so twice
    // for each line.
    EXPECT_EQ(std::ranges::count(logged, scriptLine), 2);
    EXPECT_EQ(std::ranges::count(logged, listenerLine), 2);
}

TEST(HostStack, HostsEndingOutOfOrderLeaveTheNewestLiveOneCurrent)
{
    auto a = std::make_unique<Host>();
    auto b = std::make_unique<Host>();
    auto c = std::make_unique<Host>();
    EXPECT_EQ(&Host::current(), c.get());
    // The living hosts go from a, b, c to a, c, so c stays current. Ending c leaves a. Then d
    // joins and a ends, which leaves d.
    b.reset(); // from the middle
    EXPECT_EQ(&Host::current(), c.get());
    c.reset();
    EXPECT_EQ(&Host::current(), a.get());
    // The accessor returns the interface type, so the fake's address is converted to that base
    // before the two are compared.
    EXPECT_EQ(&thePlazaSession(), static_cast<PlazaSession*>(&a->plazaSession()));
    auto d = std::make_unique<Host>();
    a.reset(); // from the bottom
    EXPECT_EQ(&Host::current(), d.get());
    EXPECT_EQ(&theMyself(), static_cast<Myself*>(&d->myself()));
}
