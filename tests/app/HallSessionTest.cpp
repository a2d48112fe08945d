// The whole hall session on the program's own start-up and the simulated servers: headless, on
// the driven clock with a seeded random source, loopback only.
#include "ClientSessionFixture.h"
#include "GuidePlayer.h"
#include "ScreenTour.h"

#include "cardgame/models/utility.h"
#include "cardgame/views/GameGuide.h"
#include "cardgame/views/GameScene.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/nodes/TextAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "hall/config/ConfigIds.h"
#include "hall/config/HallConstants.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/init/HallScreens.h"
#include "hall/init/HallStartup.h"
#include "hall/mgrs/GameBoxInvite.h"
#include "hall/config/ClientString.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/init/ModuleRegistry.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/ui/GameBoxHallScene.h"
#include "hall/ui/GameBoxLayer.h"
#include "hall/ui/GetReliefLayer.h"
#include "hall/ui/ReceiveRewardsLayer.h"
#include "hall/ui/HallScene.h"
#include "hall/ui/LotteryLayer.h"
#include "hall/ui/MailDetailLayer.h"
#include "hall/ui/MessageLayer.h"
#include "hall/ui/PlazaMessageLayer.h"
#include "hall/ui/ReceiveRewardsLayer.h"
#include "hall/ui/RechargeScene.h"
#include "hall/ui/RoomScene.h"
#include "hall/ui/ToastLayer.h"
#include "hall/core/TmClientLogic.h"
#include "plugin/tmPluginLongSignIn/LongSignInLayer.h"
#include "plugin/tmPluginNewLottery/NewLotteryLayer.h"
#include "plugin/tmPluginMonthCard/MonthCardLayer.h"
#include "plugin/ui/PluginBtnLayer.h"
#include "host/HostEnums.h"
#include "host/MessageBoxLayer.h"
#include "host/RoomUser.h"
#include "host/UserItem.h"
#include "host/fake/FakeAppDelegate.h"
#include "host/fake/FakeConfigMgr.h"
#include "host/fake/FakeMyself.h"
#include "host/fake/FakeObjectMgr.h"
#include "host/fake/FakePayPlugin.h"
#include "host/fake/FakePluginMgr.h"
#include "host/fake/FakePlazaController.h"
#include "host/fake/FakeRoomSession.h"
#include "host/fake/FakeSessionMgr.h"
#include "sim/lobby/SimLobby.h"
#include "sim/web/WebApiServer.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <map>

