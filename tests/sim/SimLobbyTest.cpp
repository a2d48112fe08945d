// The simulated lobby: its fixture, the logins it answers and the way from a login to a table.
#include "SimTableFixture.h"

#include "host/GameTreeNode.h"
#include "host/MD5String.h"
#include "host/fake/FakeMyself.h"
#include "host/fake/FakeObjectMgr.h"
#include "host/fake/FakePlazaController.h"
#include "host/fake/FakePlazaSession.h"
#include "host/fake/FakeRoomController.h"
#include "sim/lobby/SimLobby.h"

#include <fstream>

namespace sim::testing {
namespace {

std::string shippedFixture() { return std::string(TM_RES_DIR) + "/sim/lobby.json"; }

TEST(LobbyFixture, TheShippedFixtureLoads)
{
    LobbyFixture f = LobbyFixture::fromFile(shippedFixture());
    ASSERT_FALSE(f.accounts.empty());
    EXPECT_EQ(f.accounts[0].passwordDigest, host::MD5String("trelmoor"));
    ASSERT_NE(f.findRoom(12), nullptr);
    EXPECT_EQ(f.findRoom(12)->table.packs, 3);
    EXPECT_TRUE(f.findRoom(13)->table.chaoDi);
    EXPECT_TRUE(f.findRoom(11)->table.doubling);
}

// Each malformed fixture is refused whole, with a message naming the place that is wrong.
TEST(LobbyFixture, AMalformedFixtureIsAClearError)
{
    const std::string good = R"({"accounts": [], "guest": {"userId": 5}, "verificationCode": "1", "categories": []})";
    struct Case {
        std::string text;
        std::string says;
    };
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
    };
    EXPECT_NO_THROW(LobbyFixture::fromText(good));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            LobbyFixture::fromText(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const LobbyFixtureError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(LobbyFixture::fromFile("/nonexistent/lobby.json"), LobbyFixtureError);
}

class SimLobbyTest : public SimTableFixture {
protected:
    void SetUp() override
    {
        SimTableFixture::SetUp();
        lobby = SimLobby::plugInto(host(), LobbyFixture::fromFile(shippedFixture()), 9);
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
        lobby.reset();
        SimTableFixture::TearDown();
    }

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

    std::shared_ptr<SimLobby> lobby;
    std::vector<std::string> burst;
    std::vector<std::string> toasts;
};

TEST_F(SimLobbyTest, AnAccountLoginSendsTheBurstInOrderAndFillsTheHost)
{
    login(host::GlobalDef::LOGIN_T_USER_NAME, "player", host::MD5String("trelmoor"));
    EXPECT_EQ(burst, (std::vector<std::string>{"EVENT_LOGIN_SUCCESS", "EVENT_USER_UPDATE", "EVENT_RECEIVE_GAME_TREE_BEFORE",
                         "EVENT_RECEIVE_GAME_TREE", "EVENT_PLAZA_SYS_MSGS", "EVENT_SERVER_TIME", "EVENT_PLAZA_INIT_FINISHED"}));
    auto& me = host().myself();
    EXPECT_EQ(me.id, 10001u);
    EXPECT_EQ(me.nickname, "Player");
    EXPECT_EQ(me.wealth, 50000);
    EXPECT_FALSE(me.sessionKey.empty());
    EXPECT_EQ(host().plazaSession().bankBalance, 10000);
    auto& objects = host().objectMgr();
    ASSERT_TRUE(objects.treeRoot);
    auto game = objects.treeRoot->GetChild(0)->GetChild(0);
    EXPECT_EQ(game->type, host::GTIType::GTI_GAME);
    EXPECT_EQ(game->GetData(), 230u);
    EXPECT_EQ(objects.rooms.size(), 4u);
    EXPECT_EQ(objects.itemPrototypes.size(), 3u);
    EXPECT_EQ(objects.sysMsgs.size(), 2u);

    host().plazaSession().SendQueryContacts();
    director().stepFrames(2);
    EXPECT_EQ(me.contacts.size(), 1u);
}

TEST_F(SimLobbyTest, LoginsAreCheckedByKind)
{
    using namespace host::GlobalDef;
    login(LOGIN_T_USER_NAME, "player", host::MD5String("wrong"));
    EXPECT_TRUE(burst.empty());
    ASSERT_EQ(toasts.size(), 1u);

    login(LOGIN_T_MOBILE, "", "246810", "13800000002");
    EXPECT_EQ(host().myself().id, 10002u);
    login(LOGIN_T_MOBILE, "", "000000", "13800000002");
    EXPECT_TRUE(burst.empty());

    login(LOGIN_T_GUEST, "", "", "", "serial-a");
    const uint32_t guest = host().myself().id;
    EXPECT_EQ(guest, 20001u);
    login(LOGIN_T_GUEST, "", "", "", "serial-b");
    EXPECT_EQ(host().myself().id, 20002u);
    login(LOGIN_T_GUEST, "", "", "", "serial-a");
    EXPECT_EQ(host().myself().id, guest);

    // The token of the last login logs in again; an old or made-up one does not.
    auto& c = host().plazaController();
    const std::string token = lobby->lastToken();
    c.setUserId(guest);
    c.setAccessToken(token);
    login(LOGIN_T_THIRD_PLATFORM, "", "");
    EXPECT_EQ(host().myself().id, guest);
    c.setAccessToken("made-up");
    login(LOGIN_T_THIRD_PLATFORM, "", "");
    EXPECT_TRUE(burst.empty());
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
    server->setRecordViews(true);
    session->SendSitdown(1, 2, "");
    director().stepFrames(1);
    ASSERT_TRUE(session->GetTable());
    EXPECT_EQ(session->GetMyself()->GetChairId(), 2);
    EXPECT_EQ(session->GetTable()->GetChair(0)->GetNickName(), "Robot 1");
    client = TrelMoor::GameClient::create(session, std::make_shared<TrelMoor::GameLogic>());
    checkEveryMessage();
    player = std::make_unique<ClientAutoPlayer>(client);
    client->sendInit();
    client->SendGetReady();
    ASSERT_TRUE(runHands(1));
    EXPECT_EQ(player->handsEnded(), 1);
    EXPECT_TRUE(server->sentViews().empty());
}

} // namespace
} // namespace sim::testing
