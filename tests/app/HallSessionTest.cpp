// The whole hall session on the program's own start-up and the simulated servers: headless, on
// the driven clock with a seeded random source, loopback only.
#include "ClientStartup.h"

#include "cardgame/views/GameScene.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/init/HallScreens.h"
#include "hall/init/HallStartup.h"
#include "hall/mgrs/GameBoxInvite.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/ui/GameBoxHallScene.h"
#include "hall/ui/GameBoxLayer.h"
#include "hall/ui/HallScene.h"
#include "hall/ui/RoomScene.h"
#include "host/HostEnums.h"
#include "host/RoomUser.h"
#include "host/fake/FakeConfigMgr.h"
#include "host/fake/FakeMyself.h"
#include "host/fake/FakeObjectMgr.h"
#include "host/fake/FakePlazaController.h"
#include "host/fake/FakeRoomSession.h"
#include "host/fake/FakeSessionMgr.h"
#include "support/PrivateUserDefaults.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

constexpr uint32_t kGame = 230;
constexpr uint32_t kPracticeRoom = 1;
constexpr uint32_t kPrivateRoom = 21;

// The card game's rule layer stands in for the content module that is not built yet.
struct RuleLayerStandIn : engine::Node, hall::GameBoxRuleLayerScreen {
    hall::GameBoxCreateInfo getCreateBoxInfo() override { return {8, 10, "packs=2", 0, 1, std::nullopt, std::nullopt}; }
};

class HallSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& director = engine::Director::instance();
        director.reset();
        engine::Application::instance().setTargetPlatform(engine::TargetPlatform::Android);
        engine::FileUtils::instance().reset();
        m_defaults = std::make_unique<testsupport::PrivateUserDefaults>();
        std::string error;
        app::StartOptions options;
        options.fixturePath = std::string(TM_RES_DIR) + "/sim/lobby.json";
        options.seed = 7;
        m_client = app::ClientStartup::start(options, error);
        ASSERT_TRUE(m_client) << error;
        // The private-table game list and the card game's rule layer: content modules still to come.
        auto& modules = hall::HallStartup::current().modules();
        modules.addModule<hall::GameBoxGameList>(std::string(hall::kGameBoxGameList), [] {
            return std::make_shared<hall::GameBoxGameList>(hall::GameBoxGameList{{kGame}});
        });
        modules.addScreen<hall::GameBoxRuleLayerScreen>("rules.uibehave_3.GameBoxRuleLayer230",
                                                        [] { return std::make_shared<RuleLayerStandIn>(); });
        frames(3);
    }
    void TearDown() override
    {
        m_client.reset();
        engine::LayoutLoader::purgeCache();
        m_defaults.reset();
        engine::Director::instance().reset();
        engine::FileUtils::instance().reset();
    }

    host::Host& host() { return m_client->host(); }
    static engine::Director& director() { return engine::Director::instance(); }
    static void frames(int n) { director().stepFrames(n); }
    static void seconds(double s) { director().advance(s); }
    static std::shared_ptr<engine::Scene> running() { return director().getRunningScene(); }
    static void tap(const engine::Node& node)
    {
        const engine::Rect box = node.getWorldBoundingBox();
        director().getEventDispatcher().tap({box.midX(), box.midY()});
    }
    static void pressBack() { director().getEventDispatcher().pressKey(engine::KeyCode::Back); }

    // A tap on the login scene's guest button: the guest registration goes over real HTTP to the
    // simulated web API server, then the guest logs in to the simulated lobby and the login
    // scene opens the hall scene that follows. The answer comes from the server's own thread, so
    // frames are run without moving the driven clock until it is in.
    void guestLoginThroughTheLoginScene(const std::string& hallName)
    {
        auto login = running();
        ASSERT_TRUE(login);
        ASSERT_EQ(login->getName(), "LoginScene") << "the start-up shows the login scene";
        auto guest = login->findDescendantByName("guest_login_btn");
        ASSERT_TRUE(guest);
        tap(*guest);
        for (int i = 0; i < 200000 && running()->getName() != hallName; ++i) {
            director().step(0);
            std::this_thread::yield();
        }
        ASSERT_EQ(running()->getName(), hallName);
        frames(2);
        seconds(0.5);
    }

    // The card game's table scene with the player seated by the table server.
    void expectSeatedAt(uint32_t roomId)
    {
        for (int i = 0; i < 30 && !std::dynamic_pointer_cast<TrelMoor::GameScene>(running()); ++i)
            seconds(0.1);
        ASSERT_TRUE(std::dynamic_pointer_cast<TrelMoor::GameScene>(running())) << "the table scene runs";
        auto session = host().sessionMgr().find(roomId);
        ASSERT_TRUE(session);
        ASSERT_TRUE(session->GetMyself());
        EXPECT_NE(session->GetMyself()->GetChairId(), host::INVALID_CHAIR_ID) << "seated by the table server";
        EXPECT_TRUE(host().runtime().IsStarted());
    }
    void leaveTable()
    {
        auto table = std::dynamic_pointer_cast<TrelMoor::GameScene>(running());
        ASSERT_TRUE(table);
        table->leaveTable();
        for (int i = 0; i < 30 && std::dynamic_pointer_cast<TrelMoor::GameScene>(running()); ++i)
            seconds(0.1);
        seconds(0.5);
    }

    std::unique_ptr<testsupport::PrivateUserDefaults> m_defaults;
    std::unique_ptr<app::ClientStartup> m_client;
};

