// Bury, play, trick and end messages: the hand, the trick judging with the throw ruff, the points and
// the order of the end message's effects.
#include "GameClientFixture.h"

#include <stdexcept>

namespace TrelMoor {
namespace {

using namespace testing;
using namespace GameClientEvent;

// Plays hands by sending the client the table's messages in order: startHand deals and calls
// trump, beginPlay opens the tricks, and play adds one chair's cards. startHand and beginPlay
// clear the recorded events at their end, so a test counts only what it causes itself.
class GameClientPlay : public GameClientFixture {
protected:
    // A hand in progress: hearts trump, level 2, chair 1 the banker, the own hand dealt.
    void startHand(Bytes hand, bool chaoDi = false)
    {
        // The mode is sent ahead of the scene and the deal, so it already holds when the hand
        // starts. The current client is used as it is: a test for another seat calls makeClient
        // first.
        TrelMoor::msg::SceneHead head;
        head.chaoDiMode = chaoDi;
        send(GameOpcode::SUB_S_SCENE_HEAD, head);
        openGate();
        TrelMoor::msg::GameStart start;
        start.banker = 1;
        send(GameOpcode::SUB_S_GAME_START, start);
        send(GameOpcode::SUB_S_DISPATCH_CARDS, TrelMoor::msg::DispatchCards{std::move(hand)});
        send(GameOpcode::SUB_S_CALL_CARD, TrelMoor::msg::CallCard{1, {0x32}, 1});
        events.clear();
    }

    void play(uint16_t chair, Bytes cards, uint16_t next, std::optional<bool> linked = std::nullopt)
    {
        // A sorted copy serves to work out the type, while the message carries the cards in the
        // order the test gave them.
        Bytes sorted = cards;
        logic->SortCards(sorted, false);
        send(GameOpcode::SUB_S_OUT_CARD, TrelMoor::msg::OutCard{chair, uint8_t(logic->GetCardsType(sorted)), std::move(cards), next, linked});
    }

