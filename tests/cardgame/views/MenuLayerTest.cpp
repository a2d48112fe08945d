/*
 * Drives the table menu inside a game scene and judges it by what comes out: message boxes, button
 * visibility, bus posts and recorded host calls. Input arrives as back-key presses, taps, posted
 * events and, for dismissal, a direct call. State the menu reads comes from two places, the host
 * session (status, match, table rounds) and the store, which GameDataProbe writes directly without
 * raising an event. So a test sets state first, then presses or posts, and clears recorded calls
 * or posts wherever earlier ones would count.
 */
#include "GameSceneFixture.h"
#include "support/GameDataProbe.h"

#include "cardgame/conf/ConstDef.h"
#include "cardgame/conf/ConstDefData.h"
#include "cardgame/conf/GameShare.h"
#include "cardgame/models/core/GameOpcode.h"
#include "cardgame/views/GameSetLayer.h"
#include "cardgame/views/MenuLayer.h"
#include "cardgame/views/ReminderLayer.h"

#include "engine/ui/Widget.h"
#include "hall/ui/TaskLayer.h"
#include "host/GameRoom.h"
#include "host/GameTable.h"
#include "host/MatchInfo.h"
#include "cardgame/models/core/GameProtocolDecoder.h"

#include <nlohmann/json.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace TrelMoor::testing {
namespace {

namespace Tags = ConstDef::Tags;
using host::GameDefine::ROOM_US_FREE;
using host::GameDefine::ROOM_US_PLAY;
using host::GameDefine::ROOM_US_SIT;

class MenuLayerTest : public GameSceneFixture {
protected:
    std::shared_ptr<MenuLayer> menu() const
    {
        // Looked up on each call instead of being kept, because several tests leave the scene and
        // enter it again, which would leave a stored pointer on the earlier layer.
        return std::dynamic_pointer_cast<MenuLayer>(gameScene->getChildByTag(Tags::MENU_LAYER));
    }
    std::shared_ptr<engine::Widget> button(std::string_view name) const
    {
        // Needs a scene that already holds the menu layer, since menu() is used unchecked. A name
        // that is missing or is not a Widget gives null.
        return std::dynamic_pointer_cast<engine::Widget>(menu()->widget(name));
    }
    bool shown(std::string_view name) const
    {
        auto w = button(name);
        // An absent button reads as hidden, so a false result alone does not prove that the button
        // exists.
        return w && w->isVisible();
    }
    void friendHead()
    {
        // boxMode turns the table into a friend room. It travels as a table message, so the store
        // takes it in the normal way and the menu hears the header event, unlike values written
        // through the probe.
        TrelMoor::msg::SceneHead body;
        body.boxMode = true;
        tableMessage(GameOpcode::SUB_S_SCENE_HEAD, body);
    }
    std::vector<std::shared_ptr<host::MessageBoxLayer>> boxes() const
    {
        // The menu hangs its exit and dismissal boxes on the scene, not on itself, so they are
        // searched for there.
        return childrenOf<host::MessageBoxLayer>(*gameScene);
    }
    // The exit table relies on an unknown key giving an empty string; that is how it tells a key
    // from literal text.
    std::string text(std::string_view key) { return configText(loader, key); }
    static nlohmann::json recommendedTask()
    {
        // The event stands at 2 of 5, which keeps the task unfinished, and GameId matches the game
        // id the exit test gives to the config manager.
        return nlohmann::json{{"QuestId", 55},
                              {"GameId", kGameId},
                              {"QuestType", 1},
                              {"Status", 1},
                              {"Logo", "images/Task3/diamond.png"},
                              {"Package", {{"PackageItem", nlohmann::json::array({{{"PackageType", 0}, {"Param1", 500}}})}}},
                              {"Events", nlohmann::json::array({{{"Index", 1}, {"EventCount", 5}, {"CurrentCount", 2}}})}};
    }
};

// --- the exit rules ---

TEST_F(MenuLayerTest, ExitTableOfCases)
{
    // What OK must send: StandUp is GameFrame.SendSafeStandUp, Leave is GameAppRuntime.Exit, and
    // Nothing means neither of them.
    enum class Sends { Nothing, StandUp, Leave };
    // A row names only what differs from a seated player on chair 0 of a wealth table with no
    // rounds or limits. Designated initialisers must keep the order of these fields, so a new
    // field has to be placed with the existing rows in mind.
    struct Case {
        const char* name;
        host::ScoreType kind = host::ScoreType::WEALTH;
        uint32_t option = 0;
        uint16_t chair = 0; // 65535: no table
        uint32_t status = ROOM_US_SIT;
        bool loopMatch = false;
        bool friendRoom = false;
        bool owner = false;
        // Goes to the store and feeds the friend-room and fixed-series rules, while tableRounds
        // goes to the host table and feeds the minimum-round rule. The two counters are
        // independent.
        int curRound = 0;
        uint32_t tableRounds = 0; // rounds played at the table
        uint32_t minRound = 0;
        int maxRound = 0;         // fixed-round series
        int mustFinishLevel = 0;  // fixed-level series
        // Such a row expects the reminder layer in place of a box, so its text, cancel and ok
        // fields are not read.
        bool reminder = false;
        std::string text{};       // a key of the texts, or a text itself
        bool cancel = false;      // OK / Cancel
        Sends ok = Sends::Nothing;
    };
    // Where OK sends something, a seated player stands up and a free or playing one leaves. The
    // minimum is inclusive: 2 of 4 rounds is refused, 4 of 4 may go. A refusal has a box without
    // Cancel, and its OK sends nothing.
    const Case cases[] = {
        {.name = "loop match, seated", .kind = host::ScoreType::MATCH, .loopMatch = true, .text = "GAME_FIRBIDEN_QUIT"},
        {.name = "loop match, free", .kind = host::ScoreType::MATCH, .status = ROOM_US_FREE, .loopMatch = true,
         .text = "MATCH_QUIT", .cancel = true, .ok = Sends::Leave},
        {.name = "normal match, seated", .kind = host::ScoreType::MATCH, .text = "MATCH_QUIT", .cancel = true,
         .ok = Sends::StandUp},
        {.name = "normal match, playing (neither seated nor ready)", .kind = host::ScoreType::MATCH, .status = ROOM_US_PLAY,
         .text = "MATCH_QUIT", .cancel = true, .ok = Sends::Leave},
        {.name = "friend room, round played", .option = host::GameDefine::ROOM_OPT_GAMEBOX_TABLE, .friendRoom = true,
         .curRound = 1, .text = "GAME_FIRBIDEN_QUIT"},
        {.name = "friend room, owner before the first round", .option = host::GameDefine::ROOM_OPT_GAMEBOX_TABLE,
         .friendRoom = true, .owner = true, .text = "FRIENDROOM_EXITTIP", .cancel = true, .ok = Sends::StandUp},
        {.name = "friend room, guest before the first round", .option = host::GameDefine::ROOM_OPT_GAMEBOX_TABLE,
         .friendRoom = true, .text = "ROOM_FORCE_STANDUP", .cancel = true, .ok = Sends::StandUp},
        {.name = "table, rounds below the minimum", .tableRounds = 2, .minRound = 4, .text = "GAME_ROUND_NOT_ENOUGH"},
        {.name = "table, playing", .status = ROOM_US_PLAY, .text = "GAME_FIRBIDEN_QUIT"},
        {.name = "table, fixed rounds unfinished", .curRound = 1, .maxRound = 3, .text = MenuLayer::kFixedRoundText},
        {.name = "table, fixed levels unfinished", .curRound = 1, .mustFinishLevel = 8, .text = MenuLayer::kFixedLevelText},
        {.name = "table, recommended task open", .reminder = true},
        {.name = "table, minimum reached", .tableRounds = 4, .minRound = 4, .text = "ROOM_FORCE_STANDUP", .cancel = true,
         .ok = Sends::StandUp},
        {.name = "table, free player", .status = ROOM_US_FREE, .text = "ROOM_FORCE_STANDUP", .cancel = true, .ok = Sends::Leave},
        {.name = "no table", .chair = 65535, .status = ROOM_US_FREE, .text = "GAME_QUIT", .cancel = true, .ok = Sends::Leave},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder keeps its calls from row to row, and the counts at the end expect exactly
        // one or none for this row.
        host().calls().clear();
        openTable({.kind = c.kind, .roomOption = c.option, .chair = c.chair, .openStore = false});
        // A match row without this flag gets no MatchInfo from the test; that is what the normal
        // match rows are.
        if (c.loopMatch) {
            auto match = std::make_shared<host::MatchInfo>();
            match->mode = host::MatchMode::MATCH_MODE_LOOP;
            session->GetGameRoom()->match = match;
        }
        // The player and the table may both be null; the row with chair 65535 has no table to put
        // rounds on.
        if (auto me = session->GetMyself())
            me->status = c.status;
        if (auto table = session->GetTable()) {
            table->currentRound = c.tableRounds;
            table->minRound = c.minRound;
        }
        host().configMgr().gameId = kGameId;
        // Called in every row, with an empty list where no reminder is wanted, so that the open
        // task of one row does not replace the exit box in the next.
        tasks().handleAllTask(true, c.reminder ? nlohmann::json::array({recommendedTask()}) : nlohmann::json::array(),
                              std::nullopt);
        enterScene();
        if (c.friendRoom)
            friendHead();
        if (c.owner)
            TrelMoor::GameDataProbe::state(store())._ownerChairId = c.chair;
        // Written after the scene is entered and the header is delivered, so these values are the
        // last ones set before the key press reads them.
        TrelMoor::GameDataProbe::state(store())._curRound = c.curRound;
        TrelMoor::GameDataProbe::state(store())._maxRound = c.maxRound;
        TrelMoor::GameDataProbe::state(store())._mustFinishStepValue = c.mustFinishLevel;

        events().pressKey(engine::KeyCode::Back); // the back key is the exit button
        if (c.reminder) {
            EXPECT_TRUE(boxes().empty()) << "no exit box";
            auto reminder = gameScene->getChildByName(ReminderLayer::kNodeName);
            ASSERT_TRUE(reminder);
            EXPECT_EQ(reminder->getLocalZOrder(), 10);
            // A second press must not stack another reminder. The children are counted by hand
            // because a lookup by name returns just one node, however many there are.
            events().pressKey(engine::KeyCode::Back);
            size_t reminders = 0;
            for (const auto& node : gameScene->getChildren())
                reminders += node->getName() == ReminderLayer::kNodeName;
            EXPECT_EQ(reminders, 1u);
            // The continue below skips the leave() at the end of the loop, so this branch has to
            // leave the scene itself.
            leave();
            continue;
        }
        auto shownBoxes = boxes();
        ASSERT_EQ(shownBoxes.size(), 1u);
        auto box = shownBoxes[0];
        // MATCH_QUIT resolves to its configured text, whereas kFixedRoundText is no key, looks up
        // as empty and is therefore compared as it stands.
        const std::string expected = text(c.text).empty() ? c.text : text(c.text);
        EXPECT_EQ(box->getText(), expected);
        EXPECT_EQ(box->hasCancelButton(), c.cancel);
        EXPECT_EQ(box->getTag(), MenuLayer::kExitBoxTag);
        EXPECT_EQ(box->getLocalZOrder(), 50);
        events().pressKey(engine::KeyCode::Back);
        EXPECT_EQ(boxes().size(), 1u) << "the second press finds the open box";

        box->press(host::MSGBOX_RESULT_OK);
        pump();
        // Both counters are checked in every row that shows a box, so a stand-up row also proves
        // that the game was not left, and the other way round.
        EXPECT_EQ(hostCalls("GameFrame", "SendSafeStandUp"), c.ok == Sends::StandUp ? 1u : 0u);
        EXPECT_EQ(hostCalls("GameAppRuntime", "Exit"), c.ok == Sends::Leave ? 1u : 0u);
        leave();
    }
}

// OK has to look at the phase when it is pressed, not when the box was opened.
TEST_F(MenuLayerTest, OkOutsideTheFreePhaseAndCancelDoNothing)
{
    enter();
    events().pressKey(engine::KeyCode::Back);
    ASSERT_EQ(boxes().size(), 1u);
    // Only the phase is changed and no EVENT_GAME_START is posted, because that event closes the
    // exit box and there would be nothing left to press.
    client().SetGameScene(GameShare::GAME_SCENE_PLAY); // a deal started while the box was open
    boxes()[0]->press(host::MSGBOX_RESULT_OK);
    pump();
    EXPECT_EQ(hostCalls("GameFrame", "SendSafeStandUp"), 0u);
    EXPECT_EQ(hostCalls("GameAppRuntime", "Exit"), 0u);

    // Back in the free phase OK would send again, so the silence after Cancel comes from Cancel
    // and not from the phase.
    client().SetGameScene(GameShare::GAME_SCENE_FREE);
    events().pressKey(engine::KeyCode::Back);
    ASSERT_EQ(boxes().size(), 1u);
    boxes()[0]->press(host::MSGBOX_RESULT_CANCEL);
    pump();
    EXPECT_EQ(hostCalls("GameFrame", "SendSafeStandUp"), 0u);
}

TEST_F(MenuLayerTest, ADealStartClosesTheExitAndDismissalBoxes)
{
    enter();
    events().pressKey(engine::KeyCode::Back);
    // Built by hand with the dismissal tag, so the test depends on the tag by which the box is
    // closed and not on the rules for opening it.
    gameScene->addChild(host::MessageBoxLayer::create("dismiss?", host::MSGBOX_TYPE_OK_CANCEL), 50, MenuLayer::kDismissBoxTag);
    ASSERT_EQ(boxes().size(), 2u);
    postEvent(GameEvents::EVENT_GAME_START);
    EXPECT_TRUE(boxes().empty());
}

// --- dismissal ---

TEST_F(MenuLayerTest, DismissalBoxesAndWhatTheirOkSends)
{
    struct Case {
        const char* name;
        bool owner;
        int curRound;
        uint32_t status;
        const char* text;
        const char* sends; // Object.operation, or the bus post
    };
    // A played round or a player in play is each enough to count as started, and OK then asks to
    // stand up. Before that, owner and guest read the same text and differ only in what OK sends.
    const Case cases[] = {
        {"started: a round was played", false, 1, ROOM_US_SIT, "FRIENDROOM_APPLYDISS", "GameFrame.SendStandUpReq"},
        {"started: in play", true, 0, ROOM_US_PLAY, "FRIENDROOM_APPLYDISS", "GameFrame.SendStandUpReq"},
        {"not started, owner", true, 0, ROOM_US_SIT, "FRIENDROOM_MASTERDISS", "RoomSession.SendDismissBox"},
        {"not started, guest", false, 0, ROOM_US_SIT, "FRIENDROOM_MASTERDISS", "E_EXIT_GAME"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host().calls().clear();
        enter({.roomOption = host::GameDefine::ROOM_OPT_GAMEBOX_TABLE}, c.status);
        // The percent signs would be taken as conversions if the name ever reached a format
        // string; the request must carry them unchanged.
        session->GetMyself()->nickName = "%s%n老王";
        friendHead();
        if (c.owner)
            TrelMoor::GameDataProbe::state(store())._ownerChairId = 0;
        TrelMoor::GameDataProbe::state(store())._curRound = c.curRound;
        // Cleared after the header and the set-up, so the count of E_EXIT_GAME covers only what
        // the box's OK posts.
        posts.clear();
        // Calling the handler directly also covers the last row, where the dismiss button is
        // hidden because a guest has played no round.
        menu()->pressDismiss();
        auto shownBoxes = boxes();
        ASSERT_EQ(shownBoxes.size(), 1u);
        EXPECT_EQ(shownBoxes[0]->getText(), text(c.text));
        EXPECT_EQ(shownBoxes[0]->getTag(), MenuLayer::kDismissBoxTag);
        EXPECT_EQ(shownBoxes[0]->getLocalZOrder(), 50);
        shownBoxes[0]->press(host::MSGBOX_RESULT_OK);
        pump();
        const std::string sends = c.sends;
        if (sends == "E_EXIT_GAME") {
            EXPECT_EQ(countPosts(GameEvents::E_EXIT_GAME), 1u);
        } else {
            // Splits at the dot: "GameFrame.SendStandUpReq" has it at index 9 and gives the object
            // "GameFrame" and the operation "SendStandUpReq". The row without a dot is a bus post
            // and took the branch above.
            const auto dot = sends.find('.');
            auto call = host().calls().last(sends.substr(0, dot), sends.substr(dot + 1));
            ASSERT_TRUE(call);
            if (sends == "GameFrame.SendStandUpReq") {
                EXPECT_EQ(call->args.s(0), "玩家%s%n老王申请解散包厢") << "the nickname is text, not a format";
            }
        }
        leave();
    }
}

TEST_F(MenuLayerTest, DismissRequestTextTakesTheNicknameAsItStands)
{
    EXPECT_EQ(MenuLayer::dismissRequestText("小明"), "玩家小明申请解散包厢");
    EXPECT_EQ(MenuLayer::dismissRequestText("%s%d"), "玩家%s%d申请解散包厢");
    // An empty nickname gets no substitute; the words around it simply close up.
    EXPECT_EQ(MenuLayer::dismissRequestText(""), "玩家申请解散包厢");
}

// --- visibility per bus event ---

TEST_F(MenuLayerTest, VisibilityPerBusEvent)
{
    enter({.roomOption = host::GameDefine::ROOM_OPT_GAMEBOX_TABLE});
    // Data init: menu closed, play buttons hidden; friend buttons hidden until the header.
    EXPECT_FALSE(menu()->menuOpen());
    EXPECT_FALSE(shown("btn_lastGroup"));
    EXPECT_FALSE(shown("btn_showHide"));
    EXPECT_FALSE(shown("btn_rule"));
    EXPECT_FALSE(shown("btn_diss"));
    EXPECT_FALSE(shown("btn_auto")) << "a lobby-made friend room has no automatic play";
    // Read while both buttons are still hidden, so their places must be set at data init and not
    // when they are first shown.
    EXPECT_FLOAT_EQ(button("btn_rule")->getPositionY(), 160);
    EXPECT_FLOAT_EQ(button("btn_diss")->getPositionY(), 600);

    friendHead(); // EVENT_SCENE_HEAD
    EXPECT_TRUE(shown("btn_rule"));
    EXPECT_FALSE(shown("btn_diss")) << "a guest before any round";
    // The probe raises no event, so the header event is posted by hand to make the menu read the
    // new round.
    TrelMoor::GameDataProbe::state(store())._curRound = 1;
    postEvent(GameEvents::EVENT_SCENE_HEAD);
    EXPECT_TRUE(shown("btn_diss"));

    // Frame init in the play phase, the player buried the bottom.
    client().SetGameScene(GameShare::GAME_SCENE_PLAY);
    postEvent(GameEvents::EVENT_FRAME_INIT_COMPLETE);
    EXPECT_TRUE(shown("btn_chat"));
    EXPECT_TRUE(shown("btn_lastGroup"));
    EXPECT_FALSE(shown("btn_showHide")) << "nothing buried by the player";

    // The last-group button goes hidden, shown, hidden over the next three events. Each check
    // starts from the opposite state, so an event that did nothing would fail.
    postEvent(GameEvents::EVENT_GAME_END, GameResult{});
    EXPECT_FALSE(shown("btn_lastGroup"));
    postEvent(GameEvents::E_EVENT_GAME_PLAY);
    EXPECT_TRUE(shown("btn_lastGroup"));
    postEvent(GameEvents::E_EVENT_MATCHTBL_AGAIN, std::nullopt);
    EXPECT_FALSE(shown("btn_lastGroup"));
}

TEST_F(MenuLayerTest, AuditionRoomHidesChatWhenItsRoundsComeFull)
{
    enter({.kind = host::ScoreType::AUDITION});
    EXPECT_FALSE(shown("btn_chat"));
    postEvent(GameEvents::EVENT_FRAME_INIT_COMPLETE);
    EXPECT_TRUE(shown("btn_chat"));
    auto table = session->GetTable();
    // Zero needs its own rule, because a plain test of currentRound against minRound would call a
    // table without a minimum full at once.
    table->minRound = 0;
    postEvent(GameEvents::EVENT_RESULT_CLOSE);
    EXPECT_TRUE(shown("btn_chat")) << "a table minimum of 0 keeps the chat";
    table->minRound = 3;
    // At 2 of 3 rounds the chat stays, at 3 of 3 it goes. The full case is raised by the stand-up
    // event, not by closing the result.
    table->currentRound = 2;
    postEvent(GameEvents::EVENT_RESULT_CLOSE);
    EXPECT_TRUE(shown("btn_chat"));
    table->currentRound = 3;
    postEvent(GameEvents::E_EVENT_MATCH_STANDUP);
    EXPECT_FALSE(shown("btn_chat"));
}

TEST_F(MenuLayerTest, OpeningClosingAndTheButtons)
{
    enter();
    events().tap(button("btn_down")->getWorldPosition());
    EXPECT_TRUE(menu()->menuOpen());
    EXPECT_FALSE(shown("btn_down"));
    EXPECT_TRUE(button("btn_up")->isEnabled());

    // Automatic play.
    events().tap(button("btn_auto")->getWorldPosition());
    EXPECT_EQ(hostCalls("GameFrame", "SendGamePacket"), 1u);
    // Choosing an entry closes the menu, so each block below has to open it again with btn_down
    // before its own button can be tapped.
    EXPECT_FALSE(menu()->menuOpen());
    EXPECT_EQ(host().calls().last("AnalyticsMgr", "LogEvent")->args.s(0), "game_auto");

    // Settings: a panel on the menu layer.
    events().tap(button("btn_down")->getWorldPosition());
    events().tap(button("btn_set")->getWorldPosition());
    EXPECT_EQ(childrenOf<GameSetLayer>(*menu()).size(), 1u);
    EXPECT_FALSE(menu()->menuOpen());
    // Taken away by hand, as is the task dialog below, so that it does not lie over the buttons
    // tapped next.
    childrenOf<GameSetLayer>(*menu())[0]->removeFromParent();

    // Tasks: the hall's dialog on the table scene at z 10.
    events().tap(button("btn_down")->getWorldPosition());
    events().tap(button("btn_task")->getWorldPosition());
    auto tasksShown = childrenOf<hall::TaskLayer>(*gameScene);
    ASSERT_EQ(tasksShown.size(), 1u);
    EXPECT_EQ(tasksShown[0]->getLocalZOrder(), 10);
    tasksShown[0]->removeFromParent();

    // The touch catcher closes an open menu.
    events().tap(button("btn_down")->getWorldPosition());
    // The point has to lie clear of the menu's buttons, so that the tap falls through to the
    // catcher.
    events().tap({700, 400});
    EXPECT_FALSE(menu()->menuOpen());

    // Quick buttons ask the scene for their layers.
    posts.clear();
    TrelMoor::GameDataProbe::state(store())._hideCards = {0x11, 0x12};
    // Forced visible because outside the play phase some of them are hidden; only the result of
    // their taps is tested here.
    for (const char* name : {"btn_chat", "btn_lastGroup", "btn_showHide"})
        button(name)->setVisible(true);
    for (const char* name : {"btn_chat", "btn_lastGroup", "btn_showHide"}) {
        events().tap(button(name)->getWorldPosition());
        // What opened goes again, so the next button is not under it.
        for (int tag : {Tags::GAME_CHAT_LAYER, Tags::LAST_TURN_LAYER, Tags::BOTTOM_CARD_LAYER})
            gameScene->removeChildByTag(tag);
    }
    // Other posts are skipped by the payload type, and ElementsAre then checks both the number of
    // layer requests and their order.
    std::vector<int> tags;
    for (const auto& p : posts)
        if (auto* request = p.as<BusPayload::CreateLayer>())
            tags.push_back(request->tag);
    EXPECT_THAT(tags, ::testing::ElementsAre(Tags::GAME_CHAT_LAYER, Tags::LAST_TURN_LAYER, Tags::BOTTOM_CARD_LAYER));
    // The last request belongs to btn_showHide, which was tapped last, and its argument must carry
    // the two cards put into the store above. any_cast throws if the argument has another type.
    const auto* bottom = lastPayload(GameEvents::EVENT_CREATE_LAYER);
    ASSERT_TRUE(bottom);
    EXPECT_EQ(std::any_cast<BusPayload::Cards1>(bottom->argument).cards, (std::vector<uint8_t>{0x11, 0x12}));
}

TEST_F(MenuLayerTest, AuditionRoomRefusesAutomaticPlay)
{
    enter({.kind = host::ScoreType::AUDITION});
    events().tap(button("btn_down")->getWorldPosition());
    events().tap(button("btn_auto")->getWorldPosition());
    ASSERT_TRUE(host::MessageBoxLayer::top());
    EXPECT_EQ(host::MessageBoxLayer::top()->getText(), text("MATCH_FORBID_TRUSTE"));
    // The refusal comes before the send, so no packet goes out, and the menu stays open behind the
    // box until OK is pressed.
    EXPECT_EQ(hostCalls("GameFrame", "SendGamePacket"), 0u);
    EXPECT_TRUE(menu()->menuOpen());
    host::MessageBoxLayer::top()->press(host::MSGBOX_RESULT_OK);
    pump();
    EXPECT_FALSE(menu()->menuOpen()) << "closing the box closes the menu";
}

TEST_F(MenuLayerTest, QuickButtonsPackAgainstThePublishedRightEdge)
{
    // Edges follow from position, anchor and width: at x 200 with anchor 0.5 and width 100 the
    // left edge is 150 and the right edge 250.
    const auto leftOf = [](const engine::Widget& w) { return w.getPositionX() - w.getAnchorPoint().x * w.getContentSize().width; };
    const auto rightOf = [](const engine::Widget& w) {
        return w.getPositionX() + (1 - w.getAnchorPoint().x) * w.getContentSize().width;
    };
    struct Case {
        float seatRowRight;
        bool packed;
    };
    // 1350 lies beyond the menu's left edge of 1055, so the rows would overlap and the buttons
    // pack; 300 ends well before it and the layout's places stay.
    for (Case c : {Case{1350, true}, Case{300, false}}) {
        SCOPED_TRACE(c.seatRowRight);
        openTable({.openStore = false});
        prepareStart();
        // Built step by step instead of through enter(), because the edge has to be published
        // between the scene's creation and its entry.
        gameScene = GameScene::create(loader);
        // The seat layer's row edge as published by then; the menu's own left edge is 1055.
        loader.require<ConstDef::Data>(ModuleName::ConstDefData)->setBtmMenuRight({c.seatRowRight, 0}, {1, 0}, {0, 0});
        director().replaceScene(gameScene);
        director().stepFrames(1);
        auto chat = button("btn_chat");
        auto last = button("btn_lastGroup");
        auto hide = button("btn_showHide");
        if (c.packed) {
            // The chat button is the fixed end. The others line up to its left, each 10 away from
            // the neighbour on its right.
            EXPECT_FLOAT_EQ(rightOf(*last), leftOf(*chat) - 10);
            EXPECT_FLOAT_EQ(rightOf(*hide), leftOf(*last) - 10);
        } else {
            EXPECT_FLOAT_EQ(last->getPositionX(), 1120);
            EXPECT_FLOAT_EQ(hide->getPositionX(), 1010);
        }
        leave();
    }
}

// The quick buttons of the bottom row keep to the screen's right edge: all on a 4:3 screen, none
// left in the middle of a wide one.
TEST_F(MenuLayerTest, TheQuickButtonsKeepToTheRightEdgeOnEveryWidth)
{
    for (const auto& frame : kScreenFrames) {
        SCOPED_TRACE(std::to_string(int(frame.width)) + " wide");
        useScreenFrame(frame);
        enter();
        const float width = director().getVisibleSize().width;
        const auto chat = button("btn_chat")->getWorldBoundingBox();
        // The chat button is the rightmost and ends 19 units before the visible edge, give or take
        // 1.
        EXPECT_NEAR(chat.maxX(), width - 19, 1);
        // Moves left with each button, so every further one is measured against its direct
        // neighbour.
        float left = chat.minX();
        for (const char* name : {"btn_lastGroup", "btn_showHide"}) {
            const auto box = button(name)->getWorldBoundingBox();
            EXPECT_GE(box.minX(), 0) << name;
            EXPECT_LT(box.maxX(), left) << name << " lies on the button right of it";
            left = box.minX();
        }
        // Each screen frame needs a fresh fixture. The SetUp after the last pass leaves a valid
        // one for the TearDown that the test framework runs itself.
        TearDown();
        SetUp();
    }
}

} // namespace
} // namespace TrelMoor::testing
