/*
 * Checks how the fake host runs a game: entering a room starts the registered entry on a room
 * session, exiting closes that session and returns to the hall, and a reset marks the next start
 * as a room change. The first tests share a fixture that records entry starts in one list and
 * runtime and hall events in another. Starts and events wait in the host's queue, so a test acts,
 * pumps and then checks. The later tests build their own host and cover sessions, game frames,
 * scripted answers, switched-off names and nested hosts.
 */
#include "host/GameFrame.h"
#include "host/fake/Host.h"
#include "host/HostObjects.h"
#include "host/fake/FakeGameAppRuntime.h"
#include "host/fake/FakeMyself.h"
#include "host/fake/FakeObjectMgr.h"
#include "host/fake/FakeRoomSession.h"
#include "host/fake/FakeSessionMgr.h"

#include <gtest/gtest.h>

using namespace host;

namespace {

// Shared by the room, the registered entry and the app records, so that they all lead to the same
// game.
constexpr uint32_t kGame = 9001;

// Sets up a player with wealth 5000 and a room with a minimum of 1000, so entry succeeds unless a
// test lowers the wealth or withdraws the game entry.
class Runtime : public testing::Test {
protected:
    void SetUp() override
    {
        room = std::make_shared<RoomInfo>();
        room->id = 501;
        room->gameId = kGame;
        room->minScore = 1000;
        host.objectMgr().addRoom(room);
        host.myself().id = 42;
        host.myself().wealth = 5000;
        // The returned handle is kept because it holds the registration: resetting it withdraws
        // the game, which the test without an entry relies on.
        entry = host.runtime().registerGameEntry(kGame, [this](const GameAppStart& start) {
            starts.push_back(start);
            // Read from the runtime, not from start, to show that the runtime already holds the
            // session while the entry is running.
            sessionSeenByEntry = theGameAppRuntime().GetRoomSession();
        });
        auto& rt = theGameAppRuntime();
        rt.RegisterScriptHandler(GameAppRuntimeEvent::EVENT_START_APP, [this](const HostArgs& a) {
            // Value 0 is the success flag and value 1 the room id read as text, so a good start in
            // room 501 records "start ok 501".
            events.push_back("start " + std::string(a.b(0) ? "ok" : "failed") + " " + a.s(1));
        });
        rt.RegisterScriptHandler(GameAppRuntimeEvent::EVENT_EXIT_APP, [this](const HostArgs&) { events.push_back("exit"); });
        // Hall switches go into the same list as the runtime's events, so a test can compare their
        // order across the two objects.
        thePlazaController().RegisterScriptHandler(PlazaControllerEvent::EVENT_SWITCH_HALL_SCENE,
                                                   [this](const HostArgs&) { events.push_back("hall"); });
    }

