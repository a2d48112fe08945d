// The scene message in every phase, and the trick it rebuilds judged like live play.
#include "GameClientFixture.h"

namespace TrelMoor {
namespace {

using namespace testing;

// Each test takes the common scene from body(), changes the fields it is about, and compares the
// client state after the message has been handled.
class GameClientScene : public GameClientFixture {
protected:
    // Gives nearly every field a value of its own, so that a field read from the wrong place shows
    // up as a wrong number. The play part is left out; the tests for phase 104 add it.
    static TrelMoor::msg::Scene body(uint16_t phase)
    {
        TrelMoor::msg::Scene b;
        b.phase = phase;
        b.readyTime = 15;
        b.fanZhuTime = 5;
        b.hideCardTime = 40;
        b.outCardTime = 20;
        b.packCount = 2;
        b.signalDirect[3] = {0x11};
        b.showStartBtn = true;
        b.signalEnabled = true;
        b.signalKing[0] = {{0x5E}, true, false};
        b.signalKingCounts = {1, 0, 0, 0};
        b.banker = 1;
        b.level1 = 3;
        // The two levels differ so that a test can tell which team's level was taken as the main
        // value.
        b.level2 = 8;
        b.mainColor = 0x40;
        b.delegated = {false, true, false, true};
        b.handCardCount = {25, 25, 25, 25};
        b.handCards[0] = {0x41, 0x42};
        b.callCardChair = 1;
        b.callCards = {0x48};
        b.timeoutDelegateTimes = 2;
        return b;
    }
};

TEST_F(GameClientScene, FreePhaseKeepsTrumpLevelAndTeamTimes)
{
    TrelMoor::msg::Scene b = body(0);
    b.teamOutCardTimeLimit = 500;
    // The trump is set before the scene arrives and differs from the 0x40 in the message, so
    // finding 0x20 afterwards shows that the free phase left it alone.
    logic->SetMainColor(0x20);
    scene(b);
    const GameClientState& s = state();
    EXPECT_TRUE(s._frameCompleted);
    EXPECT_EQ(s._readyTime, 15);
    EXPECT_EQ(s._fanZhuTime, 5);
    EXPECT_EQ(s._hideCardTime, 40);
    EXPECT_EQ(s._outCardTime, 20);
    EXPECT_EQ(s.packCount, 2);
    EXPECT_EQ(logic->GetHideCardsCount(), 8);
    EXPECT_EQ(s._signalData[3].signalDirect, (Bytes{0x11}));
    EXPECT_TRUE(s._showStartBtn);
    EXPECT_TRUE(s._signalEnabled);
    EXPECT_EQ(s._signalData[0].signalKing, (Bytes{0x5E}));
    EXPECT_EQ(s._timeoutDelegateTimes, 2);
    EXPECT_EQ(s._teamOutCardTimeLimit, 500);
    // The limit of 500 is stored, but in the free phase it is not copied into the running team
    // times.
    EXPECT_EQ(s._teamTime0, 0);
    EXPECT_EQ(logic->GetMainColor(), 0x20);
    // The message names chair 1 as banker, and the free phase does not take it over.
    EXPECT_EQ(s._bankerChairId, 0xFFFF);
    EXPECT_TRUE(events.empty()); // the scene raises no client event
}

TEST_F(GameClientScene, RunningPhasesRestoreTheHand)
{
    struct Case {
        uint16_t phase;
        uint32_t timer;
    };
    // Phases 104 and 105 carry fields of their own and have separate tests. The 1500 is used only
    // in phase 101, since a count of whole seconds could not express it.
    for (Case c : {Case{100, 0}, Case{101, 1500}, Case{102, 3000}, Case{103, 3000}, Case{106, 0}}) {
        SCOPED_TRACE(c.phase);
        // A fresh client for each phase keeps values restored by the previous case from passing
        // the checks.
        makeClient(0);
        TrelMoor::msg::Scene b = body(c.phase);
        b.sceneTimerPassed = c.timer; // milliseconds in the deal, whole seconds after it
        b.teamOutCardTimeLimit = 240;
        scene(b);
        const GameClientState& s = state();
        EXPECT_EQ(s._bankerChairId, 1);
        EXPECT_EQ(s._mainCardValue, (std::array<uint8_t, 2>{3, 8}));
        EXPECT_EQ(logic->GetMainColor(), 0x40);
        EXPECT_EQ(logic->GetMainValue(), 8); // the last winner's team; none yet picks team 2
        EXPECT_EQ(s._delegated, (std::array<bool, 4>{false, true, false, true}));
        EXPECT_EQ(s._handCards[0], (Bytes{0x41, 0x42}));
        EXPECT_TRUE(s._handCards[1].empty()); // other chairs are not filled face down
        EXPECT_EQ(s._callCardChairId, 1);
        EXPECT_EQ(s._callCards, (Bytes{0x48}));
        EXPECT_EQ(s._sceneTimerPassed, c.timer);
        EXPECT_FALSE(s._showStartBtn); // read and dropped outside the free phase
        // body() sends 0x5E for this chair, so an empty list shows that the signal was not kept.
        EXPECT_TRUE(s._signalData[0].signalKing.empty());
        EXPECT_TRUE(s._signalData[0].bBigOnTop);
        EXPECT_EQ(s._teamTime0, 240); // outside play both team times become the limit
        EXPECT_EQ(s._teamTime1, 240);
        // The message gives 25 for this chair while listing two cards; the count is not copied
        // into the state in these phases.
        EXPECT_EQ(s._handCardCount[0], 0);
    }
}

TEST_F(GameClientScene, EmptyOwnHandBecomesFaceDownCards)
{
    TrelMoor::msg::Scene b = body(101);
    // The list is empty but the count says 25, so the client has to fill the hand with that many
    // unknown cards.
    b.handCards[0].clear();
    b.handCardCount[0] = 25;
    scene(b);
    // The parentheses matter: they make 25 bytes of value 0, where braces would make two bytes, 25
    // and 0.
    EXPECT_EQ(state()._handCards[0], Bytes(25, 0));
}

TEST_F(GameClientScene, PackCountSetsBottomSize)
{
    struct Case {
        uint8_t packs;
        int hideCount;
        int packCount;
    };
    for (Case c : {Case{3, 10, 3}, Case{2, 8, 2}, Case{0, 8, 2}, Case{5, 8, 2}}) {
        SCOPED_TRACE(int(c.packCount));
        TrelMoor::msg::Scene b = body(0);
        b.packCount = c.packCount;
        scene(b);
        EXPECT_EQ(logic->GetHideCardsCount(), c.hideCount);
        EXPECT_EQ(logic->GetPackCount(), c.packCount);
    }
}

TEST_F(GameClientScene, ChaoDiPhaseCallerReplacesTheStandingOne)
{
    TrelMoor::msg::Scene b = body(105);
    b.sceneTimerPassed = 9000;
    b.curChaoDiChair = 2;
    b.lastHideChair = 3;
    // body() already names chair 1 as the caller, so ending with chair 0 shows that this field has
    // the last word.
    b.chaoDiCaller = 0;
    scene(b);
    EXPECT_EQ(state()._sceneTimerPassed, 9000u);
    EXPECT_EQ(state()._curChaoDiChairId, 2);
    EXPECT_EQ(state()._lastHideChairId, 3);
    EXPECT_EQ(state()._callCardChairId, 0);
}

TEST_F(GameClientScene, PlayPhaseBottomForSeatedPlayerAndLookerOn)
{
    // Both halves of the test share this part. It has no bottom yet, because the seated player and
    // the looker-on receive theirs in different places.
    TrelMoor::msg::ScenePlayPart play;
    play.outCards[1] = {0x4C};
    play.firstOutChair = 1;
    play.turnOutChair = 2;
    play.winScore = 40;
    play.punishScore = -5;
    play.winScoreCards = {0x1A, 0x2A, 0x3A, 0x4A};
    // The turn time travels in seconds and is held in milliseconds, so 6 becomes 6000 in
    // _sceneTimerPassed.
    play.turnSecondsPassed = 6;

    TrelMoor::msg::Scene seated = body(104);
    seated.play = play;
    seated.play->bottom = TrelMoor::msg::Cards{0x13, 0x14};
    seated.teamOutCardTimeLimit = 300;
    // In the play phase the times used so far come from the message: 250 and 170, not the limit of
    // 300 that the other running phases copy.
    seated.teamTimes = {250, 170};
    scene(seated);
    EXPECT_EQ(state()._hideCards, (Bytes{0x13, 0x14}));
    EXPECT_EQ(state()._teamTime0, 250);
    EXPECT_EQ(state()._teamTime1, 170);
    EXPECT_EQ(state()._winScore, 40);
    EXPECT_EQ(state()._punishScore, -5);
    EXPECT_EQ(state()._winScoreCards.size(), 4u);
    EXPECT_EQ(state()._turnOutChairId, 2);
    EXPECT_EQ(state()._sceneTimerPassed, 6000u);

    // A looker-on at a four-card-view table gets the bottom once, after the hands.
    makeClient(0);
    lookOn();
    openGate();
    // The table option goes in before the scene, so the client already knows the kind of table
    // when the scene arrives.
    send(GameOpcode::SUB_S_GAME_OPTION, TrelMoor::msg::GameOption{128});
    TrelMoor::msg::Scene looker = body(104);
    // For the looker-on the bottom sits outside the play part, and the play part's own bottom
    // stays unset.
    looker.lookerOnBottom = TrelMoor::msg::Cards{0x15, 0x16};
    looker.play = play;
    scene(looker);
    EXPECT_EQ(state()._hideCards, (Bytes{0x15, 0x16}));
    EXPECT_EQ(state()._winScore, 40);
}

TEST_F(GameClientScene, TeamLimitZeroLeavesTeamTimesUntouched)
{
    TrelMoor::msg::Scene b = body(104);
    b.play = TrelMoor::msg::ScenePlayPart{};
    b.play->bottom = TrelMoor::msg::Cards{};
    // With a limit of zero there is nothing to count against, and both team times keep their
    // initial 0.
    b.teamOutCardTimeLimit = 0;
    scene(b);
    EXPECT_EQ(state()._teamTime0, 0);
    EXPECT_EQ(state()._teamOutCardTimeLimit, 0);
}

TEST_F(GameClientScene, TrickRebuildFindsTheWinner)
{
    // Spades trump, level 3: chair 2 leads a pair of hearts, chair 3 a higher pair, chair 0 a single.
    TrelMoor::msg::Scene b = body(104);
    // Equal levels make the main value 3 whichever team is taken, so the result does not depend on
    // the banker.
    b.level1 = 3;
    b.level2 = 3;
    b.play = TrelMoor::msg::ScenePlayPart{};
    b.play->bottom = TrelMoor::msg::Cards{};
    b.play->outCards[2] = {0x36, 0x36};
    b.play->outCards[3] = {0x3C, 0x3C};
    b.play->outCards[0] = {0x3D};
    // outCards is indexed by chair and says nothing about order. The leader gives it: chairs 2, 3,
    // 0, with chair 1 still to play.
    b.play->firstOutChair = 2;
    b.play->turnOutChair = 1;
    scene(b);
    EXPECT_EQ(state()._turnCardType, GameShare::CARD_TYPE_SAME_2);
    EXPECT_EQ(state()._turnLogicColor, GameShare::LOGIC_CARD_COLOR_HONG_TAO);
    // The pair 0x3C beats the pair 0x36. Chair 0's 0x3D ranks higher than both but is a single, so
    // it cannot answer a pair.
    EXPECT_EQ(state()._turnWinChairId, 3);
    EXPECT_EQ(state()._turnWinCard, 0x3C);
    EXPECT_EQ(state()._turnOldWinChairId, 0xFFFF);
}

TEST_F(GameClientScene, NoLeaderMeansNoRebuild)
{
    TrelMoor::msg::Scene b = body(104);
    b.play = TrelMoor::msg::ScenePlayPart{};
    b.play->bottom = TrelMoor::msg::Cards{};
    b.play->outCards[1] = {0x21};
    // Chair 1 has a card on the table, but without a leader there is no lead to judge it against,
    // so the winner fields keep their empty values.
    b.play->firstOutChair = msg::NO_CHAIR;
    scene(b);
    EXPECT_EQ(state()._turnWinChairId, 0xFFFF);
    EXPECT_EQ(state()._turnWinCard, 0);
}

// A reconnect in the middle of a trick shows the winner that live play showed, ruffed throws included.
class GameClientSceneRebuild : public GameClientScene {
protected:
    struct Play {
        uint16_t chair;
        Bytes cards;
    };

