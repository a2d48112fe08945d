// Chao di, chat, doubling, wager, tool, score and compensation messages, and the client's queries and
// level forecast.
#include "GameClientFixture.h"

namespace TrelMoor {
namespace {

using namespace testing;
using namespace GameClientEvent;

using GameClientChaoDi = GameClientFixture;

// Follows one re-grab round from the first call to the new caller: the turn message, a pass, then
// a real re-grab, with state and events checked after each step.
TEST_F(GameClientChaoDi, ReGrabMakesTheCallerAndSetsTrump)
{
    TrelMoor::msg::SceneHead head;
    head.chaoDiMode = true;
    // The table's mode comes with the scene head and is in place before the hand starts, because
    // the handling of later re-grabs depends on it.
    send(GameOpcode::SUB_S_SCENE_HEAD, head);
    openGate();
    send(GameOpcode::SUB_S_GAME_START, TrelMoor::msg::GameStart{});
    send(GameOpcode::SUB_S_CALL_CARD, TrelMoor::msg::CallCard{1, {0x32}, 1});
    send(GameOpcode::SUB_S_CUR_CHAODI_CHAIR, TrelMoor::msg::ChaoDiPlayer{2});
    EXPECT_EQ(state()._curChaoDiChairId, 2);
    EXPECT_EQ(lastEvent(GAME_EVENT_CHAODI_PLAYER)->chair, 2);
    // The turn message raises only the player event; the similarly named chair event must not
    // appear.
    EXPECT_FALSE(lastEvent(GAME_EVENT_CUR_CHAODI_CHAIR));

    // A pass has no cards. It leaves the standing call alone but still raises the event, with an
    // empty list.
    send(GameOpcode::SUB_S_CHAODI, TrelMoor::msg::ChaoDi{2, {}, 3});
    EXPECT_EQ(state()._callCardChairId, 1); // a pass changes no call
    EXPECT_EQ(lastEvent(GAME_EVENT_CHAODI)->cards, Bytes{});
    send(GameOpcode::SUB_S_CHAODI, TrelMoor::msg::ChaoDi{2, {0x42, 0x42}, 4});
    EXPECT_EQ(state()._callCardChairId, 2);
    EXPECT_EQ(state()._callCards, (Bytes{0x42, 0x42}));
    EXPECT_EQ(state()._gameTimes, 4u);
    // The trump follows the suit in the high four bits of the re-grabbed cards: 0x42 gives 0x40.
    EXPECT_EQ(logic->GetMainColor(), 0x40);
    const ChaoDi* regrab = lastEvent(GAME_EVENT_CHAODI);
    ASSERT_TRUE(regrab);
    EXPECT_EQ(regrab->chair, 2);
    EXPECT_EQ(regrab->cards, (Bytes{0x42, 0x42}));
    // The state now holds only the new caller, so the event has to carry the old one for anybody
    // who needs both.
    EXPECT_EQ(regrab->previousCaller, 1);
    EXPECT_EQ(regrab->caller, 2);
    EXPECT_EQ(regrab->gameTimes, 4u);
}

TEST_F(GameClientChaoDi, KingCallTablesKeepCallerAndTrump)
{
    TrelMoor::msg::SceneHead head;
    head.chaoDiMode = true;
    send(GameOpcode::SUB_S_SCENE_HEAD, head);
    openGate();
    TrelMoor::msg::GameStart start;
    start.callCardWithKing = true;
    send(GameOpcode::SUB_S_GAME_START, start);
    // This settles the standing call before the re-grab: chair 1 is the caller and 0x33 makes
    // hearts, 0x30, the trump.
    send(GameOpcode::SUB_S_SYSTEM_CALL_CARD, TrelMoor::msg::SystemCallCard{0, 0x33, 1});
    // On an ordinary chao di table this message would make chair 2 the caller and spades the
    // trump. With king calls on, both stay as they were and only the event is raised.
    send(GameOpcode::SUB_S_CHAODI, TrelMoor::msg::ChaoDi{2, {0x5F, 0x42}, 2});
    EXPECT_EQ(state()._callCardChairId, 1);
    EXPECT_EQ(logic->GetMainColor(), 0x30);
    EXPECT_TRUE(lastEvent(GAME_EVENT_CHAODI));
}

TEST_F(GameClientChaoDi, TablesWithoutChaoDiStoreTheChairAndMultiplierOnly)
{
    openGate();
    // No scene head has switched the chao di mode on, so the cards are ignored: no caller is set
    // and no event is raised.
    send(GameOpcode::SUB_S_CHAODI, TrelMoor::msg::ChaoDi{3, {0x42}, 6});
    EXPECT_EQ(state()._curChaoDiChairId, 3);
    EXPECT_EQ(state()._gameTimes, 6u);
    EXPECT_EQ(state()._callCardChairId, 0xFFFF);
    EXPECT_TRUE(events.empty());
}

using GameClientDoubling = GameClientFixture;

TEST_F(GameClientDoubling, ResultIsStoredAndRaisedOnlyWhenFinal)
{
    TrelMoor::msg::DoubleTimesResult b;
    // An interim result fills the state in full but stays silent; listeners hear only of the final
    // one.
    b.final = false;
    b.playWithDoubleTimes = true;
    b.doubleTimesTime = 8;
    b.flag = {0, 1, 2, 0};
    b.gameTimes = {1, 2, 4, 1};
    b.mask = {false, false, true, false};
    b.handGameTimes = 3;
    b.leftTime = 5;
    send(GameOpcode::SUB_S_DOUBLE_TIMES_RESULT, b);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(state()._playWithDoubleTimes);
    EXPECT_EQ(state()._doubleTimesTime, 8);
    EXPECT_EQ(client->GetDoubleGameFlag(2), 2);
    EXPECT_EQ(client->GetDoubleGameTimes(2), 4u);
    EXPECT_TRUE(client->getMaskDoubleTime(2));
    // Chair 7 is outside the table, and the query answers false instead of reading past the four
    // entries.
    EXPECT_FALSE(client->getMaskDoubleTime(7));
    // The multiplier of the whole hand, 3, is kept apart from the per-chair ones, where chair 2
    // has 4.
    EXPECT_EQ(state()._gameTimes, 3u);
    EXPECT_EQ(client->getDoubleLeftTime(), 5u);
    // The same body is sent again with only this flag changed, so the flag alone accounts for the
    // event.
    b.final = true;
    send(GameOpcode::SUB_S_DOUBLE_TIMES_RESULT, b);
    const DoubleTimesResult* result = lastEvent(GAME_EVENT_DOUBLE_TIMES_RESULT);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->flags, (std::array<uint16_t, 4>{0, 1, 2, 0}));
    EXPECT_EQ(result->gameTimes, (std::array<uint32_t, 4>{1, 2, 4, 1}));
}

TEST_F(GameClientDoubling, PhaseAndWagerMessages)
{
    openGate();
    // This message has no body; its arrival alone moves the client to phase 106.
    sendBody(GameOpcode::SUB_S_START_DOUBLE_TIMES);
    EXPECT_EQ(client->GetGameScene(), 106);
    sendBody(GameOpcode::SUB_S_DOUBLE_TIMES_SINGLE);
    sendBody(GameOpcode::SUB_S_RETURN_DOUBLE_MONEY);
    send(GameOpcode::SUB_S_DOUBLE_CARD_RESULT, TrelMoor::msg::DoubleCardResult{true});
    send(GameOpcode::SUB_S_LIMIT_PRESENT, TrelMoor::msg::LimitPresent{5000, 1200});
    // The list is compared in order of arrival, which also makes the indexes 3 and 4 used below
    // reliable.
    EXPECT_EQ(eventIds(), (std::vector<int>{GAME_EVENT_DOUBLE_TIMES_START, GAME_EVENT_DOUBLE_TIMES_SINGLE,
                              GAME_EVENT_RETURN_DOUBLE_MONEY, GAME_EVENT_BUY_DOUBLE_CARD_RESULT, GAME_EVENT_LAST_PRESENT}));
    EXPECT_TRUE(events[3].as(GAME_EVENT_BUY_DOUBLE_CARD_RESULT)->success);
    EXPECT_EQ(events[4].as(GAME_EVENT_LAST_PRESENT)->most, 5000);
    EXPECT_EQ(events[4].as(GAME_EVENT_LAST_PRESENT)->notWon, 1200);
}

TEST_F(GameClientDoubling, DoubleMoneyOfferNeedsTheFifthTool)
{
    struct Case {
        std::vector<uint32_t> tools;
        bool raised;
        std::optional<uint32_t> toolId;
    };
    // With no tools there is no offer at all. With four the offer is raised without a tool id.
    // With six the id is the fifth entry, 55, and not the last one.
    for (const Case& c : {Case{{}, false, std::nullopt}, Case{{1, 2, 3, 4}, true, std::nullopt},
             Case{{1, 2, 3, 4, 55, 6}, true, 55}}) {
        SCOPED_TRACE(c.tools.size());
        // The tool list and the events belong to one client, so each case starts with a new one.
        makeClient(0);
        TrelMoor::msg::SceneHead head;
        head.toolIds = c.tools;
        send(GameOpcode::SUB_S_SCENE_HEAD, head);
        openGate();
        send(GameOpcode::SUB_S_ASK_DOUBLE_MONEY_CARD, TrelMoor::msg::AskDoubleMoneyCard{30});
        const StartBuyDoubleCard* offer = lastEvent(GAME_EVENT_START_BUY_DOUBLE_CARD);
        // An ASSERT, because a pointer that does not match the expectation must not be used
        // further down.
        ASSERT_EQ(offer != nullptr, c.raised);
        if (!offer)
            continue;
        EXPECT_EQ(offer->price, 30u);
        EXPECT_EQ(offer->toolId, c.toolId);
    }
}

TEST_F(GameClientDoubling, ShortMessagePassesOn)
{
    openGate();
    send(GameOpcode::SUB_S_SHORT_MSG, TrelMoor::msg::ShortMsg{3, 102});
    const ShortMsg* chat = lastEvent(GAME_EVENT_SHORT_MSG);
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->chair, 3);
    EXPECT_EQ(chat->msgId, 102);
}

