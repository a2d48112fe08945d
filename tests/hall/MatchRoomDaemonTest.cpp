/*
 * Drives a MatchRoomDaemon through a fake host and checks what it does in answer to scripted
 * session and hall events. The fixture starts a hall, creates a daemon for one tournament room and
 * looks up the fake session the daemon opened. A test then emits session events as if the server
 * had answered, pumps the queue, and compares four traces: logged session calls, raised hall
 * events, screens opened and message boxes shown. The session, the MatchInfo and the room are
 * shared objects, so a test changes them in place before the event that makes the daemon read
 * them. A daemon that has been reset needs initRoomSession and a fresh lookup of the session
 * before it can be driven again.
 */
#include "hall/controller/MatchRoomDaemon.h"

#include "engine/nodes/Node.h"
#include "hall/config/ClientString.h"
#include "hall/config/HallConstants.h"
#include "hall/core/TmAppHelper.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "host/GameTreeNode.h"
#include "host/MatchInfo.h"
#include "host/MatchInstance.h"
#include "host/MessageBoxLayer.h"
#include "host/WaitingLayer.h"
#include "host/fake/FakeAppDelegate.h"
#include "host/fake/FakeConfigMgr.h"
#include "host/fake/FakeGameAppRuntime.h"
#include "host/fake/FakeMyself.h"
#include "host/fake/FakePlazaController.h"
#include "host/fake/FakeRoomSession.h"
#include "host/fake/FakeSessionMgr.h"
#include "support/HostFixture.h"
#include "support/LogCapture.h"
#include "support/StartedHall.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace hall {
namespace {

namespace Ev = HallEventType;
using host::MatchInstance;

// The room id is also the suffix of the countdown layer's name, which is why tests look for
// "MatchTimerLayer7".
constexpr uint32_t kRoom = 7;
constexpr uint32_t kGame = 100;

// Has to be a real Node as well as a MatchScreen, because the tests look up the opened countdown
// layer by name among the scene's children.
struct MatchScreenDouble : engine::Node, MatchScreen {};

// Fixture with one tournament room, its daemon and the recorders that the tests read. Tests call
// pump() or the emit() helper before checking, since part of the daemon's work is queued.
class MatchRoomDaemonTest : public testsupport::HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        // The three screens are replaced by doubles, so opening one leaves a short name in
        // `opened` instead of building the real layer. The registered key carries the full module
        // prefix, the recorded name does not.
        m_hall = testing::startHall([this](ModuleRegistry& modules) {
            for (std::string name : {"MatchInfoLayer", "MatchPrepareLayer", "MatchTimerLayer"})
                modules.addScreen<MatchScreen>("hall.uibehave_3.ui." + name,
                                               [this, name](std::shared_ptr<MatchRoomDaemon> daemon) {
                                                   opened.push_back(name);
                                                   // This is a strong reference, so it keeps the daemon
                                                   // alive until TearDown lets it go.
                                                   madeFor = daemon;
                                                   return std::make_shared<MatchScreenDouble>();
                                               });
        });
        room = std::make_shared<host::RoomInfo>();
        room->id = kRoom;
        room->gameId = kGame;
        // The store makes daemons for rooms of this score type; a copy of the room changed to
        // WEALTH is turned down in StoreMakesOneDaemonPerTournamentRoom.
        room->scoreType = host::ScoreType::MATCH;
        // The recorders go in before the daemon exists, so events raised while it is being created
        // are caught too.
        recordEvents();
        daemon = MatchRoomDaemon::create(room);
        session = host().sessionMgr().find(kRoom);
        // A fatal failure in SetUp makes gtest skip the test body but still run TearDown, so
        // TearDown has to cope with a fixture that is only partly built.
        ASSERT_TRUE(session);
        match = std::make_shared<host::MatchInfo>();
        // The game room holds this same object, so later edits to `match` reach the daemon through
        // the session. A new session has to be given it again.
        session->GetGameRoom()->match = match;
        // The account and the lobby controller carry the same user id, 42, which the login tests
        // expect as the first argument.
        host().myself().id = 42;
        host().myself().passwd = "digest-of-pw";
        host().plazaController().userId = 42;
    }
    // Takes things down in dependency order: the daemon is reset while host and hall still exist,
    // then the handlers that capture this fixture are removed, then the host goes, and the hall
    // last.
    void TearDown() override
    {
        if (daemon)
            daemon->reset();
        daemon.reset();
        madeFor.reset();
        theHallEventMgr().removeUIAllMess();
        HostFixture::TearDown();
        m_hall.reset();
    }

    // The event is passed as a value only to deduce its type; the id is read from that type. The
    // handler takes whatever arguments the event carries and drops them, so one template serves
    // events with different signatures.
    template <class E>
    void record(E)
    {
        theHallEventMgr().registerUiHandler(E{}, m_listener, [this](const auto&...) { raised.push_back(E::id); });
    }
    // Lists the events that can appear in `raised`. An event missing here is never recorded, so
    // add it before testing for it with saw() or an exact list.
    void recordEvents()
    {
        record(Ev::EVENT_PLAZA_MESSAGE);
        record(Ev::EVENT_MATCH_LOGIN_SUCCESS);
        record(Ev::EVENT_MATCHER_COUNT_CHANGED);
        record(Ev::EVENT_MATCH_SIGN_SUCCESS);
        record(Ev::EVENT_MATCH_QUIT_SUCCESS);
        record(Ev::EVENT_MATCH_SIGN_FAILED);
        record(Ev::EVENT_MATCH_SIGN_ERROR);
        record(Ev::EVENT_MATCH_CLOSED);
        record(Ev::EVENT_ROOM_INFO_UPDATED_HAS_ROOMINFO);
        record(Ev::EVENT_CONNECT_CLOSED);
        record(Ev::EVENT_ROOM_CONNECT_SUCCESS);
        record(Ev::EVENT_ROOM_CONNECT_CLOSED);
        record(Ev::EVENT_ROOM_CONNECT_FAILED);
        record(Ev::EVENT_ROOM_LOGIN_SUCCESS);
        record(Ev::EVENT_ROOM_LOGIN_ERROR);
        record(Ev::EVENT_ROOM_INFO_INIT_FINISHED);
        record(Ev::EVENT_ROOM_MATCH_STATUS);
        record(Ev::EVENT_ROOM_SIGN_MATCH);
        record(Ev::EVENT_ROOM_MSG);
        record(Ev::EVENT_ROOM_QUIT_MATCH);
        record(Ev::EVENT_ROOM_USER_UPDATE);
        record(Ev::EVENT_ROOM_LOGIN_OTHER_WHERE);
        // Registered by hand because its flag matters as well as the fact that it was raised.
        theHallEventMgr().registerUiHandler(Ev::EVENT_MATCH_CAN_SIGN, m_listener, [this](bool can) {
            raised.push_back(Ev::EVENT_MATCH_CAN_SIGN.id);
            lastCanSign = can;
        });
    }

    // Plays a server answer on the fixture's current `session` and then runs the queued work. The
    // target is that field and not the daemon's own session, so a test that makes the daemon build
    // a new one must look it up again first, while a test of a dropped session can go on using the
    // old one.
    void emit(std::string_view event, host::HostArgs args = {})
    {
        host().emit(*session, event, std::move(args));
        pump();
    }
    // Counts by operation name over the whole call log, whichever room's session made the call.
    // The cast is there because host() is not const.
    size_t calls(std::string_view operation) const
    {
        return const_cast<MatchRoomDaemonTest*>(this)->host().calls().count("RoomSession", operation);
    }
    // A missing call is reported as a non-fatal failure and an empty argument list is returned, so
    // there is still something to refer to. The list is static because the function returns a
    // reference.
    const host::HostArgs& lastArgs(std::string_view operation)
    {
        auto* record = host().calls().last("RoomSession", operation);
        EXPECT_TRUE(record) << operation;
        static const host::HostArgs none;
        return record ? record->args : none;
    }
    // Asks for a connection and then reports it as made, which is the point at which the daemon
    // sends its login. Each use adds one "Connect" to the log, and the reconnect tests start their
    // count from that.
    void connected()
    {
        daemon->connect();
        emit("EVENT_CONNECT_SUCCESS");
    }
    // The default of 600 seconds lies outside the one-minute entry window; tests that want entry
    // confirmed pass 30.
    std::shared_ptr<MatchInstance> instance(uint16_t index, int stage, int64_t remain = 600)
    {
        auto i = std::make_shared<MatchInstance>();
        i->index = index;
        i->matchStage = stage;
        i->stageRemainSeconds = remain;
        i->match = match;
        return i;
    }
    // The player signed up to an instance at sign-up.
    std::shared_ptr<MatchInstance> signedUp(int64_t remain = 600)
    {
        // The instance is entered in the tournament's list, as the player's object and as the
        // player's index. The three have to agree, since the index can also be read without an
        // object.
        auto own = instance(3, HallConstants::MATCH_STATUS_STAGE_ACCEPTSIGN, remain);
        match->instances = {own};
        session->GetMyself()->matchInstance = own;
        session->GetMyself()->matchInstIndex = 3;
        return own;
    }
    // The runtime tests call this before startAppOnSession, so that the lobby knows an app for the
    // room's game id.
    void installGame()
    {
        auto app = std::make_shared<host::GameAppInfo>();
        app->gameId = kGame;
        host().plazaController().apps[kGame] = app;
    }
    bool saw(int id) const { return std::ranges::count(raised, id) > 0; }
    // Returns the text of each box on screen, so comparing with a one-element list also proves
    // that no second box is open.
    static std::vector<std::string> boxTexts()
    {
        std::vector<std::string> texts;
        for (auto& box : host::MessageBoxLayer::shownBoxes())
            texts.push_back(box->getText());
        return texts;
    }
    // Presses until no box is left, including boxes opened by an earlier answer. The loop ends
    // because a pressed box leaves the screen.
    static void answerBoxes(int result = host::MSGBOX_RESULT_OK)
    {
        while (auto box = host::MessageBoxLayer::top())
            box->press(result);
    }

    std::unique_ptr<HallStartup> m_hall;
    std::shared_ptr<host::RoomInfo> room;
    std::shared_ptr<MatchRoomDaemon> daemon;
    std::shared_ptr<host::FakeRoomSession> session;
    std::shared_ptr<host::MatchInfo> match;
    std::vector<std::string> opened;
    // The daemon handed to the latest screen that was opened, used to check that a screen gets
    // this very daemon.
    std::shared_ptr<MatchRoomDaemon> madeFor;
    // Event ids in the order they were raised. Tests clear it just before the step they examine,
    // because connecting raises events of its own.
    std::vector<int> raised;
    // The flag of the latest EVENT_MATCH_CAN_SIGN. It starts false, and clearing `raised` does not
    // reset it.
    bool lastCanSign = false;
    // Owner under which the recorders are registered; it belongs to the fixture, as do the lists
    // they write to.
    UiHandlerOwner m_listener{"test"};
};

