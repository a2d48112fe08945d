// The simulated lobby: its fixture, the logins it answers and the way from a login to a table.
#include "SimTableFixture.h"

#include "host/GameBoxInfo.h"
#include "host/GameRoom.h"
#include "host/GameTreeNode.h"
#include "host/MD5String.h"
#include "host/MatchInfo.h"
#include "host/RoomUser.h"
#include "host/UserItem.h"
#include "host/fake/FakeLobbyPeer.h"
#include "host/fake/FakeMyself.h"
#include "host/fake/FakeObjectMgr.h"
#include "host/fake/FakePlazaController.h"
#include "host/fake/FakePlazaSession.h"
#include "host/fake/FakeRoomController.h"
#include "sim/lobby/SimLobby.h"

#include <fstream>

namespace sim::testing {
namespace {

// The one place that names the shipped file. Room numbers, balances and item counts expected
// further down come from its content, so an edit to that file can break tests in this one.
std::string shippedFixture() { return std::string(TM_RES_DIR) + "/sim/lobby.json"; }

// Pins the entries other tests here build on: the first account's password and the table settings
// of rooms 11, 12 and 13.
TEST(LobbyFixture, TheShippedFixtureLoads)
{
    LobbyFixture f = LobbyFixture::fromFile(shippedFixture());
    ASSERT_FALSE(f.accounts.empty());
    EXPECT_EQ(f.accounts[0].passwordDigest, host::MD5String("trelmoor"));
    // findRoom returns null for an unknown id, so this has to stop the test before the result is
    // dereferenced.
    ASSERT_NE(f.findRoom(12), nullptr);
    EXPECT_EQ(f.findRoom(12)->table.packs, 3);
    EXPECT_TRUE(f.findRoom(13)->table.chaoDi);
    EXPECT_TRUE(f.findRoom(11)->table.doubling);
    EXPECT_TRUE(f.findRoom(12)->table.cardCounter);
    EXPECT_FALSE(f.findRoom(11)->table.cardCounter);
}

// Each malformed fixture is refused whole, with a message naming the place that is wrong.
TEST(LobbyFixture, AMalformedFixtureIsAClearError)
{
    // A minimal fixture that must load. Many cases below are this text with one thing missing or
    // changed, so its acceptance shows that the refusal comes from that change.
    const std::string good = R"({"accounts": [], "guest": {"userId": 5}, "verificationCode": "1", "categories": []})";
    struct Case {
        std::string text;
        std::string says;
    };
    // The second text is a part of the message, usually the path to the wrong value. Indices count
    // from zero: with one code used by two private tables, the second is blamed, as
    // privateTables[1].
    const Case cases[] = {
        {"{not json", "not valid JSON"},
        {"[]", "lobby: is not an object"},
        {R"({"guest": {"userId": 5}, "verificationCode": "1", "categories": []})", "has no \"accounts\""},
        {R"({"accounts": [{"userName": "x"}], "guest": {"userId": 5}, "verificationCode": "1", "categories": []})",
         "lobby.accounts[0]: has no \"userId\""},
        {R"({"accounts": [{"userId": -3}], "guest": {"userId": 5}, "verificationCode": "1", "categories": []})",
         "lobby.accounts[0].userId: is not a valid id"},
        {R"({"accounts": [], "guest": {"userId": 5}, "verificationCode": 1, "categories": []})",
         "lobby.verificationCode: is not a text"},
        {R"({"accounts": [], "guest": {"userId": 5}, "verificationCode": "1", "categories": [{"id": 1, "name": "c",
            "games": [{"id": 230, "name": "g", "stations": [{"id": 2, "name": "s", "rooms": [
            {"id": 3, "name": "r", "packs": 4}]}]}]}]})",
         "rooms[0].packs: is not 2 or 3"},
        {R"({"accounts": [], "guest": {"userId": 5}, "verificationCode": "1", "categories": [], "web": {"GET /v2/x": 3}})",
         "is not an object of payload keys"},
        {R"({"accounts": [], "guest": {"userId": 5}, "verificationCode": "1", "categories": [],
            "privateTables": [{"code": 7, "roomId": 3}]})",
         "lobby.privateTables[0].roomId: is not a room of kind private"},
        {R"({"accounts": [], "guest": {"userId": 5}, "verificationCode": "1", "categories": [{"id": 1, "name": "c",
            "games": [{"id": 230, "name": "g", "stations": [{"id": 2, "name": "s", "rooms": [
            {"id": 3, "name": "r", "kind": "private"}]}]}]}],
            "privateTables": [{"code": 7, "roomId": 3}, {"code": 7, "roomId": 3}]})",
         "lobby.privateTables[1].code: is used twice"},
        {R"({"accounts": [{"userId": 4, "items": [{"itemId": 1, "count": -1}]}], "guest": {"userId": 5},
            "verificationCode": "1", "categories": []})",
         "lobby.accounts[0].items[0].count: is not a valid count"},
        {R"({"accounts": [], "guest": {"userId": 5}, "verificationCode": "1", "categories": [],
            "items": [{"itemId": 1, "name": "x", "price": -5}]})",
         "lobby.items[0].price: is negative"},
        {R"({"accounts": [], "guest": {"userId": 5}, "verificationCode": "1", "categories": [{"id": 1, "name": "c",
            "games": [{"id": 230, "name": "g", "stations": [{"id": 2, "name": "s", "rooms": [
            {"id": 3, "name": "r", "kind": "match"}]}]}]}]})",
         "rooms[0]: has no \"match\""},
        {R"({"accounts": [], "guest": {"userId": 5}, "verificationCode": "1", "categories": [{"id": 1, "name": "c",
            "games": [{"id": 230, "name": "g", "stations": [{"id": 2, "name": "s", "rooms": [
            {"id": 3, "name": "r", "kind": "match", "match": {"matchers": 2}}]}]}]}]})",
         "rooms[0].match.matchers: is not between 4 and 1024"},
        {R"({"accounts": [], "guest": {"userId": 5}, "verificationCode": "1", "categories": [{"id": 1, "name": "c",
            "games": [{"id": 230, "name": "g", "stations": [{"id": 2, "name": "s", "rooms": [
            {"id": 3, "name": "r", "kind": "secret"}]}]}]}]})",
         "rooms[0].kind: is not one of normal, practice, wealth, private, match"},
        {R"({"accounts": [], "guest": {"userId": 5}, "verificationCode": "1", "categories": [{"id": 1, "name": "c",
            "games": [{"id": 230, "name": "g", "stations": [{"id": 2, "name": "s", "rooms": [
            {"id": 3, "name": "r", "wager": {"price": 0, "itemId": 9}}]}]}]}]})",
         "rooms[0].wager.price: is not between 1 and 65535"},
        {R"({"accounts": [], "guest": {"userId": 5}, "verificationCode": "1", "categories": [{"id": 1, "name": "c",
            "games": [{"id": 230, "name": "g", "stations": [{"id": 2, "name": "s", "rooms": [
            {"id": 3, "name": "r", "wager": {"price": 500}}]}]}]}]})",
         "rooms[0].wager: has no \"itemId\""},
    };
    EXPECT_NO_THROW(LobbyFixture::fromText(good));
    for (const Case& c : cases) {
        // Adds the fixture text to a failure, since all cases run through the same lines.
        SCOPED_TRACE(c.text);
        try {
            LobbyFixture::fromText(c.text);
            // Reached when fromText returns normally, which means that the malformed text was
            // accepted.
            ADD_FAILURE() << "accepted";
        } catch (const LobbyFixtureError& e) {
            // The catch takes LobbyFixtureError alone, so an exception of another type leaves the
            // loop and fails the test.
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    // An unreadable file raises the same error type as a malformed text.
    EXPECT_THROW(LobbyFixture::fromFile("/nonexistent/lobby.json"), LobbyFixtureError);
}

// Puts a simulated lobby behind the host, so tests act through the host's controllers and sessions
// and look at the result on both sides. The usual path is login(), enterRoom(), then sitAtTable(),
// and later steps use members the earlier ones set. Events are gathered as text in heard, while
// login events and toasts go to lists of their own.
class SimLobbyTest : public SimTableFixture {
protected:
    void SetUp() override
    {
        SimTableFixture::SetUp();
        lobby = SimLobby::plugInto(host().lobbyPeer(), LobbyFixture::fromFile(shippedFixture()), 9);
        // The handlers are registered once and outlast a change of account. They capture the event
        // name as a pointer, which stays valid because it points to a string literal.
        for (const char* event : {"EVENT_LOGIN_SUCCESS", "EVENT_USER_UPDATE", "EVENT_RECEIVE_GAME_TREE_BEFORE",
                 "EVENT_RECEIVE_GAME_TREE", "EVENT_PLAZA_SYS_MSGS", "EVENT_SERVER_TIME", "EVENT_PLAZA_INIT_FINISHED"}) {
            auto& plaza = host().plazaSession();
            plaza.RegisterScriptHandler(*plaza.EventType().id(event), [this, event](const host::HostArgs&) { burst.push_back(event); });
        }
        auto& controller = host().plazaController();
        controller.RegisterScriptHandler(*controller.EventType().id("EVENT_SHOW_TOAST_LAYER"),
            [this](const host::HostArgs& args) { toasts.push_back(args.s(0)); });
    }
    void TearDown() override
    {
        // The lobby was plugged into the host's peer, so it is let go before the base class tears
        // down.
        lobby.reset();
        SimTableFixture::TearDown();
    }

    // Sets all five login fields on a call, so nothing is left over from an earlier login of
    // another kind. The user id and access token are not among them, and a token login must set
    // those beforehand. The burst is cleared first, so an empty burst afterwards means that the
    // login was refused.
    void login(int type, std::string name, std::string digest, std::string mobile = {}, std::string serial = {})
    {
        auto& c = host().plazaController();
        c.setLoginType(type);
        c.setUserName(name);
        c.setUserPwd(digest);
        c.setLoginMobilephoneNum(mobile);
        c.setGuestSerialId(serial);
        burst.clear();
        c.connectPlaza();
        director().stepFrames(2);
    }

    // Records each raising of an event of a host object as "NAME(its whole-number and true/false values)".
    template <typename Source>
    void record(Source& source, std::initializer_list<const char*> events)
    {
        for (const char* event : events)
            source.RegisterScriptHandler(*source.EventType().id(event), [this, event](const host::HostArgs& args) {
                // Keeps whole numbers and booleans and skips texts and objects. Arguments 0, 21
                // and 230 give "EVENT_USER_JOIN_BOX(0,21,230)", and an event without such
                // arguments is noted by its bare name.
                std::string values;
                for (size_t k = 0; k < args.size(); ++k)
                    if (args[k].isInt() || args[k].isBool())
                        values += (values.empty() ? "" : ",") + std::to_string(args.i(k));
                heard.push_back(values.empty() ? std::string(event) : std::string(event) + "(" + values + ")");
            });
    }
    // Fills session and server, which sitAtTable() and the tests then use, so it must run after a
    // login that brought the room. Recording starts after the entry. A failed assertion here ends
    // the helper and not the calling test.
    void enterRoom(uint32_t roomId)
    {
        host().roomController().EnterRoom(host().objectMgr().GetRoom(roomId));
        session = host().sessionMgr().find(roomId);
        ASSERT_TRUE(session);
        server = lobby->tableOf(roomId);
        ASSERT_TRUE(server);
        record(*session, {"EVENT_USER_JOIN_BOX", "EVENT_USER_DISMISSBOX"});
    }
    // Needs the session from enterRoom(). It sits down at chair 0 of table 1 and steps a frame
    // before the client is created on that session, then sends the init and steps again so that
    // the answers are in.
    void sitAtTable()
    {
        session->SendSitdown(1, 0, "");
        director().stepFrames(1);
        client = TrelMoor::GameClient::create(session, std::make_shared<TrelMoor::GameLogic>());
        client->sendInit();
        director().stepFrames(2);
    }
    // Steps two frames to let answers arrive, then hands over what was heard and empties the list,
    // so a check sees just the events since the last call. Called without using the result, it
    // throws earlier events away.
    std::vector<std::string> heardNow()
    {
        director().stepFrames(2);
        return std::exchange(heard, {});
    }

    // Kept by the fixture so that tests can look up the server-side table and the private tables.
    std::shared_ptr<SimLobby> lobby;
    std::vector<std::string> heard;
    std::vector<std::string> burst;
    // Gathers over the whole test, as login() clears the burst but not this.
    std::vector<std::string> toasts;
};

// Checks a successful login from both ends: the events in their order, then what the host holds
// once they have been handled.
TEST_F(SimLobbyTest, AnAccountLoginSendsTheBurstInOrderAndFillsTheHost)
{
    login(host::GlobalDef::LOGIN_T_USER_NAME, "player", host::MD5String("trelmoor"));
    // The whole list is compared, so a missing, repeated or swapped event fails.
    EXPECT_EQ(burst, (std::vector<std::string>{"EVENT_LOGIN_SUCCESS", "EVENT_USER_UPDATE", "EVENT_RECEIVE_GAME_TREE_BEFORE",
                         "EVENT_RECEIVE_GAME_TREE", "EVENT_PLAZA_SYS_MSGS", "EVENT_SERVER_TIME", "EVENT_PLAZA_INIT_FINISHED"}));
    auto& me = host().myself();
    EXPECT_EQ(me.id, 10001u);
    EXPECT_EQ(me.nickname, "牌友甲");
    EXPECT_EQ(me.wealth, 50000);
    EXPECT_FALSE(me.sessionKey.empty());
    EXPECT_EQ(host().plazaSession().bankBalance, 10000);
    auto& objects = host().objectMgr();
    ASSERT_TRUE(objects.treeRoot);
    // The tree goes from the root to a category and then to a game, whose data is the game id.
    auto game = objects.treeRoot->GetChild(0)->GetChild(0);
    EXPECT_EQ(game->type, host::GTIType::GTI_GAME);
    EXPECT_EQ(game->GetData(), 230u);
    // This count and those of the item prototypes and system messages below follow the shipped
    // fixture and change with it.
    EXPECT_EQ(objects.rooms.size(), 6u);
    ASSERT_TRUE(objects.rooms.count(11));
    EXPECT_EQ(objects.rooms.at(11)->GetDisplayField2(), "新手场"); // what its room tile says
    EXPECT_EQ(objects.rooms.at(11)->GetDisplayField1(), "底分 10");
    EXPECT_EQ(objects.itemPrototypes.size(), 11u);
    EXPECT_EQ(objects.sysMsgs.size(), 2u);

    // The contacts are asked for separately here, after the login.
    host().plazaSession().SendQueryContacts();
    director().stepFrames(2);
    EXPECT_EQ(me.contacts.size(), 1u);
}

// Goes through the login kinds one after another on one lobby, so it also shows what the lobby
// remembers from one login to the next.
TEST_F(SimLobbyTest, LoginsAreCheckedByKind)
{
    using namespace host::GlobalDef;
    login(LOGIN_T_USER_NAME, "player", host::MD5String("wrong"));
    EXPECT_TRUE(burst.empty());
    ASSERT_EQ(toasts.size(), 1u);

    // For a mobile login the digest argument carries the verification code as it is, and the
    // account is found by its phone number.
    login(LOGIN_T_MOBILE, "", "246810", "13800000002");
    EXPECT_EQ(host().myself().id, 10002u);
    login(LOGIN_T_MOBILE, "", "000000", "13800000002");
    EXPECT_TRUE(burst.empty());

    // A new serial gets the next guest id and a known one gets its old id back: serial-a 20001,
    // serial-b 20002, serial-a again 20001.
    login(LOGIN_T_GUEST, "", "", "", "serial-a");
    const uint32_t guest = host().myself().id;
    EXPECT_EQ(guest, 20001u);
    login(LOGIN_T_GUEST, "", "", "", "serial-b");
    EXPECT_EQ(host().myself().id, 20002u);
    login(LOGIN_T_GUEST, "", "", "", "serial-a");
    EXPECT_EQ(host().myself().id, guest);

    // The token of the last login logs in again; an old or made-up one does not.
    auto& c = host().plazaController();
    // Read before the next login, since it stands for the latest one. The user id and token are
    // set directly because login() does not touch them.
    const std::string token = lobby->lastToken();
    c.setUserId(guest);
    c.setAccessToken(token);
    login(LOGIN_T_THIRD_PLATFORM, "", "");
    EXPECT_EQ(host().myself().id, guest);
    // The user id is still the guest's, so the refusal is due to the token alone.
    c.setAccessToken("made-up");
    login(LOGIN_T_THIRD_PLATFORM, "", "");
    EXPECT_TRUE(burst.empty());
}

// A room that seats by matching carries both room options the client reads for it, and its table
// matches; a room with the wager gives its table the card and the price.
TEST_F(SimLobbyTest, MatchingAndWagerRoomsReachTheirTables)
{
    // Replaces the lobby from SetUp. The right-hand side runs first, so the new lobby is plugged
    // in before the assignment releases the old one.
    lobby = SimLobby::plugInto(host().lobbyPeer(), LobbyFixture::fromText(R"({"accounts": [],
        "guest": {"userId": 5, "nickname": "游客"}, "verificationCode": "1", "categories": [{"id": 1, "name": "c",
        "games": [{"id": 230, "name": "g", "stations": [{"id": 2, "name": "s", "rooms": [
        {"id": 3, "name": "配桌场", "autoMatch": true, "wager": {"price": 500, "itemId": 1012}},
        {"id": 4, "name": "自由场"}]}]}]}]})"), 9);
    // A guest login, because this fixture has no accounts.
    login(host::GlobalDef::LOGIN_T_GUEST, "", "", "", "serial-a");
    using namespace host::GameDefine;
    auto matched = host().objectMgr().GetRoom(3);
    ASSERT_TRUE(matched);
    // Compared for equality, so these two options are the whole set. Room 3 also has a wager,
    // which therefore adds no option of its own and shows up in the table's settings instead.
    EXPECT_EQ(matched->GetRoomOption(), ROOM_OPT_MATCH_TABLE_FOR_USER | ROOM_OPT_SERVER_CTRL_SIT);
    EXPECT_EQ(host().objectMgr().GetRoom(4)->GetRoomOption(), 0u);
    enterRoom(3);
    EXPECT_TRUE(server->settings().autoMatch);
    EXPECT_EQ(server->settings().wagerPrice, 500);
    EXPECT_EQ(server->settings().wagerItem, 1012u);
    // No frame is stepped before the check, so the table must have taken up the request by the
    // time the call returns.
    session->SendMatchTable();
    EXPECT_TRUE(server->matching());
}

// From the login through the game tree and the room controller to a table that plays a hand.
TEST_F(SimLobbyTest, LoginToTable)
{
    login(host::GlobalDef::LOGIN_T_USER_NAME, "player", host::MD5String("trelmoor"));
    auto room = host().objectMgr().GetRoom(12);
    ASSERT_TRUE(room);
    host().roomController().EnterRoom(room);
    session = host().sessionMgr().find(12);
    ASSERT_TRUE(session);
    EXPECT_FALSE(session->IsClosed());
    server = lobby->tableOf(12);
    ASSERT_TRUE(server);
    EXPECT_EQ(server->settings().packs, 3);
    // Switched on before the player sits down, so that the record covers the table from the start.
    server->setRecordViews(true);
    session->SendSitdown(1, 2, "");
    director().stepFrames(1);
    ASSERT_TRUE(session->GetTable());
    EXPECT_EQ(session->GetMyself()->GetChairId(), 2);
    // The player took chair 2, so chair 0 is left to a robot.
    EXPECT_EQ(session->GetTable()->GetChair(0)->GetNickName(), "机器人1");
    client = TrelMoor::GameClient::create(session, std::make_shared<TrelMoor::GameLogic>());
    // Called before the init is sent, so that the table's first messages are covered as well.
    checkEveryMessage();
    // Created before the client gets ready, so the moves are already being made for it when the
    // hand begins.
    player = std::make_unique<ClientAutoPlayer>(client);
    client->sendInit();
    client->SendGetReady();
    ASSERT_TRUE(runHands(1));
    EXPECT_EQ(player->handsEnded(), 1);
    // Recording was switched on above, so this expects nothing to be left over at the end of the
    // hand.
    EXPECT_TRUE(server->sentViews().empty());
}

// A private table is created in the game's private-table room, joined there, and ended by its owner
// before the first deal; an unknown number is refused by the lobby and by the table.
TEST_F(SimLobbyTest, APrivateTableIsCreatedJoinedAndDismissedByItsOwner)
{
    login(host::GlobalDef::LOGIN_T_USER_NAME, "player", host::MD5String("trelmoor"));
    auto& controller = host().plazaController();
    record(host().plazaSession(), {"EVENT_UPDATE_GAMEBOXINFO", "EVENT_USER_JOIN_BOX"});
    record(host().roomController(), {"EVENT_ENTER_GAMEBOX_ERROR"});

    // A number that the lobby does not know. The error comes from the room controller, which is
    // why that object is recorded too.
    controller.tryEnterGameBox(999999);
    EXPECT_EQ(heardNow(), (std::vector<std::string>{"EVENT_ENTER_GAMEBOX_ERROR(0)"}));
    controller.tryCreateGameBox(999, 8, 10, "", 0, 0, 0, false); // a game with no private-table room
    EXPECT_EQ(heardNow(), (std::vector<std::string>{"EVENT_ENTER_GAMEBOX_ERROR(0)"}));

    controller.tryCreateGameBox(230, 8, 10, "", 0, 0, 0, false);
    // The new table's record reaches the host before the player is told to join. The join event
    // carries 0 for success, then room 21 and game 230, and room 21 is the one entered below.
    EXPECT_EQ(heardNow(), (std::vector<std::string>{"EVENT_UPDATE_GAMEBOXINFO(1)", "EVENT_USER_JOIN_BOX(0,21,230)"}));
    const uint32_t code = controller.getBoxId();
    // The first table created in this lobby gets this number.
    EXPECT_EQ(code, 100001u);
    auto box = host().myself().FindGameBoxInfo(code);
    ASSERT_TRUE(box);
    // The 8 passed at creation is the number of deals in the series.
    EXPECT_EQ(box->GetSetupRound(), 8u);

    enterRoom(21);
    EXPECT_TRUE(session->GetGameRoom()->HasRoomOption(host::GameDefine::ROOM_OPT_GAMEBOX_TABLE));
    session->SendJoinBox(300001); // someone else's table in this room
    session->SendJoinBox(424242);
    // The result is 0 for an existing table and 1 for an unknown number.
    EXPECT_EQ(heardNow(), (std::vector<std::string>{"EVENT_USER_JOIN_BOX(0)", "EVENT_USER_JOIN_BOX(1)"}));
    // The session goes from table 300001 to its own without leaving first, and the table then
    // reports the number joined last.
    session->SendJoinBox(code);
    EXPECT_EQ(heardNow(), (std::vector<std::string>{"EVENT_USER_JOIN_BOX(0)"}));
    EXPECT_EQ(server->boxId(), code);

    // The owner alone can end the table before the first deal. It must disappear in all three
    // places: the lobby, the host's record, and the table itself, where 0 stands for no private
    // table.
    session->SendDismissBox();
    EXPECT_EQ(heardNow(), (std::vector<std::string>{"EVENT_UPDATE_GAMEBOXINFO(0)", "EVENT_USER_DISMISSBOX"}));
    EXPECT_FALSE(lobby->privateTable(code));
    EXPECT_FALSE(host().myself().FindGameBoxInfo(code));
    EXPECT_EQ(server->boxId(), 0u);
}

// Someone else's table is joined by its number; only the table's vote, not the player alone, ends it.
TEST_F(SimLobbyTest, APrivateTableJoinedByNumberEndsByTheVote)
{
    login(host::GlobalDef::LOGIN_T_USER_NAME, "player", host::MD5String("trelmoor"));
    record(host().plazaSession(), {"EVENT_UPDATE_GAMEBOXINFO", "EVENT_USER_JOIN_BOX"});
    host().plazaController().tryEnterGameBox(300001);
    // Joining raises no EVENT_UPDATE_GAMEBOXINFO, unlike creating a table.
    EXPECT_EQ(heardNow(), (std::vector<std::string>{"EVENT_USER_JOIN_BOX(0,21,230)"}));
    EXPECT_EQ(host().plazaController().getBoxId(), 300001u);

    enterRoom(21);
    sitAtTable();
    session->SendJoinBox(host().plazaController().getBoxId());
    EXPECT_EQ(heardNow(), (std::vector<std::string>{"EVENT_USER_JOIN_BOX(0)"}));
    session->SendDismissBox(); // not the owner: refused
    // The refusal is silent among the recorded events, so the lobby is asked next whether the
    // table still exists.
    EXPECT_TRUE(heardNow().empty());
    ASSERT_TRUE(lobby->privateTable(300001));

    // Can be recorded from here on, because the client exists since sitAtTable().
    record(*client, {"EVENT_GAME_DISMISS"});
    // The request starts a vote and the robots agree. The session's EVENT_USER_DISMISSBOX, which
    // enterRoom() records too, is not raised on this path. The client hears EVENT_GAME_DISMISS
    // instead.
    client->SendStandUpReq("Player asks to dismiss the table");
    // The frame's dismissal reaches the client even between a deal's end and its result.
    EXPECT_EQ(heardNow(), (std::vector<std::string>{"EVENT_UPDATE_GAMEBOXINFO(0)", "EVENT_GAME_DISMISS"}));
    EXPECT_FALSE(lobby->privateTable(300001));
    host().plazaController().tryEnterGameBox(300001);
    EXPECT_TRUE(heardNow().empty()); // gone: the room controller reports the error instead
}

// The vote names who is asked (the applicant's digit 0, chair 0 last); the robots agree with 0, and
// a robot told to refuse answers 1 and the table stays.
TEST_F(SimLobbyTest, TheRobotsAnswerTheDismissalVoteAndOneMayRefuse)
{
    login(host::GlobalDef::LOGIN_T_USER_NAME, "player", host::MD5String("trelmoor"));
    host().plazaController().tryEnterGameBox(300001);
    enterRoom(21);
    sitAtTable();
    session->SendJoinBox(host().plazaController().getBoxId());
    // Questions and answers go into one list, so their order is checked along with their values.
    std::vector<std::string> votes;
    client->RegisterScriptHandler(*client->EventType().id("EVENT_STAND_UP_REQ"),
                                  [&](const host::HostArgs& args) { votes.push_back("ask " + args.s(3)); });
    client->RegisterScriptHandler(*client->EventType().id("EVENT_STAND_UP_ANS"),
                                  [&](const host::HostArgs& args) { votes.push_back(std::to_string(args.i(0))); });
    // Drops what joining raised and steps the frames it needs before the vote begins.
    heardNow();
    server->setRobotRefuses(true);
    client->SendStandUpReq("Player asks to dismiss the table");
    heardNow();
    std::string code = "1111";
    // Chair 0 is the last digit, so a chair's digit is at index 3 - chair. An applicant at chair 0
    // gives "1110", one at chair 2 would give "1011".
    code[3 - server->playerChair()] = '0';
    // Three robots answer. The refusal comes first and the other two still agree, so a single 1 is
    // enough to keep the table.
    EXPECT_EQ(votes, (std::vector<std::string>{"ask " + code, "1", "0", "0"}));
    EXPECT_TRUE(lobby->privateTable(300001)) << "refused: the table stays";

    votes.clear();
    // The setting lasts until it is changed, so it has to be taken back before the second vote.
    server->setRobotRefuses(false);
    client->SendStandUpReq("Player asks to dismiss the table");
    heardNow();
    EXPECT_EQ(votes, (std::vector<std::string>{"ask " + code, "0", "0", "0"}));
    EXPECT_FALSE(lobby->privateTable(300001));
}

// A private table entered in the lobby plays its series: the host's table record holds its length,
// the deals played and the owner, each deal sends every deal's scores so far, and the last deal ends
// the table in the lobby.
TEST_F(SimLobbyTest, APrivateTablePlaysItsSeriesAndItsLastDealEndsIt)
{
    login(host::GlobalDef::LOGIN_T_USER_NAME, "player", host::MD5String("trelmoor"));
    // A series of two deals, so both a deal in the middle and the last one are seen.
    host().plazaController().tryCreateGameBox(230, 2, 10, "", 0, 0, 0, false);
    const uint32_t code = host().plazaController().getBoxId();
    enterRoom(21);
    sitAtTable();
    ASSERT_EQ(server->boxId(), code);
    auto table = session->GetTable();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->GetMinRound(), 2u);
    EXPECT_EQ(table->currentRound, 0u);
    EXPECT_EQ(table->GetOwnerChairId(), server->playerChair()) << "the player made it";
    EXPECT_TRUE(client->GetBoxMode());
    // Clears the joining events, so that the check after the series sees just its end.
    heardNow();

    // The server now plays the player's hand, but the client still has to report ready before a
    // deal.
    server->setPlayerAuto(true);
    for (uint32_t deal = 1; deal <= 2; ++deal) {
        client->SendGetReady();
        // The limit of 3600 steps makes a stuck deal fail the assertion below instead of looping
        // without end.
        for (int i = 0; i < 3600 && server->handsPlayed() < int(deal); ++i)
            director().advance(1);
        ASSERT_EQ(server->handsPlayed(), int(deal));
        director().stepFrames(2);
        EXPECT_EQ(table->currentRound, deal);
        // The list grows over the series with four scores for a deal: 4 entries after the first, 8
        // after the second.
        EXPECT_EQ(client->getUserScoreVec().size(), 4 * deal) << "every deal's scores, each chair's";
        EXPECT_EQ(client->getUserScoreVec().back().currentRound, deal);
    }
    // The plaza session is not recorded in this test, so the list holds the room session's event
    // alone.
    EXPECT_EQ(heardNow(), (std::vector<std::string>{"EVENT_USER_DISMISSBOX"})) << "the series is over";
    EXPECT_FALSE(lobby->privateTable(code));
    EXPECT_FALSE(server->series().active());
}

