// The between-deals panels, made through the factory's modules on the table fixture: the factory's
// choice by room, each panel's states after the bus events of its table, its buttons, its clock and
// timed steps on the driven clock, what it sends, and the stored picture of the panel after a deal.
#include "TableViewFixture.h"
#include "models/TableTexts.h"

#include "cardgame/conf/GameShare.h"
#include "cardgame/views/ClockUI.h"
#include "cardgame/views/GameManager.h"
#include "cardgame/views/ReadyPanelFactory.h"
#include "cardgame/views/UI_AuditionReady.h"
#include "cardgame/views/UI_CommonReady.h"
#include "cardgame/views/UI_CommonReadyOld.h"
#include "cardgame/views/UI_MatchReady.h"

#include "engine/platform/AudioEngine.h"
#include "engine/ui/Widget.h"
#include "host/GameTable.h"
#include "host/MessageBoxLayer.h"
#include "support/GameDataProbe.h"
#include "support/GoldenPicture.h"

#include <gtest/gtest.h>

namespace TrelMoor::testing {
namespace {

namespace E = GameEvents;
namespace GD = host::GameDefine;
// With both bits set, the tests below get UI_CommonReady from the factory. A table opened without
// them gets UI_CommonReadyOld, and an audition table gets its own panel even though it carries the
// same bits.
constexpr uint32_t kAutoMatch = GD::ROOM_OPT_MATCH_TABLE_FOR_USER | GD::ROOM_OPT_SERVER_CTRL_SIT;

TEST(ReadyPanelFactoryRules, FirstRuleThatHoldsChoosesThePanel)
{
    using Room = ReadyPanelFactory::Room;
    struct Case {
        Room room;
        std::string_view panel;
    };
    // Each row switches off one more leading flag and leaves the later ones on, so a row passes
    // only if an earlier flag beats the later ones. In the second row the last three flags are
    // true and the friend panel still wins; the last row, with no flag set, is the fallback.
    const std::vector<Case> cases = {
        {{true, true, true, true}, UI_AuditionReady::kModuleName},
        {{false, true, true, true}, "TrelMoor.views.FriendReadyLayer"},
        {{false, false, true, true}, UI_MatchReady::kModuleName},
        {{false, false, false, true}, UI_CommonReady::kModuleName},
        {{false, false, false, false}, UI_CommonReadyOld::kModuleName},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadyPanelFactory::panelFor(c.room), c.panel);
}

TEST(ReadyPanelFactoryRules, AuditionBlocks)
{
    // A block is over when the deal count is a multiple of its length: deals 1 and 2 of 3 are not,
    // 3 and 6 are. A length of 0 or -1 counts as over at deal 4, so such a length must be handled
    // before any division by it.
    for (auto [deals, block, over] : std::vector<std::tuple<uint32_t, int64_t, bool>>{
             {1, 3, false}, {2, 3, false}, {3, 3, true}, {6, 3, true}, {4, 0, true}, {4, -1, true}})
        EXPECT_EQ(UI_AuditionReady::blockOver(deals, block), over) << deals << "/" << block;
}

// Tests call open() first, because the helpers that look for buttons or the clock go through the
// panel member it fills. The tournament test builds its panel itself, leaves that member null and
// asks its own pointer instead.
class ReadyPanelTest : public TableViewFixture {
protected:
    void SetUp() override
    {
        TableViewFixture::SetUp();
        prepareTableTexts(loader);
    }
    // The table opened, the player's status and the other seats set, then the factory's panel entered.
    template <class T>
    std::shared_ptr<T> open(Table table = {}, uint32_t status = GD::ROOM_US_SIT, bool full = false)
    {
        // Table, status and seats must be in place before the factory is asked, since the panel is
        // chosen by the room and takes its first state from what it finds on entering.
        openTable(table);
        me()->status = status;
        if (full)
            fillTable();
        auto made = ReadyPanelFactory::create(loader);
        // A panel of another type makes the cast null. ASSERT_TRUE can't be used in a function
        // that returns a value, so the failure is only recorded and null is returned.
        auto typed = std::dynamic_pointer_cast<T>(made);
        EXPECT_TRUE(typed) << "the factory's panel for the room";
        if (typed) {
            typed->setPosition(682, 240);
            scene->addChild(typed, 0, 1005);
        }
        panel = typed;
        director().stepFrames(1);
        return typed;
    }
    // A node that is missing, or that sits under a hidden parent, counts as not shown, just like
    // one hidden itself.
    bool shown(std::string_view name) const
    {
        auto node = panel->findDescendantByName(name);
        return node && node->isVisibleInTree();
    }
    // The names come back in the order of this list, not in their order on the screen, so expected
    // vectors must follow it: btn_continue stands before btn_changeTable.
    std::vector<std::string> buttons() const
    {
        std::vector<std::string> names;
        for (const char* name : {"btn_ready", "btn_matchstart", "btn_continue", "btn_changeTable"})
            if (shown(name))
                names.push_back(name);
        return names;
    }
    void tapButton(std::string_view name) { tap(panel->findDescendantByName(name)->getWorldPosition()); }
    // The count is a running total for the test and is not reset between steps. An expected 1, 1,
    // 2 therefore means one request, then none, then one more.
    size_t sent(std::string_view object, std::string_view op) { return host().calls().count(object, op); }
    std::shared_ptr<host::RoomUser> me() const { return session->GetMyself(); }
    // Takes chairs 1 to 3 and leaves chair 0 alone.
    void fillTable()
    {
        for (uint16_t chair = 1; chair < 4; ++chair)
            seatOther(chair, 100 + chair);
    }
    // The clock is looked up by its tag among the panel's direct children, so this tells whether
    // it is attached, not whether it is visible.
    bool clockShown() const { return panel->getChildByTag(ReadyPanelBase::kClockTag) != nullptr; }
    // Only played effects count, and the name may match anywhere in the path, so folder and
    // extension need not be given.
    size_t sounds(std::string_view file) const
    {
        size_t n = 0;
        for (const auto& call : engine::AudioEngine::instance().callLog())
            n += call.op == "playEffect" && call.path.find(file) != std::string::npos;
        return n;
    }

