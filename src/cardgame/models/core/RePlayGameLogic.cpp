/*
 * Reduces each card to one integer, built from its rank, the level rank and cached suit weights,
 * and sorts hands by that number. Level and trump should both be set before sorting, because
 * either one changes the values.
 */
#include "cardgame/models/core/RePlayGameLogic.h"

#include "cardgame/models/core/GameLogic.h"

#include <algorithm>

namespace TrelMoor {

namespace {

constexpr int Diamonds = 1;
constexpr int Spades = 4;
constexpr int Jokers = 5;

int colourIndex(uint8_t card) { return (card >> 4) & 0x0F; }
int rankOf(uint8_t card) { return card & 0x0F; }
bool isJoker(uint8_t card) { return card == 0x5E || card == 0x5F; }

} // namespace

// The level rank and the removal of played cards follow the table's rules exactly; only the
// sort state is kept apart.
int RePlayGameLogic::CalcuStepValue(int levelStep)
{
    return GameLogic::CalcuStepValue(levelStep);
}

void RePlayGameLogic::SetMainColor(int colour)
{
    MainColor = colour;
    // Writing MainColor without this call would leave sorting on the previous trump's weights.
    UpdateSortWeight();
}

void RePlayGameLogic::UpdateSortWeight()
{
    _SortWeight = GameLogic::SortWeights(MainColor >> 4);
}

int RePlayGameLogic::GetCardSortValue(uint8_t card) const
{
    const int colour = colourIndex(card);
    // Colour nibbles 6 to 15 lie past the six weights and count as 0.
    const int ownWeight = colour < static_cast<int>(_SortWeight.size()) ? _SortWeight[colour] : 0;
    int value = rankOf(card);
    if (isJoker(card))
        value += 20;

    if (isJoker(card) || value != MainValue) {
        // An ace becomes 14, above the king's 13, unless ace is the level rank, which is handled
        // below.
        if (value == 1)
            value += 13;
        return value + ownWeight;
    }
    const int trump = MainColor >> 4;
    const int trumpWeight = trump >= 1 && trump <= Jokers ? _SortWeight[trump] : _SortWeight[Jokers];
    // A level card of any suit takes the trump weight; its own weight, divided down, becomes an
    // offset above 14.
    return ownWeight / CARD_COLOR_SORT_WEIGHT + 14 + trumpWeight;
}

void RePlayGameLogic::SortCards(std::vector<uint8_t>& cards, bool ascending) const
{
    std::ranges::stable_sort(cards, [this, ascending](uint8_t a, uint8_t b) {
        const int va = GetCardSortValue(a);
        const int vb = GetCardSortValue(b);
        return ascending ? va < vb : va > vb;
    });
}

void RePlayGameLogic::RemoveCards(std::vector<uint8_t>& list, const std::vector<uint8_t>& cards)
{
    GameLogic::RemoveCards(list, cards);
}

int RePlayGameLogic::GetLogicColor(uint8_t card, int mainColor, int mainValue)
{
    // Zero switches a test off. Card 0x2A gives 5 under mainColor 0x20, but 2 under 0x30 with
    // level 7.
    if (isJoker(card) || (mainColor != 0 && (card & 0xF0) == mainColor) || (mainValue != 0 && rankOf(card) == mainValue))
        return 5;
    const int colour = colourIndex(card);
    return colour >= Diamonds && colour <= Spades ? colour : 0;
}

} // namespace TrelMoor