    // Declared first and so destroyed last: the entry handle and the recorded sessions are
    // released while the host still exists.
    Host host;
    std::shared_ptr<RoomInfo> room;
    GameEntryRegistration entry;
    std::vector<GameAppStart> starts;
    std::shared_ptr<RoomSession> sessionSeenByEntry;
    std::vector<std::string> events;
};

TEST_F(Runtime, EnterRoomRunsTheGameEntryOnTheRoomSessionThenReportsTheStart)
{
    theRoomController().EnterRoom(room);
    EXPECT_TRUE(starts.empty()); // nothing inside the call
    host.pump();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_FALSE(starts[0].roomChange);
    ASSERT_TRUE(sessionSeenByEntry);
    EXPECT_EQ(sessionSeenByEntry->GetId(), room->id);
    EXPECT_FALSE(sessionSeenByEntry->IsClosed());
    EXPECT_TRUE(theGameAppRuntime().IsStarted());
    EXPECT_EQ(events, std::vector<std::string>{"start ok 501"});
}

TEST_F(Runtime, AGameWithoutEntryFailsToStart)
{
    // Withdraws the game before the room is entered. The failure is still reported as a start
    // event, with its flag false and the room id.
    entry.reset();
    theRoomController().EnterRoom(room);
    host.pump();
    EXPECT_TRUE(starts.empty());
    EXPECT_FALSE(theGameAppRuntime().IsStarted());
    EXPECT_EQ(events, std::vector<std::string>{"start failed 501"});
}

TEST_F(Runtime, TooLittleWealthAsksForARecharge)
{
    // 10 is below the room's minimum of 1000, so the controller raises the recharge event and the
    // entry does not run.
    host.myself().wealth = 10;
    int recharge = 0;
    theRoomController().RegisterScriptHandler(RoomControllerEvent::EVENT_ADD_RECHARGE_MESSAGE_LAYER,
                                              [&](const HostArgs&) { ++recharge; });
    theRoomController().EnterRoom(room);
    host.pump();
    EXPECT_EQ(recharge, 1);
    EXPECT_TRUE(starts.empty());
}

TEST_F(Runtime, ExitClosesTheHostSessionThenExitAppThenHall)
{
    theRoomController().EnterRoom(room);
    host.pump();
    auto session = theGameAppRuntime().GetRoomSession();
    GameFrame frame(session); // a frame the client did not purge
    // Drops the "start ok 501" from the setup, leaving just what the exit causes.
    events.clear();
    theGameAppRuntime().Exit();
    host.pump();
    EXPECT_EQ(events, (std::vector<std::string>{"exit", "hall"}));
    EXPECT_TRUE(session->IsClosed());
    EXPECT_EQ(theGameAppRuntime().GetRoomSession(), nullptr);
    // The manager has forgotten the session too; the pointer held here is what keeps the object
    // usable for the calls below.
    EXPECT_EQ(host.sessionMgr().find(room->id), nullptr);
    // The frame and its session stay safe to call after the exit.
    frame.Purge();
    EXPECT_EQ(frame.GetTable(), nullptr);
    frame.SendGetReady();
}

TEST_F(Runtime, ExitWithNoAppIsHarmless)
{
    theRoomController().EnterRoom(room);
    host.pump();
    theGameAppRuntime().Exit();
    host.pump();
    // The first exit ended the running app and left its own events. Clearing them means the second
    // exit alone is judged.
    events.clear();
    theGameAppRuntime().Exit();
    host.pump();
    EXPECT_TRUE(events.empty());
}

TEST_F(Runtime, ExitKeepsADaemonsOwnSession)
{
    auto daemonSession = theSessionMgr().CreateRoomSession(room);
    // A session from CreateRoomSession starts out closed, so it must be connected before the check
    // for "not closed" below can mean anything.
    daemonSession->Connect(0);
    auto app = std::make_shared<GameAppInfo>();
    app->gameId = kGame;
    app->StartAppOnSession(daemonSession);
    host.pump();
    EXPECT_EQ(theGameAppRuntime().GetRoomSession(), daemonSession);
    theGameAppRuntime().Exit();
    host.pump();
    // Ownership decides this: the exit closes a session that came from EnterRoom, but one handed
    // in through StartAppOnSession stays open and stays with the manager.
    EXPECT_FALSE(daemonSession->IsClosed());
    EXPECT_EQ(host.sessionMgr().find(room->id), daemonSession);
}

TEST_F(Runtime, RoomChangeAfterResetStartsTheGameMarkedAsARoomChange)
{
    theRoomController().EnterRoom(room);
    host.pump();
    auto oldSession = theGameAppRuntime().GetRoomSession();
    // Copies the room and changes just the id, so game and minimum score still match and the same
    // entry runs again.
    auto other = std::make_shared<RoomInfo>(*room);
    other->id = 502;
    host.objectMgr().addRoom(other);
    events.clear();

    // Stops the running app without an exit or hall event and leaves a mark that makes the next
    // start a room change.
    theGameAppRuntime()._Reset();
    EXPECT_FALSE(theGameAppRuntime().IsStarted());
    theRoomController().EnterRoom(other);
    host.pump();

    ASSERT_EQ(starts.size(), 2u);
    EXPECT_TRUE(starts[1].roomChange);
    EXPECT_EQ(starts[1].session->GetId(), 502u);
    EXPECT_TRUE(oldSession->IsClosed());
    // No exit and no hall switch on a room change.
    EXPECT_EQ(events, std::vector<std::string>{"start ok 502"});
}

TEST_F(Runtime, ResetWithNothingRunningGivesAFreshStart)
{
    // With no app running the reset must leave no mark, or this first start would wrongly count as
    // a room change.
    theGameAppRuntime()._Reset();
    theRoomController().EnterRoom(room);
    host.pump();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_FALSE(starts[0].roomChange);
}

TEST_F(Runtime, ReplayNeedsAReplayEntry)
{
    std::string played;
    // Registers the same game again, this time with a second callback that receives the replay's
    // path.
    auto replays = host.runtime().registerGameEntry(kGame, [](const GameAppStart&) {},
                                                    [&](const std::string& path) { played = path; });
    auto app = std::make_shared<GameAppInfo>();
    app->gameId = kGame;
    theGameAppRuntime().StartReplay(app, "/tmp/a.qrv");
    host.pump();
    EXPECT_EQ(played, ""); // the app record names no replay entry
    // Just the record changes between the two attempts, so a name in replayEntry is what lets the
    // replay through.
    app->replayEntry = "replay";
    theGameAppRuntime().StartReplay(app, "/tmp/a.qrv");
    host.pump();
    EXPECT_EQ(played, "/tmp/a.qrv");
}

TEST(SessionMgr, SessionsStaySafeAfterRemoval)
{
    Host host;
    auto room = std::make_shared<RoomInfo>();
    room->id = 77;
    // A null room yields a null session, which is why the real one below is asserted before use.
    EXPECT_EQ(theSessionMgr().CreateRoomSession(nullptr), nullptr);
    auto session = theSessionMgr().CreateRoomSession(room);
    ASSERT_TRUE(session);
    EXPECT_TRUE(session->IsClosed()); // made unconnected
    session->SetClientId("trelmoor.mobile.release");
    session->Connect(0);
    EXPECT_FALSE(session->IsClosed());
    EXPECT_EQ(session->GetId(), 77u);
    // Removal closes the session, but the shared pointer held here keeps it alive, and it still
    // answers calls and knows its room.
    theSessionMgr().RemoveRoomSession(77);
    EXPECT_TRUE(session->IsClosed());
    session->UnregisterScriptHandler();
    EXPECT_TRUE(session->GetGameRoom());
    EXPECT_EQ(host.sessionMgr().find(77), nullptr);
}

TEST(RoomSession, SysSyncUpdatesServerTimeAndNegativeScoreResetFlagsScore)
{
    Host host;
    // The clock differs before and after the session is made, so a server time of 2000 shows that
    // the sync took the new value. It does so inside the call, without a pump.
    host.setNow(1000);
    auto room = std::make_shared<RoomInfo>();
    room->id = 3;
    auto session = host.sessionMgr().makeSession(room);
    host.setNow(2000);
    session->SendSysSync();
    EXPECT_EQ(session->GetServerTime(), 2000);

    // After the item is used, the score of -30 reads 0, and the update event carries the user with
    // SCORE flagged as changed.
    session->GetMyself()->score = -30;
    std::shared_ptr<RoomUser> updated;
    session->RegisterScriptHandler(RoomSessionEvent::EVENT_USER_UPDATE, [&](const HostArgs& a) { updated = a.obj<RoomUser>(0); });
    session->SendUseItem(7);
    host.pump();
    ASSERT_TRUE(updated);
    EXPECT_TRUE(updated->IsFieldUpdate(UserGameFields::SCORE));
    EXPECT_EQ(updated->GetScore(), 0);
}

TEST(GameFrame, CarriesTableMessagesAndRecordsRequests)
{
    Host host;
    auto room = std::make_shared<RoomInfo>();
    room->id = 8;
    auto session = host.sessionMgr().makeSession(room);
    GameFrame frame(session);
    EXPECT_EQ(frame.GetTable(), nullptr); // not seated
    EXPECT_EQ(frame.GetMyself()->GetChairId(), INVALID_CHAIR_ID);
    // The second argument is the chair: chair 2 now returns this player, while chair 4 gives null.
    session->seat(12, 2);
    ASSERT_TRUE(frame.GetTable());
    EXPECT_EQ(frame.GetTable()->GetChair(2), frame.GetMyself());
    EXPECT_EQ(frame.GetTable()->GetChair(4), nullptr);

    std::vector<uint16_t> subs;
    frame.RegisterScriptHandler(GameFrameEvent::EVENT_GAME_OPCODE,
                                [&](const HostArgs& a) { subs.push_back(a.obj<ClientPacket>(0)->GetSubOpcode()); });
    // The packet's third value, 129, is what the handler reads back as the sub-opcode.
    session->postToFrames("EVENT_GAME_OPCODE", {std::make_shared<ClientPacket>(0, 0, 129)});
    host.pump();
    EXPECT_EQ(subs, std::vector<uint16_t>{129});

    ClientPacket init;
    frame.SendFrameInit(false, init);
    auto* call = host.calls().last("GameFrame", "SendFrameInit");
    // Guards the dereference below, since last gives a pointer and is null when no such call was
    // recorded.
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->args.obj<ClientPacket>(1)->GetSubOpcode(), 1000);