// A table that lists two tools, 2003 usable and 2005 not. The tests treat 2003 as the card
// counter, whose use makes the client keep the played cards of every chair.
class GameClientTools : public GameClientFixture {
protected:
    void SetUp() override
    {
        // The override replaces the base version, so it has to be called first for the usual
        // client setup to happen.
        GameClientFixture::SetUp();
        TrelMoor::msg::SceneHead head;
        head.toolIds = {2003, 2005};
        head.toolUsable = {{2003, true}, {2005, false}};
        send(GameOpcode::SUB_S_SCENE_HEAD, head);
        openGate();
    }
};

TEST_F(GameClientTools, OtherToolsChangeOnlyTheUsedMap)
{
    // Chair 1 uses one piece of tool 2005. The used map notes it, but it does not count as having
    // the card counter on.
    send(GameOpcode::SUB_S_USE_TOOL, TrelMoor::msg::UseTool{2005, 1, 1, std::nullopt});
    EXPECT_TRUE(state()._toolStateMap[1].at(2005));
    EXPECT_FALSE(client->IsUseJipaiqi(1));
    const UseTool* used = lastEvent(GAME_EVENT_USE_TOOL);
    ASSERT_TRUE(used);
    EXPECT_EQ(used->toolId, 2005u);
    EXPECT_EQ(used->count, 1);
    EXPECT_EQ(used->chair, 1);
    EXPECT_TRUE(client->IsCanUseTool(2003));
    EXPECT_FALSE(client->IsCanUseTool(2005));
    // Only a tool explicitly marked unusable is refused; an id the table never listed counts as
    // usable.
    EXPECT_TRUE(client->IsCanUseTool(999));
    EXPECT_TRUE(client->IsCanUseJipaiqiTool());
}