namespace {

constexpr uint32_t kGame = 230;
constexpr uint32_t kPracticeRoom = 1;
constexpr uint32_t kPrivateRoom = 21;

class HallSessionTest : public testsupport::ClientSessionFixture {
protected:
    host::Host& host() { return m_client->host(); }
    static void frames(int n) { director().stepFrames(n); }
    static void seconds(double s) { director().advance(s); }
    // A tap on the middle of what the player sees of a widget: its box cut by the screen and by
    // every clipping parent (a tile sticking out of its scroll view is touched where it shows).
    static void tap(const engine::Node& node)
    {
        ASSERT_TRUE(app::tapWhereShown(node)) << node.getName() << " shows nowhere";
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
        auto resources = std::dynamic_pointer_cast<engine::Text>(login->findDescendantByName("res_version_text"));
        ASSERT_TRUE(resources);
        EXPECT_EQ(resources->getString(), "Res v" + host().appDelegate().version) << "the hall's app record is there";
        auto guest = login->findDescendantByName("guest_login_btn");
        ASSERT_TRUE(guest);
        tap(*guest);
        // About a hundred frames usually; the bound leaves room for a loaded machine.
        waitFor([&] { return running()->getName() == hallName; });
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
        auto table = session->GetTable();
        ASSERT_TRUE(table);
        for (uint16_t chair = 0; chair < 4; ++chair)
            EXPECT_TRUE(table->GetChair(chair)) << "chair " << chair << " taken";
        // The seat panels show the robots the table server seated.
        auto seats = running()->getChildByName("PlayersLayer");
        ASSERT_TRUE(seats);
        for (uint16_t view = 1; view <= 4; ++view) {
            auto panel = seats->findDescendantByName("Panel_" + std::to_string(view));
            ASSERT_TRUE(panel && panel->isVisible()) << "seat " << view;
            const uint16_t chair = (session->GetMyself()->GetChairId() + view - 1) % 4;
            auto name = std::dynamic_pointer_cast<engine::Text>(panel->findDescendantByName("text_name"));
            ASSERT_TRUE(name && table->GetChair(chair));
            EXPECT_EQ(name->getString(), TrelMoor::utility::GetShortName(table->GetChair(chair)->GetNickName(),
                                                                         view == 1 ? 14 : 8, view == 1 ? 11 : 5));
        }
        // The table waits for the player's start.
        auto ready = running()->getChildByName("ReadyPanel");
        ASSERT_TRUE(ready && ready->isVisible()) << "the ready panel";
        // The free-seating panel's ready button, or the private table's start.
        auto start = ready->findDescendantByName("btn_ready");
        if (!start)
            start = ready->findDescendantByName("btn_start");
        EXPECT_TRUE(start && start->isVisibleInTree());
    }
    // Leaves the table as a player does: the table menu's pull-down, its leave button, OK in the
    // box that asks; the player stands up, the card game ends and the hall scene follows.
    void leaveTableThroughTheMenu()
    {
        auto table = std::dynamic_pointer_cast<TrelMoor::GameScene>(running());
        ASSERT_TRUE(table);
        auto pullDown = table->findDescendantByName("btn_down");
        ASSERT_TRUE(pullDown) << "the table menu";
        tap(*pullDown);
        seconds(0.5);
        auto leave = table->findDescendantByName("btn_exit");
        ASSERT_TRUE(leave && leave->isVisible());
        tap(*leave);
        frames(2);
        auto box = table->getChildByName("MessageBoxLayer");
        ASSERT_TRUE(box) << "the table asks before the player leaves";
        tap(*box->getChildByName("ok_btn"));
        for (int i = 0; i < 60 && std::dynamic_pointer_cast<TrelMoor::GameScene>(running()); ++i)
            seconds(0.1);
        ASSERT_FALSE(std::dynamic_pointer_cast<TrelMoor::GameScene>(running())) << "the table is left";
        seconds(0.5);
    }
};

TEST_F(HallSessionTest, LoginHallRoomListPracticeTableAndBack)
{
    guestLoginThroughTheLoginScene("HallScene");
    EXPECT_EQ(host().myself().id, m_client->fixture().guestTemplate.userId) << "a new guest of the simulated lobby";
    // The web API server now knows the guest's session: its key passes, another key does not.
    const std::string uid = std::to_string(host().myself().id);
    EXPECT_TRUE(m_client->web().answerFor("GET", "/v2/User/Info", {{"uid", uid}, {"key", host().myself().sessionKey}})["IsSuccess"]);
    EXPECT_FALSE(m_client->web().answerFor("GET", "/v2/User/Info", {{"uid", uid}, {"key", "stale"}})["IsSuccess"]);
    auto hall = hall::HallScene::running();
    ASSERT_TRUE(hall);

    // A new player meets the first-run guide; its hall button leads into the hall.
    if (auto guide = running()->getChildByName("NoviceBootLayer")) {
        auto toHall = guide->findDescendantByName("goto_hall_btn");
        ASSERT_TRUE(toHall && toHall->isVisible());
        tap(*toHall);
        frames(2);
        ASSERT_FALSE(running()->getChildByName("NoviceBootLayer")) << "the guide closes";
    }
    // The simulated tree has one category with the card game in it: the home page's first
    // large tile is the category, its page shows the card game's tile.
    auto category = hall->gamePanel()->findDescendantByName("fGame_panel");
    ASSERT_TRUE(category);
    tap(*category->findDescendantByName("main_btn"));
    seconds(0.5);
    EXPECT_EQ(hall->treeDeep(), 1);
    auto row = hall->gamePanel()->findDescendantByName("row_0");
    ASSERT_TRUE(row) << "the category's page";
    tap(*row->findDescendantByName("main_btn"));
    seconds(0.5);
    auto list = hall->roomList();
    ASSERT_TRUE(list) << "the tile opens the room list";
    ASSERT_TRUE(hall::theHallDataMgr().lastRoom);
    EXPECT_EQ(hall::theHallDataMgr().lastRoom->first, kGame);
    // The first tab, the practice station, is open.
    auto roomButton = list->rooms()->findDescendantByName("room_" + std::to_string(kPracticeRoom));
    ASSERT_TRUE(roomButton) << "the practice room is listed";
    tap(*roomButton);
    frames(3);
    expectSeatedAt(kPracticeRoom);

    leaveTableThroughTheMenu();
    auto back = hall::HallScene::running();
    ASSERT_TRUE(back) << "a new main hall after the table";
    EXPECT_NE(back, hall);
    ASSERT_TRUE(back->roomList()) << "open on the same room list";
    ASSERT_TRUE(hall::theHallDataMgr().lastRoom);
    EXPECT_EQ(hall::theHallDataMgr().lastRoom->first, kGame);
    pressBack();
    seconds(0.5);
    EXPECT_FALSE(back->roomList()) << "the back key closes the list";
    EXPECT_TRUE(back->gamePanel()->isVisible()) << "the home page again";
}

// The app's own game is the card game: the bottom bar's quick start seats the player in one of
// its rooms straight from the home page.
TEST_F(HallSessionTest, QuickStartSeatsThePlayerAtTheCardGame)
{
    guestLoginThroughTheLoginScene("HallScene");
    if (auto guide = running()->getChildByName("NoviceBootLayer")) {
        tap(*guide->findDescendantByName("goto_hall_btn"));
        frames(2);
    }
    auto quick = running()->findDescendantByName("gamebox_btn");
    ASSERT_TRUE(quick && quick->isVisibleInTree()) << "the quick start button";
    tap(*quick);
    frames(3);
    for (int i = 0; i < 30 && !std::dynamic_pointer_cast<TrelMoor::GameScene>(running()); ++i)
        seconds(0.1);
    ASSERT_TRUE(std::dynamic_pointer_cast<TrelMoor::GameScene>(running())) << "quick start leads to a table";
    std::optional<uint32_t> seatedIn;
    for (const auto& category : m_client->fixture().categories)
        for (const auto& game : category.games)
            for (const auto& station : game.stations)
                for (const auto& room : station.rooms)
                    if (host().sessionMgr().find(room.id))
                        seatedIn = room.id;
    ASSERT_TRUE(seatedIn) << "in a room of the card game";
    expectSeatedAt(*seatedIn);
}

TEST_F(HallSessionTest, TheShopSellsAWealthPackAndAnItemOnTheSimulatedServers)
{
    host().pluginMgr().payPlugins.erase("weixin");
    guestLoginThroughTheLoginScene("HallScene");
    if (auto guide = running()->getChildByName("NoviceBootLayer")) {
        tap(*guide->findDescendantByName("goto_hall_btn"));
        frames(2);
    }
    auto add = running()->findDescendantByPath("wealth_panel/add_wealth_btn");
    ASSERT_TRUE(add && add->isVisibleInTree()) << "the hall's add-wealth button";
    tap(*add);
    frames(2);
    auto shop = std::dynamic_pointer_cast<hall::RechargeScene>(running()->findDescendantByName("RechargeScene"));
    ASSERT_TRUE(shop) << "the button opens the shop";

    // A wealth pack with the one pay plug-in: the order goes to the simulated web API.
    auto tiles = std::dynamic_pointer_cast<engine::ScrollView>(shop->panel()->findDescendantByName("item_list"));
    ASSERT_TRUE(tiles && !tiles->getChildren().empty());
    tap(*tiles->getChildren().front());
    frames(1);
    auto ok = shop->panel()->findDescendantByPath("confirm_recharge_msg/ok_btn");
    ASSERT_TRUE(ok && ok->isVisibleInTree());
    tap(*ok);
    auto plugin = host().pluginMgr().payPlugins.at("alipay");
    waitFor([&] { return !plugin->payments.empty(); });
    ASSERT_EQ(plugin->payments.size(), 1u);
    EXPECT_EQ(plugin->payments[0].at("OrderId"), "SIM-ORDER-0001");
    EXPECT_EQ(plugin->payments[0].at("product_id"), "101");
    frames(3);
    EXPECT_EQ(hall::theHallDataMgr().toastMsg, std::string(hall::ClientString::STRING_PAY_SUCCESS));
    // The credit is the lobby's: its update shows in the shop's box.
    host().myself().wealth = 9000;
    host().myself().updatedFields = {host::UpdateDefine::USER_FIELD_WEALTH};
    hall::theHallEventMgr().sendUiHandler(hall::HallEventType::EVENT_USER_UPDATE);
    auto wealth = std::dynamic_pointer_cast<engine::TextAtlas>(shop->findDescendantByName("wealth_atlas"));
    ASSERT_TRUE(wealth);
    EXPECT_EQ(wealth->getString(), "9000");

    // An item bought with wealth against the lobby stand-in lowers the balance shown.
    shop->showItemPanel();
    frames(1);
    tiles = std::dynamic_pointer_cast<engine::ScrollView>(shop->panel()->findDescendantByName("item_list"));
    ASSERT_TRUE(tiles);
    engine::NodePtr flower;
    for (const auto& tile : tiles->getChildren())
        if (auto title = std::dynamic_pointer_cast<engine::Text>(tile->findDescendantByName("item_title")); title && title->getString() == "鲜花")
            flower = tile;
    ASSERT_TRUE(flower) << "the lobby's items are on sale";
    tap(*flower);
    seconds(0.5);
    auto details = running()->getChildByName("PropDetailsLayer");
    ASSERT_TRUE(details);
    tap(*details->findDescendantByName("wealth_buy_btn"));
    frames(3);
    EXPECT_EQ(host().myself().wealth, 8990);
    EXPECT_EQ(wealth->getString(), "8990");
}

// The relief state comes from the simulated web API at the login, and a claim on the relief
// dialog is answered there.
TEST_F(HallSessionTest, ReliefMoneyIsKnownAfterTheLoginAndClaimedOnTheSimulatedServers)
{
    guestLoginThroughTheLoginScene("HallScene");
    auto& store = hall::theHallDataMgr();
    waitFor([&] { return store.reliefWealthInfo.has_value(); });
    ASSERT_EQ(store.reliefWealthInfo, (hall::ReliefWealthInfo{2000, 3, 3}));

    auto relief = hall::GetReliefLayer::create();
    running()->addChild(relief, 100);
    seconds(0.5);
    auto get = relief->findDescendantByName("get_btn");
    ASSERT_TRUE(get && get->isVisibleInTree());
    tap(*get);
    waitFor([&] { return !relief->getParent(); });
    EXPECT_FALSE(relief->getParent()) << "one claim, then it goes";
    EXPECT_EQ(store.toastMsg, std::string("领取救济金成功！"));
    EXPECT_EQ(store.reliefWealthInfo, (hall::ReliefWealthInfo{2000, 3, 2}));
    size_t popUps = 0;
    for (const auto& child : running()->getChildren())
        popUps += std::dynamic_pointer_cast<hall::ReceiveRewardsLayer>(child) != nullptr;
    EXPECT_EQ(popUps, 1u) << "the relief is shown as a reward";
}

TEST_F(HallSessionTest, TheTutorialFromTheBootRoomCommandPlaysToItsEnd)
{
    guestLoginThroughTheLoginScene("HallScene");
    if (auto guide = running()->getChildByName("NoviceBootLayer")) {
        tap(*guide->findDescendantByName("goto_hall_btn"));
        frames(2);
    }
    auto& extra = hall::theHallDataMgr().extra;
    extra.bNoviceBootFinish = false;
    extra.bNoviceBootRewarded = false;
    hall::theTmClientLogic().processAppUrl("tmgame://goto_bootroom?");
    for (int i = 0; i < 60 && !std::dynamic_pointer_cast<TrelMoor::GameGuide>(running()); ++i)
        seconds(0.1);
    ASSERT_TRUE(std::dynamic_pointer_cast<TrelMoor::GameGuide>(running())) << "the card game shows the tutorial";
    GuidePlayer player;
    bool finished = false, rewarded = false;
    for (int i = 0; i < 60000 && player.step(); ++i) {
        finished = finished || extra.bNoviceBootFinish;
        rewarded = rewarded || extra.bNoviceBootRewarded;
        frames(1);
    }
    ASSERT_FALSE(player.steps().empty());
    EXPECT_EQ(player.steps().back(), "END");
    EXPECT_TRUE(finished);
    EXPECT_TRUE(rewarded) << "the room session answered the end command with quest 203";
    for (int i = 0; i < 60 && !hall::HallScene::running(); ++i)
        seconds(0.1);
    ASSERT_TRUE(hall::HallScene::running()) << "the hall returns";
    seconds(1);
    // The next start of the card game shows the ordinary table.
    for (const char* name : {"NoviceBootLayer"})
        if (auto guide = running()->getChildByName(name))
            guide->removeFromParent();
    auto quick = running()->findDescendantByName("gamebox_btn");
    ASSERT_TRUE(quick && quick->isVisibleInTree());
    tap(*quick);
    frames(3);
    for (int i = 0; i < 30 && !std::dynamic_pointer_cast<TrelMoor::GameScene>(running()); ++i)
        seconds(0.1);
    EXPECT_TRUE(std::dynamic_pointer_cast<TrelMoor::GameScene>(running()));
}

TEST_F(HallSessionTest, PrivateTableCreatedThenJoinedByItsCode)
{
    // The lobby-only edition: the login leads to the private-table lobby.
    host().configMgr().uint32Configs[int(hall::ConfigUInt32Values::CONFIG_UINT32_UI_BEHAVE)] = 1;
    guestLoginThroughTheLoginScene("GameBoxHallScene");
    auto lobby = std::dynamic_pointer_cast<hall::GameBoxHallScene>(running());
    ASSERT_TRUE(lobby);
    EXPECT_EQ(hall::theHallConfigMgr()._lastHallScene, 1);

    tap(*lobby->gamePanel()->findDescendantByName("create_game_box_btn"));
    seconds(0.5);
    std::shared_ptr<hall::GameBoxLayer> dialog;
    for (const auto& child : lobby->getChildren())
        if (auto d = std::dynamic_pointer_cast<hall::GameBoxLayer>(child))
            dialog = d;
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(dialog->ruleLayer()) << "the card game's rule page";
    tap(*dialog->findDescendantByName("create_btn"));
    frames(3);
    // The rule page's record, with nothing chosen before: 12 deals, every player pays.
    const auto* create = host().calls().last("PlazaController", "tryCreateGameBox");
    ASSERT_TRUE(create);
    EXPECT_EQ(create->args.i(0), kGame);
    EXPECT_EQ(create->args.i(1), 12);
    EXPECT_EQ(create->args.s(3), "chaoDiMode=0,mainCardMode=0,playShulffCard=0,PayRule=1");
    EXPECT_EQ(create->args.i(5), 1);
    expectSeatedAt(kPrivateRoom);
    const uint32_t code = host().plazaController().getBoxId();
    EXPECT_NE(code, 0u);

    leaveTableThroughTheMenu();
    lobby = std::dynamic_pointer_cast<hall::GameBoxHallScene>(running());
    ASSERT_TRUE(lobby) << "leaving a private table returns to the lobby";
    seconds(0.5);
    tap(*lobby->gamePanel()->findDescendantByName("join_game_box_btn"));
    seconds(0.5);
    dialog = nullptr;
    for (const auto& child : lobby->getChildren())
        if (auto d = std::dynamic_pointer_cast<hall::GameBoxLayer>(child))
            dialog = d;
    ASSERT_TRUE(dialog);
    auto type = [&](const std::string& digits) {
        for (char digit : digits)
            tap(*dialog->findDescendantByName(std::string("num_") + digit + "_btn"));
        frames(3);
    };
    // A code no table has: the lobby's refusal is shown, the player stays in the lobby.
    type(std::string(dialog->codeLength(), '9'));
    std::shared_ptr<hall::ToastLayer> toast;
    for (const auto& child : running()->getChildren())
        if (auto t = std::dynamic_pointer_cast<hall::ToastLayer>(child))
            toast = t;
    ASSERT_TRUE(toast) << "a refused join is shown";
    EXPECT_NE(toast->text().find("does not exist"), std::string::npos) << toast->text();
    EXPECT_EQ(running(), lobby);

    std::string digits = std::to_string(code);
    ASSERT_LE(digits.size(), dialog->codeLength());
    digits.insert(0, dialog->codeLength() - digits.size(), '0');
    type(digits);
    expectSeatedAt(kPrivateRoom);
    EXPECT_EQ(host().plazaController().getBoxId(), code) << "the table of that code";
}

TEST_F(HallSessionTest, ContactsSearchRequestAndInvitationThroughTheLobby)
{
    guestLoginThroughTheLoginScene("HallScene");
    if (auto guide = running()->getChildByName("NoviceBootLayer")) {
        tap(*guide->findDescendantByName("goto_hall_btn"));
        frames(2);
    }
    // A simulated user asked for friendship at the login.
    ASSERT_TRUE(hall::theHallDataMgr().verifyContacts.count(10003));
    auto contacts = hall::requireHall<hall::ContactScreen>("ui.ContactLayer");
    auto dialog = hall::nodeOf(contacts);
    ASSERT_TRUE(dialog);
    running()->addChild(dialog, 100);
    contacts->showWithMyContact();
    seconds(0.5);
    EXPECT_TRUE(dialog->findDescendantByName("apply_dot_img")->isVisible());

    auto searchBox = std::dynamic_pointer_cast<engine::EditBox>(dialog->findDescendantByName("search_edit"));
    ASSERT_TRUE(searchBox);
    searchBox->setText("牌友乙");
    tap(*dialog->findDescendantByName("search_btn"));
    frames(3);
    auto grid = std::dynamic_pointer_cast<engine::ScrollView>(dialog->findDescendantByName("grid_view"));
    ASSERT_EQ(grid->getChildren().size(), 1u) << "the lobby finds its user by nickname";
    EXPECT_EQ(std::dynamic_pointer_cast<engine::Text>(grid->getChildren()[0]->findDescendantByName("name_text"))->getString(),
              "牌友乙");

    contacts->showWithApply();
    auto list = std::dynamic_pointer_cast<engine::ListView>(dialog->findDescendantByName("list_view"));
    ASSERT_EQ(list->getItems().size(), 1u);
    tap(*list->getItems()[0]->findDescendantByName("agree_btn"));
    frames(3);
    ASSERT_TRUE(host().myself().FindContact(10003)) << "the agreement makes a contact";
    EXPECT_FALSE(dialog->findDescendantByName("apply_dot_img")->isVisible());
    contacts->showWithMyContact();
    EXPECT_EQ(list->getItems().size(), 2u);
    pressBack();
    seconds(0.5);
    ASSERT_FALSE(dialog->getParent());

    // A friend's invitation to the fixture's private table, taken.
    ASSERT_TRUE(m_client->lobby().inviteToPrivateTable(10002, 300001));
    frames(3);
    seconds(0.5);
    auto invite = running()->getChildByName("ContactInviteLayer");
    ASSERT_TRUE(invite) << "the invitation dialog";
    EXPECT_EQ(std::dynamic_pointer_cast<engine::Text>(invite->findDescendantByName("nickname_text"))->getString(), "牌友乙");
    tap(*invite->findDescendantByName("go_btn"));
    frames(3);
    expectSeatedAt(kPrivateRoom);
    EXPECT_EQ(host().plazaController().getBoxId(), 300001u);
}

// The last child of the scene that is a T.
template <class T>
std::shared_ptr<T> topmostOf(const engine::Node& scene)
{
    std::shared_ptr<T> found;
    for (const auto& child : scene.getChildren())
        if (auto typed = std::dynamic_pointer_cast<T>(child))
            found = typed;
    return found;
}

// The mail box and the horn on the simulated servers: a mail read and received (its wealth
// credited by the lobby), the rest received at once, the box deleted, and a horn sent and heard.
TEST_F(HallSessionTest, MailsAreReadReceivedAndDeletedAndAHornComesBack)
{
    guestLoginThroughTheLoginScene("HallScene");
    if (auto guide = running()->getChildByName("NoviceBootLayer")) {
        tap(*guide->findDescendantByName("goto_hall_btn"));
        frames(2);
    }
    ASSERT_TRUE(hall::theTmClientLogic().processAppUrl("tmgame://goto_message?showLayer=mail"));
    auto centre = topmostOf<hall::MessageLayer>(*running());
    ASSERT_TRUE(centre);
    seconds(0.5);
    auto rows = [&] { return centre->mailList()->getChildren(); };
    ASSERT_TRUE(waitFor([&] { return rows().size() == 3 && !centre->isWaiting(); })) << "the fixture's three mails";
    EXPECT_EQ(hall::theHallConfigMgr()._unreadLetterCount, 3);

    const int64_t wealth = host().myself().wealth;
    tap(*rows()[0]);
    auto detail = topmostOf<hall::MailDetailLayer>(*running());
    ASSERT_TRUE(detail);
    seconds(0.5); // popped in: marked read
    tap(*detail->findDescendantByName("receive_btn"));
    ASSERT_TRUE(waitFor([&] { return topmostOf<hall::ReceiveRewardsLayer>(*running()) != nullptr; }));
    ASSERT_TRUE(waitFor([&] { return host().myself().wealth == wealth + 5000; })) << "the lobby credits the gift";
    ASSERT_TRUE(waitFor([&] { return !centre->isWaiting() && rows().size() == 3 && !rows()[0]->findDescendantByName("new_img")->isVisible(); }))
        << "the list is loaded again after the detail closes, the mail now read";
    EXPECT_EQ(hall::theHallConfigMgr()._unreadLetterCount, 2);
    topmostOf<hall::ReceiveRewardsLayer>(*running())->removeFromParent();
    seconds(0.5); // the detail has popped out
    ASSERT_FALSE(topmostOf<hall::MailDetailLayer>(*running()));

    tap(*centre->findDescendantByName("receive_all_btn"));
    ASSERT_TRUE(waitFor([&] { return host().myself().wealth == wealth + 8000; })) << "the maintenance gift";
    ASSERT_TRUE(waitFor([&] { return topmostOf<hall::ReceiveRewardsLayer>(*running()) != nullptr; }));
    topmostOf<hall::ReceiveRewardsLayer>(*running())->removeFromParent();
    ASSERT_TRUE(waitFor([&] { return !centre->isWaiting(); }));
    tap(*centre->findDescendantByName("delete_all_btn"));
    ASSERT_TRUE(waitFor([&] { return centre->findDescendantByName("no_mail_tip")->isVisible(); })) << "the box is empty";
    centre->removeFromParent();

    auto horn = std::make_shared<host::UserItem>();
    horn->itemId = hall::HallConstants::ITEM_BIG_HORN;
    horn->count = 3;
    host().myself().items[horn->itemId] = horn;
    ASSERT_TRUE(hall::theTmClientLogic().processAppUrl("tmgame://goto_plazaMessage?"));
    auto log = topmostOf<hall::PlazaMessageLayer>(*running());
    ASSERT_TRUE(log);
    seconds(0.5);
    log->editBox()->setText("今晚八点三副牌场见");
    tap(*log->findDescendantByName("send_out_btn"));
    ASSERT_TRUE(host::MessageBoxLayer::top());
    host::MessageBoxLayer::top()->press(hall::HallConstants::MSGBOX_RESULT_OK);
    ASSERT_TRUE(waitFor([&] { return !log->isWaiting(); })) << "the horn item changes";
    frames(3);
    const auto items = log->messageList()->getItems();
    ASSERT_FALSE(items.empty());
    auto text = std::dynamic_pointer_cast<engine::Text>(items.back()->findDescendantByName("context_text"));
    EXPECT_NE(text->getString().find("今晚八点三副牌场见"), std::string::npos) << "the broadcast comes back";
    EXPECT_EQ(std::dynamic_pointer_cast<engine::TextAtlas>(log->findDescendantByName("horn_count"))->getString(), ".2/");
}

TEST_F(HallSessionTest, SavedAccountsOutliveARestart)
{
    guestLoginThroughTheLoginScene("HallScene");
    const uint32_t guest = host().myself().id;
    const std::string serial = host().plazaController().guestSerial;
    ASSERT_FALSE(serial.empty());
    ASSERT_EQ(host().configMgr().GetAccountList().size(), 1u);

    // The program ends and starts again on the same folder: the saved account is there, and the
    // guest button logs in with the remembered guest serial, as the same guest.
    m_client.reset();
    engine::LayoutLoader::purgeCache();
    startClient();
    ASSERT_EQ(host().configMgr().GetAccountList().size(), 1u) << "the saved account is still there";
    EXPECT_EQ(host().configMgr().GetLastLoginAccount()->userId, guest);
    guestLoginThroughTheLoginScene("HallScene");
    EXPECT_EQ(host().plazaController().guestSerial, serial);
    EXPECT_EQ(host().myself().id, guest);
}

// The long sign-in against the simulated web API: the state, one sign-in, and the same day's
// next opening showing the day signed.
TEST_F(HallSessionTest, LongSignInOnceADay)
{
    guestLoginThroughTheLoginScene("HallScene");
    if (auto guide = running()->getChildByName("NoviceBootLayer")) {
        tap(*guide->findDescendantByName("goto_hall_btn"));
        seconds(0.5);
    }
    auto openPage = [&] {
        hall::theTmClientLogic().processAppUrl("tmgame://goto_signIn?");
        std::shared_ptr<plugin::LongSignInLayer> page;
        for (const auto& child : running()->getChildren())
            if (auto p = std::dynamic_pointer_cast<plugin::LongSignInLayer>(child))
                page = p;
        return page;
    };
    auto page = openPage();
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitFor([&] { return page->shownWeek() != 0; })) << "the state arrives";
    EXPECT_EQ(page->module().getCurrentSignInDay(), 1);
    tap(*page->findDescendantByName("sign_btn"));
    ASSERT_TRUE(waitFor([&] { return page->module().isTodaySignIn(); })) << "signed in";
    seconds(2);
    // The gifts' pop-up over the page goes with the back key; then the page's close button.
    ASSERT_NE(running()->getChildren().back(), page) << "the gifts are shown";
    pressBack();
    seconds(1);
    ASSERT_EQ(running()->getChildren().back(), page);
    tap(*page->findDescendantByName("close_btn"));
    EXPECT_FALSE(page->getParent());