    void beginPlay(Bytes bottom = {})
    {
        send(GameOpcode::SUB_S_GAME_PLAY, TrelMoor::msg::GamePlay{std::move(bottom)});
        events.clear();
    }
};

TEST_F(GameClientPlay, BottomGoesToTheReceiverAndFixesAnOpenBanker)
{
    makeClient(0);
    openGate();
    // No banker is set yet, so the chair that receives the bottom becomes the banker. The cards
    // are added to chair 2's hand although the own chair is 0.
    send(GameOpcode::SUB_S_HIDE_CARDS, TrelMoor::msg::HideCards{2, {0x11, 0x22}});
    EXPECT_EQ(state()._bankerChairId, 2);
    EXPECT_EQ(state()._lastHideChairId, 2);
    EXPECT_EQ(state()._handCards[2], (Bytes{0x11, 0x22}));
    EXPECT_EQ(eventIds(), (std::vector<int>{GAME_EVENT_HIDE_CARDS}));
    const HideCards* given = lastEvent(GAME_EVENT_HIDE_CARDS);
    ASSERT_TRUE(given);
    EXPECT_EQ(given->chair, 2);
    EXPECT_EQ(given->bottom, (Bytes{0x11, 0x22}));
    EXPECT_EQ(given->bankerChair, 2);

    startHand({0x31, 0x41});
    // The new card is added behind the two dealt ones; the hand is not sorted at this point.
    send(GameOpcode::SUB_S_HIDE_CARDS, TrelMoor::msg::HideCards{0, {0x15}});
    EXPECT_EQ(state()._bankerChairId, 1); // a banker already set stays
    EXPECT_EQ(state()._handCards[0], (Bytes{0x31, 0x41, 0x15}));
}

TEST_F(GameClientPlay, BuryingRemovesOneOfTwoEqualCardsFromTheOwnHand)
{
    startHand({0x35, 0x35, 0x21});
    // One copy leaves for each card buried: 0x35, 0x35, 0x21 becomes 0x35, 0x21. Removing by value
    // would take both equal cards and leave 0x21 alone.
    send(GameOpcode::SUB_S_PUT_HIDECARD, TrelMoor::msg::PutHideCard{0, {0x35}});
    EXPECT_EQ(state()._handCards[0], (Bytes{0x35, 0x21}));
    EXPECT_EQ(state()._hideCards, (Bytes{0x35}));
    EXPECT_EQ(state()._lastHideChairId, 0);
    EXPECT_EQ(client->GetGameScene(), 105);
    ASSERT_EQ(eventIds(), (std::vector<int>{GAME_EVENT_PUT_HIDECARD}));
    EXPECT_EQ(events[0].as(GAME_EVENT_PUT_HIDECARD)->chair, 0);
    EXPECT_EQ(events[0].as(GAME_EVENT_PUT_HIDECARD)->cards, (Bytes{0x35}));

    events.clear();
    send(GameOpcode::SUB_S_PUT_HIDECARD, TrelMoor::msg::PutHideCard{3, {0x21}});
    EXPECT_EQ(state()._handCards[0], (Bytes{0x35, 0x21})); // another player's bury leaves my hand
    // Without a chair the buried cards are still stored and the last burier becomes 0xFFFF, but no
    // event is raised. The single id expected below belongs to chair 3's bury.
    send(GameOpcode::SUB_S_PUT_HIDECARD, TrelMoor::msg::PutHideCard{msg::NO_CHAIR, {0x44}});
    EXPECT_EQ(state()._hideCards, (Bytes{0x44}));
    EXPECT_EQ(state()._lastHideChairId, 0xFFFF);
    EXPECT_EQ(eventIds(), (std::vector<int>{GAME_EVENT_PUT_HIDECARD})); // none for the chair 65535
}

TEST_F(GameClientPlay, PlayBeginSortsHandsAndTheBankerLeads)
{
    for (bool chaoDi : {false, true}) {
        SCOPED_TRACE(chaoDi);
        makeClient(1); // the banker's own seat
        startHand({0x11, 0x5F, 0x32, 0x41}, chaoDi);
        beginPlay({0x11});
        EXPECT_EQ(state()._firstOutChairId, 1);
        EXPECT_EQ(state()._turnOutChairId, 1);
        EXPECT_EQ(state()._turnWinChairId, 1);
        EXPECT_EQ(state()._turnOldWinChairId, 1);
        // The message names 0x11 as the bottom. Without chaoDi that card is taken out of the
        // banker's hand when play begins; with it the card stays and is sorted to the end.
        Bytes expected = chaoDi ? Bytes{0x5F, 0x32, 0x41, 0x11} : Bytes{0x5F, 0x32, 0x41};
        EXPECT_EQ(state()._handCards[1], expected);
        EXPECT_EQ(client->GetGameScene(), 104);
    }
}

TEST_F(GameClientPlay, PlaysAreJudgedAndLeaveTheHand)
{
    makeClient(2);
    startHand({0x29, 0x29, 0x2C});
    beginPlay();
    // The first play of the trick sets the type and colour that the later ones are judged by, and
    // its chair is the winner for now.
    play(1, {0x24, 0x24}, 2);
    EXPECT_EQ(state()._turnCardType, GameShare::CARD_TYPE_SAME_2);
    EXPECT_EQ(state()._turnLogicColor, GameShare::LOGIC_CARD_COLOR_MEI_HUA);
    EXPECT_EQ(state()._turnWinChairId, 1);
    EXPECT_EQ(state()._turnOutChairId, 2);
    play(2, {0x29, 0x29}, 3);
    EXPECT_EQ(state()._turnWinChairId, 2);
    // This field keeps the winner from before the latest play: chair 2 has just taken the trick
    // over from chair 1.
    EXPECT_EQ(state()._turnOldWinChairId, 1);
    // Chair 2 is the own seat here, so both copies of 0x29 leave the hand that the client holds.
    EXPECT_EQ(state()._handCards[2], (Bytes{0x2C}));
    play(3, {0x2D, 0x21}, 0); // two different cards never beat a pair
    EXPECT_EQ(state()._turnWinChairId, 2);
    play(0, {0x35, 0x35}, 1); // a trump pair does
    EXPECT_EQ(state()._turnWinChairId, 0);
    EXPECT_EQ(state()._turnWinCard, 0x35);
    ASSERT_EQ(events.size(), 4u);
    const OutCard* trumped = events[3].as(GAME_EVENT_OUT_CARD);
    ASSERT_TRUE(trumped);
    EXPECT_EQ(trumped->chair, 0);
    EXPECT_EQ(trumped->cardType, GameShare::CARD_TYPE_SAME_2);
    EXPECT_EQ(trumped->cards, (Bytes{0x35, 0x35}));
    EXPECT_EQ(trumped->nextChair, 1);
    EXPECT_EQ(trumped->trickWinnerChair, 0);
    // A record keeps the winner as it stood after its own play: the second one still says 2,
    // although chair 0 has won since.
    EXPECT_EQ(events[1].as(GAME_EVENT_OUT_CARD)->trickWinnerChair, 2);
}

TEST_F(GameClientPlay, TrumpRuffOfAThrowWinsOnlyWhenItCoversTheStructure)
{
    // The own hand is empty, yet the plays are judged all the same, even chair 0's own one at the
    // end, because judging uses the cards in the message.
    startHand({});
    beginPlay();
    play(1, {0x4D, 0x41}, 2); // spades ace and king, a throw
    EXPECT_EQ(state()._turnCardType, GameShare::CARD_TYPE_THROW_CARD);
    play(2, {0x35, 0x37}, 3); // two trumps cover two singles
    EXPECT_EQ(state()._turnWinChairId, 2);
    // The winning card is the highest of the answer, here 0x37 out of 0x35 and 0x37. The next
    // answer, 0x33 and 0x34, stays below it, and 0x5E later goes above it.
    EXPECT_EQ(state()._turnWinCard, 0x37);
    play(3, {0x33, 0x34}, 0); // a lower trump answer does not
    EXPECT_EQ(state()._turnWinChairId, 2);
    play(0, {0x5E, 0x3A}, 1); // a higher one does
    EXPECT_EQ(state()._turnWinChairId, 0);
    EXPECT_EQ(state()._turnWinCard, 0x5E);
}

TEST_F(GameClientPlay, ThreePackThrowCarriesTheLinkFlag)
{
    TrelMoor::msg::Scene threePacks;
    // This takes the place of openGate, since the scene has to bring the pack count as well; phase
    // 0 opens the gate here too.
    threePacks.phase = 0;
    threePacks.packCount = 3;
    scene(threePacks);
    send(GameOpcode::SUB_S_OUT_CARD, TrelMoor::msg::OutCard{1, 8, {0x4D, 0x4C, 0x4B}, 2, true});
    EXPECT_TRUE(state()._linkFirst);
    // This play carries no link flag and clears the one before it, so the state describes the
    // latest play and not the whole trick.
    play(2, {0x21}, 3);
    EXPECT_FALSE(state()._linkFirst);
    EXPECT_EQ(state()._turnOutChairId, 3);
}

TEST_F(GameClientPlay, TrusteeOfAChairOffTheTableIsIgnored)
{
    openGate();
    send(GameOpcode::SUB_S_TRUSTEE, TrelMoor::msg::Trustee{3, true});
    EXPECT_TRUE(state()._delegated[3]);
    // The flags cover chairs 0 to 3, so chair 4 would index past them. The message is dropped
    // without an event, which leaves the one from chair 3.
    send(GameOpcode::SUB_S_TRUSTEE, TrelMoor::msg::Trustee{4, true});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].as(GAME_EVENT_TRUSTEE)->chair, 3);
    EXPECT_TRUE(events[0].as(GAME_EVENT_TRUSTEE)->on);
}