TEST_F(GameClientTools, CardCounterListsReplaceTheHeldOnes)
{
    // One list of cards already played for each chair; chairs 0 and 2 have some, so a later
    // message can be seen to remove them.
    TrelMoor::msg::PerChair<TrelMoor::msg::Cards> first{{{0x11, 0x12, 0x13}, {}, {0x21}, {}}};
    send(GameOpcode::SUB_S_USE_TOOL, TrelMoor::msg::UseTool{2003, 1, 0, first});
    EXPECT_TRUE(client->IsUseJipaiqi());
    // Shorter for chair 0 and empty for chair 2. The new lists must replace the old ones whole,
    // since writing over them in place would leave 0x12 and 0x13 behind.
    TrelMoor::msg::PerChair<TrelMoor::msg::Cards> shorter{{{0x14}, {}, {}, {}}};
    send(GameOpcode::SUB_S_USE_TOOL, TrelMoor::msg::UseTool{2003, 1, 2, shorter});
    EXPECT_EQ(client->GetUserAllOutCards(0), (Bytes{0x14})); // no stale cards after a shorter list
    EXPECT_TRUE(client->GetUserAllOutCards(2).empty());

    // While the counter is in use, every play is recorded.
    TrelMoor::msg::OutCard play{1, 1, {0x33}, 2, std::nullopt};
    // Chair 1's list was empty after the last message, so the one card found there comes from this
    // play.
    send(GameOpcode::SUB_S_OUT_CARD, play);
    EXPECT_EQ(client->GetUserAllOutCards(1), (Bytes{0x33}));
}

