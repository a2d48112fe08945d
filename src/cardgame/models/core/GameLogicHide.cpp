// Which cards to bury: low non-point cards first, by the priorities of the burier's team.
#include "cardgame/models/core/GameLogic.h"

#include <algorithm>

namespace TrelMoor {

using namespace GameShare;

namespace {

enum HideList : std::size_t {
    PlainLowSingles,
    PlainLowPairs,
    PlainScoreSingles,
    PlainScorePairs,
    TrumpLowSingles,
    TrumpLowPairs,
    TrumpScoreSingles,
    TrumpScorePairs,
};

// The rank Q without a suit: cards up to its logic value count as low.
constexpr uint8_t kQueenWithoutSuit = Card::CARD_VALUE_Q;

} // namespace

void GameLogic::getSingleCardWithoutScore(const SplitedCardsTag& split, CardList& out) const
{
    const int low = GetCardLogicValue(kQueenWithoutSuit);
    for (uint8_t card : split.Singles)
        if (!IsScoreCard(card) && GetCardLogicValue(card) <= low)
            out.push_back(card);
}

void GameLogic::getPairCardWithoutScore(const SplitedCardsTag& split, CardList& out) const
{
    const int low = GetCardLogicValue(kQueenWithoutSuit);
    for (uint8_t card : split.Pairs)
        if (!IsScoreCard(card) && GetCardLogicValue(card) <= low)
            out.insert(out.end(), 2, card);
}

void GameLogic::getSingleScoreCard(const SplitedCardsTag& split, CardList& out)
{
    std::copy_if(split.Singles.begin(), split.Singles.end(), std::back_inserter(out), IsScoreCard);
}

void GameLogic::getPairScoreCard(const SplitedCardsTag& split, CardList& out)
{
    for (uint8_t card : split.Pairs)
        if (IsScoreCard(card))
            out.insert(out.end(), 2, card);
}

// Splits the hand by each colour nibble (the trump colour's nibble gives the trump split; 0x50
// only when no suit is trump) and sorts its units into the eight candidate lists.
void GameLogic::hideCardLists(const CardList& hand, std::array<CardList, 8>& lists) const
{
    for (uint8_t nibble = Card::CARD_COLOR_FANG_KUAI; nibble <= Card::CARD_COLOR_JOKER; nibble += 0x10) {
        const int colour = GetLogicColor(nibble);
        if (colour == LOGIC_CARD_COLOR_NULL)
            continue;
        SplitedCardsTag split;
        SplitCards(hand, colour, split);
        const std::size_t base = colour == LOGIC_CARD_COLOR_MAIN ? TrumpLowSingles : PlainLowSingles;
        getSingleCardWithoutScore(split, lists[base + 0]);
        getPairCardWithoutScore(split, lists[base + 1]);
        getSingleScoreCard(split, lists[base + 2]);
        getPairScoreCard(split, lists[base + 3]);
    }
}

void GameLogic::FillHideCard(const CardList& candidates, CardList& result) const
{
    const auto target = static_cast<std::size_t>(m_hideCardsCount > 0 ? m_hideCardsCount : 8);
    if (candidates.empty() || result.size() >= target)
        return;
    const std::size_t take = std::min(target - result.size(), candidates.size());
    result.insert(result.end(), candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(take));
}

// Fewer candidates than the bottom holds: the lowest remaining cards of the hand make up the rest.
void GameLogic::topUpHideCards(CardList& hand, CardList& result) const
{
    const auto target = static_cast<std::size_t>(m_hideCardsCount > 0 ? m_hideCardsCount : 8);
    if (result.size() >= target)
        return;
    RemoveCards(hand, result);
    for (auto it = hand.rbegin(); it != hand.rend() && result.size() < target; ++it)
        result.push_back(*it);
}

void GameLogic::BankerSideTipHideCard(CardList& hand, CardList& result) const
{
    SortCards(hand);
    std::array<CardList, 8> lists;
    hideCardLists(hand, lists);
    for (CardList& list : lists)
        SortCardsByLogicValue(list, true);
    for (std::size_t list : {PlainLowSingles, PlainLowPairs, PlainScoreSingles, TrumpLowSingles, PlainScorePairs,
                             TrumpScoreSingles, TrumpLowPairs, TrumpScorePairs})
        FillHideCard(lists[list], result);
    topUpHideCards(hand, result);
}

// The other team buries by value alone: points carry no weight.
void GameLogic::PlayerTipHideCard(CardList& hand, CardList& result) const
{
    SortCards(hand);
    std::array<CardList, 8> lists;
    hideCardLists(hand, lists);
    for (std::size_t list : {PlainLowSingles, PlainLowPairs, TrumpLowSingles, TrumpLowPairs}) {
        InserTable(lists[list], lists[list + 2]);
        SortCardsByLogicValue(lists[list], true);
        FillHideCard(lists[list], result);
    }
    topUpHideCards(hand, result);
}

bool GameLogic::isTractor(const CardList& cards) const
{
    if (cards.empty())
        return false;
    SplitedCardsTag split;
    SplitCards(cards, GetLogicColor(cards.front()), split);
    return split.Tractors2.size() == 1 && 2 * split.Tractors2.front().size() == cards.size();
}

} // namespace TrelMoor