    frame.Purge();
    EXPECT_EQ(frame.scriptHandlerCount(), 0u);
    frame.SendGetReady();
    // A purged frame drops its handlers and also its requests: the call above is accepted but not
    // recorded.
    EXPECT_EQ(host.calls().count("GameFrame", "SendGetReady"), 0u);
}

TEST(GameFrame, OptionalBuyItemCanBeSwitchedOff)
{
    Host host;
    EXPECT_TRUE(hostHasOperation("GameFrame", "SendBuyItem"));
    host.disable("GameFrame", "SendBuyItem");
    EXPECT_FALSE(hostHasOperation("GameFrame", "SendBuyItem"));
    auto room = std::make_shared<RoomInfo>();
    GameFrame frame(host.sessionMgr().makeSession(room));
    // Calling a switched-off operation does no harm; it just leaves no record. Callers can ask
    // hostHasOperation first.
    frame.SendBuyItem(1, 1);
    EXPECT_EQ(host.calls().count("GameFrame", "SendBuyItem"), 0u);
}

TEST(Scripting, AScriptedAnswerReplacesTheDefault)
{
    Host host;
    host.onCall("PlazaSession", "SendModifyPassword", [&](const HostCall& call) {
        EXPECT_EQ(call.args.s(0), "old");
        // Emitting from inside the responder still just queues the event, so code stays 99 until
        // the pump delivers -1.
        host.emit("PlazaSession", "EVENT_MODIFY_PASSWORD", {-1});
        return HostValue();
    });
    host.onCall("PlazaSession", "GetServerProtoVer", [](const HostCall&) { return HostValue(268); });
    int code = 99;
    thePlazaSession().RegisterScriptHandler(PlazaSessionEvent::EVENT_MODIFY_PASSWORD, [&](const HostArgs& a) { code = static_cast<int>(a.i(0)); });
    thePlazaSession().SendModifyPassword("old", "new");
    host.pump();
    EXPECT_EQ(code, -1);
    EXPECT_EQ(thePlazaSession().GetServerProtoVer(), 268);
    // Removing the responder brings back the built-in answer, 269 instead of the scripted 268.
    host.clearResponder("PlazaSession", "GetServerProtoVer");
    EXPECT_EQ(thePlazaSession().GetServerProtoVer(), 269);
}

TEST(Scripting, ConstantsCanBeSwitchedOff)
{
    Host host;
    EXPECT_TRUE(hostHasConstant("UserGameFields.CHARM"));
    host.disable("UserGameFields", "CHARM");
    EXPECT_FALSE(hostHasConstant("UserGameFields.CHARM"));
}

TEST(Scripting, AccessorsReachTheNewestHost)
{
    Host outer;
    outer.myself().id = 1;
    {
        Host inner;
        // The two hosts get different ids, so the accessor's answer tells which one it reached: 2
        // inside the block, and 1 again once the inner host has ended.
        inner.myself().id = 2;
        EXPECT_EQ(theMyself().GetId(), 2u);
    }
    EXPECT_EQ(theMyself().GetId(), 1u);
}

} // namespace