    engine::NodePtr panel;
};

// --- the tables the server seats players at ---

TEST_F(ReadyPanelTest, CommonReadyFollowsTheDealsOfItsTable)
{
    open<UI_CommonReady>({.roomOption = kAutoMatch}, GD::ROOM_US_SIT | GD::ROOM_US_PLAY);
    EXPECT_TRUE(buttons().empty()) << "entered while playing";

    me()->status = GD::ROOM_US_SIT;
    fillTable();
    postEvent(E::EVENT_RESULT_CLOSE);
    EXPECT_EQ(buttons(), (std::vector<std::string>{"btn_continue", "btn_changeTable"}));
    EXPECT_TRUE(clockShown());

    // Emptying one seat is the only change before the same event is posted again. It alone turns
    // continue and change table into the match button and takes the clock away.
    session->GetTable()->chairs[2].reset();
    postEvent(E::EVENT_RESULT_CLOSE);
    EXPECT_EQ(buttons(), std::vector<std::string>{"btn_matchstart"});
    EXPECT_FALSE(clockShown());

    // Events number the seats from 1, with the player's own as 1, while the chairs array starts at
    // 0. View 2 is therefore somebody else and must leave the buttons as they are.
    postEvent(E::EVENT_USER_READY, {2});
    EXPECT_EQ(buttons(), std::vector<std::string>{"btn_matchstart"}) << "another seat's ready";
    tapButton("btn_matchstart");
    EXPECT_EQ(sent("RoomSession", "SendMatchTable"), 1u);
    EXPECT_TRUE(buttons().empty());
    EXPECT_EQ(std::dynamic_pointer_cast<UI_CommonReady>(panel)->state(), UI_CommonReady::_STAT_ON_MATCHING);
}

TEST_F(ReadyPanelTest, CommonReadyMatchCountAndTheOwnLeave)
{
    open<UI_CommonReady>({.roomOption = kAutoMatch});
    // Three players are one short of the table. The fourth makes the panel send ready by itself,
    // with the button's sound, though nothing was pressed.
    postEvent(E::E_EVENT_MATCH_USER_CNT, int64_t{3});
    EXPECT_EQ(sent("GameFrame", "SendGetReady"), 0u);
    postEvent(E::E_EVENT_MATCH_USER_CNT, int64_t{4});
    EXPECT_EQ(sent("GameFrame", "SendGetReady"), 1u);
    EXPECT_EQ(sounds("ready_btn"), 1u);

    // Kept as the table behaves: the player's own leave empties three seats, one request each.
    for (uint16_t view : {2, 3, 4})
        postEvent(E::EVENT_USER_LEFT, {view});
    EXPECT_EQ(sent("RoomSession", "SendMatchTable"), 3u);
}

TEST_F(ReadyPanelTest, CommonReadyOwnChangeOfTableIgnoresTheServersRematch)
{
    open<UI_CommonReady>({.roomOption = kAutoMatch}, GD::ROOM_US_SIT, true);
    postEvent(E::EVENT_USER_READY, {1});
    postEvent(E::EVENT_RESULT_CLOSE);
    tapButton("btn_changeTable");
    // The press sets this flag in the store along with its request. The server's rematch with the
    // normal reason must then add nothing, or one change of table would be requested twice; the
    // continue reason still adds a second request.
    EXPECT_TRUE(store().isReMatchTbl());
    EXPECT_EQ(sent("RoomSession", "SendMatchTable"), 1u);
    postEvent(E::E_EVENT_MATCHTBL_AGAIN, std::optional<int64_t>{GameShare::MATH_TABLE_AGAIN_REASON_NORMAL});
    EXPECT_EQ(sent("RoomSession", "SendMatchTable"), 1u) << "reason 1 of the own change";
    postEvent(E::E_EVENT_MATCHTBL_AGAIN, std::optional<int64_t>{GameShare::MATH_TABLE_AGAIN_REASON_CONTINUE});
    EXPECT_EQ(sent("RoomSession", "SendMatchTable"), 2u) << "ready: matched again";
}

TEST_F(ReadyPanelTest, CommonReadyTooPoorShowsTheReasonAndOkLeaves)
{
    open<UI_CommonReady>({.roomOption = kAutoMatch, .minScore = 100});
    // The wealth drops below the minimum of 100 only after the panel has entered, so the check has
    // to read it at the press and stop the request there.
    me()->wealth = 50;
    tapButton("btn_matchstart");
    EXPECT_EQ(sent("RoomSession", "SendMatchTable"), 0u);
    // The box is used right below, so the test has to stop here if none was opened.
    auto box = std::dynamic_pointer_cast<host::MessageBoxLayer>(scene->getChildByName("MessageBoxLayer"));
    ASSERT_TRUE(box);
    EXPECT_NE(box->getText().find("低于房间要求"), std::string::npos) << box->getText();
    tap(box->findDescendantByName("ok_btn")->getWorldPosition());
    EXPECT_EQ(sent("GameAppRuntime", "Exit"), 1u) << "leaves the game";
}

TEST_F(ReadyPanelTest, CommonReadyClockAtZeroLeavesTheGame)
{
    open<UI_CommonReady>({.roomOption = kAutoMatch}, GD::ROOM_US_SIT, true);
    postEvent(E::EVENT_RESULT_CLOSE);
    ASSERT_TRUE(clockShown());
    // 31 seconds run past the end of the ready clock. On this panel that leaves the game; on
    // UI_CommonReadyOld the same wait only removes the clock.
    director().advance(31);
    EXPECT_FALSE(clockShown());
    EXPECT_EQ(sent("GameAppRuntime", "Exit"), 1u) << "leaves the game";
}

// --- free-seating tables ---

TEST_F(ReadyPanelTest, CommonReadyOldChangeOfTableStepByStep)
{
    auto p = open<UI_CommonReadyOld>();
    EXPECT_EQ(buttons(), (std::vector<std::string>{"btn_ready", "btn_changeTable"}));
    EXPECT_TRUE(clockShown());
    // The player is made ready before the press because the panel has to remember it: the status
    // is set back to merely seated later, and ready must still be sent at the new table.
    me()->status = GD::ROOM_US_SIT | GD::ROOM_US_READY;
    // Earlier posts are dropped, so the count below belongs to this press alone.
    posts.clear();
    tapButton("btn_changeTable");
    EXPECT_EQ(sounds("click"), 1u);
    EXPECT_EQ(countPosts(E::E_EVENT_MATCHTBL_AGAIN), 1u) << "the seats reset at once";
    EXPECT_TRUE(manager()._isChangeTable);
    EXPECT_EQ(sent("RoomSession", "SendSitdown"), 0u);
    // The seat request waits behind a short delay, while the reset of the seats is posted at once.
    // The zero above and the request found here pin that order.
    director().advance(0.7);
    auto sit = host().calls().last("RoomSession", "SendSitdown");
    ASSERT_TRUE(sit);
    // Both arguments are the invalid chair id, so the request names no particular seat.
    EXPECT_EQ(sit->args.i(0), host::INVALID_CHAIR_ID);
    EXPECT_EQ(sit->args.i(1), host::INVALID_CHAIR_ID);

    // The first frame init after entering shows no lock; the next one, at the new table, does.
    me()->status = GD::ROOM_US_SIT;
    postEvent(E::EVENT_FRAME_INIT_COMPLETE);
    EXPECT_EQ(sent("GameFrame", "SendGetReady"), 1u) << "ready again as he was";
    EXPECT_FALSE(shown("ticktime"));
    EXPECT_TRUE(manager()._isChangeTable) << "until the own ready ends the matching";
    postEvent(E::EVENT_USER_READY, {1});
    EXPECT_FALSE(manager()._isChangeTable);
    postEvent(E::EVENT_FRAME_INIT_COMPLETE);
    auto change = std::dynamic_pointer_cast<engine::Widget>(p->findDescendantByName("btn_changeTable"));
    EXPECT_FALSE(change->isEnabled());
    // The lock's text is read at once and then after each second, giving 3, 2, 1. The third second
    // ends it: the button works again and the text is hidden.
    std::vector<std::string> ticks{textOf(p->findDescendantByName("ticktime"))};
    for (int i = 0; i < 2; ++i) {
        director().advance(1);
        ticks.push_back(textOf(p->findDescendantByName("ticktime")));
    }
    EXPECT_EQ(ticks, (std::vector<std::string>{"3", "2", "1"}));
    director().advance(1);
    EXPECT_TRUE(change->isEnabled());
    EXPECT_FALSE(p->findDescendantByName("ticktime")->isVisible());
}

TEST_F(ReadyPanelTest, CommonReadyOldReadyAndOutsideTheFreeScene)
{
    auto p = open<UI_CommonReadyOld>();
    tapButton("btn_ready");
    EXPECT_EQ(sent("GameFrame", "SendGetReady"), 1u);
    postEvent(E::EVENT_USER_READY, {1});
    EXPECT_EQ(buttons(), std::vector<std::string>{"btn_changeTable"});
    EXPECT_FLOAT_EQ(p->findDescendantByName("btn_changeTable")->getPositionX(), 0) << "alone on the centre line";
    postEvent(E::EVENT_GAME_START);
    EXPECT_TRUE(buttons().empty());

    client().SetGameScene(GameShare::GAME_SCENE_PLAY);
    posts.clear();
    // The game start has hidden the buttons, so panel and button are forced visible to let the tap
    // reach them.
    p->setVisible(true);
    // A press outside the free scene still resets the seats, and sends nothing.
    std::dynamic_pointer_cast<engine::Widget>(p->findDescendantByName("btn_changeTable"))->setVisible(true);
    tapButton("btn_changeTable");
    EXPECT_EQ(countPosts(E::E_EVENT_MATCHTBL_AGAIN), 1u);
    // One second is longer than the 0.7 after which the free-scene test finds its seat request, so
    // a count of zero here means none was scheduled.
    director().advance(1);
    EXPECT_EQ(sent("RoomSession", "SendSitdown"), 0u);
}

TEST_F(ReadyPanelTest, CommonReadyOldSeriesNotComplete)
{
    open<UI_CommonReadyOld>();
    // Round 1 of 4 leaves the series unfinished. With lose state 0 the panel readies the player
    // silently after the deal; with 1 it shows only the ready button, centred and without a clock.
    TrelMoor::GameDataProbe::state(store())._maxRound = 4;
    TrelMoor::GameDataProbe::state(store())._curRound = 1;
    // The lose states are keyed by chair plus one, so the player's own chair has to be shifted.
    TrelMoor::GameDataProbe::state(store())._userLoseState[store().myChair() + 1] = 0;
    postEvent(E::EVENT_RESULT_CLOSE);
    EXPECT_EQ(sent("GameFrame", "SendGetReady"), 1u) << "ready without a press";
    EXPECT_EQ(sounds("ready_btn"), 0u);
    TrelMoor::GameDataProbe::state(store())._userLoseState[store().myChair() + 1] = 1;
    postEvent(E::EVENT_RESULT_CLOSE);
    EXPECT_EQ(buttons(), std::vector<std::string>{"btn_ready"});
    EXPECT_FLOAT_EQ(panel->findDescendantByName("btn_ready")->getPositionX(), 0);
    EXPECT_FALSE(clockShown());
}

TEST_F(ReadyPanelTest, CommonReadyOldClockAtZeroOnlyRemovesItself)
{
    open<UI_CommonReadyOld>();
    director().advance(31);
    EXPECT_FALSE(clockShown());
    EXPECT_EQ(buttons(), (std::vector<std::string>{"btn_ready", "btn_changeTable"}));
    EXPECT_EQ(sent("GameAppRuntime", "Exit"), 0u);
    // The server stands an idle player up: the match button.
    me()->status = GD::ROOM_US_FREE;
    postEvent(E::EVENT_READY_TIMEOUT);
    EXPECT_EQ(buttons(), std::vector<std::string>{"btn_matchstart"});
    tapButton("btn_matchstart");
    EXPECT_EQ(sent("RoomSession", "SendSitdown"), 1u);
}

TEST_F(ReadyPanelTest, CommonReadyOldAfterAKickForTooMuchOrTooLittle)
{
    open<UI_CommonReadyOld>();
    me()->status = GD::ROOM_US_FREE;
    // After this kick three presses of one button do three things: the first opens the recharge
    // offers, the second asks for a seat, and the third, once the offers have ended, sends no seat
    // request, so the total stays at 1.
    postEvent(E::EVENT_GOHIGN_LEVEL, {"less"});
    ASSERT_EQ(buttons(), std::vector<std::string>{"btn_matchstart"});
    tapButton("btn_matchstart");
    EXPECT_EQ(countPosts(E::E_EVENT_RECHARGE), 1u) << "the recharge offers";
    tapButton("btn_matchstart");
    EXPECT_EQ(sent("RoomSession", "SendSitdown"), 1u) << "the next press takes a seat";
    postEvent(E::E_EVENT_RECHARGE_TIPEND);
    tapButton("btn_matchstart");
    EXPECT_EQ(sent("RoomSession", "SendSitdown"), 1u) << "after the offers: a change of room instead of a seat";
    EXPECT_EQ(store().scriptHandlers().size(), 0u) << "the store let go of the room";
}

// --- auditions and tournaments ---

// After a deal at a full table: continue and change table, with the ready clock.
TEST_F(ReadyPanelTest, CommonReadyLooksAsStored)
{
    open<UI_CommonReady>({.roomOption = kAutoMatch}, GD::ROOM_US_SIT, true);
    postEvent(E::EVENT_RESULT_CLOSE);
    ASSERT_EQ(buttons(), (std::vector<std::string>{"btn_continue", "btn_changeTable"}));
    ASSERT_TRUE(clockShown());
    // The driven clock puts the picture at the same moment in every run, so the ready clock is
    // drawn alike each time.
    director().advance(0.2);
    const engine::Image picture = testsupport::halfSizePicture(*scene, {20, 90, 50, 255});
    // The last argument grows with the picture: it is one two-hundredth, or 0.5%, of the length of
    // its colour data.
    testsupport::expectLooksLikeGolden(picture, std::string(TM_TEST_DATA_DIR) + "/cardgame/screens/common_ready.png", 6,
                                       picture.rgba().size() / 200);
}

TEST_F(ReadyPanelTest, AuditionBlockRuleAfterEachDeal)
{
    open<UI_AuditionReady>({.kind = host::ScoreType::AUDITION, .roomOption = kAutoMatch}, GD::ROOM_US_SIT, true);
    EXPECT_EQ(buttons(), std::vector<std::string>{"btn_matchstart"});
    tapButton("btn_matchstart");
    EXPECT_EQ(sent("RoomSession", "SendMatchTable"), 0u) << "seated, not free";

    auto table = session->GetTable();
    // minRound is the block length here, so six deals cover two whole blocks. Deals 3 and 6 bring
    // the match button and no ready; 1, 2, 4 and 5 bring no button and one ready each.
    table->minRound = 3;
    for (uint32_t deal = 1; deal <= 6; ++deal) {
        table->currentRound = deal;
        // The total is taken before the event because ready requests add up over the loop.
        const size_t readies = sent("GameFrame", "SendGetReady");
        postEvent(E::EVENT_RESULT_CLOSE);
        const bool over = deal % 3 == 0;
        EXPECT_EQ(buttons().size(), over ? 1u : 0u) << deal;
        EXPECT_EQ(sent("GameFrame", "SendGetReady"), readies + (over ? 0 : 1)) << deal;
    }
    table->minRound = 0;
    postEvent(E::EVENT_RESULT_CLOSE);
    EXPECT_EQ(buttons(), std::vector<std::string>{"btn_matchstart"}) << "no block length: over";

    // The same button sent nothing while the player was seated. Freed from the seat, he gets his
    // request and the panel goes into matching.
    me()->status = GD::ROOM_US_FREE;
    tapButton("btn_matchstart");
    EXPECT_EQ(sent("RoomSession", "SendMatchTable"), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<UI_AuditionReady>(panel)->state(), UI_AuditionReady::_STAT_ON_MATCHING);
}

TEST_F(ReadyPanelTest, TournamentAnimations)
{
    // The table is opened without the open() helper, which would make and enter the panel at once;
    // the flags below must be set before that.
    openTable({.kind = host::ScoreType::MATCH});
    // The getter hands out a const reference, so the cast is what lets the test write the flags
    // straight into the store's record.
    const_cast<GameData::MatchTable&>(store().getMatchTb()).isMatcher = true;
    const_cast<GameData::MatchTable&>(store().getMatchTb()).isWaitRank = true;
    // The bit is added to the status rather than replacing it. Now both animations have a reason
    // to show on entering, which makes the choice between them visible.
    me()->status |= GD::ROOM_US_MATCHING_TABLE;
    auto made = std::dynamic_pointer_cast<UI_MatchReady>(ReadyPanelFactory::create(loader));
    ASSERT_TRUE(made);
    scene->addChild(made);
    EXPECT_TRUE(made->waitRankShown());
    EXPECT_FALSE(made->matchingShown()) << "waiting for the ranking comes first";
    postEvent(E::E_EVENT_MATCH_TABLE_ANI, {true});
    EXPECT_TRUE(made->matchingShown());
    postEvent(E::EVENT_FRAME_INIT_COMPLETE);
    EXPECT_FALSE(made->matchingShown());
    EXPECT_TRUE(made->waitRankShown()) << "a frame init hides only the matching animation";
    // Closing the result brings the matching animation back beside the ranking one. Each is then
    // switched by its own event, and the ranking one goes only when its event carries false.
    postEvent(E::EVENT_RESULT_CLOSE);
    EXPECT_TRUE(made->matchingShown());
    postEvent(E::E_EVENT_MATCH_WAIT_RANK, {false});
    EXPECT_FALSE(made->waitRankShown());
}

} // namespace
} // namespace TrelMoor::testing
