/*
 * Keeps the trick's leading chair and card in the shared client state, one play at a time. The
 * leader's play sets the colour, type and first winner; each later play is compared with that
 * winner by the rule for a led throw or for a matching type. Plays must therefore be judged in
 * playing order, leader first. A rebuild feeds the stored lists through the same entry.
 */
#include "cardgame/models/core/GameTrickJudge.h"

#include "cardgame/conf/GameShare.h"
#include "cardgame/models/core/GameClientState.h"
#include "cardgame/models/core/GameLogic.h"

namespace TrelMoor {

using namespace GameShare;

void GameTrickJudge::judgePlay(uint16_t chair, uint8_t cardType, const std::vector<uint8_t>& cards)
{
    if (chair > 3 || cards.empty())
        return;
    std::vector<uint8_t> sorted = cards;
    logic_.SortCards(sorted, false);
    // Under a led throw the follower's type need not match; otherwise a play of another type
    // cannot win.
    if (chair == state_._firstOutChairId)
        judgeLead(chair, cardType, cards, sorted);
    else if (state_._turnCardType == CARD_TYPE_THROW_CARD)
        judgeThrowRuff(chair, cardType, sorted);
    else if (cardType == state_._turnCardType)
        judgeFollow(chair, sorted);
}

void GameTrickJudge::rebuild()
{
    uint16_t leader = state_._firstOutChairId;
    if (leader > 3 || state_._outCards[leader].empty())
        return;
    for (uint16_t k = 0; k < 4; ++k) {
        // Leader 2 gives the order 2, 3, 0, 1.
        uint16_t chair = uint16_t((leader + k) % 4);
        const std::vector<uint8_t>& cards = state_._outCards[chair];
        if (cards.empty())
            continue;
        std::vector<uint8_t> sorted = cards;
        logic_.SortCards(sorted, false);
        judgePlay(chair, uint8_t(logic_.GetCardsType(sorted)), cards);
    }
}

void GameTrickJudge::judgeLead(uint16_t chair, uint8_t cardType, const std::vector<uint8_t>& cards,
    const std::vector<uint8_t>& sorted)
{
    // The colour comes from the first card as sent, the winning card from the front of the sorted
    // copy.
    state_._turnLogicColor = uint8_t(logic_.GetLogicColor(cards.front()));
    state_._turnCardType = cardType;
    state_._turnWinChairId = chair;
    state_._turnWinCard = sorted.front();
}

// A trump answer to a plain-suit throw wins when it covers the throw's structure and its deciding card
// beats the winning card so far.
void GameTrickJudge::judgeThrowRuff(uint16_t chair, uint8_t cardType, const std::vector<uint8_t>& sorted)
{
    if (state_._turnLogicColor == LOGIC_CARD_COLOR_MAIN || cardType == CARD_TYPE_NULL)
        return;
    if (logic_.GetLogicColor(sorted.front()) != LOGIC_CARD_COLOR_MAIN)
        return;
    uint16_t leader = state_._firstOutChairId;
    if (leader > 3)
        return;
    // A copy, so sorting leaves the leader's stored list as it was.
    std::vector<uint8_t> lead = state_._outCards[leader];
    logic_.SortCards(lead, false);
    ThrowFitResult deciding;
    if (!logic_.CheckAllThrowCardTypeFit(lead, sorted, deciding, state_._linkFirst))
        return;
    bool winnerIsTrump = logic_.GetLogicColor(state_._turnWinCard) == LOGIC_CARD_COLOR_MAIN;
    // The first fitting trump beats a plain winner whatever its value; later ones need a strictly
    // higher deciding card, so a tie keeps the earlier player.
    if (!winnerIsTrump
        || logic_.GetCardLogicValue(deciding.flagValue) > logic_.GetCardLogicValue(state_._turnWinCard)) {
        state_._turnWinCard = deciding.flagValue;
        state_._turnWinChairId = chair;
    }
}

void GameTrickJudge::judgeFollow(uint16_t chair, const std::vector<uint8_t>& sorted)
{
    uint16_t winner = state_._turnWinChairId;
    if (winner <= 3) // the stored list of the winner is kept in descending order
        logic_.SortCards(state_._outCards[winner], false);
    if (logic_.CompareCardSingle(state_._turnWinCard, sorted.front())) {
        state_._turnWinChairId = chair;
        state_._turnWinCard = sorted.front();
    }
}

} // namespace TrelMoor