// The same play as above, but nobody has used the counter, so the list stays empty.
TEST_F(GameClientTools, PlaysAreNotRecordedWithoutTheCounter)
{
    TrelMoor::msg::OutCard play{1, 1, {0x33}, 2, std::nullopt};
    send(GameOpcode::SUB_S_OUT_CARD, play);
    EXPECT_TRUE(client->GetUserAllOutCards(1).empty());
}

TEST_F(GameClientTools, SlotsScoresAndBrokenMoney)
{
    TrelMoor::msg::AllUseTool tools;
    // The old slots are filled only to show that they are not taken over: chair 0 must end with no
    // slot tools.
    tools.oldSlots[0] = {TrelMoor::msg::SlotTool{9, 9, 9, 0}};
    tools.slots[2] = {TrelMoor::msg::SlotTool{1, 23002, 1700000000, 3}};
    tools.serverTime = 1690000000;
    send(GameOpcode::SUB_S_ALL_USE_TOOL, tools);
    EXPECT_TRUE(client->GetUserSlotToolInfo(0).empty());
    // An ASSERT, as the next checks index the first entry and need it to exist.
    ASSERT_EQ(client->GetUserSlotToolInfo(2).size(), 1u);
    EXPECT_EQ(client->GetUserSlotToolInfo(2)[0].toolId, 23002u);
    EXPECT_EQ(client->GetUserSlotToolInfo(2)[0].toolCount, 3);
    EXPECT_EQ(state()._serverTime, 1690000000u);
    ASSERT_TRUE(lastEvent(GAME_EVENT_ALL_USE_TOOL));
    EXPECT_EQ(lastEvent(GAME_EVENT_ALL_USE_TOOL)->slots[2].size(), 1u);

    TrelMoor::msg::TotalRoundScore scores;
    scores.records.push_back({5, 1, 10, 3, 0, "甲"});
    scores.records.push_back({5, 2, -4, 4, 1, "甲"});
    scores.records.push_back({6, 1, 0, 9, 2, "b"});
    send(GameOpcode::SUB_S_TOTAL_ROUND_SCORE, scores);
    EXPECT_EQ(client->getUserScoreVec().size(), 3u);
    EXPECT_EQ(client->getUserScoreVec()[0].nickName, "甲");
    // User 5 has two records and the fourth values are added: 3 + 4 = 7. The third values would
    // give 10 - 4 = 6, so the test tells the columns apart.
    EXPECT_EQ(client->GetUserTotalCompensationScore(5), 7);
    // A user without any record gets 0.
    EXPECT_EQ(client->GetUserTotalCompensationScore(8), 0);
    EXPECT_EQ(lastEvent(GAME_EVENT_PLAYER_ROUND_SCORE)->scores.size(), 3u);
    // Each score message replaces the whole list, so an empty one clears it, and the event is
    // still raised for the display to follow.
    send(GameOpcode::SUB_S_TOTAL_ROUND_SCORE, TrelMoor::msg::TotalRoundScore{});
    EXPECT_TRUE(client->getUserScoreVec().empty());
    EXPECT_TRUE(lastEvent(GAME_EVENT_PLAYER_ROUND_SCORE)->scores.empty());

    send(GameOpcode::SUB_S_USER_MONEY_BROKEN, TrelMoor::msg::MoneyBroken{{false, true, false, false}});
    EXPECT_EQ(lastEvent(GAME_EVENT_MONEY_BORKEN)->broken, (std::array<bool, 4>{false, true, false, false}));
}