TEST_F(GameClientPlay, TrickPointsGoToTheSideThatIsNotTheBankers)
{
    startHand({});
    beginPlay();
    play(1, {0x15}, 2);
    play(2, {0x1A}, 3);
    play(3, {0x1D}, 0);
    play(0, {0x12}, 1);
    // The winner comes from the message. Chair 3 plays with banker 1, so the points in this trick
    // are not counted. The cards on the table move to _lastOutCards, and the winner leads the next
    // trick.
    send(GameOpcode::SUB_S_TURN_END, TrelMoor::msg::TurnEnd{3, std::nullopt});
    EXPECT_EQ(state()._winScore, 0); // the banker's partner took it
    EXPECT_EQ(lastEvent(GAME_EVENT_TURN_END)->winScore, 0);
    EXPECT_EQ(state()._lastOutCards[2], (Bytes{0x1A}));
    EXPECT_TRUE(state()._outCards[2].empty());
    EXPECT_EQ(state()._firstOutChairId, 3);
    EXPECT_EQ(state()._lastFirstOutChairId, 1);
    // The winner and the type return to their empty values, so the next play is taken as a lead.
    EXPECT_EQ(state()._turnWinChairId, 0xFFFF);
    EXPECT_EQ(state()._turnCardType, 0);

    play(3, {0x25}, 0);
    play(0, {0x2A}, 1);
    play(1, {0x2D}, 2);
    play(2, {0x21}, 3);
    send(GameOpcode::SUB_S_TURN_END, TrelMoor::msg::TurnEnd{2, std::nullopt});
    EXPECT_EQ(state()._winScore, 25);
    // The points are 10 + 10 + 5 = 25. The cards are listed by chair, 0, 1 and 3, and not in the
    // order played, in which 0x25 came first; chair 2's 0x21 is worth nothing and is left out.
    EXPECT_EQ(state()._winScoreCards, (Bytes{0x2A, 0x2D, 0x25}));
    const TurnEnd* end = lastEvent(GAME_EVENT_TURN_END);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->winner, 2);
    EXPECT_EQ(end->winScore, 25);
    EXPECT_EQ(end->winScore, 25);
}