// ---------------------------------------------------------------- session, connect, logins

TEST_F(MatchRoomDaemonTest, ClientFactsThenConnectBehindACancellableWaitingLayer)
{
    // SetUp has already built a session with the earlier app name, so the daemon is reset and its
    // session built anew for the changed name to show in the client facts. The id is made of app
    // name, "mobile" and channel, joined by dots.
    host().configMgr().appName = "TrelMoor";
    daemon->reset();
    daemon->initRoomSession();
    session = host().sessionMgr().find(kRoom);
    ASSERT_TRUE(session);
    const auto& facts = session->clientFacts();
    EXPECT_EQ(facts.at("ClientId"), "TrelMoor.mobile." + theTmAppHelper().getAppChannel());
    EXPECT_EQ(facts.at("ClientType"), "2");
    EXPECT_EQ(facts.at("OsName"), "android");
    // Building the session does not open the connection; that waits for connect().
    EXPECT_EQ(calls("Connect"), 0u);

    daemon->connect();
    auto waiting = host::WaitingLayer::current();
    ASSERT_TRUE(waiting);
    EXPECT_TRUE(waiting->isCancellable());
    EXPECT_EQ(waiting->getTimeout(), 0);
    EXPECT_EQ(lastArgs("Connect").i(0), 0);

    // Cancel: a fresh, unconnected session replaces the old one.
    auto old = daemon->getRoomSession();
    waiting->cancel();
    pump();
    ASSERT_TRUE(daemon->getRoomSession());
    // `old` still owns the first session, so the new one cannot have been given the same address
    // and the comparison is meaningful.
    EXPECT_NE(daemon->getRoomSession(), old);
    EXPECT_TRUE(old->IsClosed());
    EXPECT_TRUE(daemon->getRoomSession()->IsClosed());
    EXPECT_FALSE(daemon->_isConnect);
}

