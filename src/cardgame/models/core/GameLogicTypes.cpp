// Play types, counts of cards, pairs and triples, and tractors.
#include "cardgame/models/core/GameLogic.h"
#include "cardgame/models/core/GameLogicUnits.h"

#include <algorithm>
#include <cstdlib>

namespace TrelMoor {

using namespace GameShare;

int GameLogic::GetCardsType(const CardList& cards) const
{
    return cardsType(cards);
}

// Expects identical cards side by side and logic values descending, because the checks below
// compare only the ends and neighbouring blocks.
int GameLogic::cardsType(CardSpan cards) const
{
    const std::size_t n = cards.size();
    if (n == 1)
        return CARD_TYPE_SINGLE;
    if (n == 0)
        return CARD_TYPE_NULL;
    // In sorted cards, equal ends mean every card is identical. Four or more copies get no type.
    if (cards.front() == cards.back()) {
        if (n == 2)
            return CARD_TYPE_SAME_2;
        if (n == 3)
            return CARD_TYPE_SAME_3;
        return CARD_TYPE_NULL;
    }
    const int colour = GetLogicColor(cards.front());
    for (uint8_t card : cards)
        if (GetLogicColor(card) != colour)
            return CARD_TYPE_NULL;

    // The copies of the first card set the unit size, and every block of that size must then be
    // identical. Six cards forming pairs of values 9, 8, 7 give unit 2 and a pair tractor. The
    // divisibility test keeps the block reads in bounds.
    const auto unit = static_cast<std::size_t>(std::count(cards.begin(), cards.end(), cards.front()));
    if (unit >= 2 && n % unit == 0) {
        bool tractor = true;
        for (std::size_t start = 0; tractor && start < n; start += unit) {
            for (std::size_t i = start + 1; i < start + unit; ++i)
                tractor = tractor && cards[i] == cards[start];
            // Two pairs of equal logic value differ by 0, so they end up as a throw.
            if (tractor && start > 0)
                tractor = GetCardLogicValue(cards[start - unit]) - GetCardLogicValue(cards[start]) == 1;
        }
        // Consecutive blocks of four or more copies are neither tractor nor throw.
        if (tractor)
            return unit == 2 ? CARD_TYPE_TRACTOR_2 : unit == 3 ? CARD_TYPE_TRACTOR_3 : CARD_TYPE_NULL;
    }
    return CARD_TYPE_THROW_CARD;
}

bool GameLogic::HasCard(const CardList& cards, int logicColor) const
{
    return std::any_of(cards.begin(), cards.end(), [&](uint8_t c) { return GetLogicColor(c) == logicColor; });
}

int GameLogic::GetCardCount(const CardList& cards, int logicColor) const
{
    const auto [begin, end] = colourStretch(cards, logicColor);
    return static_cast<int>(end - begin);
}

bool GameLogic::HasSame2(const CardList& cards, int logicColor) const
{
    return hasSame2(cards, logicColor);
}

bool GameLogic::hasSame2(CardSpan cards, int logicColor) const
{
    // Starting at 1 makes empty and one-card lists false.
    for (std::size_t i = 1; i < cards.size(); ++i)
        if (cards[i] == cards[i - 1] && GetLogicColor(cards[i]) == logicColor)
            return true;
    return false;
}

int GameLogic::GetSame2Count(const CardList& cards, int logicColor) const
{
    // A null output only counts. Each group gives floor(size / 2), so a triple counts as one pair
    // and four copies as two.
    return collectSameCards<CardList>(cards, logicColor, 2, nullptr);
}

int GameLogic::GetSame2Cards(const CardList& cards, int logicColor, CardList& out) const
{
    // Appends one card per pair, not two, and leaves what `out` already holds.
    return collectSameCards(cards, logicColor, 2, &out);
}

int GameLogic::GetSame3Count(const CardList& cards, int logicColor) const
{
    return collectSameCards<CardList>(cards, logicColor, 3, nullptr);
}

int GameLogic::GetSame3Cards(const CardList& cards, int logicColor, CardList& out) const
{
    return collectSameCards(cards, logicColor, 3, &out);
}

bool GameLogic::HasTractor2(const CardList& cards, int logicColor, int length) const
{
    return hasChain(cards, logicColor, length, 2);
}

// Strict chain over the groups of identical cards of the colour that hold at least `unit` cards:
// each neighbouring two of them whose logic values differ by one extend the chain, any other pair
// breaks it. Smaller groups are not units at all: a lone off-suit level card sorting between two
// pairs must not break their chain.
bool GameLogic::hasChain(CardSpan cards, int logicColor, int length, std::size_t unit) const
{
    // The chain count starts at 0, so a length of 0 would match on the first unit.
    if (length < 2)
        return false;
    rules_detail::StrictChain chain(*this, length, unit);
    uint8_t groupCard = 0;
    std::size_t groupSize = 0;
    auto closeGroup = [&] { return chain.close(groupCard, groupSize); };
    for (uint8_t card : cards) {
        if (GetLogicColor(card) != logicColor)
            continue;
        if (groupSize > 0 && card == groupCard) {
            ++groupSize;
            continue;
        }
        // The first call closes an empty group, which is below `unit` and changes nothing.
        if (closeGroup())
            return true;
        groupCard = card;
        groupSize = 1;
    }
    // No later card closes the last group, so it is tested here.
    return closeGroup();
}

int GameLogic::GetTractor2Cards(const CardList& cards, int logicColor, int length, std::vector<CardList>& out) const
{
    // Equal values are passed over here but break hasChain: pairs valued 9, 8, 8, 7 hold a tractor
    // of length 3 here, yet no strict chain of 3. Length 0 returns the longest length instead of a
    // count.
    return collectTractors(cards, logicColor, length, 2, out);
}

int GameLogic::GetTractor3Cards(const CardList& cards, int logicColor, int length, std::vector<CardList>& out) const
{
    return collectTractors(cards, logicColor, length, 3, out);
}

void GameLogic::RemoveCards(CardList& cards, const CardList& toRemove)
{
    // Each entry removes one copy, absent cards are ignored, and the remaining order is kept.
    // Passing the same list twice would invalidate this loop's iterators.
    for (uint8_t card : toRemove) {
        const auto it = std::find(cards.begin(), cards.end(), card);
        if (it != cards.end())
            cards.erase(it);
    }
}

} // namespace TrelMoor
