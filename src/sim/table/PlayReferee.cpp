/*
 * Judges plays by asking the rules engine and comparing hands. allows rejects plays of the wrong
 * shape before it puts the full question to the engine. failedThrowPart cuts a throw into units
 * with unitsOf and tries each against the other three hands with beaten. The referee keeps only a
 * reference to the engine, which must outlive it and whose current settings decide every answer.
 */
#include "sim/table/PlayReferee.h"

#include "cardgame/conf/GameShare.h"
#include "cardgame/models/core/GameLogic.h"

#include <algorithm>

namespace sim {

using TrelMoor::GameLogic;
namespace GS = TrelMoor::GameShare;

bool PlayReferee::allows(const Cards& cards, const Cards& hand, uint16_t chair, const TrickView& trick) const
{
    if (cards.empty())
        return false;
    if (trick.lead.empty()) {
        // A lead: one logic colour and a type the rules know.
        Cards sorted = cards;
        if (!logic_.IsSameColor(sorted) || logic_.GetCardsType(sorted) == GS::CARD_TYPE_NULL)
            return false;
    } else if (cards.size() != trick.lead.size()) {
        // A follower must play as many cards as the leader did; which cards is left to CanOutCards
        // below.
        return false;
    }
    return logic_.CanOutCards(cards, hand, trick.lead, chair, trick.turn, trick.leader, trick.leadColor,
        trick.leadType, trick.linkFirst);
}

// Writes the split parts out as full card lists: a pair tractor with steps a and b becomes a a b b
// with size 2 and length 2. beaten reads the front card as the unit's top.
std::vector<PlayReferee::Unit> PlayReferee::unitsOf(const Cards& sorted, int color) const
{
    TrelMoor::SplitedCardsTag split;
    logic_.SplitCards(sorted, color, split);
    std::vector<Unit> units;
    auto repeat = [](const Cards& steps, int size) {
        Cards out;
        for (uint8_t c : steps)
            out.insert(out.end(), size_t(size), c);
        return out;
    };
    for (const auto& t : split.Tractors3)
        units.push_back({repeat(t, 3), 3, int(t.size())});
    for (const auto& t : split.Tractors2)
        units.push_back({repeat(t, 2), 2, int(t.size())});
    for (uint8_t c : split.Triples)
        units.push_back({Cards(3, c), 3, 1});
    for (uint8_t c : split.Pairs)
        units.push_back({Cards(2, c), 2, 1});
    for (uint8_t c : split.Singles)
        units.push_back({Cards{c}, 1, 1});
    return units;
}

// A unit loses only to the same shape in the same logic colour: a pair to a higher pair, a tractor
// to one of the same length. An equal top card does not beat it, as the comparison is strict.
bool PlayReferee::beaten(const Unit& unit, int color, const Cards& hand) const
{
    const int top = logic_.GetCardLogicValue(unit.cards.front());
    auto higher = [&](uint8_t card) { return logic_.GetCardLogicValue(card) > top; };
    if (unit.length > 1) {
        std::vector<Cards> chains;
        if (unit.size == 3)
            logic_.GetTractor3Cards(hand, color, unit.length, chains);
        else
            logic_.GetTractor2Cards(hand, color, unit.length, chains);
        return std::any_of(chains.begin(), chains.end(), [&](const Cards& c) { return !c.empty() && higher(c.front()); });
    }
    // For a single, every card of the colour counts, including those that sit in the hand's pairs
    // or triples.
    Cards same;
    if (unit.size == 3)
        logic_.GetSame3Cards(hand, color, same);
    else if (unit.size == 2)
        logic_.GetSame2Cards(hand, color, same);
    else
        for (uint8_t c : hand)
            if (logic_.GetLogicColor(c) == color)
                same.push_back(c);
    return std::any_of(same.begin(), same.end(), higher);
}

// Needs all four hands, so only a holder of the whole deal can ask. Returns nothing both for a
// lead that is no throw and for a throw no other hand beats.
std::optional<Cards> PlayReferee::failedThrowPart(const Cards& cards, uint16_t chair,
    const std::array<Cards, 4>& hands) const
{
    Cards sorted = cards;
    logic_.SortCards(sorted, false);
    if (logic_.GetCardsType(sorted) != GS::CARD_TYPE_THROW_CARD)
        return std::nullopt;
    const int color = logic_.GetLogicColor(sorted.front());
    std::optional<Unit> smallest;
    for (const Unit& unit : unitsOf(sorted, color)) {
        bool lost = false;
        // Stops at the first hand that beats the unit; which chair it was does not matter.
        for (uint16_t other = 0; other < 4 && !lost; ++other) {
            if (other == chair)
                continue;
            Cards hand = hands[other];
            logic_.SortCards(hand, false);
            lost = beaten(unit, color, hand);
        }
        if (!lost)
            continue;
        // The smallest beaten part: fewest cards, then the lowest top card.
        if (!smallest || unit.cards.size() < smallest->cards.size()
            || (unit.cards.size() == smallest->cards.size()
                && logic_.GetCardLogicValue(unit.cards.front()) < logic_.GetCardLogicValue(smallest->cards.front())))
            smallest = unit;
    }
    if (!smallest)
        return std::nullopt;
    return smallest->cards;
}

} // namespace sim