// A robot's request asks the player, whose answer decides: a refusal keeps the table, an agreement
// ends it through the frame's dismissal; an answer with no vote is ignored.
TEST_F(SimLobbyTest, ARobotsDismissalVoteWaitsForThePlayersAnswer)
{
    login(host::GlobalDef::LOGIN_T_USER_NAME, "player", host::MD5String("trelmoor"));
    host().plazaController().tryEnterGameBox(300001);
    enterRoom(21);
    sitAtTable();
    ASSERT_EQ(server->boxId(), 300001u);
    // When the player is not the owner, the ownership is put on the next chair: with the player at
    // 0, chair 1.
    EXPECT_EQ(session->GetTable()->GetOwnerChairId(), (server->playerChair() + 1) % 4) << "someone else's table";
    std::vector<std::string> votes;
    client->RegisterScriptHandler(*client->EventType().id("EVENT_STAND_UP_REQ"),
                                  [&](const host::HostArgs& args) { votes.push_back("ask " + args.s(3)); });
    // The player's own answer comes back through the same event, so it is marked " me" to tell it
    // from a robot's. The user is checked for null before its chair is read.
    client->RegisterScriptHandler(*client->EventType().id("EVENT_STAND_UP_ANS"), [&](const host::HostArgs& args) {
        auto user = args.obj<host::RoomUser>(1);
        votes.push_back(std::to_string(args.i(0)) + (user && user->GetChairId() == server->playerChair() ? " me" : ""));
    });
    record(*client, {"EVENT_GAME_DISMISS"});
    heardNow();

    // Sent before any vote has started, so it must leave no trace.
    client->SendStandUpAns(server->playerChair(), true);
    heardNow();
    EXPECT_TRUE(votes.empty()) << "no vote to answer";

    const uint16_t robot = (server->playerChair() + 1) % 4;
    std::string code = "1111";
    // The robot at chair 1 gives index 3 - 1 = 2 and so "1101".
    code[3 - robot] = '0';
    server->robotAsksDismiss();
    heardNow();
    // Two answers and not three: the asking robot does not vote, and the player has not answered
    // yet.
    EXPECT_EQ(votes, (std::vector<std::string>{"ask " + code, "0", "0"})) << "the other robots agree at once";
    votes.clear();
    // The flag means agreement while the event carries 0 for yes and 1 for no, so false comes back
    // as "1 me".
    client->SendStandUpAns(server->playerChair(), false);
    EXPECT_TRUE(heardNow().empty());
    EXPECT_EQ(votes, (std::vector<std::string>{"1 me"}));
    EXPECT_TRUE(lobby->privateTable(300001)) << "refused: the table stays";

    votes.clear();
    server->robotAsksDismiss();
    // Sent without stepping a frame after the robot's request. The player's answer is still the
    // last in the list, and it is the one that ends the table.
    client->SendStandUpAns(server->playerChair(), true);
    EXPECT_EQ(heardNow(), (std::vector<std::string>{"EVENT_GAME_DISMISS"}));
    EXPECT_EQ(votes, (std::vector<std::string>{"ask " + code, "0", "0", "0 me"}));
    EXPECT_FALSE(lobby->privateTable(300001));
    EXPECT_EQ(server->boxId(), 0u);
}