TEST_F(GameClientPlay, TrickEndReadsTeamTimesOnlyWithALimit)
{
    TrelMoor::msg::Scene limited;
    limited.phase = 0;
    // The limit comes with the scene. The trick ends in the test above carry no times, as no limit
    // was set there.
    limited.teamOutCardTimeLimit = 300;
    scene(limited);
    send(GameOpcode::SUB_S_TURN_END, TrelMoor::msg::TurnEnd{1, std::make_pair(120, 80)});
    EXPECT_EQ(state()._teamTime0, 120);
    EXPECT_EQ(state()._teamTime1, 80);
}

TEST_F(GameClientPlay, FailedThrowPlaysPartFromTheHandWhoseTurnItWas)
{
    startHand({0x4D, 0x41, 0x43});
    beginPlay();
    // Ending a trick with winner 0 gives the turn to the own chair, which the next message relies
    // on.
    send(GameOpcode::SUB_S_TURN_END, TrelMoor::msg::TurnEnd{0, std::nullopt});
    events.clear();
    // The message says chair 2, but the turn was chair 0's, so 0x43 goes on the table from chair
    // 0's hand. The two other cards of the attempted throw stay in that hand, now in sorted order.
    send(GameOpcode::SUB_S_THROW_CARDS_ERROR, TrelMoor::msg::ThrowCardsError{2, {0x4D, 0x41, 0x43}, {0x43}, 1, 10});
    EXPECT_EQ(state()._outCards[0], (Bytes{0x43}));
    EXPECT_EQ(state()._handCards[0], (Bytes{0x41, 0x4D}));
    EXPECT_EQ(state()._turnCardType, GameShare::CARD_TYPE_SINGLE);
    EXPECT_EQ(state()._turnWinChairId, 0);
    EXPECT_EQ(state()._turnWinCard, 0x43);
    EXPECT_EQ(state()._turnOutChairId, 1);
    const ThrowCardsError* failed = lastEvent(GAME_EVENT_THROW_CARDS_ERROR);
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->chair, 2); // the chair as sent
    EXPECT_EQ(failed->triedCards, (Bytes{0x4D, 0x41, 0x43}));
    EXPECT_EQ(failed->penaltyChange, 10);
    EXPECT_EQ(failed->playerChair, 0);
    EXPECT_EQ(failed->playedCards, (Bytes{0x43}));
    EXPECT_EQ(failed->nextChair, 1);
    EXPECT_EQ(failed->punishScore, 10);

    // The message brings the penalty total, and the event adds the change against the total held
    // so far: 10 - 0 = 10 for the throw, 10 - 10 = 0 here, and 4 - 10 = -6 for the next message.
    send(GameOpcode::SUB_S_OUT_CARD_ERROR, TrelMoor::msg::OutCardError{1, {0x22}, 10});
    EXPECT_EQ(lastEvent(GAME_EVENT_OUT_CARD_ERROR)->penaltyChange, 0);
    EXPECT_EQ(lastEvent(GAME_EVENT_OUT_CARD_ERROR)->cards, (Bytes{0x22}));
    send(GameOpcode::SUB_S_OUT_CARD_ERROR, TrelMoor::msg::OutCardError{1, {0x22}, 4});
    EXPECT_EQ(lastEvent(GAME_EVENT_OUT_CARD_ERROR)->penaltyChange, -6);
    EXPECT_EQ(lastEvent(GAME_EVENT_OUT_CARD_ERROR)->punishScore, 4);
    EXPECT_EQ(state()._punishScore, 4);
}