    // Starts from a scene with an empty trick and sends the plays one at a time, so the winner
    // comes out of the normal play handling.
    std::pair<uint16_t, uint8_t> live(const std::vector<Play>& plays)
    {
        makeClient(0);
        TrelMoor::msg::Scene start = body(104);
        // Hearts are trump and the level is 2 in both helpers. They must stay the same in live()
        // and rebuilt(), or the two results could not be compared.
        start.mainColor = 0x30;
        start.level1 = 2;
        start.level2 = 2;
        start.play = TrelMoor::msg::ScenePlayPart{};
        start.play->bottom = TrelMoor::msg::Cards{};
        start.play->firstOutChair = plays.front().chair;
        scene(start);
        for (const Play& p : plays) {
            // The sorted copy serves only to find the type; the message carries the cards in the
            // order the case gives them.
            Bytes sorted = p.cards;
            logic->SortCards(sorted, false);
            // The next turn wraps round the table, so after chair 3 comes chair 0.
            TrelMoor::msg::OutCard body{p.chair, uint8_t(logic->GetCardsType(sorted)), p.cards, uint16_t((p.chair + 1) % 4),
                std::nullopt};
            send(GameOpcode::SUB_S_OUT_CARD, body);
        }
        return {state()._turnWinChairId, state()._turnWinCard};
    }