TEST_F(GameClientTools, CompensationFlagsOnlyEverTurnOn)
{
    // Each limit stands before its counts, and a flag is set when the count reaches it. For throws
    // the limit is 2, so counts 1, 2, 3, 0 flag chairs 1 and 2; for trustee plays it is 5, so 5
    // and 9 flag chairs 0 and 3.
    TrelMoor::msg::BaoPeiInfo b{2, {1, 2, 3, 0}, 5, {5, 0, 0, 9}, {true, false, false, false}};
    send(GameOpcode::SUB_S_BAOPEI_INFO, b);
    EXPECT_EQ(state()._throwCardBaoPeiFlag, (std::array<bool, 4>{false, true, true, false}));
    EXPECT_EQ(state()._delegateOutCardBaoPeiFlag, (std::array<bool, 4>{true, false, false, true}));
    EXPECT_TRUE(client->GetWinLimitedFlag(0));
    // All counts fall back to zero under the same limits. The throw and trustee flags stay set,
    // while the win limit follows the latest message and is cleared.
    TrelMoor::msg::BaoPeiInfo lower{2, {0, 0, 0, 0}, 5, {0, 0, 0, 0}, {false, false, false, false}};
    send(GameOpcode::SUB_S_BAOPEI_INFO, lower);
    EXPECT_TRUE(client->GetThrowCardBaopei(1));
    EXPECT_TRUE(client->GetDelegateOutCardBaopei(3));
    EXPECT_FALSE(client->GetWinLimitedFlag(0));
    const BaoPeiInfo* flags = lastEvent(GAME_EVENT_BAOPEI_INFO);
    ASSERT_TRUE(flags);
    // The event carries the accumulated flags from the state, not what this message alone would
    // give.
    EXPECT_EQ(flags->throwCardBaoPei, state()._throwCardBaoPeiFlag);
    EXPECT_EQ(flags->delegateOutCardBaoPei, state()._delegateOutCardBaoPeiFlag);
    EXPECT_EQ(flags->winLimited, (std::array<bool, 4>{}));

    // Every flag lasts until the next hand starts.
    send(GameOpcode::SUB_S_BAOPEI_INFO, b);
    // The win limit was cleared above, so it is set again first; otherwise the check after the new
    // hand would pass without any reset.
    ASSERT_TRUE(client->GetWinLimitedFlag(0));
    TrelMoor::msg::GameStart start;
    start.banker = 1;
    send(GameOpcode::SUB_S_GAME_START, start);
    EXPECT_FALSE(client->GetWinLimitedFlag(0));
    EXPECT_FALSE(client->GetThrowCardBaopei(1));
    EXPECT_FALSE(client->GetDelegateOutCardBaopei(3));
}

TEST_F(GameClientTools, TrusteeRateOfAChairWithoutHandsIsZero)
{
    send(GameOpcode::SUB_S_DELEGATE_RATE, TrelMoor::msg::DelegateRate{{10, 0, 4, 3}, {5, 0, 1, 3}});
    // The rates are 5/10, 1/4 and 3/3, and chair 1 with no hands gives 0 instead of a division by
    // zero. These fractions are exact in binary, so comparing doubles for equality is sound.
    EXPECT_EQ(client->GetDelegatedRate(), (std::array<double, 4>{0.5, 0.0, 0.25, 1.0}));
    EXPECT_EQ(state()._playRounds[2], 4);
    EXPECT_EQ(state()._delegateRounds[0], 5);
}