    page = openPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->shownWeek(), 1) << "from the cache, at once";
    EXPECT_TRUE(page->module().isTodaySignIn());
    auto day = page->findDescendantByName("day_1");
    ASSERT_TRUE(day);
    EXPECT_TRUE(day->findDescendantByName("signed_img")->isVisible());
}

// The month card on the simulated servers: no card yet, so the cards on sale; a purchase through
// the chooser and the stand-in's plug-in; then the card bought, collected once a day.
TEST_F(HallSessionTest, AMonthCardBoughtThenCollected)
{
    guestLoginThroughTheLoginScene("HallScene");
    if (auto guide = running()->getChildByName("NoviceBootLayer")) {
        tap(*guide->findDescendantByName("goto_hall_btn"));
        seconds(0.5);
    }
    auto page = std::dynamic_pointer_cast<plugin::MonthCardLayer>(
        hall::theModuleRegistry().require<hall::Screen>("plugin.tmPluginMonthCard.src.64bit.MonthCardLayer"));
    ASSERT_TRUE(page);
    running()->addChild(page);
    seconds(0.5);
    using View = plugin::MonthCardLayer::View;
    ASSERT_TRUE(waitFor([&] { return page->view() == View::Purchase && page->findDescendantByName("buy_btn"); }));
    auto cards = std::dynamic_pointer_cast<engine::ScrollView>(page->findDescendantByName("card_list"));
    ASSERT_TRUE(cards);
    ASSERT_EQ(cards->getChildren().size(), 3u);
    tap(*cards->getChildren()[1]->findDescendantByName("buy_btn"));
    frames(2);
    auto chooser = page->getChildByName("RechargePayLayer");
    ASSERT_TRUE(chooser) << "two pay plug-ins: the chooser";
    seconds(0.5);
    auto channels = std::dynamic_pointer_cast<engine::ListView>(chooser->findDescendantByName("pay_listview"));
    ASSERT_TRUE(channels && channels->getItemCount() == 2u);
    tap(*channels->getItem(0));
    ASSERT_TRUE(waitFor([&] { return page->view() == View::Collect; })) << "the card bought shows";
    EXPECT_FALSE(page->getChildByName("RechargePayLayer"));
    auto receive = page->findDescendantByName("receive_btn");
    ASSERT_TRUE(receive && receive->isVisible());
    auto days = std::dynamic_pointer_cast<engine::Text>(page->findDescendantByName("days_text"));
    ASSERT_TRUE(days);
    EXPECT_EQ(days->getString(), "剩余30天");
    tap(*receive);
    auto popUp = [&] {
        for (const auto& child : running()->getChildren())
            if (std::dynamic_pointer_cast<hall::ReceiveRewardsLayer>(child))
                return child;
        return engine::NodePtr();
    };
    ASSERT_TRUE(waitFor([&] { return popUp() != nullptr; })) << "the reward pop-up";
    for (int i = 0; i < 5 && popUp(); ++i) {
        seconds(1);
        pressBack();
        frames(2);
    }
    ASSERT_TRUE(waitFor([&] { return !receive->isVisible(); })) << "reloaded after the pop-up";
    EXPECT_TRUE(page->findDescendantByName("received_text")->isVisible());
}

