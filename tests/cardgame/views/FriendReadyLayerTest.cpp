// The private table's ready panel, made by the ready panel factory on the table fixture: its
// buttons by the table-state bits and the free seats, and its part in ending a table (the records
// panel, the dismissal vote, a refusal, the exit), the copied room code and the start again.
#include "TableViewFixture.h"
#include "models/TableTexts.h"
#include "support/GameDataProbe.h"

#include "cardgame/conf/ConstDef.h"
#include "cardgame/conf/GameShare.h"
#include "cardgame/models/core/GameOpcode.h"
#include "cardgame/models/core/GameProtocol.h"
#include "cardgame/views/FriendReadyLayer.h"
#include "cardgame/views/ReadyPanelFactory.h"
#include "cardgame/views/models/GameStatus.h"

#include "host/fake/FakeAppDelegate.h"
#include "host/fake/FakePlazaController.h"

#include <gtest/gtest.h>

namespace TrelMoor::testing {
namespace {

namespace E = GameEvents;
namespace GD = host::GameDefine;
namespace Tags = ConstDef::Tags;
using Buttons = FriendReadyLayer::Buttons;

TEST(FriendReadyLayerRules, VisibilityByStateAndFreeSeats)
{
    struct Case {
        uint32_t state;
        bool full;
        Buttons shown;
    };
    // The four flags of a case are invite, copy, ready and start. The free state with a seat open
    // gives the first three; with four seated invite and copy go and ready stays. Once the ready
    // bit is gone, the change-table bit alone shows invite and copy.
    const uint32_t kFree = GameStatus::kStateChangeTable | GameStatus::kStateReady | GameStatus::kStateClock;
    const std::vector<Case> cases = {
        {0, false, {true, true, false, false}},                                      // initial
        {kFree, false, {true, true, true, false}},                                   // free, three seated
        {kFree, true, {false, false, true, false}},                                  // free, four seated
        {GameStatus::kStateChangeTable, false, {true, true, false, false}},          // readied
        {GameStatus::kStatePlaying, false, {false, false, false, false}},            // playing
        {GameStatus::kStateStartMatch, false, {false, false, false, true}},          // start
    };
    for (const Case& c : cases)
        EXPECT_EQ(FriendReadyLayer::visibility(c.state, c.full), c.shown) << c.state << (c.full ? " full" : "");
    // Arguments replace the placeholders in order and are not scanned again, so the %d inside the
    // nickname stays as text. Numbers are passed as strings too: "4" fills the %d of the next
    // case.
    EXPECT_EQ(FriendReadyLayer::fill("玩家%s离开了房间", {"%d小明"}), "玩家%d小明离开了房间") << "a name is never a format";
    EXPECT_EQ(FriendReadyLayer::fill("房间号：%s，共%d局", {"12", "4"}), "房间号：12，共4局");
}

class FriendReadyLayerTest : public TableViewFixture {
protected:
    void SetUp() override
    {
        TableViewFixture::SetUp();
        // The base SetUp comes first, and the texts must be loaded before a test compares against
        // tableText.
        prepareTableTexts(loader);
    }
    // Each test calls this itself, so host values such as boxId can be set first. The scene head
    // with box mode is delivered before the factory is asked for a panel, and the cast then
    // demands a FriendReadyLayer. Posts are cleared last, so a test counts only what follows.
    void open()
    {
        openTable({.roomOption = GD::ROOM_OPT_GAMEBOX_TABLE});
        TrelMoor::msg::SceneHead head;
        head.boxMode = true;
        tableMessage(GameOpcode::SUB_S_SCENE_HEAD, head);
        panel = std::dynamic_pointer_cast<FriendReadyLayer>(ReadyPanelFactory::create(loader));
        ASSERT_TRUE(panel) << "the factory's panel of a private table";
        panel->setPosition(682, 240);
        scene->addChild(panel, 0, Tags::UI_PANEL_READY);
        director().stepFrames(1);
        posts.clear();
    }
    // Names come back in the fixed order invite, copy, ready, start, so expected lists must use
    // that order.
    std::vector<std::string> buttons() const
    {
        std::vector<std::string> names;
        for (const char* name : {"btn_invite", "btn_copy", "btn_ready", "btn_start"})
            if (auto node = panel->findDescendantByName(name); node && node->isVisibleInTree())
                names.push_back(name);
        return names;
    }
    // Takes a view, converts it to a chair for seatOther and stores the user under the view. No
    // event is posted, so the buttons are only checked after the test has posted one.
    void seat(uint16_t view, uint32_t id, std::string nick)
    {
        store().setUserData(view, seatOther(store().chairOfView(view), id, std::move(nick)));
    }
    void tapButton(std::string_view name) { tap(panel->findDescendantByName(name)->getWorldPosition()); }