// Each check builds a table with known levels through table() and then asks forecast() for the
// levels after the hand.
class GameClientForecast : public GameClientFixture {
protected:
    // CalculateLevel() writes its result into the client's levels. A second forecast on the same
    // table would start from the raised levels, which is why the tests call table() again before
    // each one.
    std::array<uint8_t, 2> forecast(int points, int penalty = 0, int bottomPoints = 0, int times = 1)
    {
        GameEndResult result;
        result.gameScore = points;
        result.punishScore = penalty;
        result.hideScore = bottomPoints;
        result.hideCardsTimes = times;
        client->CalculateLevel(result);
        return state()._mainCardValue;
    }

    // The head brings the table's rules and has to arrive before the scene, which then sets the
    // levels and puts the banker on chair 0, in team 1.
    void table(bool chaoDi, uint8_t maxLevels, bool fiveTenKing, uint8_t team1, uint8_t team2)
    {
        makeClient(0);
        TrelMoor::msg::SceneHead head;
        head.chaoDiMode = chaoDi;
        head.maxTurnLevelUp = maxLevels;
        head.is510K1 = fiveTenKing;
        head.is510K2 = fiveTenKing;
        head.randStepValue = true;
        head.levels = std::make_pair(team1, team2);
        send(GameOpcode::SUB_S_SCENE_HEAD, head);
        openGate();
        TrelMoor::msg::Scene playing;
        playing.phase = 101;
        playing.banker = 0;
        playing.level1 = team1;
        playing.level2 = team2;
        scene(playing);
    }
};

TEST_F(GameClientForecast, PointsDecideWhoClimbsAndHowFar)
{
    struct Case {
        int points;
        uint8_t team1; // the banker's team (banker at chair 0)
        uint8_t team2;
    };
    // Below 80 the banker's team climbs: three levels at 0 or less, two up to 39, one from 40 to
    // 79. From 80 to 119 nobody does. From 120 the other side gains one level per further 40
    // points, but 400 points still give only three.
    for (Case c : {Case{0, 8, 5}, Case{39, 7, 5}, Case{40, 6, 5}, Case{79, 6, 5}, Case{80, 5, 5}, Case{119, 5, 5},
             Case{120, 5, 6}, Case{160, 5, 7}, Case{400, 5, 8}, Case{-30, 8, 5}}) {
        SCOPED_TRACE(c.points);
        table(false, 0, false, 5, 5);
        EXPECT_EQ(forecast(c.points), (std::array<uint8_t, 2>{c.team1, c.team2}));
    }
}

TEST_F(GameClientForecast, PenaltyAndBottomCount)
{
    table(false, 0, false, 5, 5);
    // The bottom points count twice here because the multiplier is 2, and 120 is the first total
    // at which the other team climbs, from 5 to 6.
    EXPECT_EQ(forecast(60, 20, 20, 2), (std::array<uint8_t, 2>{5, 6})); // 60 + 20 + 40 = 120
    table(false, 0, false, 5, 5);
    // 50 - 60 leaves -10, and a total below zero earns the banker's team the same three levels as
    // zero does.
    EXPECT_EQ(forecast(50, -60), (std::array<uint8_t, 2>{8, 5}));
}

TEST_F(GameClientForecast, ChaoDiTablesCapTheClimb)
{
    table(true, 2, false, 5, 5);
    // Without the limit of 2 these points would take team 2 up three levels to 8.
    EXPECT_EQ(forecast(400), (std::array<uint8_t, 2>{5, 7}));
    table(true, 2, false, 5, 5);
    EXPECT_EQ(forecast(0), (std::array<uint8_t, 2>{8, 5})); // the cap binds only the other side's climb
}