    // Puts the whole trick into one scene message, so the client has to work out the winner from
    // the table alone.
    std::pair<uint16_t, uint8_t> rebuilt(const std::vector<Play>& plays)
    {
        makeClient(0);
        TrelMoor::msg::Scene b = body(104);
        b.mainColor = 0x30;
        b.level1 = 2;
        b.level2 = 2;
        b.play = TrelMoor::msg::ScenePlayPart{};
        b.play->bottom = TrelMoor::msg::Cards{};
        b.play->firstOutChair = plays.front().chair;
        for (const Play& p : plays)
            b.play->outCards[p.chair] = p.cards;
        scene(b);
        return {state()._turnWinChairId, state()._turnWinCard};
    }
};

TEST_F(GameClientSceneRebuild, SameWinnerAsLivePlay)
{
    struct Case {
        const char* name;
        std::vector<Play> plays;
        uint16_t winner;
    };
    // In the first case two trump singles, 0x35 and 0x37, cover two spade singles. In the third
    // the trump pair comes with a diamond, 0x14, so the throw is not fully ruffed and chair 3
    // keeps the trick. In the last the club ace 0x21 beats the nine, as the ace ranks high.
    std::vector<Case> cases = {
        {"ruff of a two-single throw", {{0, {0x41, 0x4D}}, {1, {0x35, 0x37}}, {2, {0x43, 0x44}}}, 1},
        {"three different trumps do not cover a pair and a single",
            {{0, {0x4D, 0x4D, 0x41}}, {1, {0x33, 0x35, 0x37}}}, 0},
        {"a trump pair answers a pair and a single badly", {{3, {0x4C, 0x4C, 0x49}}, {0, {0x36, 0x36, 0x14}}}, 3},
        {"plain follow of a throw never wins", {{1, {0x41, 0x4D}}, {2, {0x41, 0x4C}}}, 1},
        {"higher single", {{2, {0x25}}, {3, {0x29}}, {0, {0x21}}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto fromLive = live(c.plays);
        EXPECT_EQ(fromLive.first, c.winner);
        // The comparison covers the winning card as well as the chair, so a right chair with a
        // wrong card still fails.
        EXPECT_EQ(rebuilt(c.plays), fromLive);
    }
}

TEST_F(GameClientScene, MalformedSceneLeavesTheGateClosed)
{
    TrelMoor::msg::Scene b = body(101);
    client->SetGameScene(101);
    host::ClientPacket packet = makePacket(0, b);
    // One byte is cut from the end, so most fields could still be read. None of them may reach the
    // state: the banker stays 0xFFFF and the hand stays empty.
    packet.body().resize(packet.body().size() - 1);
    client->handleFrameGameSceneOpcode(packet);
    EXPECT_FALSE(state()._frameCompleted);
    EXPECT_EQ(state()._bankerChairId, 0xFFFF);
    EXPECT_TRUE(state()._handCards[0].empty());
}

} // namespace
} // namespace TrelMoor