// A daemon without a room is a valid object that does nothing: it has no session, ignores
// connect() and reports that sign-up is not possible.
TEST_F(MatchRoomDaemonTest, NoRoomGivesNoSession)
{
    auto none = MatchRoomDaemon::create(nullptr);
    EXPECT_FALSE(none->getRoomSession());
    none->connect(); // harmless
    EXPECT_FALSE(none->canSignMatch());
}

// A failed first connection is passed on as an event and nothing more. The code and text that come
// with it are not put in a message box.
TEST_F(MatchRoomDaemonTest, ConnectFailureHidesTheWaitingLayer)
{
    daemon->connect();
    emit("EVENT_CONNECT_FAILED", {5, "down"});
    EXPECT_TRUE(saw(Ev::EVENT_ROOM_CONNECT_FAILED.id));
    EXPECT_FALSE(host::WaitingLayer::current());
    EXPECT_FALSE(daemon->_isConnect);
    EXPECT_TRUE(boxTexts().empty());
}

// The login type chooses the call for third-platform, mobile and guest users. An account user gets
// a token login when the lobby has a token, and otherwise a login with the password digest. The
// last row shows that the digest of an empty text does not turn an account into a guest.
TEST_F(MatchRoomDaemonTest, EachLoginKindSendsItsOwnLogin)
{
    host().appDelegate().deviceId = "dev-1";
    auto& plaza = host().plazaController();
    plaza.platformId = "wx";
    plaza.guestSerial = "guest-9";
    struct Case {
        const char* what;
        int loginType;
        std::string token;
        std::string digest;
        const char* call;
        // Entry k is compared with argument k + 1, because argument 0 is the user id. The mobile
        // row thus expects 42, "tok", "", "dev-1". The place of the empty text differs between the
        // calls, so the order counts.
        std::vector<std::string> texts; // the text arguments after the user id
    };
    const std::string emptyMd5(HallConstants::EMPTY_MD5_STRING);
    const std::vector<Case> cases = {
        {"third platform: empty text after the device id", host::GlobalDef::LOGIN_T_THIRD_PLATFORM, "tok", emptyMd5,
         "SendThirdPlatformLogin", {"wx", "tok", "dev-1", ""}},
        {"mobile: empty text before the device id", host::GlobalDef::LOGIN_T_MOBILE, "tok", emptyMd5,
         "SendLoginWithToken", {"tok", "", "dev-1"}},
        {"guest", host::GlobalDef::LOGIN_T_GUEST, "", "abc", "SendGuestLogin", {}},
        {"account with the lobby's token", host::GlobalDef::LOGIN_T_USER_NAME, "tok", "abc", "SendLoginWithToken",
         {"tok", "", "dev-1"}},
        {"account without a token", host::GlobalDef::LOGIN_T_USER_NAME, "", "abc", "SendLogin", {"abc", "", "dev-1"}},
        {"account whose digest is that of the empty text is no guest", host::GlobalDef::LOGIN_T_USER_NAME, "",
         emptyMd5, "SendLogin", {emptyMd5, "", "dev-1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        plaza.loginType = c.loginType;
        plaza.accessToken = c.token;
        host().myself().passwd = c.digest;
        // Without this, logins of earlier rows would be counted in the sum below, which has to be
        // exactly one.
        host().calls().clear();
        connected();
        EXPECT_EQ(calls("SendGuestLogin") + calls("SendLogin") + calls("SendLoginWithToken") +
                      calls("SendThirdPlatformLogin"),
                  1u);
        const auto& args = lastArgs(c.call);
        // The guest login starts with the serial text instead of a user id, so the comparison used
        // for the other calls does not fit it.
        if (std::string(c.call) == "SendGuestLogin") {
            EXPECT_EQ(args.s(0), "guest-9");
            continue;
        }
        EXPECT_EQ(args.i(0), 42);
        for (size_t k = 0; k < c.texts.size(); ++k)
            EXPECT_EQ(args.s(k + 1), c.texts[k]) << k;
    }
}

// Connects once with a token and once without, because an account login sends the digest only when
// there is no token. The capture is created first so that it covers both logins.
TEST_F(MatchRoomDaemonTest, LoginLogsNoSecret)
{
    testsupport::LogCapture log;
    host().plazaController().accessToken = "tok-zz91";
    host().myself().passwd = "digest-zz92";
    connected();
    host().plazaController().accessToken.clear();
    connected();
    EXPECT_EQ(log.count("tok-zz91"), 0u);
    EXPECT_EQ(log.count("digest-zz92"), 0u);
}

// The text for a refusal is chosen in three steps: the server's own message if there is one, else
// the text listed for the code, else a general sentence that contains the number, as with 77. The
// success code counts as a login even when it arrives on the error event.
TEST_F(MatchRoomDaemonTest, LoginAnswers)
{
    struct Case {
        const char* what;
        int code;
        std::string message;
        std::string shown; // empty: nothing shown
        bool success;
    };
    const std::vector<Case> cases = {
        {"the server's own text", host::LoginResult::LOGIN_ERR_FULL, "server says no", "server says no", false},
        {"a listed code", host::LoginResult::LOGIN_ERR_FULL, "", std::string(ClientString::STRING_ROOM_FULL), false},
        {"an unlisted code", 77, "", "无法登录房间，错误号: 77，详情请咨询客服！", false},
        {"the success code on the error event", host::LoginResult::LOGIN_ERR_SUCCESS, "", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        connected();
        // Cleared after connecting, so that the two saw() checks below judge the login answer
        // alone.
        raised.clear();
        emit("EVENT_LOGIN_ERROR", {c.code, c.message, 0});
        EXPECT_EQ(saw(Ev::EVENT_ROOM_LOGIN_SUCCESS.id), c.success);
        EXPECT_EQ(saw(Ev::EVENT_ROOM_LOGIN_ERROR.id), !c.success);
        // A refusal also ends the connected state, so each row begins by connecting again.
        EXPECT_EQ(daemon->_isConnect, c.success);
        if (c.shown.empty())
            EXPECT_TRUE(boxTexts().empty());
        else
            EXPECT_EQ(boxTexts(), std::vector<std::string>{c.shown});
        // An unanswered box would still be listed when the next row compares the box texts.
        answerBoxes();
    }
}

// ---------------------------------------------------------------- closing and reconnecting

TEST_F(MatchRoomDaemonTest, ClosedWhileNotSignedUpRaisesOnlyTheEvents)
{
    // Not being signed up is what matters here: the daemon reports the close and makes no new
    // attempt, so the single "Connect" is the one from connected(). The exact list also fixes the
    // order, with the room's event before the general one.
    connected();
    // Set by hand to show that a close clears it.
    daemon->_isRestartApp = true;
    raised.clear();
    emit("EVENT_CONNECT_CLOSED");
    EXPECT_EQ(raised, (std::vector<int>{Ev::EVENT_ROOM_CONNECT_CLOSED.id, Ev::EVENT_CONNECT_CLOSED.id}));
    EXPECT_TRUE(boxTexts().empty());
    EXPECT_FALSE(daemon->_isConnect);
    EXPECT_FALSE(daemon->_isRestartApp);
    EXPECT_EQ(calls("Connect"), 1u);
}

// When the room's own game is running on the session, the player is asked instead of being left in
// a game without a connection, and agreeing leads back to the hall scene.
TEST_F(MatchRoomDaemonTest, ClosedWhileThisRoomsGameRunsOffersTheHall)
{
    installGame();
    // The entry does nothing, because the test needs just the fact that an app is running on this
    // session.
    auto entry = host().runtime().registerGameEntry(kGame, [](const host::GameAppStart&) {});
    ASSERT_TRUE(host().runtime().startAppOnSession(kGame, session, false));
    pump();
    connected();
    emit("EVENT_CONNECT_CLOSED");
    ASSERT_EQ(boxTexts(), std::vector<std::string>{std::string(ClientString::STRING_ROOM_CONNECT_CLOSED2)});
    answerBoxes();
    pump();
    EXPECT_EQ(host().calls().count("PlazaController", "swithToHallScene"), 1u);
}

// A signed-up player must not lose the tournament to a dropped line, so the daemon retries by
// itself: once at once, then after 2, 4 and 8 seconds. With the original connection that makes
// five "Connect" calls, and a further close brings no more.
TEST_F(MatchRoomDaemonTest, SignedUpReconnectsAtOnceThenABoundedFewTimesWithGrowingDelays)
{
    signedUp();
    connected();
    // A sign-up that was waiting for its answer cannot get one over a closed connection, so the
    // close has to clear this flag.
    daemon->_signing = true;
    emit("EVENT_CONNECT_CLOSED");
    EXPECT_TRUE(daemon->_isReConnect);
    EXPECT_FALSE(daemon->_signing);
    EXPECT_EQ(calls("Connect"), 2u); // the first try at once
    EXPECT_EQ(boxTexts().size(), 1u);

    // Two calls so far, the original and the immediate retry. The loop raises this to 3, 4 and 5.
    size_t expected = 2;
    for (double delay : {2.0, 4.0, 8.0}) {
        SCOPED_TRACE(delay);
        emit("EVENT_CONNECT_CLOSED");
        // Stops half a second short of the delay and then goes half a second past it. For the
        // 2-second delay the clock is read at 1.5, where nothing may have happened, and at 2.5,
        // where the call must be there.
        director().advance(delay - 0.5);
        EXPECT_EQ(calls("Connect"), expected);
        director().advance(1.0);
        EXPECT_EQ(calls("Connect"), ++expected);
        EXPECT_EQ(boxTexts().size(), 1u); // one message box at a time
    }
    emit("EVENT_CONNECT_CLOSED");
    // 100 seconds is far longer than the next doubled delay, 16 seconds, would be.
    director().advance(100);
    EXPECT_EQ(calls("Connect"), expected); // given up
}

// A refused login is a final answer from the server, so trying again would be pointless. The
// second close leaves a try waiting for 2 seconds; the refusal must cancel it and set the count of
// tries back to zero.
TEST_F(MatchRoomDaemonTest, ALoginThatRefusesEndsTheReconnecting)
{
    signedUp();
    connected();
    emit("EVENT_CONNECT_CLOSED");
    emit("EVENT_CONNECT_CLOSED"); // the next try waits
    emit("EVENT_LOGIN_ERROR", {host::LoginResult::LOGIN_ERR_LOCKED, "", 0});
    // Well past the waiting try, so the count stays at the original connection plus the immediate
    // retry.
    director().advance(60);
    EXPECT_EQ(calls("Connect"), 2u);
    EXPECT_EQ(daemon->reconnectTries(), 0);
}

// ---------------------------------------------------------------- reset

TEST_F(MatchRoomDaemonTest, ResetByTheAppResetEventEndsEverything)
{
    // The fixture still holds both the daemon and the session after the reset, so what is seen
    // below comes from reset itself and not from a destructor.
    connected();
    daemon->_signing = true;
    theHallEventMgr().sendUiHandler(Ev::EVENT_APP_RESET);
    EXPECT_FALSE(daemon->getRoomSession());
    EXPECT_FALSE(daemon->_isConnect);
    EXPECT_FALSE(daemon->_signing);
    EXPECT_TRUE(session->IsClosed());
    // The manager has to forget the session too, or a later lookup by room id would return the
    // closed one.
    EXPECT_FALSE(host().sessionMgr().find(kRoom));
    EXPECT_EQ(session->subscriberCount(host::RoomSessionEvent::EVENT_CONNECT_SUCCESS), 0u);
    // Plays one event on the old session and one in the hall. Neither may lead to a recorded
    // event, which shows that both kinds of subscription are gone.
    raised.clear();
    emit("EVENT_CONNECT_SUCCESS");
    theHallEventMgr().sendUiHandler(Ev::EVENT_SWITCH_HALL_SCENE);
    EXPECT_TRUE(raised.empty());
}

// Clearing the store must reset its daemons and not merely drop them, because others may still
// hold a reference, as `kept` does here.
TEST_F(MatchRoomDaemonTest, CleaningTheStoreResetsItsDaemons)
{
    auto& store = theHallDataMgr();
    store.clean();
    auto other = std::make_shared<host::RoomInfo>(*room);
    // A different id keeps this room's session apart from the one the fixture opened for room 7.
    other->id = 8;
    store.addMatchRoomDaemon(other, nullptr);
    ASSERT_EQ(store.matchRoomDaemonList.size(), 1u);
    auto kept = store.matchRoomDaemonList.front();
    auto itsSession = host().sessionMgr().find(8);
    kept->connect();
    // Sent through host() directly, since the emit() helper would use room 7's session.
    host().emit(*itsSession, "EVENT_CONNECT_SUCCESS");
    pump();
    ASSERT_TRUE(kept->_isConnect);
    store.clean();
    EXPECT_TRUE(store.matchRoomDaemonList.empty());
    EXPECT_FALSE(kept->getRoomSession());
    EXPECT_TRUE(itsSession->IsClosed());
    EXPECT_FALSE(host().sessionMgr().find(8));
    raised.clear();
    host().emit(*itsSession, "EVENT_CONNECT_SUCCESS");
    pump();
    EXPECT_TRUE(raised.empty());
}

// ---------------------------------------------------------------- store operations

TEST_F(MatchRoomDaemonTest, StoreMakesOneDaemonPerTournamentRoom)
{
    // The store is reached through a global accessor, so the test empties it first and again at
    // the end.
    auto& store = theHallDataMgr();
    store.clean();
    auto node = std::make_shared<host::GameTreeNode>();
    node->name = "Weekly cup";
    node->sort = 5;
    auto plain = std::make_shared<host::RoomInfo>(*room);
    plain->id = 9;
    plain->scoreType = host::ScoreType::WEALTH;
    auto signedRoom = std::make_shared<host::RoomInfo>(*room);
    signedRoom->id = 8;

    // A null room and a room that is not a tournament are passed over without an entry, so of
    // these four calls the third alone adds a daemon.
    store.addMatchRoomDaemon(nullptr, node);
    store.addMatchRoomDaemon(plain, node);
    store.addMatchRoomDaemon(signedRoom, nullptr); // from the lobby's signed list
    store.addMatchRoomDaemon(signedRoom, node);    // the tournament screen later: ignored
    ASSERT_EQ(store.matchRoomDaemonList.size(), 1u);
    // Without a tree node the sort is -1 and the name is empty, and the later call with a node
    // does not fill them in. The -1 puts such a room at the head of the list, as "signed at login"
    // shows in the list order test.
    EXPECT_EQ(store.matchRoomDaemonMap.at(8)->getSort(), -1);
    EXPECT_TRUE(store.matchRoomDaemonMap.at(8)->_matchName.empty());

    auto another = std::make_shared<host::RoomInfo>(*room);
    another->id = 10;
    store.addMatchRoomDaemon(another, node);
    EXPECT_EQ(store.matchRoomDaemonMap.at(10)->getSort(), 5);
    EXPECT_EQ(store.matchRoomDaemonMap.at(10)->_matchName, "Weekly cup");
    store.clean();
}

// Rooms the player had signed up for are connected again after a start, marked both as a reconnect
// and as an app restart. Id 99 has no daemon and is skipped, hence one "Connect", yet it leaves
// the list along with 8.
TEST_F(MatchRoomDaemonTest, LoadingTheSignedRoomsReconnectsThemAndEmptiesTheList)
{
    auto& store = theHallDataMgr();
    store.clean();
    auto signedRoom = std::make_shared<host::RoomInfo>(*room);
    signedRoom->id = 8;
    store.addMatchRoomDaemon(signedRoom, nullptr);
    store.matchRoomsSigned = {8, 99};
    store.loadMatchRoomSigned();
    auto made = store.matchRoomDaemonMap.at(8);
    EXPECT_TRUE(made->_isReConnect);
    EXPECT_TRUE(made->_isRestartApp);
    EXPECT_EQ(host().calls().count("RoomSession", "Connect"), 1u);
    EXPECT_TRUE(host::WaitingLayer::current());
    EXPECT_TRUE(store.matchRoomsSigned.empty());
    store.clean();
}

// A layer is put back only for a daemon that has a timer name. Room 9 is given one and room 8 is
// not, so a single layer opens, called "MatchTimerLayer9".
TEST_F(MatchRoomDaemonTest, CheckingTheTimerLayersPutsBackOnlyNamedOnes)
{
    auto& store = theHallDataMgr();
    store.clean();
    for (uint32_t id : {8u, 9u}) {
        auto r = std::make_shared<host::RoomInfo>(*room);
        r->id = id;
        store.addMatchRoomDaemon(r, nullptr);
    }
    store.matchRoomDaemonMap.at(9)->setMatchTimerName();
    store.checkMatchRoomTimerLayer();
    EXPECT_EQ(opened, std::vector<std::string>{"MatchTimerLayer"});
    EXPECT_TRUE(scene->getChildByName("MatchTimerLayer9"));
    store.clean();
}

// ---------------------------------------------------------------- information init

TEST_F(MatchRoomDaemonTest, InformationInitPicksTheFollowedInstance)
{
    // The rows go through the choice in order of precedence: the player's own instance while it is
    // at sign-up, otherwise the prepare instance, otherwise the first in the list, otherwise none.
    // Index 20 marks the prepare instance, so the expected number tells which source was used.
    struct Case {
        const char* what;
        int ownStage;     // -1: none
        // 65535, the largest uint16_t, stands for no instance. Zero cannot serve for that because
        // it is a real index.
        uint16_t ownIndex; // with no instance object
        bool prepare;
        size_t instances;
        int followed; // index, -1: none
    };
    const std::vector<Case> cases = {
        {"own instance at prepare: the prepare instance", HallConstants::MATCH_STATUS_STAGE_PREPARE, 0, true, 1, 20},
        {"own instance at sign-up", HallConstants::MATCH_STATUS_STAGE_ACCEPTSIGN, 0, true, 1, 0},
        {"index 65535 and no object: no own instance", -1, 65535, true, 1, 20},
        {"no prepare instance, three instances: the first", -1, 65535, false, 3, 0},
        {"nothing to follow", -1, 65535, false, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The daemon lives through all the rows, so the instance followed in the previous one is
        // cleared first.
        daemon->_currentInstance = nullptr;
        match->instances.clear();
        for (size_t i = 0; i < c.instances; ++i)
            match->instances.push_back(instance(static_cast<uint16_t>(i), HallConstants::MATCH_STATUS_STAGE_ACCEPTSIGN));
        match->prepareInstance = c.prepare ? instance(20, HallConstants::MATCH_STATUS_STAGE_ACCEPTSIGN) : nullptr;
        auto me = session->GetMyself();
        me->matchInstance = c.ownStage >= 0 ? instance(0, c.ownStage) : nullptr;
        me->matchInstIndex = c.ownIndex;
        daemon->_isReConnect = true; // no dialogs
        connected();
        raised.clear();
        emit("EVENT_INFO_INIT_FINISHED");
        EXPECT_TRUE(saw(Ev::EVENT_ROOM_INFO_INIT_FINISHED.id));
        auto followed = daemon->getCurrentInstance();
        if (c.followed < 0) {
            EXPECT_FALSE(followed);
            EXPECT_FALSE(saw(Ev::EVENT_MATCH_CAN_SIGN.id));
        } else {
            // Fatal, because the next line reads through the pointer.
            ASSERT_TRUE(followed);
            EXPECT_EQ(followed->GetIndex(), c.followed);
            EXPECT_TRUE(saw(Ev::EVENT_MATCH_LOGIN_SUCCESS.id));
            EXPECT_TRUE(saw(Ev::EVENT_MATCH_CAN_SIGN.id));
        }
    }
    EXPECT_EQ(lastArgs("SetSendRequestId").i(0), 1);
}

TEST_F(MatchRoomDaemonTest, InformationInitOpensTheTournamentOrThePrepareDialog)
{
    // First the player is not signed up, so the tournament screen opens and sign-up is allowed.
    // Then the same event comes again for a signed-up player, and entry is confirmed and the
    // prepare dialog opens instead.
    match->prepareInstance = instance(20, HallConstants::MATCH_STATUS_STAGE_ACCEPTSIGN);
    connected();
    emit("EVENT_INFO_INIT_FINISHED");
    EXPECT_EQ(opened, std::vector<std::string>{"MatchInfoLayer"});
    EXPECT_EQ(madeFor, daemon);
    EXPECT_TRUE(lastCanSign);

    opened.clear();
    // 30 seconds left is inside even the narrowest entry window, 60 seconds, so the confirmation
    // is sent.
    signedUp(30);
    emit("EVENT_INFO_INIT_FINISHED");
    // signMatch confirms entry inside the window, then the prepare dialog opens.
    EXPECT_EQ(calls("SendConfirmEntryMatch"), 1u);
    EXPECT_EQ(opened, std::vector<std::string>{"MatchPrepareLayer"});
    EXPECT_EQ(daemon->getMatchTimer(), std::optional<std::string>("MatchTimerLayer7"));
    EXPECT_FALSE(lastCanSign);
}

// The window is the configured number of minutes but at least one minute, and its edge is
// included. With 0 minutes 60 seconds is open and 61 is not; with 3 minutes the edge is at 180.
TEST_F(MatchRoomDaemonTest, EntryWindow)
{
    struct Case {
        int64_t remaining;
        uint32_t mins;
        bool open;
    };
    for (auto c : {Case{60, 0, true}, Case{61, 0, false}, Case{180, 3, true}, Case{181, 3, false}}) {
        SCOPED_TRACE(c.remaining);
        match->minSignStageEndingMins = c.mins;
        daemon->_currentInstance = instance(1, HallConstants::MATCH_STATUS_STAGE_ACCEPTSIGN, c.remaining);
        EXPECT_EQ(daemon->isEnterRoom(), c.open);
    }
    // Without an instance: the room's valid time against the server's time.
    match->minSignStageEndingMins = 0;
    daemon->_currentInstance = nullptr;
    // Valid time 1061 leaves 61 seconds and is still too early; 1060 leaves exactly 60 and is
    // open.
    session->setServerTime(1000);
    room->validTime = 1061;
    EXPECT_FALSE(daemon->isEnterRoom());
    room->validTime = 1060;
    EXPECT_TRUE(daemon->isEnterRoom());
}

// ---------------------------------------------------------------- sign-up and status

TEST_F(MatchRoomDaemonTest, SignUpOnceUntilTheAnswer)
{
    // The first call sends the request and sets the signing flag; while that is set a second call
    // returns false and sends nothing. A reset must clear the flag, or the daemon could not sign
    // up again afterwards.
    match->prepareInstance = instance(20, HallConstants::MATCH_STATUS_STAGE_ACCEPTSIGN);
    connected();
    EXPECT_TRUE(daemon->sign());
    EXPECT_FALSE(daemon->sign());
    EXPECT_EQ(calls("SendUserSignMatch"), 1u);
    daemon->reset();
    EXPECT_FALSE(daemon->_signing);
}

// In loop mode a running tournament still takes sign-ups. After a successful one entry is
// confirmed in both rounds, while a table is requested only if the room option has its flag set.
TEST_F(MatchRoomDaemonTest, LoopModeSignUpAsksForATableOnlyWithTheRoomOption)
{
    room->matchMode = host::MatchMode::MATCH_MODE_LOOP;
    for (bool option : {false, true}) {
        SCOPED_TRACE(option);
        host().calls().clear();
        session->GetGameRoom()->roomOption = option ? host::GameDefine::ROOM_OPT_MATCH_TABLE_FOR_USER : 0;
        match->prepareInstance = instance(20, HallConstants::MATCH_STATUS_STAGE_MATCHING);
        connected();
        daemon->_isReConnect = true;
        emit("EVENT_INFO_INIT_FINISHED");
        EXPECT_TRUE(lastCanSign); // loop mode: sign-up while playing
        // Swaps the followed instance for one with 30 seconds left, so that the entry window is
        // open when the sign-up answer arrives.
        daemon->_currentInstance = instance(20, HallConstants::MATCH_STATUS_STAGE_MATCHING, 30);
        emit("EVENT_SIGN_MATCH", {0});
        EXPECT_EQ(calls("SendMatchTable"), option ? 1u : 0u);
        EXPECT_EQ(calls("SendConfirmEntryMatch"), 1u);
        EXPECT_TRUE(saw(Ev::EVENT_MATCH_SIGN_SUCCESS.id));
        answerBoxes();
        daemon->reset();
        // The reset has dropped the session, so the next round needs a new one, and its game room
        // has to be given the shared tournament again as in SetUp.
        daemon->initRoomSession();
        session = host().sessionMgr().find(kRoom);
        session->GetGameRoom()->match = match;
    }
}

// The counterpart of the loop mode test: the same stage, but with the room's mode left as it was
// created, gives a false flag.
TEST_F(MatchRoomDaemonTest, NormalModeAllowsNoSignUpWhilePlaying)
{
    match->prepareInstance = instance(20, HallConstants::MATCH_STATUS_STAGE_MATCHING);
    connected();
    daemon->_isReConnect = true;
    emit("EVENT_INFO_INIT_FINISHED");
    EXPECT_FALSE(lastCanSign);
}

TEST_F(MatchRoomDaemonTest, SignUpRefusalsShowTheirText)
{
    match->prepareInstance = instance(20, HallConstants::MATCH_STATUS_STAGE_ACCEPTSIGN);
    connected();
    daemon->_isReConnect = true;
    emit("EVENT_INFO_INIT_FINISHED");
    // Code 0 is the successful answer; these two other codes lead to the same general text and the
    // same event.
    for (int code : {11, 99}) {
        SCOPED_TRACE(code);
        raised.clear();
        emit("EVENT_SIGN_MATCH", {code});
        EXPECT_EQ(boxTexts(), std::vector<std::string>{std::string(ClientString::STRING_SIGN_MATCH_ERR_FAILED)});
        EXPECT_TRUE(saw(Ev::EVENT_MATCH_SIGN_FAILED.id));
        answerBoxes();
    }
}

// A status update replaces what the daemon follows only when it concerns the player. One about a
// stranger's instance is reported and otherwise left alone.
TEST_F(MatchRoomDaemonTest, StatusUpdates)
{
    auto own = signedUp();
    connected();
    daemon->_isReConnect = true;
    emit("EVENT_INFO_INIT_FINISHED");
    ASSERT_EQ(daemon->getCurrentInstance(), own);

    // Another instance while the player follows their own: only the two events.
    raised.clear();
    emit("EVENT_MATCH_STATUS", {instance(9, HallConstants::MATCH_STATUS_STAGE_MATCHING)});
    EXPECT_EQ(raised, (std::vector<int>{Ev::EVENT_ROOM_MATCH_STATUS.id, Ev::EVENT_ROOM_INFO_UPDATED_HAS_ROOMINFO.id}));
    EXPECT_EQ(daemon->getCurrentInstance(), own);

    // Its own instance at its end: forgotten, no can-sign event.
    raised.clear();
    // The stage is changed on the shared object and that same object is sent, so the daemon meets
    // its own instance with the new stage.
    own->matchStage = HallConstants::MATCH_STATUS_STAGE_ENDING;
    emit("EVENT_MATCH_STATUS", {own});
    EXPECT_FALSE(daemon->getCurrentInstance());
    EXPECT_FALSE(saw(Ev::EVENT_MATCH_CAN_SIGN.id));
}

// The notice that play is about to start matters only to a signed-up player. For others it is
// raised as a room message and no screen opens.
TEST_F(MatchRoomDaemonTest, OneMinuteNotice)
{
    match->prepareInstance = instance(20, HallConstants::MATCH_STATUS_STAGE_ACCEPTSIGN);
    connected();
    daemon->_isReConnect = true;
    emit("EVENT_INFO_INIT_FINISHED");
    raised.clear();
    emit("EVENT_ROOM_MSG", {host::GameDefine::MSG_TYPE_MATCH, host::GameDefine::MSG_FLAG_SHOW_INFO, "soon"});
    EXPECT_EQ(raised, std::vector<int>{Ev::EVENT_ROOM_MSG.id});
    EXPECT_TRUE(opened.empty());

    // Signs the player up directly in the session, with no event. The next notice finds it, so the
    // daemon looks at the session when the message arrives.
    signedUp();
    for (int i = 0; i < 2; ++i)
        emit("EVENT_ROOM_MSG", {host::GameDefine::MSG_TYPE_MATCH, host::GameDefine::MSG_FLAG_SHOW_INFO, "soon"});
    EXPECT_EQ(opened, (std::vector<std::string>{"MatchPrepareLayer", "MatchPrepareLayer"}));
    EXPECT_EQ(daemon->getMatchTimer(), std::optional<std::string>("MatchTimerLayer7"));

    raised.clear();
    // The scroller flag sends the text on as a lobby message instead of opening a dialog.
    emit("EVENT_ROOM_MSG", {host::GameDefine::MSG_TYPE_MATCH, host::GameDefine::MSG_FLAG_SHOW_SCROLLER, "5 min"});
    EXPECT_TRUE(saw(Ev::EVENT_PLAZA_MESSAGE.id));
}

TEST_F(MatchRoomDaemonTest, QuitLoginElsewhereAndUserUpdates)
{
    auto own = signedUp();
    own->matcherCount = 12;
    connected();
    daemon->_isReConnect = true;
    emit("EVENT_INFO_INIT_FINISHED");

    // A player count that differs from the room's is announced when the player's instance changes.
    auto me = std::make_shared<host::RoomUser>(*session->GetMyself());
    // The update names the fields that changed. The instance index is the one that makes the
    // daemon compare player counts, here 12 from the player's own instance.
    me->updatedFields = {host::UpdateDefine::USER_GAME_FIELD_MATCH_INST_INDEX};
    raised.clear();
    emit("EVENT_USER_UPDATE", {me});
    EXPECT_EQ(raised, (std::vector<int>{Ev::EVENT_ROOM_USER_UPDATE.id, Ev::EVENT_MATCHER_COUNT_CHANGED.id,
                                        Ev::EVENT_ROOM_INFO_UPDATED_HAS_ROOMINFO.id}));

    // Puts up a named countdown layer first, so that quitting has both a name to clear and a node
    // to remove from the scene.
    daemon->setMatchTimerName();
    daemon->addMatchTimer();
    raised.clear();
    emit("EVENT_QUIT_MATCH", {0});
    EXPECT_TRUE(saw(Ev::EVENT_MATCH_QUIT_SUCCESS.id));
    EXPECT_FALSE(daemon->getMatchTimer());
    EXPECT_FALSE(scene->getChildByName("MatchTimerLayer7"));
    EXPECT_EQ(boxTexts(), std::vector<std::string>{std::string(ClientString::STRING_QUIT_MATCH_SUCCESS)});
    answerBoxes();

    // Being logged in elsewhere is reported as a failed sign-up if one was waiting for its answer,
    // and otherwise as a closed tournament. The text shown is the same, and the flag ends false in
    // both cases.
    for (bool signing : {true, false}) {
        SCOPED_TRACE(signing);
        daemon->_signing = signing;
        raised.clear();
        emit("EVENT_LOGIN_OTHER_WHERE");
        EXPECT_EQ(saw(Ev::EVENT_MATCH_SIGN_ERROR.id), signing);
        EXPECT_EQ(saw(Ev::EVENT_MATCH_CLOSED.id), !signing);
        EXPECT_FALSE(daemon->_signing);
        EXPECT_EQ(boxTexts(), std::vector<std::string>{std::string(ClientString::STRING_LOGIN_OTHER_WHERE)});
        answerBoxes();
    }
}

// ---------------------------------------------------------------- badge and starting

TEST_F(MatchRoomDaemonTest, OneCountdownBadgeAndNoneWhileThisRoomsGameRuns)
{
    // The badge needs a name before it can be added, and adding it twice still opens one layer.
    daemon->addMatchTimer(); // no name yet
    EXPECT_TRUE(opened.empty());
    daemon->setMatchTimerName();
    daemon->addMatchTimer();
    daemon->addMatchTimer();
    EXPECT_EQ(opened, std::vector<std::string>{"MatchTimerLayer"});
    daemon->removeMatchTimer();
    EXPECT_FALSE(scene->getChildByName("MatchTimerLayer7"));

    installGame();
    auto entry = host().runtime().registerGameEntry(kGame, [](const host::GameAppStart&) {});
    ASSERT_TRUE(host().runtime().startAppOnSession(kGame, session, false));
    pump();
    opened.clear();
    // The name is set again before adding, so the empty list below is owed to the running game and
    // not to a missing name.
    daemon->setMatchTimerName();
    daemon->addMatchTimer();
    EXPECT_TRUE(opened.empty());
}

// Two rooms of the same game are used, so what decides is the room and not the game id. Agreeing
// only stops the running game; the new one starts when the hall scene is announced, because the
// old one has to be gone first.
TEST_F(MatchRoomDaemonTest, StartingWhileAnotherRoomsGameRunsAsksThenStartsWhenTheHallShows)
{
    installGame();
    auto entry = host().runtime().registerGameEntry(kGame, [](const host::GameAppStart&) {});
    auto otherRoom = std::make_shared<host::RoomInfo>(*room);
    otherRoom->id = 8;
    auto otherSession = host().sessionMgr().makeSession(otherRoom);
    ASSERT_TRUE(host().runtime().startAppOnSession(kGame, otherSession, false));
    pump();

    daemon->startApp();
    ASSERT_EQ(boxTexts(), std::vector<std::string>{std::string(ClientString::STRING_SWITCH_OTHER_GAMEROOM)});
    answerBoxes(host::MSGBOX_RESULT_OK);
    pump();
    EXPECT_FALSE(host().runtime().IsStarted());
    EXPECT_FALSE(daemon->_isStarting);
    // The test sends this event itself, which lets it see the state between the stop and the
    // start.
    theHallEventMgr().sendUiHandler(Ev::EVENT_SWITCH_HALL_SCENE);
    pump();
    EXPECT_TRUE(daemon->_isStarting);
    EXPECT_EQ(host().runtime().GetRoomSession(), session);
}

// The event reaches every daemon, so it must be filtered by room id and by flag. A failure for
// room 8 and a success for room 7 show nothing; a failure for room 7 shows the text and clears the
// starting flag, so that another start is possible.
TEST_F(MatchRoomDaemonTest, FailedStartReportsOnlyForThisRoomAndAFalseFlag)
{
    daemon->_isStarting = true;
    theHallEventMgr().sendUiHandler(Ev::EVENT_START_APP, false, int64_t{8}, host::HostValue());
    theHallEventMgr().sendUiHandler(Ev::EVENT_START_APP, true, int64_t{kRoom}, host::HostValue());
    EXPECT_TRUE(boxTexts().empty());
    theHallEventMgr().sendUiHandler(Ev::EVENT_START_APP, false, int64_t{kRoom}, host::HostValue());
    EXPECT_EQ(boxTexts(), std::vector<std::string>{std::string(ClientString::STRING_START_GAME_FAILD)});
    EXPECT_FALSE(daemon->_isStarting);
}

} // namespace
} // namespace hall