// The bank: its password from the fixture, saving and taking wealth, and what it holds survives a
// change of account.
TEST_F(SimLobbyTest, TheBankSavesAndTakesWealthBehindItsPassword)
{
    using namespace host::UserDefine;
    login(host::GlobalDef::LOGIN_T_USER_NAME, "player", host::MD5String("trelmoor"));
    auto& plaza = host().plazaSession();
    record(plaza, {"EVENT_CHECK_BANK_PASS_INIT", "EVENT_LOGIN_BANK", "EVENT_DEPOSIT_WEALTH", "EVENT_WITHDRAW_WEALTH",
                      "EVENT_USER_GET_BANK_WEALTH"});
    auto& me = host().myself();
    // The init check answers 1 for an account with a bank password and 0 for one without, as the
    // second account shows further down.
    plaza.SendCheckBankPassInit(me.id);
    plaza.SendLoginBank("000000", BANK_VERIFY_TYPE_PWD);
    plaza.SendLoginBank("135790", BANK_VERIFY_TYPE_PWD);
    // The first number is the result and the second the balance, which is 0 when the password is
    // wrong.
    EXPECT_EQ(heardNow(), (std::vector<std::string>{"EVENT_CHECK_BANK_PASS_INIT(1)",
                              "EVENT_LOGIN_BANK(" + std::to_string(LOGIN_BANK_ERR_PASSWORD_WRONG) + ",0)",
                              "EVENT_LOGIN_BANK(0,10000)"}));

    // Starts with 50000 in hand and 10000 in the bank. Saving 5000 leaves 45000 and 15000. Taking
    // 20000 is refused, being more than the 15000 held, and raises no balance event. Taking 15000
    // empties the bank and leaves 60000 in hand. Where the balance changes, its event comes before
    // the result.
    plaza.SendDepositWealth(5000);
    plaza.SendWithdrawWealth("135790", 20000, BANK_VERIFY_TYPE_PWD);
    plaza.SendWithdrawWealth("135790", 15000, BANK_VERIFY_TYPE_PWD);
    EXPECT_EQ(heardNow(), (std::vector<std::string>{"EVENT_USER_GET_BANK_WEALTH(15000)", "EVENT_DEPOSIT_WEALTH(0)",
                              "EVENT_WITHDRAW_WEALTH(" + std::to_string(WITHDRAW_WEALTH_ERR_WEALTH_NOTENOUGH) + ")",
                              "EVENT_USER_GET_BANK_WEALTH(0)", "EVENT_WITHDRAW_WEALTH(0)"}));
    EXPECT_EQ(me.wealth, 60000);

    // Another account takes over the same host. The reference taken above stays in use, because
    // the login refills that object instead of replacing it.
    login(host::GlobalDef::LOGIN_T_USER_NAME, "second", host::MD5String("second-pass"));
    EXPECT_EQ(me.wealth, 800);
    plaza.SendCheckBankPassInit(me.id);
    EXPECT_EQ(heardNow(), (std::vector<std::string>{"EVENT_CHECK_BANK_PASS_INIT(0)"}));

    // The first account comes back with its 60000 and an empty bank, so the lobby must have kept
    // both while the host showed the other account.
    login(host::GlobalDef::LOGIN_T_USER_NAME, "player", host::MD5String("trelmoor"));
    EXPECT_EQ(me.wealth, 60000);
    EXPECT_EQ(plaza.bankBalance, 0);
}