// The daily wheel on the simulated servers: the chances come with the login info, a draw lands
// on the slot the server named and the chances drop.
TEST_F(HallSessionTest, TheDailyWheelDrawsOnTheSimulatedServers)
{
    guestLoginThroughTheLoginScene("HallScene");
    if (auto guide = running()->getChildByName("NoviceBootLayer")) {
        tap(*guide->findDescendantByName("goto_hall_btn"));
        seconds(0.5);
    }
    auto wheel = hall::LotteryLayer::create();
    running()->addChild(wheel, 10);
    seconds(0.5);
    ASSERT_TRUE(waitFor([&] { return wheel->chances() == 3; })) << "the login info's chances";
    tap(*wheel->findDescendantByName("lottery_btn"));
    ASSERT_TRUE(waitFor([&] { return wheel->chances() == 2; })) << "the draw's answer";
    seconds(7);
    EXPECT_FALSE(wheel->isSpinning());
    const double at = std::fmod(wheel->wheel()->getRotation(), 360);
    EXPECT_GT(at, 267) << "slot 3, the one the server named";
    EXPECT_LE(at, 270);
    auto count = std::dynamic_pointer_cast<engine::Text>(wheel->findDescendantByName("lottery_total_num"));
    ASSERT_TRUE(count);
    EXPECT_EQ(count->getString(), "2");
}

