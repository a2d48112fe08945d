// Sitting down, getting ready and standing up at the simulated table, as the host reports them to
// the player's room session and game frame.
#include "SimTableFixture.h"

#include "host/RoomUser.h"

namespace sim::testing {
namespace {

class TableSeatingTest : public SimTableFixture {
protected:
    // The table's session with the player's client on it before anything is asked, hearing the
    // seat events and the scene message; the player's own arrival asks for the table's state, as
    // the table-state store does.
    void openEmptyTable(TableSettings settings = {})
    {
        server = TableServer::create(settings);
        server->attachToEngine();
        host().sessionMgr().setTableLinkFactory([this](const host::RoomInfo&) { return server; });
        auto room = std::make_shared<host::RoomInfo>();
        room->id = 7;
        room->gameId = 230;
        session = host().sessionMgr().makeSession(room);
        session->Connect(0);
        client = TrelMoor::GameClient::create(session, std::make_shared<TrelMoor::GameLogic>());
        session->RegisterScriptHandler(*session->EventType().id("USER_SITDOWN"),
            [this](const host::HostArgs& args) { heard.push_back("USER_SITDOWN(" + std::to_string(args.i(0)) + ")"); });
        for (const char* event : {"EVENT_USER_SIT", "EVENT_USER_COME", "EVENT_USER_READY"})
            client->RegisterScriptHandler(*client->EventType().id(event), [this, event](const host::HostArgs& args) {
                auto user = args.obj<host::RoomUser>(0);
                heard.push_back(std::string(event) + "(" + (user ? who(*user) : "none") + ")");
                if (std::string_view(event) == "EVENT_USER_COME" && user && user->id == session->GetMyself()->id)
                    client->sendInit();
            });
        client->RegisterScriptHandler(*client->EventType().id("EVENT_SAFE_STAND_UP"), [this](const host::HostArgs& args) {
            heard.push_back(std::string("EVENT_SAFE_STAND_UP(") + (args.b(0) ? "ok" : "refused") + ")");
        });
        client->RegisterScriptHandler(*client->EventType().id("EVENT_GAME_SCENE_OPCODE"), [this](const host::HostArgs& args) {
            client->handleFrameGameSceneOpcode(*args.obj<host::ClientPacket>(0));
            heard.push_back("scene(" + std::to_string(client->GetGameScene()) + ")");
        });
        client->RegisterScriptHandler(*client->EventType().id("FRAME_INIT_COMPLETE"),
            [this](const host::HostArgs&) { heard.push_back("FRAME_INIT_COMPLETE"); });
    }
    std::string who(const host::RoomUser& user) const
    {
        return user.id == session->GetMyself()->id ? "me" : user.GetNickName();
    }
    std::vector<std::string> heardNow()
    {
        director().stepFrames(3);
        return std::exchange(heard, {});
    }

    std::vector<std::string> heard;
};

TEST_F(TableSeatingTest, SittingDownBringsEveryoneToTheTableAndTheTablesState)
{
    openEmptyTable();
    session->SendSitdown(1, 2, "");
    EXPECT_EQ(heardNow(), (std::vector<std::string>{"USER_SITDOWN(0)", "EVENT_USER_SIT(机器人1)", "EVENT_USER_SIT(机器人2)",
                              "EVENT_USER_SIT(me)", "EVENT_USER_SIT(机器人4)", "EVENT_USER_COME(me)",
                              "EVENT_USER_COME(机器人1)", "EVENT_USER_COME(机器人2)", "EVENT_USER_COME(机器人4)",
                              "scene(0)", "FRAME_INIT_COMPLETE"}));
    ASSERT_TRUE(session->GetTable());
    EXPECT_EQ(session->GetMyself()->GetChairId(), 2);
    EXPECT_EQ(session->GetTable()->GetChair(3)->GetNickName(), "机器人4");

    client->SendGetReady();
    EXPECT_EQ(heardNow(), std::vector<std::string>{"EVENT_USER_READY(me)"});
    ASSERT_TRUE(runUntil([&] { return client->GetGameScene() != 0; }, 5)) << "the deal starts after the ready";

    // A second sit-down while the hand runs is refused; the player keeps the chair.
    session->SendSitdown(1, 0, "");
    EXPECT_EQ(heardNow(), std::vector<std::string>{"USER_SITDOWN(1)"});
    EXPECT_EQ(session->GetMyself()->GetChairId(), 2);
}

TEST_F(TableSeatingTest, StandingUpIsAnsweredAndLeavesTheChair)
{
    openEmptyTable();
    session->SendSitdown(1, 0, "");
    heardNow();
    client->SendSafeStandUp();
    EXPECT_EQ(heardNow(), std::vector<std::string>{"EVENT_SAFE_STAND_UP(ok)"});
    EXPECT_FALSE(session->GetTable());
    EXPECT_EQ(session->GetMyself()->GetChairId(), host::INVALID_CHAIR_ID);

    // Seated again, the table answers a ready as before.
    session->SendSitdown(1, 1, "");
    EXPECT_EQ(heardNow().back(), "FRAME_INIT_COMPLETE");
    client->SendGetReady();
    EXPECT_EQ(heardNow(), std::vector<std::string>{"EVENT_USER_READY(me)"});
}

} // namespace
} // namespace sim::testing