    // Null until open() has run.
    std::shared_ptr<FriendReadyLayer> panel;
};

TEST_F(FriendReadyLayerTest, ButtonsFollowTheTableAndItsFreeSeats)
{
    open();
    // With the own player in view 1 these two make three seated, so one seat is free and invite
    // and copy stay.
    seat(2, 12, "二号");
    seat(3, 13, "三号");
    postEvent(E::EVENT_FRAME_INIT_COMPLETE);
    EXPECT_EQ(buttons(), (std::vector<std::string>{"btn_invite", "btn_copy", "btn_ready"}));
    seat(4, 14, "四号");
    postEvent(E::EVENT_USER_COME, {4});
    EXPECT_EQ(buttons(), std::vector<std::string>{"btn_ready"}) << "four seated";
    postEvent(E::EVENT_USER_READY, {2});
    EXPECT_EQ(buttons(), std::vector<std::string>{"btn_ready"}) << "another seat's ready changes nothing";
    tapButton("btn_ready");
    EXPECT_EQ(host().calls().count("GameFrame", "SendGetReady"), 1u);
    // The tap above only sends the request. This event for view 1, the own seat, is what takes the
    // ready button away; the same event for view 2 did not.
    postEvent(E::EVENT_USER_READY, {1});
    EXPECT_TRUE(buttons().empty());
    // The seat is emptied in the store before the event goes out, because the event carries only
    // the view and the free seats are read from the table.
    store().clearUserData(4);
    postEvent(E::EVENT_USER_LEFT, {4});
    EXPECT_EQ(buttons(), (std::vector<std::string>{"btn_invite", "btn_copy"})) << "readied, a seat free again";
    postEvent(E::EVENT_GAME_START);
    EXPECT_TRUE(buttons().empty());
}

TEST_F(FriendReadyLayerTest, CopyingTheRoomCode)
{
    host().plazaController().boxId = 8642;
    open();
    TrelMoor::GameDataProbe::state(store())._boxRound = 4;
    postEvent(E::EVENT_FRAME_INIT_COMPLETE);
    tapButton("btn_copy");
    // The room code comes first and the number of rounds second, the order of the placeholders.
    // The clipboard holds this text followed directly by the filled address.
    const std::string context = FriendReadyLayer::fill(tableText(loader, "FRIENDROOM_COPYCONTEXT"), {"8642", "4"});
    const std::string address = FriendReadyLayer::fill(tableText(loader, "FRIENDROOM_URL"), {"8642"});
    EXPECT_EQ(host().appDelegate().clipboard, context + address);
    auto tip = lastPayload(E::EVENT_SHOW_TIP);
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->text, tableText(loader, "FRIENDROOM_COPYTIP"));
    tapButton("btn_invite");
    auto invite = lastPayload(E::EVENT_CREATE_LAYER);
    ASSERT_TRUE(invite);
    EXPECT_EQ(invite->tag, Tags::INVITE_FRIEND_LAYER);
}

TEST_F(FriendReadyLayerTest, DismissalBeforeAndAfterTheFirstDeal)
{
    open();
    // No round has been set, so the request leaves the table at once. The next test sets _curRound
    // to 1 and gets the records panel in place of the exit.
    postEvent(E::E_REQ_SHOWDISMISS);
    EXPECT_FALSE(lastPayload(E::EVENT_CREATE_LAYER)) << "no panel before any deal";
    EXPECT_EQ(host().calls().count("GameAppRuntime", "Exit"), 1u) << "the table is left";
}

TEST_F(FriendReadyLayerTest, DismissalAfterADealOpensTheRecordsPanel)
{
    open();
    TrelMoor::GameDataProbe::state(store())._curRound = 1;
    postEvent(E::E_REQ_SHOWDISMISS);
    auto records = lastPayload(E::EVENT_CREATE_LAYER);
    ASSERT_TRUE(records);
    EXPECT_EQ(records->tag, Tags::LAYER_FRIENDRULE);
    EXPECT_EQ(records->zOrder, 1);
    // The argument must be a std::string holding the mode; any_cast throws on any other type.
    EXPECT_EQ(std::any_cast<std::string>(records->argument), "dismiss");
    EXPECT_EQ(host().calls().count("GameAppRuntime", "Exit"), 0u);
}

TEST_F(FriendReadyLayerTest, OneVoteDialogARefusalAndTheExit)
{
    open();
    seat(3, 13, "三号");
    auto asker = store().userData()[3].gameUser;
    postEvent(E::E_STAND_UP_REQ, {asker, "", 30, true});
    ASSERT_EQ(countPosts(E::EVENT_CREATE_LAYER), 1u);
    EXPECT_EQ(lastPayload(E::EVENT_CREATE_LAYER)->tag, Tags::LAYER_FRIENDDISMISS);
    // An open vote is recognised by its tag under the scene, so an empty node with that tag is
    // enough to keep the second request from creating another dialog.
    scene->addChild(engine::Node::create(), 1, Tags::LAYER_FRIENDDISMISS); // the open vote
    postEvent(E::E_STAND_UP_REQ, {asker, "", 28, true});
    EXPECT_EQ(countPosts(E::EVENT_CREATE_LAYER), 1u) << "the open dialog takes the second request";

    // The first value is false for an agreement and true for a refusal; only the refusal puts a
    // chat text at the asker's seat, view 3.
    postEvent(E::E_STAND_UP_ANS, {false, asker});
    EXPECT_FALSE(lastPayload(E::E_GAME_USER_CHAT)) << "an agreement shows nothing here";
    postEvent(E::E_STAND_UP_ANS, {true, asker});
    auto chat = lastPayload(E::E_GAME_USER_CHAT);
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->text, FriendReadyLayer::fill(tableText(loader, "FRIENDROOM_EXITBOX"), {"三号"}));
    EXPECT_EQ(chat->view, 3);