TEST_F(GameClientPlay, AWrongPlayLeavesTheHandOnlyWhereTheTableLetsItStand)
{
    startHand({0x4D, 0x41, 0x43});
    beginPlay();
    // The option that lets a wrong play stand is not set yet, so the card stays and the event
    // shows the full hand.
    send(GameOpcode::SUB_S_OUT_CARD_ERROR, TrelMoor::msg::OutCardError{0, {0x41}, 5});
    EXPECT_EQ(state()._handCards[0].size(), 3u) << "a refused play keeps its cards";
    EXPECT_EQ(lastEvent(GAME_EVENT_OUT_CARD_ERROR)->hand, state()._handCards[0]);

    send(GameOpcode::SUB_S_GAME_OPTION, TrelMoor::msg::GameOption{GameShare::GAME_OPT_ALLOWOUTCARDERROR});
    // With the option on, a wrong play does cost its cards, but 0x41 is named here for chair 1.
    // The own hand must not lose its equal card, and the event carries no hand for that chair.
    send(GameOpcode::SUB_S_OUT_CARD_ERROR, TrelMoor::msg::OutCardError{1, {0x41}, 5});
    EXPECT_EQ(state()._handCards[0].size(), 3u) << "another chair's error takes nothing from the player";
    EXPECT_TRUE(lastEvent(GAME_EVENT_OUT_CARD_ERROR)->hand.empty());

    send(GameOpcode::SUB_S_OUT_CARD_ERROR, TrelMoor::msg::OutCardError{0, {0x41}, 5});
    EXPECT_EQ(state()._handCards[0], (Bytes{0x4D, 0x43}));
    EXPECT_EQ(lastEvent(GAME_EVENT_OUT_CARD_ERROR)->hand, state()._handCards[0]);
    // A card the hand does not hold is refused, and the hand stays whole.
    send(GameOpcode::SUB_S_OUT_CARD_ERROR, TrelMoor::msg::OutCardError{0, {0x41}, 5});
    EXPECT_EQ(lastEvent(GAME_EVENT_OUT_CARD_ERROR)->hand, (Bytes{0x4D, 0x43}));
}

TEST_F(GameClientPlay, RemovingPlayedCardsTakesNoMoreCopiesThanTheHandHolds)
{
    startHand({0x11, 0x12, 0x12, 0x3D});
    // The first call wants two copies of 0x11 where one is held, the second three of 0x12 where
    // two are held, and the third names a chair past the last one. The whole request has to be
    // covered before a card is taken.
    EXPECT_FALSE(client->RemoveOutCards(0, {0x11, 0x11}));
    EXPECT_FALSE(client->RemoveOutCards(0, {0x12, 0x12, 0x12}));
    EXPECT_FALSE(client->RemoveOutCards(4, {0x11}));
    EXPECT_EQ(state()._handCards[0].size(), 4u) << "a refused removal takes nothing";
    EXPECT_TRUE(client->RemoveOutCards(0, {0x12, 0x12}));
    EXPECT_EQ(state()._handCards[0], (Bytes{0x11, 0x3D}));
}

