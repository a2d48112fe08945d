// Handlers of the bury, play, trick, end, error, chao-di, chat, doubling, tool and score messages.
#include "cardgame/models/core/GameClient.h"

#include "cardgame/conf/Card.h"
#include "cardgame/conf/GameShare.h"
#include "cardgame/models/core/GameClientLists.h"
#include "cardgame/models/core/GameLogic.h"
#include "cardgame/models/core/GameTrickJudge.h"

namespace TrelMoor {

using namespace GameShare;
using namespace GameClientEvent;

// Puts the bottom into the taker's hand. The cards are appended unsorted; HandleGamePlayOpcode
// sorts the hands when play starts.
void GameClient::HandleHideCardsOpcode(Packet& packet)
{
    msg::HideCards m;
    // A message that does not decode ends the handler before any state changes or any event is
    // raised; the other decoding handlers here follow the same pattern.
    if (!decode(packet, "SUB_S_HIDE_CARDS", m))
        return;
    GameClientState& s = state_;
    s._lastHideChairId = m.chair;
    // With no banker known yet, the chair that takes the bottom becomes the banker; a banker
    // already set is kept, even when another chair takes the bottom.
    if (s._bankerChairId == INVALID_CHAIR_ID)
        s._bankerChairId = m.chair;
    overwriteFront(s._hideCards, m.cards);
    Cards& hand = s._handCards[m.chair];
    hand.insert(hand.end(), s._hideCards.begin(), s._hideCards.end());
    raise(GAME_EVENT_HIDE_CARDS, {m.chair, s._hideCards, s._bankerChairId, hand});
}

// Records the buried cards and who buried them, which TipHideCard later reads to choose its side.
// Both are stored before the chair check, so a message without a real chair still updates them but
// changes no hand or scene and raises no event.
void GameClient::HandlePutHideCards(Packet& packet)
{
    msg::PutHideCard m;
    if (!decode(packet, "SUB_S_PUT_HIDECARD", m))
        return;
    GameClientState& s = state_;
    s._hideCards = m.cards;
    s._lastHideChairId = m.chair;
    if (m.chair >= GAME_PLAYER)
        return;
    // Only the player's own hand is known card by card, so only that one has the buried cards
    // taken out.
    if (m.chair == myChair())
        logic_->RemoveCards(s._handCards[m.chair], m.cards);
    SetGameScene(GAME_SCENE_CHAODI);
    raise(GAME_EVENT_PUT_HIDECARD, {m.chair, std::move(m.cards), s._handCards[m.chair]});
}

// Starts the play: the banker leads, so the first trick opens with the banker as leader, as the
// chair to play and as the winner so far.
void GameClient::HandleGamePlayOpcode(Packet& packet)
{
    msg::GamePlay m;
    if (!decode(packet, "SUB_S_GAME_PLAY", m))
        return;
    GameClientState& s = state_;
    overwriteFront(s._hideCards, m.bottom);
    for (auto& hand : s._handCards)
        logic_->SortCards(hand, false);
    uint16_t banker = s._bankerChairId;
    s._firstOutChairId = banker;
    s._turnOutChairId = banker;
    s._turnWinChairId = banker;
    s._turnOldWinChairId = banker;
    // Outside chao-di mode the bottom is still in the banker's hand from HandleHideCardsOpcode and
    // leaves it here. In chao-di mode HandlePutHideCards deals with the bury instead. The range
    // check also keeps a missing banker (65535) from being used as an index.
    if (!s._chaoDiMode && banker < GAME_PLAYER)
        logic_->RemoveCards(s._handCards[banker], m.bottom);
    SetGameScene(GAME_SCENE_PLAY);
    raise(GAME_EVENT_GAME_PLAY, {banker, s._hideCards, s._handCards});
}

// Applies one play to the trick: the table, the turn, the winner so far, the chair's hand and the
// card counter, and only then raises the event, so its record shows the state after the play.
void GameClient::HandleOutCardOpcode(Packet& packet)
{
    msg::OutCard m;
    if (!decode(packet, "SUB_S_OUT_CARD", m, decodeContext()))
        return;
    GameClientState& s = state_;
    // The winner before this play has to be saved before judgePlay runs, as the judging may name a
    // new one.
    s._turnOldWinChairId = s._turnWinChairId;
    s._outCards[m.chair] = m.cards;
    s._turnOutChairId = m.nextChair;
    s._linkFirst = m.linkFirst.value_or(false);
    GameTrickJudge(*logic_, s).judgePlay(m.chair, m.cardType, m.cards);
    logic_->RemoveCards(s._handCards[m.chair], m.cards);
    CalLeftCards(m.cards, m.chair);
    // Copied out because m is moved into the record below while the later fields still need the
    // chair.
    const uint16_t chair = m.chair;
    raise(GAME_EVENT_OUT_CARD,
        {std::move(m), s._turnWinChairId, s._firstOutChairId, handOf(chair), GetUserAllOutCards(chair)});
}

// A flag set here lasts at most until the deal ends, when HandleGameEndOpcode clears it and raises
// the same event with false.
void GameClient::HandleDelegateChangedOpcode(Packet& packet)
{
    msg::Trustee m;
    if (!decode(packet, "SUB_S_TRUSTEE", m))
        return;
    state_._delegated[m.chair] = m.on;
    raise(GAME_EVENT_TRUSTEE, {m.chair, m.on});
}

// Scores the finished trick and resets the trick state for the next one. points is always written:
// it is 0 when the banker's team wins, otherwise the value of all four chairs' cards.
void GameClient::closeTrick(uint16_t winner, int64_t& points)
{
    GameClientState& s = state_;
    points = 0;
    uint16_t banker = s._bankerChairId;
    // Partners sit two chairs apart. With the banker at 1, winner 3 gives (3 + 2) % 4 = 1 and
    // scores nothing, while winner 2 gives 0, so the attackers take the points.
    if (winner != banker && (winner + 2) % 4 != banker) {
        for (const auto& cards : s._outCards) {
            logic_->CollectScoreCards(s._winScoreCards, cards);
            points += logic_->GetCardsScore(cards);
        }
        s._winScore = uint16_t(s._winScore + points);
    }
    // The old leader is kept before the winner replaces it, because HandleTurnEndOpcode reports it
    // as the leader of the closed trick.
    s._lastFirstOutChairId = s._firstOutChairId;
    s._firstOutChairId = winner;
    s._turnOutChairId = winner;
    s._turnLogicColor = 0;
    s._turnCardType = 0;
    s._turnWinChairId = INVALID_CHAIR_ID;
    s._turnOldWinChairId = INVALID_CHAIR_ID;
    s._turnWinCard = 0;
    // The table moves to the last-trick lists only after the scoring above, which still reads
    // _outCards.
    for (int chair = 0; chair < GAME_PLAYER; ++chair) {
        s._lastOutCards[chair] = s._outCards[chair];
        s._outCards[chair].clear();
    }
}

void GameClient::HandleTurnEndOpcode(Packet& packet)
{
    msg::TurnEnd m;
    if (!decode(packet, "SUB_S_TURN_END", m, decodeContext()))
        return;
    // Team times are optional in the message; without them the held values stay.
    if (m.teamTimes) {
        state_._teamTime0 = m.teamTimes->first;
        state_._teamTime1 = m.teamTimes->second;
    }
    int64_t points = 0;
    // Runs before the record is built, which reads the results from the state. If the attackers
    // had 40 and win a trick worth 15, the record carries points 15 and a total of 55.
    closeTrick(m.winner, points);
    raise(GAME_EVENT_TURN_END,
        {std::move(m), state_._lastFirstOutChairId, points, state_._winScore, state_._winScoreCards});
}

// Builds the deal's result from the message, updates levels and scene, then raises the end event
// followed by the trustee resets. How much of the result is filled depends on the reason the deal
// ended.
void GameClient::HandleGameEndOpcode(Packet& packet)
{
    msg::GameEnd m;
    if (!decode(packet, "SUB_S_GAME_END", m, decodeContext()))
        return;
    GameClientState& s = state_;
    auto result = std::make_shared<GameEndResult>(logic_->CreateGameEnd());
    // A deal cut short by a leaving user still has scores and a bottom, but the game score, punish
    // score and bottom's value below are taken only from a normal end. For other reasons those
    // fields keep what CreateGameEnd put there.
    if (m.reason == GER_NORMAL || m.reason == GER_USER_LEFT) {
        result->score.assign(m.score.begin(), m.score.end());
        result->hideCards = m.hideCards;
    }
    if (m.reason == GER_NORMAL) {
        result->gameScore = m.gameScore;
        result->punishScore = m.punishScore;
        result->hideScore = logic_->GetCardsScore(m.hideCards);
    }
    result->hideCardsTimes = m.hideCardsTimes;
    for (int chair = 0; chair < GAME_PLAYER; ++chair)
        overwriteFront(s._orignalHandCards[chair], m.originalHandCards[chair]);
    overwriteFront(s._oriHideCards, m.originalHideCards);
    s._awardTicket.assign(m.awardTicket.begin(), m.awardTicket.end());
    s._userLoseState = m.userLoseState;

    s._hideCards = result->hideCards;
    // Levels move only after a normal end, and before the event is raised, since levels() in its
    // record must show the new ones.
    if (m.reason == GER_NORMAL)
        CalculateLevel(*result);
    SetGameScene(GAME_SCENE_FREE);
    for (auto& tools : s._toolStateMap)
        tools.clear();
    raise(GAME_EVENT_GAME_END, {std::move(m), std::shared_ptr<const GameEndResult>(result), levels()});
    // Only chairs whose trustee was on get an event, so listeners see a change and not a repeat.
    // The flag is cleared first, so the state already agrees with the event.
    for (uint16_t chair = 0; chair < GAME_PLAYER; ++chair) {
        if (!s._delegated[chair])
            continue;
        s._delegated[chair] = false;
        raise(GAME_EVENT_TRUSTEE, {chair, false});
    }
}

// Applies the play the server put in place of a failed throw. Colour, type, winner and winning
// card are set directly here, without the GameTrickJudge that HandleOutCardOpcode uses.
void GameClient::HandleThrowCardsErrorOpcode(Packet& packet)
{
    msg::ThrowCardsError m;
    if (!decode(packet, "SUB_S_THROW_CARDS_ERROR", m))
        return;
    GameClientState& s = state_;
    // Must be read before _turnOutChairId moves on to the next chair below.
    uint16_t player = s._turnOutChairId; // the cards leave the hand of the player whose turn it was
    if (player >= GAME_PLAYER) {
        logLine("dropped SUB_S_THROW_CARDS_ERROR: no player has the turn");
        return;
    }
    s._outCards[player] = m.playedCards;
    s._turnOutChairId = m.nextChair;
    // The type and the winning card are taken from a sorted copy, so the table and the event keep
    // the order the server sent.
    Cards sorted = m.playedCards;
    logic_->SortCards(sorted, false);
    s._turnLogicColor = m.playedCards.empty() ? 0 : uint8_t(logic_->GetLogicColor(m.playedCards.front()));
    s._turnCardType = uint8_t(logic_->GetCardsType(sorted));
    s._turnWinChairId = player;
    s._turnWinCard = sorted.empty() ? 0 : sorted.front();
    logic_->RemoveCards(s._handCards[player], m.playedCards);
    // The message carries the running total, so the change is the difference from the held one and
    // must be worked out before that is overwritten: 20 held and 30 sent gives 10.
    int64_t change = int64_t(m.punishScore) - s._punishScore;
    s._punishScore = m.punishScore;
    CalLeftCards(m.playedCards, player);
    raise(GAME_EVENT_THROW_CARDS_ERROR, {m.chair, std::move(m.triedCards), change, player, std::move(m.playedCards),
                                            m.nextChair, s._punishScore, s._handCards[player], GetUserAllOutCards(player)});
}

// As with a failed throw, the penalty change is the new total less the held one, taken before the
// held one is replaced.
void GameClient::HandleOutCardErrorOpcode(Packet& packet)
{
    msg::OutCardError m;
    if (!decode(packet, "SUB_S_OUT_CARD_ERROR", m))
        return;
    int64_t change = int64_t(m.punishScore) - state_._punishScore;
    state_._punishScore = m.punishScore;
    // A table that allows wrong plays lets the player's play stand, but its message leaves the
    // hand as it was; elsewhere the error refuses the play and the cards stay in the hand.
    if (m.chair == myChair() && HasGameOption(GAME_OPT_ALLOWOUTCARDERROR))
        RemoveOutCards(m.chair, m.cards);
    // handOf is read after the possible removal above, so the record shows the hand as it now
    // stands.
    raise(GAME_EVENT_OUT_CARD_ERROR, {m.chair, std::move(m.cards), change, state_._punishScore, handOf(m.chair)});
}

void GameClient::HandleChaoDiPlayer(Packet& packet)
{
    msg::ChaoDiPlayer m;
    if (!decode(packet, "SUB_S_CUR_CHAODI_CHAIR", m))
        return;
    state_._curChaoDiChairId = m.chair;
    raise(GAME_EVENT_CHAODI_PLAYER, {m.chair});
}

// Handles a re-grab or a pass. Outside chao-di mode the chair and the multiplier are still stored,
// but the call stays as it was and no event is raised.
void GameClient::HandleChaoDiOpcode(Packet& packet)
{
    msg::ChaoDi m;
    if (!decode(packet, "SUB_S_CHAODI", m))
        return;
    GameClientState& s = state_;
    s._curChaoDiChairId = m.chair;
    s._gameTimes = m.gameTimes;
    // Saved before a re-grab can replace it; after a pass the event therefore carries the same
    // chair as previous caller and caller.
    uint16_t previous = s._callCardChairId;
    if (!s._chaoDiMode)
        return;
    // An empty list is a pass. A standing call for which IsCallCardWithKing holds is not replaced
    // either, so caller, call cards and main colour stay.
    if (!m.cards.empty() && !logic_->IsCallCardWithKing()) {
        s._callCardChairId = m.chair;
        s._callCards = m.cards;
        logic_->SetMainColor1(s._callCards);
    }
    raise(GAME_EVENT_CHAODI, {m.chair, std::move(m.cards), previous, s._callCardChairId, s._gameTimes, s._callCards});
}

void GameClient::HandleShortMsgOpcode(Packet& packet)
{
    msg::ShortMsg m;
    if (!decode(packet, "SUB_S_SHORT_MSG", m))
        return;
    raise(GAME_EVENT_SHORT_MSG, {m.chair, m.msgId});
}

// Every message updates the held doubling state, but listeners hear of it only from the one marked
// final.
void GameClient::HandleDoubleTimesResultOpcode(Packet& packet)
{
    msg::DoubleTimesResult m;
    if (!decode(packet, "SUB_S_DOUBLE_TIMES_RESULT", m))
        return;
    GameClientState& s = state_;
    s._playWithDoubleTimes = m.playWithDoubleTimes;
    s._doubleTimesTime = m.doubleTimesTime;
    s._doubleTimesFlag = m.flag;
    s._doubleTimesGameTimes = m.gameTimes;
    s._maskDoubleTime = m.mask;
    s._gameTimes = m.handGameTimes;
    s._leftDoubleTime = m.leftTime;
    if (m.final)
        raise(GAME_EVENT_DOUBLE_TIMES_RESULT, {s._doubleTimesFlag, s._doubleTimesGameTimes, s._gameTimes});
}

void GameClient::HandleDoubleTimesSingleOpcode(Packet&)
{
    raise(GAME_EVENT_DOUBLE_TIMES_SINGLE);
}

void GameClient::HandleDoubleTimesStartOpcode(Packet&)
{
    SetGameScene(GAME_SCENE_DOUBLE_TIMES);
    raise(GAME_EVENT_DOUBLE_TIMES_START);
}

// Stores the doubling limits without raising an event.
void GameClient::HandleDoubleTimesTimeOpcode(Packet& packet)
{
    msg::DoubleTimeTimes m;
    if (!decode(packet, "SUB_S_DOUBLE_TIME_TIMES", m))
        return;
    state_._playWithDoubleTimes = m.playWithDoubleTimes;
    state_._doubleTimesTime = m.doubleTimesTime;
    state_._minDoubleMoney = m.minDoubleMoney;
}

void GameClient::HandleStartBuyDoubleMoneyCardOpcode(Packet& packet)
{
    msg::AskDoubleMoneyCard m;
    if (!decode(packet, "SUB_S_ASK_DOUBLE_MONEY_CARD", m))
        return;
    // An empty tool list drops the request. With one to four tools the event still goes out with
    // its price but without a tool id; from five on, the id is the fifth entry, tools[4].
    const auto& tools = state_._toolIdVec;
    if (tools.empty())
        return;
    std::optional<uint32_t> toolId;
    if (tools.size() >= 5)
        toolId = tools[4];
    raise(GAME_EVENT_START_BUY_DOUBLE_CARD, {m.price, toolId});
}

void GameClient::HandleBuyDoubleMoneyCardResult(Packet& packet)
{
    msg::DoubleCardResult m;
    if (!decode(packet, "SUB_S_DOUBLE_CARD_RESULT", m))
        return;
    raise(GAME_EVENT_BUY_DOUBLE_CARD_RESULT, {m.success});
}

void GameClient::HandleLastPresent(Packet& packet)
{
    msg::LimitPresent m;
    if (!decode(packet, "SUB_S_LIMIT_PRESENT", m))
        return;
    raise(GAME_EVENT_LAST_PRESENT, {m.most, m.notWon});
}

void GameClient::HandleReturnMoneyOpcode(Packet&)
{
    raise(GAME_EVENT_RETURN_DOUBLE_MONEY);
}

// The card counter's lists replace the held ones whole, so a shorter list leaves no stale cards.
void GameClient::HandleGameUseTool(Packet& packet)
{
    msg::UseTool m;
    if (!decode(packet, "SUB_S_USE_TOOL", m, decodeContext()))
        return;
    // The mark holds until the deal ends, when HandleGameEndOpcode clears every chair's tools.
    state_._toolStateMap[m.chair][m.toolId] = true;
    // Without lists in the message the held ones stay.
    if (m.userAllOutCards)
        state_._userAllOutCards = *m.userAllOutCards;
    raise(GAME_EVENT_USE_TOOL, {m.toolId, m.count, m.chair});
}

void GameClient::HandleGameAllUserToolInfo(Packet& packet)
{
    msg::AllUseTool m;
    if (!decode(packet, "SUB_S_ALL_USE_TOOL", m))
        return;
    // Each chair's slots are rebuilt from the message, so a chair that comes with none ends up
    // with an empty list.
    for (int chair = 0; chair < GAME_PLAYER; ++chair) {
        auto& slots = state_._allUserToolSlotInfo[chair];
        slots.clear();
        for (const auto& slot : m.slots[chair])
            slots.push_back(SlotToolInfo{slot.slotId, slot.toolId, slot.expiredTime, slot.toolCount});
    }
    state_._serverTime = m.serverTime;
    raise(GAME_EVENT_ALL_USE_TOOL, {state_._allUserToolSlotInfo});
}

void GameClient::HandleGameMoneyBroken(Packet& packet)
{
    msg::MoneyBroken m;
    if (!decode(packet, "SUB_S_USER_MONEY_BROKEN", m))
        return;
    raise(GAME_EVENT_MONEY_BORKEN, {m.broken});
}

void GameClient::HandlePlayerTotalScoreOpcode(Packet& packet)
{
    msg::TotalRoundScore m;
    if (!decode(packet, "SUB_S_TOTAL_ROUND_SCORE", m))
        return;
    auto& scores = state_._totalUserScoreVec;
    scores.clear();
    // The records are taken by non-const reference so that each nickname can be moved out of the
    // decoded message, which is not read again.
    for (auto& r : m.records)
        scores.push_back(UserScore{r.userId, r.currentRound, r.score, r.compensationScore, r.bankChair,
            std::move(r.nickName)});
    raise(GAME_EVENT_PLAYER_ROUND_SCORE, {scores});
}

// The win limits are replaced whole, while the two other sets of flags are only ever switched on
// here: a later message with lower counts does not clear them.
void GameClient::HandleBaoPeiInfo(Packet& packet)
{
    msg::BaoPeiInfo m;
    if (!decode(packet, "SUB_S_BAOPEI_INFO", m))
        return;
    GameClientState& s = state_;
    s._winLimitedFlag = m.winLimited;
    for (int chair = 0; chair < GAME_PLAYER; ++chair) {
        // Reaching the threshold is enough: with a threshold of 3, a count of 3 sets the flag and
        // a count of 2 leaves it as it was.
        if (m.throwThreshold <= m.throwCounts[chair])
            s._throwCardBaoPeiFlag[chair] = true;
        if (m.delegateThreshold <= m.delegateCounts[chair])
            s._delegateOutCardBaoPeiFlag[chair] = true;
    }
    raise(GAME_EVENT_BAOPEI_INFO, {s._winLimitedFlag, s._throwCardBaoPeiFlag, s._delegateOutCardBaoPeiFlag});
}

// A chair with no hands played yet has a rate of 0, not a division by zero.
void GameClient::HandleDelegateRate(Packet& packet)
{
    msg::DelegateRate m;
    if (!decode(packet, "SUB_S_DELEGATE_RATE", m))
        return;
    GameClientState& s = state_;
    for (int chair = 0; chair < GAME_PLAYER; ++chair) {
        s._playRounds[chair] = m.playRounds[chair];
        s._delegateRounds[chair] = m.delegateRounds[chair];
        // Both counts are converted before dividing, so 3 delegated rounds out of 12 give 0.25 and
        // not an integer 0.
        s._delegateRate[chair] =
            m.playRounds[chair] == 0 ? 0.0 : double(m.delegateRounds[chair]) / double(m.playRounds[chair]);
    }
}

} // namespace TrelMoor