TEST_F(GameClientForecast, FiveTenKingTablesStepAlongTheirCycle)
{
    // The cycle runs 5, 10, 13 and back to 5, so a team at 13 that wins goes to 5.
    table(false, 0, true, 13, 5);
    EXPECT_EQ(forecast(30), (std::array<uint8_t, 2>{5, 5}));
    table(false, 0, true, 13, 5);
    // One step only, from 5 to 10, although 200 points would bring three levels on an ordinary
    // table. The margin decides who climbs here, not how far.
    EXPECT_EQ(forecast(200), (std::array<uint8_t, 2>{13, 10}));
    table(false, 0, true, 10, 5);
    EXPECT_EQ(forecast(0), (std::array<uint8_t, 2>{13, 5}));
    table(false, 0, true, 7, 5);
    EXPECT_EQ(forecast(0), (std::array<uint8_t, 2>{7, 5})); // no successor: unchanged
}

TEST_F(GameClientTools, CompareCardsAgainstTheTrickWinner)
{
    TrelMoor::msg::OutCard lead{1, GameShare::CARD_TYPE_SAME_2, {0x27, 0x27}, 2, std::nullopt};
    TrelMoor::msg::Scene playing;
    playing.phase = 104;
    playing.level1 = 2;
    playing.level2 = 2;
    playing.play = TrelMoor::msg::ScenePlayPart{};
    playing.play->bottom = TrelMoor::msg::Cards{};
    // The scene opens an empty trick led by chair 1, so that the pair sent next becomes the card
    // to beat.
    playing.play->firstOutChair = 1;
    scene(playing);
    send(GameOpcode::SUB_S_OUT_CARD, lead);
    // The answer is 1 when the cards would beat the pair of sevens and -1 when they would lose to
    // it. A single cannot be measured against a pair, which gives no value at all and must not be
    // read as a loss.
    EXPECT_EQ(client->compareCards({0x29, 0x29}), 1);
    EXPECT_EQ(client->compareCards({0x24, 0x24}), -1);
    EXPECT_EQ(client->compareCards({0x29}), std::nullopt);
}

using GameClientSeats = GameClientFixture;

TEST_F(GameClientSeats, ChairsAndViews)
{
    // Views count on from the player's own chair, which is always view 0. From chair 2, chair 3 is
    // view 1 and chair 0 is (0 - 2 + 4) % 4 = 2.
    makeClient(2);
    EXPECT_EQ(client->chairToView(3), 1);
    EXPECT_EQ(client->chairToView(0), 2);
    EXPECT_EQ(client->chairToView(1), 3);
    EXPECT_EQ(client->chairToView(2), 0);
    EXPECT_EQ(client->chairToView(0xFFFF), 0xFFFF);
    EXPECT_EQ(client->viewToChair(1), 3);
    // The value for no chair passes through unchanged in both directions and is not wrapped into
    // the table.
    EXPECT_EQ(client->viewToChair(0xFFFF), 0xFFFF);
    // Without a chair of one's own there is no starting point, so even real chairs and views give
    // 0xFFFF.
    makeClient(0xFFFF);
    EXPECT_EQ(client->chairToView(1), 0xFFFF);
    EXPECT_EQ(client->viewToChair(1), 0xFFFF);
}

TEST_F(GameClientSeats, GettersOutsideTheTableGiveEmptyValues)
{
    // Chairs from 4 up are not at the table. These getters answer with an empty list or zero, so
    // callers need no range check of their own.
    EXPECT_TRUE(client->GetHandCards(4).empty());
    EXPECT_EQ(client->GetHandCardCount(9), 0);
    EXPECT_TRUE(client->GetOriHandCards(65535).empty());
    EXPECT_TRUE(client->GetSignalData(5).signalDirect.empty());
    // Before any trick there is no first play and the result is a null pointer, which a caller has
    // to check before using it.
    EXPECT_EQ(client->GetFirstOutCards(), nullptr);
    EXPECT_EQ(client->GetUserLoseState(0), 0);
    EXPECT_FALSE(client->IsUseJipaiqi(0));
    // This test sends no tool list. The card counter needs to be listed to be usable, while
    // IsCanUseTool() also accepts ids that are not listed.
    EXPECT_FALSE(client->IsCanUseJipaiqiTool());
}

} // namespace
} // namespace TrelMoor