// Items: what the account holds at login, purchases in the lobby with wealth or the premium
// currency, and a prop bought at the table before it is used; a purchase the wealth does not
// cover is refused and the prop is not used.
TEST_F(SimLobbyTest, ItemsAreBoughtInTheLobbyAndAtTheTable)
{
    using namespace host::BuyItemResult;
    login(host::GlobalDef::LOGIN_T_USER_NAME, "player", host::MD5String("trelmoor"));
    auto& me = host().myself();
    // GetItemByID gives null for an item not held, so this guards the count below.
    ASSERT_TRUE(me.GetItemByID(201));
    EXPECT_EQ(me.GetItemByID(201)->count, 5u);
    auto& plaza = host().plazaSession();
    record(plaza, {"EVENT_BUY_ITEM", "EVENT_BUY_MALL"});
    plaza.SendBuyItemPacket(101, 2, false);
    plaza.SendBuyMallItem(1, 1, 0); // item 7 for the premium currency
    plaza.SendBuyItemPacket(999, 1, false);
    EXPECT_EQ(heardNow(), (std::vector<std::string>{"EVENT_BUY_ITEM(0)", "EVENT_BUY_MALL(0)",
                              "EVENT_BUY_ITEM(" + std::to_string(BUY_ITEM_ERR_CANT_FIND) + ")"}));
    // Two of item 101 cost 400, so 200 apiece. The unknown item costs nothing.
    EXPECT_EQ(me.wealth, 50000 - 400);
    EXPECT_EQ(me.gold, 20 - 5);
    EXPECT_EQ(me.GetItemByID(101)->count, 2u);
    EXPECT_EQ(me.GetItemByID(7)->count, 1u);

    enterRoom(1);
    sitAtTable();
    // EVENT_BUY_ITEM is already recorded on the plaza session. The recorded text does not name its
    // source, so the test has to make one purchase at a time to know where an entry came from.
    record(*client, {"EVENT_BUY_ITEM", "EVENT_INTERACTIVE_ITEM2"});
    record(*session, {"EVENT_USER_ITEM_TOTAL_COST_RESULT", "EVENT_USER_ITEM_BUY_RESULT"});
    const uint32_t robot = session->GetTable()->GetChair(1)->GetId();
    // Not held: the cost comes first, the room's purchase next, and the prop is thrown again.
    client->SendUseInteractiveItem(201, robot, true);
    // This answer brings the cost without charging it, so the wealth stays the same.
    EXPECT_EQ(heardNow(), (std::vector<std::string>{"EVENT_USER_ITEM_TOTAL_COST_RESULT(201,0)"}));
    EXPECT_EQ(me.wealth, 50000 - 400);
    session->SendBuyItemPacket(201, 1, true);
    EXPECT_EQ(heardNow(), (std::vector<std::string>{"EVENT_USER_ITEM_BUY_RESULT(0)"}));
    // The prop costs 10, and the count goes from the 5 held at login to 6.
    EXPECT_EQ(me.wealth, 50000 - 400 - 10);
    EXPECT_EQ(me.GetItemByID(201)->count, 6u);
    client->SendUseInteractiveItem(201, robot);
    EXPECT_EQ(heardNow(), (std::vector<std::string>{"EVENT_INTERACTIVE_ITEM2(0,201)"}));

    // The wealth is lowered straight in the host's record, and the purchase check has to see it
    // there. This relies on item 7 costing more than 500.
    me.wealth = 500;
    session->SendBuyItemPacket(7, 1, true);
    EXPECT_EQ(heardNow(), (std::vector<std::string>{"EVENT_USER_ITEM_BUY_RESULT(" + std::to_string(BUY_ITEM_ERR_NOT_ENOUGH_WEALTH) + ")"}));
    // The same purchase through the client gives the same error under another event name, and
    // neither attempt takes any wealth.
    client->SendBuyItem(7, 1);
    EXPECT_EQ(heardNow(), (std::vector<std::string>{"EVENT_BUY_ITEM(" + std::to_string(BUY_ITEM_ERR_NOT_ENOUGH_WEALTH) + ")"}));
    EXPECT_EQ(me.wealth, 500);
}