    postEvent(E::E_EXIT_GAME);
    EXPECT_EQ(host().calls().count("GameAppRuntime", "Exit"), 1u);
}

TEST_F(FriendReadyLayerTest, StartAgainWhenLeftWithoutATable)
{
    host().plazaController().boxId = 8642;
    open();
    postEvent(E::EVENT_FRAME_INIT_COMPLETE);
    // The table is left before the event is posted, so the panel finds no table when it handles
    // it.
    session->leaveTable();
    postEvent(E::E_EVENT_KOUDI_BOX_DISAPPR);
    // The start button is checked after a little more than two seconds, since it need not be there
    // right after the event.
    director().advance(2.1);
    EXPECT_EQ(buttons(), std::vector<std::string>{"btn_start"});
    tapButton("btn_start");
    auto join = host().calls().last("RoomSession", "SendJoinBox");
    ASSERT_TRUE(join);
    // The join uses the boxId set at the start, so the room code outlives the table.
    EXPECT_EQ(join->args.i(0), 8642);
    EXPECT_EQ(buttons(), std::vector<std::string>{"btn_start"}) << "the result is not checked";
}

TEST_F(FriendReadyLayerTest, AReconnectLeavesOnlyATableThatIsGone)
{
    open();
    // The same event is posted twice and only the table differs between them: the count stays 0
    // while seated and becomes 1 after leaveTable.
    postEvent(E::E_EVENT_REINIT);
    EXPECT_EQ(host().calls().count("GameAppRuntime", "Exit"), 0u) << "the table is still there";
    session->leaveTable();
    postEvent(E::E_EVENT_REINIT);
    EXPECT_EQ(host().calls().count("GameAppRuntime", "Exit"), 1u) << "no table after the reconnect";
}

} // namespace
} // namespace TrelMoor::testing