// The hall's prize wheel page on the simulated servers: the daily wheel from its bar button and
// the collection wheel, each drawn, landed where the server said and counted.
TEST_F(HallSessionTest, TheHallsPrizeWheelsDrawOnTheSimulatedServers)
{
    guestLoginThroughTheLoginScene("HallScene");
    if (auto guide = running()->getChildByName("NoviceBootLayer")) {
        tap(*guide->findDescendantByName("goto_hall_btn"));
        seconds(0.5);
    }
    auto button = running()->findDescendantByName("NewLotteryBtnLayer");
    ASSERT_TRUE(button) << "the daily wheel's bar button";
    tap(*button->findDescendantByName("btn"));
    frames(2);
    auto daily = std::dynamic_pointer_cast<plugin::NewLotteryLayer>(running()->getChildByName("NewLotteryLayer"));
    ASSERT_TRUE(daily);
    seconds(0.5);
    ASSERT_TRUE(waitFor([&] { return daily->chances() == 3; }));
    tap(*daily->findDescendantByName("lottery_btn"));
    ASSERT_TRUE(waitFor([&] { return daily->chances() == 2; }));
    seconds(7);
    EXPECT_GT(std::fmod(daily->wheel()->getRotation(), 360), 267) << "slot 3";
    EXPECT_EQ(hall::theHallConfigMgr()._lotteryCount, 1) << "counted for the day";
    daily->onClose();
    seconds(1);

    host().myself().wealth = 100000;
    auto collection = std::dynamic_pointer_cast<plugin::NewLotteryLayer>(hall::nodeOf(hall::theModuleRegistry().create<hall::LotteryScreen>(
        "plugin.tmPluginNewLottery.src.64bit.NewLotteryLayer", std::nullopt, 1)));
    ASSERT_TRUE(collection);
    running()->addChild(collection, 10);
    seconds(0.5);
    ASSERT_TRUE(waitFor([&] { return collection->feeValue() == 50000; })) << "the collection wheel's fee";
    tap(*collection->findDescendantByName("lottery_btn"));
    ASSERT_TRUE(waitFor([&] { return !collection->isWaitingForDraw(); })) << "the draw's answer";
    seconds(7);
    EXPECT_FALSE(collection->isSpinning());
    const double at = std::fmod(collection->wheel()->getRotation(), 360);
    EXPECT_GT(at, 177) << "slot 5, the server's 205";
    EXPECT_LE(at, 180);
}