// The tournament room: signing up pays the fee and makes the player a matcher of its instance;
// taking it back refunds; a sign-up the wealth does not cover is refused; a later login reports
// the tournaments the player is signed up for.
TEST_F(SimLobbyTest, ATournamentTakesSignUpsThroughItsRoomSession)
{
    using namespace host;
    login(GlobalDef::LOGIN_T_USER_NAME, "player", MD5String("trelmoor"));
    auto room = host().objectMgr().GetRoom(31);
    ASSERT_TRUE(room);
    EXPECT_EQ(room->GetScoreType(), ScoreType::MATCH);
    EXPECT_EQ(room->GetMatcherCount(), 8u);
    // The fee is used in all the wealth checks below.
    EXPECT_EQ(room->GetMatchFeeValue(), 500);
    enterRoom(31);
    record(*session, {"EVENT_SIGN_MATCH", "EVENT_QUIT_MATCH", "EVENT_MATCH_INSTANCE_UPDATED"});
    auto match = session->GetGameRoom()->GetMatch();
    ASSERT_TRUE(match);
    // A single instance is open for sign-up, so index 0 is the one the player joins.
    ASSERT_EQ(match->GetInstanceCount(), 1u);
    auto instance = match->GetInstance(0);
    EXPECT_EQ(instance->GetMatchStage(), MATCH_STATUS_STAGE_ACCEPTSIGN);

    session->SendQuitMatch(); // not signed up
    session->SendUserSignMatch();
    // The instance is updated before the result of the sign-up arrives, so its new count is
    // already there when the client hears of the success.
    EXPECT_EQ(heardNow(), (std::vector<std::string>{"EVENT_QUIT_MATCH(" + std::to_string(QUIT_MATCH_ERR_NOT_ALLOW) + ")",
                              "EVENT_MATCH_INSTANCE_UPDATED", "EVENT_SIGN_MATCH(0)"}));
    auto& me = host().myself();
    EXPECT_EQ(me.wealth, 50000 - 500);
    EXPECT_EQ(instance->GetMatchingUserCount(), 1u);
    EXPECT_EQ(session->GetMyself()->GetMatchInstance(), instance);
    // A signed-up player shows in three places: the instance's count, the player's own instance
    // and this flag.
    EXPECT_TRUE(session->GetMyself()->HasMatchFlags(GameDefine::USER_MATCH_FLAG_MATCHER));
    session->SendUserSignMatch(); // again: still one sign-up, no second fee
    EXPECT_EQ(heardNow(), (std::vector<std::string>{"EVENT_MATCH_INSTANCE_UPDATED", "EVENT_SIGN_MATCH(0)"}));
    EXPECT_EQ(me.wealth, 50000 - 500);

    // Reverses all of it: the 500 come back, the count falls to 0 and the player has no instance
    // any more.
    session->SendQuitMatch();
    EXPECT_EQ(heardNow(), (std::vector<std::string>{"EVENT_MATCH_INSTANCE_UPDATED", "EVENT_QUIT_MATCH(0)"}));
    EXPECT_EQ(me.wealth, 50000);
    EXPECT_EQ(instance->GetMatchingUserCount(), 0u);
    EXPECT_FALSE(session->GetMyself()->GetMatchInstance());

    // Less than the fee of 500. The refusal raises no instance update, because nothing in the
    // instance has changed.
    me.wealth = 100;
    session->SendUserSignMatch();
    EXPECT_EQ(heardNow(), (std::vector<std::string>{"EVENT_SIGN_MATCH(" + std::to_string(SIGN_MATCH_ERR_WEALTH_NOT_ENOUGH) + ")"}));
    // Restored and signed up again, so that the login below has a tournament to report.
    me.wealth = 50000;
    session->SendUserSignMatch();
    heardNow();

    std::vector<int64_t> signedRooms;
    auto& plaza = host().plazaSession();
    // Registered before the login, since the event is raised in its course. Its first argument is
    // a list of room ids.
    plaza.RegisterScriptHandler(*plaza.EventType().id("EVENT_USER_MATCH_ROOM_SIGNED"), [&](const HostArgs& args) {
        for (const auto& id : args[0].toList())
            signedRooms.push_back(id.toInt());
    });
    login(GlobalDef::LOGIN_T_USER_NAME, "player", MD5String("trelmoor"));
    EXPECT_EQ(signedRooms, (std::vector<int64_t>{31}));
    // The fee was paid once at the sign-up, and logging in again neither refunds nor repeats it.
    EXPECT_EQ(me.wealth, 50000 - 500);
}

} // namespace
} // namespace sim::testing