TEST_F(HallSessionTest, LoginHallRoomListPracticeTableAndBack)
{
    guestLoginThroughTheLoginScene("HallScene");
    EXPECT_EQ(host().myself().id, m_client->fixture().guestTemplate.userId) << "a new guest of the simulated lobby";
    auto hall = hall::HallScene::running();
    ASSERT_TRUE(hall);

    auto game = host().objectMgr().GetGame(kGame);
    ASSERT_TRUE(game && game->GetGameTreeNode());
    auto list = hall->openRoomList(kGame, game->GetGameTreeNode());
    seconds(0.5);
    std::shared_ptr<engine::Node> roomButton;
    for (size_t tab = 0; tab < list->tabs()->getItems().size() && !roomButton; ++tab) {
        list->selectTab(tab);
        roomButton = list->rooms()->findDescendantByName("room_" + std::to_string(kPracticeRoom));
    }
    ASSERT_TRUE(roomButton) << "the practice room is listed";
    tap(*roomButton);
    frames(3);
    expectSeatedAt(kPracticeRoom);

    leaveTable();
    auto back = hall::HallScene::running();
    ASSERT_TRUE(back) << "a new main hall after the table";
    EXPECT_NE(back, hall);
    ASSERT_TRUE(back->_roomScene) << "open on the same room list";
    EXPECT_EQ(back->_roomScene->gameId(), kGame);
    pressBack();
    seconds(0.5);
    EXPECT_FALSE(back->_roomScene) << "the back key closes the list";
    EXPECT_TRUE(back->_gamePanel->isVisible()) << "the home page again";
}

TEST_F(HallSessionTest, PrivateTableCreatedThenJoinedByItsCode)
{
    // The lobby-only edition: the login leads to the private-table lobby.
    host().configMgr().uint32Configs[9] = 1;
    guestLoginThroughTheLoginScene("GameBoxHallScene");
    auto lobby = std::dynamic_pointer_cast<hall::GameBoxHallScene>(running());
    ASSERT_TRUE(lobby);
    EXPECT_EQ(hall::theHallConfigMgr()._lastHallScene, 1);

    tap(*lobby->_gamePanel->findDescendantByName("create_game_box_btn"));
    seconds(0.5);
    std::shared_ptr<hall::GameBoxLayer> dialog;
    for (const auto& child : lobby->getChildren())
        if (auto d = std::dynamic_pointer_cast<hall::GameBoxLayer>(child))
            dialog = d;
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(dialog->ruleLayer()) << "the stand-in rule layer of the card game";
    tap(*dialog->findDescendantByName("create_btn"));
    frames(3);
    expectSeatedAt(kPrivateRoom);
    const uint32_t code = host().plazaController().getBoxId();
    EXPECT_NE(code, 0u);

    leaveTable();
    lobby = std::dynamic_pointer_cast<hall::GameBoxHallScene>(running());
    ASSERT_TRUE(lobby) << "leaving a private table returns to the lobby";
    seconds(0.5);
    tap(*lobby->_gamePanel->findDescendantByName("join_game_box_btn"));
    seconds(0.5);
    dialog = nullptr;
    for (const auto& child : lobby->getChildren())
        if (auto d = std::dynamic_pointer_cast<hall::GameBoxLayer>(child))
            dialog = d;
    ASSERT_TRUE(dialog);
    std::string digits = std::to_string(code);
    ASSERT_LE(digits.size(), dialog->codeLength());
    digits.insert(0, dialog->codeLength() - digits.size(), '0');
    for (char digit : digits)
        tap(*dialog->findDescendantByName(std::string("num_") + digit + "_btn"));
    frames(3);
    expectSeatedAt(kPrivateRoom);
}

} // namespace