// The hall's bars on the simulated servers: the plug-in list's buttons, each a real package's,
// and a tap on one opens its page.
TEST_F(HallSessionTest, TheHallsBarsCarryThePluginButtons)
{
    guestLoginThroughTheLoginScene("HallScene");
    if (auto guide = running()->getChildByName("NoviceBootLayer")) {
        tap(*guide->findDescendantByName("goto_hall_btn"));
        seconds(0.5);
    }
    std::vector<std::shared_ptr<plugin::PluginBtnLayer>> buttons;
    std::function<void(const engine::NodePtr&)> collect = [&](const engine::NodePtr& node) {
        if (auto button = std::dynamic_pointer_cast<plugin::PluginBtnLayer>(node))
            buttons.push_back(button);
        for (const auto& child : node->getChildren())
            collect(child);
    };
    collect(running());
    std::vector<std::string> names;
    for (const auto& button : buttons)
        names.push_back(button->getName());
    EXPECT_EQ(names.size(), 8u) << testing::PrintToString(names);
    auto signIn = running()->findDescendantByName("LongSignInBtnLayer");
    ASSERT_TRUE(signIn);
    tap(*signIn->findDescendantByName("btn"));
    frames(2);
    EXPECT_TRUE(running()->getChildByName("LongSignInLayer")) << "the long sign-in page opened";
}

