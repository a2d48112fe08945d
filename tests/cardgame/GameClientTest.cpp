// The table client's gate, state reset, and the header, settings, start, deal and
// call messages, each made by the simulated server's writer.
#include "GameClientFixture.h"

#include "cardgame/Print.h"

namespace TrelMoor {
namespace {

using namespace testing;

using GameClientGate = GameClientFixture;

// The first four messages leave the state at its construction values; the eight after them take
// effect while _frameCompleted is still false. The scene then opens the gate and the option
// message is sent a second time.
TEST_F(GameClientGate, OnlyEightMessagesPassBeforeTheSceneAndDroppedOnesStayDropped)
{
    TrelMoor::msg::GameOption option{0x80};
    send(GameOpcode::SUB_S_GAME_OPTION, option);
    TrelMoor::msg::GameStart start;
    start.baseScore = 300;
    send(GameOpcode::SUB_S_GAME_START, start);
    // 9 differs from the initial 30, so a message that slipped through would show in _outCardTime.
    send(GameOpcode::SUB_S_NEXT_OUTCARD_TIME, TrelMoor::msg::NextOutCardTime{9});
    sendBody(GameOpcode::SUB_S_BEGIN_FANZHU);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(state()._gameOption, 0u);
    EXPECT_EQ(state()._baseScore, 0u);
    EXPECT_EQ(state()._outCardTime, 30);
    EXPECT_EQ(client->GetGameScene(), 0);

    TrelMoor::msg::SceneHead head;
    head.baseScore = 40;
    send(GameOpcode::SUB_S_SCENE_HEAD, head);
    send(GameOpcode::SUB_S_ROOM_CONFI_INFO, TrelMoor::msg::RoomConfigInfo{500, 2, true});
    send(GameOpcode::SUB_S_LEVEL_BANK_INFO, TrelMoor::msg::LevelBankInfo{true, 0});
    send(GameOpcode::SUB_S_DOUBLE_TIME_TIMES, TrelMoor::msg::DoubleTimeTimes{true, 7, 100});
    TrelMoor::msg::DoubleTimesResult doubling;
    doubling.final = true;
    send(GameOpcode::SUB_S_DOUBLE_TIMES_RESULT, doubling);
    send(GameOpcode::SUB_S_DELEGATE_RATE, TrelMoor::msg::DelegateRate{{4, 0, 0, 0}, {1, 0, 0, 0}});
    send(GameOpcode::SUB_S_ALL_USE_TOOL, TrelMoor::msg::AllUseTool{});
    send(GameOpcode::SUB_S_TOTAL_ROUND_SCORE, TrelMoor::msg::TotalRoundScore{});
    // Half of the eight raise an event. The room, level, doubling-time and delegate-rate messages
    // change the state silently, so the checks on single fields below are the proof that they
    // passed.
    EXPECT_EQ(eventIds(), (std::vector<int>{GameClientEvent::GAME_EVENT_SCENE_HEAD,
                              GameClientEvent::GAME_EVENT_DOUBLE_TIMES_RESULT, GameClientEvent::GAME_EVENT_ALL_USE_TOOL,
                              GameClientEvent::GAME_EVENT_PLAYER_ROUND_SCORE}));
    EXPECT_EQ(state()._baseScore, 40u);
    EXPECT_EQ(state()._frozenMoney, 500u);
    EXPECT_TRUE(state()._bankerContinue);
    EXPECT_EQ(state()._minDoubleMoney, 100);
    // Chair 0 has 4 in the first array and 1 in the second: 1 / 4 = 0.25. Integer division would
    // give 0 here.
    EXPECT_DOUBLE_EQ(state()._delegateRate[0], 0.25);
    EXPECT_FALSE(state()._frameCompleted);

    openGate();
    EXPECT_TRUE(state()._frameCompleted);
    EXPECT_EQ(state()._gameOption, 0u); // the early option message was not held back
    // The same body as at the start now takes effect, so it was the closed gate and not the
    // content that kept it out.
    send(GameOpcode::SUB_S_GAME_OPTION, option);
    EXPECT_EQ(state()._gameOption, 0x80u);
}

// Posts packets under the frame's event names, where the other tests use the fixture's send
// helpers, so the client's subscription to those events is covered too.
TEST_F(GameClientGate, ScenePacketsArriveThroughTheFrameEvents)
{
    TrelMoor::msg::Scene body;
    body.phase = 0;
    body.showStartBtn = true;
    client->SetGameScene(0);
    auto packet = std::make_shared<host::ClientPacket>(makePacket(0, body));
    // The scene has to be posted ahead of the option message. In the opposite order the option
    // would meet a closed gate and be lost.
    client->post("EVENT_GAME_SCENE_OPCODE", {packet});
    auto option = std::make_shared<host::ClientPacket>(
        makePacket(GameOpcode::SUB_S_GAME_OPTION, TrelMoor::msg::GameOption{3}));
    client->post("EVENT_GAME_OPCODE", {option});
    // The posted events are delivered by the pump, so the checks must come after it.
    host.pump();
    EXPECT_TRUE(state()._frameCompleted);
    EXPECT_TRUE(state()._showStartBtn);
    EXPECT_EQ(state()._gameOption, 3u);
}

TEST_F(GameClientGate, UnhandledAndUnknownSubCommandsAreIgnored)
{
    // With the gate open, the silence below can't be put down to messages being held off before
    // the scene.
    openGate();
    for (uint16_t sub : {114, 116, 120, 126, 131, 300, 0})
        sendBody(sub, {1, 2, 3, 4});
    EXPECT_TRUE(events.empty());
}

using GameClientEvents = GameClientFixture;

TEST_F(GameClientEvents, ADroppedMessageIsLoggedWithItsSubCommand)
{
    std::vector<std::string> printed;
    // The print function is shared by the whole process, and this lambda holds a reference to a
    // local vector. It must therefore be replaced before the vector goes out of scope.
    PrintFunction previous = setPrintFunction([&](std::string_view line) { printed.emplace_back(line); });
    openGate();
    // Three raw bytes in place of a body built by the message writer. The deal is refused as a
    // whole: one line is printed, no event follows, and chair 0 keeps a count of 0 where an
    // accepted deal would set 25.
    sendBody(GameOpcode::SUB_S_DISPATCH_CARDS, {5, 0, 1});
    // Restored ahead of the ASSERT, because a failing ASSERT returns from the test at once and
    // would leave the dangling lambda installed.
    setPrintFunction(previous);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_NE(printed[0].find("SUB_S_DISPATCH_CARDS"), std::string::npos);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(state()._handCardCount[0], 0);
}

using GameClientReset = GameClientFixture;

TEST_F(GameClientReset, ConstructionGivesTheInitialValues)
{
    const GameClientState& s = state();
    EXPECT_FALSE(s._frameCompleted);
    EXPECT_EQ(s._readyTime, 30);
    EXPECT_EQ(s._fanZhuTime, 10);
    EXPECT_EQ(s._hideCardTime, 60);
    EXPECT_EQ(s._outCardTime, 30);
    EXPECT_EQ(s._chaoDiTime, 30);
    // 0xFFFF means no chair. Zero can't serve for that, since 0 is a real seat.
    EXPECT_EQ(s._lastWinChair, 0xFFFF);
    EXPECT_EQ(s._bankerChairId, 0xFFFF);
    EXPECT_EQ(s._mainCardValue, (std::array<uint8_t, 2>{2, 2}));
    // The multipliers start at 1, the neutral factor, and not at 0.
    EXPECT_EQ(s._gameTimes, 1u);
    EXPECT_EQ(s._doubleTimesGameTimes, (std::array<uint32_t, 4>{1, 1, 1, 1}));
    // The pack count is an empty optional until it is known, which keeps "unknown" apart from a
    // count of zero.
    EXPECT_FALSE(s.packCount.has_value());
    EXPECT_EQ(logic->GetMainColor(), Card::CARD_COLOR_NULL);
}

// Fills the state through a scene and a played card, then sends a header with default content.
// Whatever differs afterwards was cleared by the reset, and whatever is unchanged belongs to the
// table and not to the hand.
TEST_F(GameClientReset, HeaderResetsHandStateButKeepsTableState)
{
    openGate();
    TrelMoor::msg::ScenePlayPart play;
    play.outCards[1] = {0x21};
    play.firstOutChair = 1;
    play.turnOutChair = 2;
    play.winScore = 30;
    TrelMoor::msg::Scene body;
    body.phase = 104;
    body.banker = 1;
    body.level1 = 9;
    body.play = play;
    body.play->bottom = TrelMoor::msg::Cards{};
    scene(body);
    // A play of type 8 by chair 1. It gives the lead type a value that can be recognised after the
    // reset.
    TrelMoor::msg::OutCard throwPlay{1, 8, {0x21}, 2, std::nullopt};
    send(GameOpcode::SUB_S_OUT_CARD, throwPlay);
    send(GameOpcode::SUB_S_GAME_OPTION, TrelMoor::msg::GameOption{5});
    // Without this check the later comparison with 8 would have nothing solid to stand on.
    ASSERT_EQ(state()._turnCardType, 8);

    // The default header carries no levels, so the scene's level 9 must give way to the initial
    // pair {2, 2}.
    send(GameOpcode::SUB_S_SCENE_HEAD, TrelMoor::msg::SceneHead{});
    const GameClientState& s = state();
    EXPECT_EQ(s._bankerChairId, 0xFFFF);
    EXPECT_EQ(s._mainCardValue, (std::array<uint8_t, 2>{2, 2}));
    EXPECT_EQ(s._winScore, 0);
    EXPECT_TRUE(s._outCards[1].empty());
    EXPECT_EQ(s._firstOutChairId, 0xFFFF);
    EXPECT_EQ(s._turnCardType, 8); // the lead type and the link flag survive a reset
    EXPECT_EQ(s._gameOption, 5u);
    // A header in mid-game does not close the gate again; the messages that follow it still pass
    // without a new scene.
    EXPECT_TRUE(s._frameCompleted);
}

using GameClientHeader = GameClientFixture;

TEST_F(GameClientHeader, FieldsLandInTheState)
{
    TrelMoor::msg::SceneHead b;
    b.baseScore = 120;
    b.randStepValue = true;
    // The pair lands in _mainCardValue in the same order, team 1's level first: {8, 12}. A header
    // without it leaves {2, 2}.
    b.levels = std::make_pair(uint8_t(8), uint8_t(12));
    b.chaoDiMode = true;
    b.chaoDiTime = 20;
    b.maxTurnLevelUp = 2;
    b.isTvLive = true;
    // Both flags must be set for _is510KMode; the next test shows that the second one is not
    // enough.
    b.is510K1 = true;
    b.is510K2 = true;
    b.toolIds = {2003, 2004};
    b.toolUsed[0] = {{2003, true}};
    b.toolUsed[3] = {{2004, false}};
    b.userAllOutCards[1] = {0x3A, 0x3B};
    b.toolUsable = {{2003, false}};
    b.lastHideChair = 2;
    b.taxOption = 1;
    b.taxValue = 30;
    b.playWithShuffledCards = true;
    b.maxRound = 8;
    b.initStepValue = 2;
    b.mustFinishStepValue = 14;
    b.boxMode = true;
    b.payRule = 4;
    send(GameOpcode::SUB_S_SCENE_HEAD, b);

    const GameClientState& s = state();
    EXPECT_EQ(s._baseScore, 120u);
    EXPECT_TRUE(s._randStepValue);
    EXPECT_EQ(s._mainCardValue, (std::array<uint8_t, 2>{8, 12}));
    EXPECT_TRUE(s._chaoDiMode);
    EXPECT_EQ(s._chaoDiTime, 20);
    EXPECT_EQ(s._maxTurnLevelUp, 2);
    EXPECT_TRUE(s._isTvLive);
    EXPECT_TRUE(s._is510KMode);
    EXPECT_EQ(s._toolIdVec, (std::vector<uint32_t>{2003, 2004}));
    EXPECT_TRUE(s._toolStateMap[0].at(2003));
    EXPECT_FALSE(s._toolStateMap[3].at(2004));
    EXPECT_EQ(s._userAllOutCards[1], (Bytes{0x3A, 0x3B}));
    EXPECT_FALSE(s._toolIsCanUseMap.at(2003));
    EXPECT_EQ(s._lastHideChairId, 2);
    EXPECT_EQ(s._taxValue, 30u);
    EXPECT_TRUE(s._playWithShulffCard);
    EXPECT_EQ(s._maxRound, 8);
    EXPECT_EQ(s._initStepValue, 2);
    EXPECT_EQ(s._mustFinishStepValue, 14);
    EXPECT_TRUE(s._boxMode);
    EXPECT_EQ(s._payRule, 4u);
    EXPECT_EQ(eventIds(), (std::vector<int>{GameClientEvent::GAME_EVENT_SCENE_HEAD}));
    // The header above marks tool 2003 as used at chair 0 and as not usable, and the two queries
    // give different answers accordingly.
    EXPECT_TRUE(client->IsUseJipaiqi(0));
    EXPECT_FALSE(client->IsCanUseJipaiqiTool());
}

// The flag itself is stored, but the mode derived from it stays off while the first flag is
// missing.
TEST_F(GameClientHeader, OneFiveTenKingFlagAloneIsNotTheMode)
{
    TrelMoor::msg::SceneHead b;
    b.is510K2 = true;
    send(GameOpcode::SUB_S_SCENE_HEAD, b);
    EXPECT_TRUE(state()._is510K2);
    EXPECT_FALSE(state()._is510KMode);
    EXPECT_EQ(state()._mainCardValue, (std::array<uint8_t, 2>{2, 2}));
}

TEST_F(GameClientHeader, TruncatedHeaderChangesNothing)
{
    // Moves _lastWinChair away from its initial 0xFFFF, so that the last check can notice a wipe
    // by the failed header.
    send(GameOpcode::SUB_S_LEVEL_BANK_INFO, TrelMoor::msg::LevelBankInfo{false, 1});
    TrelMoor::msg::SceneHead b;
    b.baseScore = 99;
    b.boxMode = true;
    host::ClientPacket full = makePacket(129, b);
    // Only the last three bytes are missing, so fields near the front, such as the base score of
    // 99, are still whole. That the score stays 0 shows the body is decoded completely before
    // anything is reset or stored.
    Bytes cut(full.body().begin(), full.body().end() - 3);
    sendBody(129, cut);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(state()._baseScore, 0u);
    EXPECT_FALSE(state()._boxMode);
    EXPECT_EQ(state()._lastWinChair, 1);
}

using GameClientStart = GameClientFixture;

// The main value follows the chair that won last. Even chairs play level1 and odd chairs level2;
// with no last winner, level2 is used.
TEST_F(GameClientStart, StartResetsTheHandAndSetsTheRulesFromTheLastWinnersTeam)
{
    openGate();
    // Puts cards into the hand first, since an empty hand after the start would otherwise prove
    // nothing.
    send(GameOpcode::SUB_S_DISPATCH_CARDS, TrelMoor::msg::DispatchCards{{0x11, 0x12}});
    events.clear();
    TrelMoor::msg::GameStart b;
    b.banker = 3;
    b.level1 = 5;
    b.level2 = 9;
    b.signalDirect[2] = {0x41};
    b.callCardWithKing = true;
    b.signalEnabled = true;
    b.signalKing[1] = {{0x5F}, true, true};
    b.randStepValue = true;
    b.randBanker = true;
    b.gameOption = 0x100;
    b.baseScore = 200;
    send(GameOpcode::SUB_S_GAME_START, b);

    const GameClientState& s = state();
    EXPECT_TRUE(s._handCards[0].empty());
    EXPECT_EQ(s._bankerChairId, 3);
    EXPECT_EQ(s._mainCardValue, (std::array<uint8_t, 2>{5, 9}));
    EXPECT_EQ(s._signalData[2].signalDirect, (Bytes{0x41}));
    EXPECT_EQ(s._signalData[1].signalKing, (Bytes{0x5F}));
    EXPECT_TRUE(s._signalData[1].bFlowerOnTop);
    EXPECT_TRUE(s._signalEnabled);
    EXPECT_TRUE(s._randStepValue && s._randBanker);
    EXPECT_EQ(s._gameOption, 0x100u);
    EXPECT_EQ(logic->GetMainValue(), 9); // no last winner yet: team 2's level
    EXPECT_TRUE(logic->IsCallCardWithKing());
    EXPECT_EQ(client->GetGameScene(), 101);
    ASSERT_EQ(eventIds(), (std::vector<int>{GameClientEvent::GAME_EVENT_GAME_START}));
    // The typed view is a pointer and is checked before use; the ASSERT stops the test where a
    // dereference would crash it.
    const GameClientEvent::GameStart* started = events[0].as(GameClientEvent::GAME_EVENT_GAME_START);
    ASSERT_TRUE(started);
    EXPECT_EQ(started->baseScore, 200u);
    EXPECT_EQ(started->bankerChair, 3);
    EXPECT_EQ(started->mainCardValue, (std::array<uint8_t, 2>{5, 9}));

    send(GameOpcode::SUB_S_LEVEL_BANK_INFO, TrelMoor::msg::LevelBankInfo{false, 2});
    // The same body again, so the last winner is the one thing that changed. Banker 3 would give
    // 9, chair 2 gives 5.
    send(GameOpcode::SUB_S_GAME_START, b);
    EXPECT_EQ(logic->GetMainValue(), 5); // chair 2 won last: team 1's level, not the banker's
}

TEST_F(GameClientStart, DealFillsTheOwnHandAndCountsTwentyFiveForEveryChair)
{
    // The client is replaced by one seated at chair 2. The gate belongs to the client, so it has
    // to be opened after this call.
    makeClient(2);
    openGate();
    // Three cards, one of them twice. The own hand keeps the order and the duplicate, while the
    // counts are set to 25 for each chair and not taken from the list's length.
    send(GameOpcode::SUB_S_DISPATCH_CARDS, TrelMoor::msg::DispatchCards{{0x21, 0x5E, 0x21}});
    EXPECT_EQ(state()._handCards[2], (Bytes{0x21, 0x5E, 0x21}));
    EXPECT_TRUE(state()._handCards[0].empty());
    EXPECT_EQ(state()._handCardCount, (std::array<uint16_t, 4>{25, 25, 25, 25}));
    EXPECT_EQ(eventIds(), (std::vector<int>{GameClientEvent::GAME_EVENT_DISPATCH_CARDS}));
    EXPECT_EQ(lastEvent(GameClientEvent::GAME_EVENT_DISPATCH_CARDS)->myCards, (Bytes{0x21, 0x5E, 0x21}));
}

using GameClientCall = GameClientFixture;

TEST_F(GameClientCall, CallSetsTrumpAndReportsThePreviousCaller)
{
    openGate();
    send(GameOpcode::SUB_S_GAME_START, TrelMoor::msg::GameStart{});
    events.clear();
    send(GameOpcode::SUB_S_CALL_CARD, TrelMoor::msg::CallCard{1, {0x32}, 2});
    EXPECT_EQ(state()._callCardChairId, 1);
    EXPECT_EQ(state()._callCards, (Bytes{0x32}));
    EXPECT_EQ(state()._gameTimes, 2u);
    // The trump colour is the high half of the card byte: 0x32 gives 0x30, and 0x5E further down
    // gives 0x50.
    EXPECT_EQ(logic->GetMainColor(), 0x30);
    EXPECT_EQ(state()._bankerChairId, 0xFFFF); // first hand: no former banker, so the call fixes none
    // A later call replaces the earlier one. The client has to read the old caller before it
    // stores chair 2, or the event would name chair 2 as its own predecessor.
    send(GameOpcode::SUB_S_CALL_CARD, TrelMoor::msg::CallCard{2, {0x5E, 0x5E}, 4});
    EXPECT_EQ(logic->GetMainColor(), 0x50);
    ASSERT_EQ(events.size(), 2u);
    const GameClientEvent::CallCard* first = events[0].as(GameClientEvent::GAME_EVENT_CALL_CARD);
    const GameClientEvent::CallCard* second = events[1].as(GameClientEvent::GAME_EVENT_CALL_CARD);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->previousCaller, 0xFFFF);
    EXPECT_EQ(first->gameTimes, 2u);
    EXPECT_EQ(second->previousCaller, 1);
    EXPECT_EQ(second->caller, 2);
    EXPECT_EQ(second->cards, (Bytes{0x5E, 0x5E}));
    EXPECT_EQ(second->bankerChair, 0xFFFF);
}

// Chairs 1 and 3 form the former banker's side, so a call from either leaves the banker open.
// Chair 0 is on the other side and becomes banker by calling.
TEST_F(GameClientCall, AfterTheBankersSideChangedOnlyTheOtherSideFixesTheBanker)
{
    openGate();
    // The expected banker is a plain int because 0xFFFF does not fit into int16_t.
    for (auto [caller, banker] : {std::pair<int16_t, int>{1, 0xFFFF}, {3, 0xFFFF}, {0, 0}}) {
        SCOPED_TRACE(caller);
        TrelMoor::msg::GameStart start;
        start.banker = 1;
        start.level1 = 4;
        start.level2 = 7;
        // Each round begins with a new start, so a banker or caller from the previous round can't
        // influence the result.
        send(GameOpcode::SUB_S_GAME_START, start);
        events.clear();
        sendBody(GameOpcode::SUB_S_CHANGEBANKCALLCARD);
        // The banker moves into _oldBankerChairId and the seat becomes vacant. Old banker 1 is an
        // odd chair, so its level is 7 and the other side's is 4.
        EXPECT_EQ(state()._oldBankerChairId, 1);
        EXPECT_EQ(state()._bankerChairId, 0xFFFF);
        EXPECT_EQ(logic->GetMainValue(), 4); // the other side's level
        const GameClientEvent::ChangeBankCallCard* change = lastEvent(GameClientEvent::GAME_EVENT_CHANGEBANKCALLCARD);
        ASSERT_TRUE(change);
        EXPECT_EQ(change->oldBankerChair, 1);
        EXPECT_EQ(change->oldBankerLevel, 7);
        EXPECT_EQ(change->otherLevel, 4);
        send(GameOpcode::SUB_S_CALL_CARD, TrelMoor::msg::CallCard{uint16_t(caller), {0x24}, 1});
        EXPECT_EQ(state()._bankerChairId, banker);
    }
}

TEST_F(GameClientCall, SystemCallSetsTrumpFromTheTurnedCard)
{
    openGate();
    struct Case {
        uint8_t card;
        bool kingCall;
        uint8_t trump;
    };
    // The last two cases turn the same card, so the differences between them come from the
    // king-call rule alone.
    for (Case c : {Case{0x5F, false, 0x50}, Case{0x5E, false, 0x50}, Case{0x37, false, 0x30}, Case{0x37, true, 0x30}}) {
        // Cast to int, because a uint8_t would be printed as a character.
        SCOPED_TRACE(int(c.card));
        TrelMoor::msg::GameStart start;
        start.level1 = 6;
        start.level2 = 11;
        start.callCardWithKing = c.kingCall;
        send(GameOpcode::SUB_S_GAME_START, start);
        events.clear();
        send(GameOpcode::SUB_S_SYSTEM_CALL_CARD, TrelMoor::msg::SystemCallCard{3, c.card, 2});
        EXPECT_EQ(logic->GetMainColor(), c.trump);
        EXPECT_EQ(state()._bankerChairId, 2);
        EXPECT_EQ(state()._callCardChairId, 2);
        // With the king-call rule the lead goes to banker 2 at once; without it no chair has the
        // turn yet.
        EXPECT_EQ(state()._turnOutChairId, c.kingCall ? 2 : 0xFFFF);
        // The king-call rule takes the level of the banker's side, chair 2 and so level1, 6.
        // Otherwise the last winner decides, and as there is none the result is level2, 11.
        EXPECT_EQ(logic->GetMainValue(), c.kingCall ? 6 : 11);
        ASSERT_EQ(events.size(), 1u);
        const GameClientEvent::SystemCallCard* call = events[0].as(GameClientEvent::GAME_EVENT_SYSTEM_CALL_CARD);
        ASSERT_TRUE(call);
        EXPECT_EQ(call->cardIndex, 3);
        EXPECT_EQ(call->card, c.card);
        EXPECT_EQ(call->bankerChair, 2);
    }
}

TEST_F(GameClientCall, CallFromAChairOffTheTableIsDroppedWhole)
{
    openGate();
    // The card and the multiplier 9 are usable in themselves, yet neither is kept when the chair
    // is refused.
    send(GameOpcode::SUB_S_CALL_CARD, TrelMoor::msg::CallCard{5, {0x32}, 9});
    // Chair 4 is the first number beyond the four seats 0 to 3, which tests the exact edge.
    send(GameOpcode::SUB_S_SYSTEM_CALL_CARD, TrelMoor::msg::SystemCallCard{0, 0x32, 4});
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(state()._callCardChairId, 0xFFFF);
    EXPECT_EQ(state()._gameTimes, 1u);
    EXPECT_EQ(state()._bankerChairId, 0xFFFF);
}

// The gate must be open for the out-card time, which is dropped before the scene. Both messages
// act through the state and raise no event.
TEST_F(GameClientCall, SettingsMessagesAfterTheScene)
{
    openGate();
    send(GameOpcode::SUB_S_NEXT_OUTCARD_TIME, TrelMoor::msg::NextOutCardTime{12});
    send(GameOpcode::SUB_S_ROOM_CONFI_INFO, TrelMoor::msg::RoomConfigInfo{10, 4, true});
    EXPECT_EQ(state()._outCardTime, 12);
    EXPECT_EQ(state()._timeoutDelegateTimes, 4);
    EXPECT_TRUE(state()._playLevelContinueMode);
    EXPECT_TRUE(events.empty());
}

} // namespace
} // namespace TrelMoor