// Adds the end message to the play helpers. An end raises the end event first and the events that
// switch trustees off after it, and the tests check that order too.
class GameClientEnd : public GameClientPlay {
protected:
    TrelMoor::msg::GameEnd normalEnd(uint16_t points, int16_t penalty = 0)
    {
        // The two bury multipliers differ, 9 and 2, and so do the four dealt hands, so a value
        // read from the wrong field or chair shows up in the comparisons.
        TrelMoor::msg::GameEnd b;
        b.reason = 0;
        b.score = {5, -5, 5, -5};
        b.normalHideCardsTimes = 9;
        b.gameScore = points;
        b.punishScore = penalty;
        b.hideCards = {0x15, 0x1A};
        b.originalHandCards[0] = {0x11, 0x12};
        b.originalHandCards[1] = {0x21};
        b.originalHandCards[2] = {0x31, 0x32, 0x33};
        b.originalHandCards[3] = {0x41, 0x4D};
        b.originalHideCards = {0x33};
        b.hideCardsTimes = 2;
        b.awardTicket = {1, 2, 3, 4};
        b.userLoseState = {0, 1, 0, 1};
        return b;
    }
};

TEST_F(GameClientEnd, NormalEndFillsTheResultAndRunsTheForecastBeforeTheEvent)
{
    startHand({});
    beginPlay();
    send(GameOpcode::SUB_S_TRUSTEE, TrelMoor::msg::Trustee{1, true});
    send(GameOpcode::SUB_S_TRUSTEE, TrelMoor::msg::Trustee{3, true});
    events.clear();
    std::array<uint8_t, 2> levelsSeen{};
    // Registering the recorder again replaces the fixture's handler for this event, so this one
    // has to push the event itself. It also copies the levels during the delivery, which shows
    // what a listener sees at that moment and not what is left after the message.
    client->registerGameEventHandler(GAME_EVENT_GAME_END, recorder, [&](const GameEnd& record) {
        events.push_back({GAME_EVENT_GAME_END, record});
        levelsSeen = client->state()._mainCardValue;
    });
    send(GameOpcode::SUB_S_GAME_END, normalEnd(85));

    // The end comes first, followed by one trustee event for each chair that was delegated, here 1
    // and then 3.
    ASSERT_EQ(eventIds(), (std::vector<int>{GAME_EVENT_GAME_END, GAME_EVENT_TRUSTEE, GAME_EVENT_TRUSTEE}));
    const GameEnd* end = events[0].as(GAME_EVENT_GAME_END);
    ASSERT_TRUE(end && end->result);
    const GameEndResult& result = *end->result;
    EXPECT_EQ(end->reason, 0);
    EXPECT_EQ(end->leftChair, 0xFFFF);
    EXPECT_EQ(result.score, (std::vector<int64_t>{5, -5, 5, -5}));
    EXPECT_EQ(result.hideCardsTimes, 2); // the U32 near the end, not the U8
    EXPECT_EQ(result.gameScore, 85);
    EXPECT_EQ(result.hideScore, 15);
    EXPECT_EQ(result.hideCards, (Bytes{0x15, 0x1A}));
    // 85 + 15 x 2 = 115: nobody climbs.
    EXPECT_EQ(levelsSeen, (std::array<uint8_t, 2>{2, 2}));
    EXPECT_EQ(events[1].as(GAME_EVENT_TRUSTEE)->chair, 1);
    EXPECT_FALSE(events[1].as(GAME_EVENT_TRUSTEE)->on);
    EXPECT_EQ(events[2].as(GAME_EVENT_TRUSTEE)->chair, 3);
    // The flags are cleared for all four chairs, in step with the events that reported them off.
    EXPECT_EQ(state()._delegated, (std::array<bool, 4>{}));
    EXPECT_EQ(state()._hideCards, (Bytes{0x15, 0x1A}));
    EXPECT_EQ(state()._orignalHandCards,
              (std::array<Bytes, 4>{Bytes{0x11, 0x12}, Bytes{0x21}, Bytes{0x31, 0x32, 0x33}, Bytes{0x41, 0x4D}}));
    EXPECT_EQ(state()._oriHideCards, (Bytes{0x33}));
    EXPECT_EQ(state()._awardTicket, (std::vector<uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(state()._userLoseState[3], 1);
    EXPECT_EQ(client->GetGameScene(), 0);
}

TEST_F(GameClientEnd, EveryReason)
{
    struct Case {
        uint8_t reason;
        uint16_t left;
        size_t scores;
    };
    for (Case c : {Case{0, 0xFFFF, 4}, Case{1, 0xFFFF, 0}, Case{2, 3, 4}, Case{9, 0xFFFF, 0}}) {
        SCOPED_TRACE(int(c.reason));
        // Each case needs a new client; otherwise the level reached by the first case would still
        // be there in the next ones.
        makeClient(0);
        startHand({});
        TrelMoor::msg::GameEnd b = normalEnd(200);
        b.reason = c.reason;
        // Only this reason names a chair that left, so the expected chair is 3 here and 0xFFFF for
        // the others. It also brings scores, though no levels are forecast from it.
        if (c.reason == 2) {
            b.leftChair = 3;
            b.score = {1, 2, 3, 4};
            b.hideCards = {0x5F};
        }
        send(GameOpcode::SUB_S_GAME_END, b);
        const GameEnd* end = lastEvent(GAME_EVENT_GAME_END);
        ASSERT_TRUE(end && end->result);
        EXPECT_EQ(end->reason, c.reason);
        EXPECT_EQ(end->leftChair, c.left);
        EXPECT_EQ(end->result->score.size(), c.scores);
        bool forecast = c.reason == 0;
        // A normal end counts 200 + 15 x 2 = 230 points, which takes the first level from 2 to 5.
        // The other reasons leave it at 2.
        EXPECT_EQ(state()._mainCardValue[0], forecast ? 5 : 2) << "only a normal end climbs levels";
        if (c.reason == 1) {
            EXPECT_TRUE(state()._hideCards.empty());
        }
    }
}

TEST_F(GameClientEnd, TrusteeEventsFollowEvenWhenTheEndListenerFails)
{
    startHand({});
    send(GameOpcode::SUB_S_TRUSTEE, TrelMoor::msg::Trustee{2, true});
    events.clear();
    listenerFailures.expectFailures();
    // This replaces the recording of the end event, so that event is absent from the list below.
    // The trustee event for chair 2 still has to be there, which shows that the failure does not
    // cut the end message short.
    client->registerGameEventHandler(GAME_EVENT_GAME_END, recorder, [](const GameEnd&) { throw std::logic_error("x"); });
    send(GameOpcode::SUB_S_GAME_END, normalEnd(85));
    EXPECT_EQ(eventIds(), (std::vector<int>{GAME_EVENT_TRUSTEE}));
    EXPECT_EQ(listenerFailures.failures().size(), 1u);
}

TEST_F(GameClientEnd, EndClearsUsedToolsAndKeepsTheOptions)
{
    TrelMoor::msg::SceneHead head;
    // Tool 2003 is listed as an option and also marked as used by chair 0. The end empties the
    // second entry and leaves the first.
    head.toolIds = {2003};
    head.toolUsed[0] = {{2003, true}};
    send(GameOpcode::SUB_S_SCENE_HEAD, head);
    openGate();
    // No hand was started here: the end message is handled as soon as the gate is open.
    send(GameOpcode::SUB_S_GAME_END, normalEnd(100));
    EXPECT_TRUE(state()._toolStateMap[0].empty());
    EXPECT_EQ(state()._toolIdVec, (std::vector<uint32_t>{2003}));
}

} // namespace
} // namespace TrelMoor