// The invite-code button on the simulated servers: nothing bound yet, so its dot shows; a code of
// another account binds, and the dot goes.
TEST_F(HallSessionTest, AnInviteCodeBoundOnTheSimulatedServers)
{
    // The button is the private-table lobby's.
    host().configMgr().uint32Configs[int(hall::ConfigUInt32Values::CONFIG_UINT32_UI_BEHAVE)] = 1;
    guestLoginThroughTheLoginScene("GameBoxHallScene");
    auto& store = hall::theHallDataMgr();
    // The check goes out when the bar's button enters; its answer sets the store.
    auto recommend = std::dynamic_pointer_cast<plugin::PluginBtnLayer>(running()->findDescendantByName("RecommendBtnLayer"));
    ASSERT_TRUE(recommend);
    ASSERT_TRUE(waitFor([&] { return store.bindedInviteCode.has_value(); })) << "the check is answered";
    EXPECT_FALSE(*store.bindedInviteCode);
    EXPECT_TRUE(recommend->isDotShown());
    tap(*recommend->button());
    seconds(0.5);
    auto dialog = running()->getChildByName("InviteCodeLayer");
    ASSERT_TRUE(dialog) << "not bound: the dialog";
    auto code = std::dynamic_pointer_cast<engine::EditBox>(dialog->findDescendantByName("code_textfield"));
    ASSERT_TRUE(code);
    code->setText("10001");
    tap(*dialog->findDescendantByName("save_btn"));
    ASSERT_TRUE(waitFor([&] { return store.bindedInviteCode.value_or(false); })) << "bound";
    frames(2);
    EXPECT_EQ(store.toastMsg, std::string(hall::ClientString::STRING_BIND_INVITE_CODE_SUCCESS));
    EXPECT_FALSE(running()->getChildByName("InviteCodeLayer"));
}

// Every button of the hall's bars and of the bottom bar's "more" strip opens its page on the
// simulated servers: none says its page is missing, none does nothing.
TEST_F(HallSessionTest, EveryBarButtonOpensItsPage)
{
    // The channel offers the first recharge, so its button is on the bar too.
    host().configMgr().switchOptions |= hall::HallConstants::SWITCH_OPT_FIRST_RECHARGE;
    guestLoginThroughTheLoginScene("HallScene");
    if (auto guide = running()->getChildByName("NoviceBootLayer")) {
        tap(*guide->findDescendantByName("goto_hall_btn"));
        seconds(0.5);
    }
    auto hallScene = running();
    const auto before = hallScene->getChildren();
    auto cleanUp = [&] {
        for (const auto& child : std::vector(hallScene->getChildren()))
            if (std::find(before.begin(), before.end(), child) == before.end())
                child->removeFromParent();
        frames(2);
    };
    testsupport::LogCapture log;
    std::vector<std::string> silent, missing;
    std::map<std::string, std::vector<std::string>> opened; // by button, the pages that came
    // What is on the hall scene but the "more" strip, which may close on the tap.
    auto pages = [&] {
        return std::ranges::count_if(hallScene->getChildren(),
                                     [](const engine::NodePtr& child) { return child->getName() != "PluginBottomMoreLayer"; });
    };
    // A bar with more buttons than it shows scrolls: the player swipes it until the button shows.
    auto bringIntoView = [](const engine::Node& button) {
        for (const engine::Node* slot = &button; slot->getParent(); slot = slot->getParent())
            for (engine::Node* p = slot->getParent(); p; p = p->getParent())
                if (auto* list = dynamic_cast<engine::ListView*>(p); list && list->getIndex(*slot) >= 0) {
                    list->jumpToItem(size_t(list->getIndex(*slot)), {0.5f, 0.5f}, {0.5f, 0.5f});
                    return;
                }
    };
    auto tapAndSee = [&](const std::string& name, const engine::Node& button) {
        bringIntoView(button);
        const auto children = pages();
        const auto shown = hallScene->getChildren();
        const size_t notThere = log.count("is not there");
        tap(button);
        frames(3);
        seconds(0.3);
        for (const auto& child : hallScene->getChildren())
            if (std::find(shown.begin(), shown.end(), child) == shown.end())
                opened[name].push_back(child->getName());
        if (log.count("is not there") > notThere)
            missing.push_back(name);
        else if (pages() <= children && running() == hallScene)
            silent.push_back(name);
        if (running() != hallScene)
            director().replaceScene(hallScene);
        cleanUp();
    };
    auto shownButtons = [](const engine::NodePtr& under) {
        std::vector<std::string> names;
        std::function<void(const engine::NodePtr&)> walk = [&](const engine::NodePtr& node) {
            if (auto button = std::dynamic_pointer_cast<plugin::PluginBtnLayer>(node); button && node->isVisibleInTree() &&
                                                                                       button->button() &&
                                                                                       button->button()->isVisibleInTree())
                names.push_back(node->getName());
            for (const auto& child : node->getChildren())
                walk(child);
        };
        walk(under);
        return names;
    };
    size_t tapped = 0;
    for (const std::string& name : shownButtons(hallScene)) {
        auto button = hallScene->findDescendantByName(name);
        ASSERT_TRUE(button);
        tapAndSee(name, *button->findDescendantByName("btn"));
        ++tapped;
    }
    // The strip behind the "more" button, opened again for each of its buttons.
    auto more = hallScene->findDescendantByName("PluginMoreLayer");
    ASSERT_TRUE(more);
    auto openStrip = [&] {
        tap(*more->findDescendantByName("btn"));
        frames(2);
        for (const auto& child : hallScene->getChildren())
            if (child->getName() == "PluginBottomMoreLayer")
                return child;
        return engine::NodePtr();
    };
    auto strip = openStrip();
    ASSERT_TRUE(strip);
    const auto inStrip = shownButtons(strip);
    cleanUp();
    for (const std::string& name : inStrip) {
        seconds(4.5); // the strip's own timer has closed it
        strip = openStrip();
        ASSERT_TRUE(strip) << name;
        const auto inside = strip->findDescendantByName(name);
        ASSERT_TRUE(inside) << name;
        tapAndSee(name, *inside->findDescendantByName("btn"));
        ++tapped;
    }
    EXPECT_GE(tapped, 10u);
    EXPECT_TRUE(silent.empty()) << testing::PrintToString(silent);
    EXPECT_TRUE(missing.empty()) << "every page is built: " << testing::PrintToString(missing);
    // The last pages to come, each met by its button (a guest has no remembered bank password).
    const std::pair<const char*, const char*> lastPages[] = {
        {"MessageBtnLayer", "MessageLayer"}, {"FirstRechargeBtnLayer", "FirstRechargeLayer"}, {"BankBtnLayer", "BankLoginLayer"}};
    for (const auto& [button, page] : lastPages)
        EXPECT_THAT(opened[button], testing::Contains(page)) << button;
}

} // namespace
