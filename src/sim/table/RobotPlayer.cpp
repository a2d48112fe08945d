/*
 * Makes a robot chair's choices from the rules engine's hints and the hand. Calls and chao di
 * count equal cards and let the dice turn some chances down. Burying and playing take the engine's
 * hints but check them against the hand or PlayReferee, and fall back to low cards where the hints
 * do not suffice. The methods keep no state between calls; only the caller's Deck moves on.
 */
#include "sim/table/RobotPlayer.h"

#include "cardgame/conf/Card.h"
#include "cardgame/models/core/GameLogic.h"
#include "sim/table/Deck.h"

#include <algorithm>
#include <map>

namespace sim {

using TrelMoor::Card;

int CallStrength(const Cards& cards)
{
    if (cards.empty())
        return 0;
    int kind = cards.front() == Card::CARD_RJOKER ? 2 : cards.front() == Card::CARD_BJOKER ? 1 : 0;
    // Four points a card leave room for the joker bonus of at most 2: two suit cards make 8, two
    // small jokers 9, two big ones 10, three suit cards 12. Only the front card is read, so a call
    // must be of equal cards.
    return int(cards.size()) * 4 + kind;
}

Cards RobotPlayer::chooseCall(const Cards& hand, const Cards& standing, uint8_t levelRank, Deck& dice) const
{
    // Candidates: all copies of one level card, or two or more equal jokers.
    std::map<uint8_t, size_t> counts;
    for (uint8_t c : hand)
        if (Card::value(c) == levelRank && Card::color(c) < Card::CARD_COLOR_JOKER)
            ++counts[c];
        else if (c == Card::CARD_BJOKER || c == Card::CARD_RJOKER)
            ++counts[c];
    Cards best;
    for (auto [card, n] : counts) {
        // One joker alone is not a call, while one level card is.
        size_t least = Card::color(card) == Card::CARD_COLOR_JOKER ? 2 : 1;
        // Finds the fewest copies that beat the standing call, then stops, as more would only
        // waste strength. Against a single suit card (4), one copy makes 4 and fails, two make 8
        // and pass.
        for (size_t k = least; k <= n; ++k) {
            Cards call(k, card);
            if (CallStrength(call) <= CallStrength(standing))
                continue;
            // Across the cards the weakest sufficient call wins; on a tie the first in the map,
            // the lower card value, stays.
            if (best.empty() || CallStrength(call) < CallStrength(best))
                best = call;
            break;
        }
    }
    // Robots do not always call what they could.
    if (best.empty() || dice.below(4) == 0)
        return {};
    return best;
}

Cards RobotPlayer::chooseBury(const Cards& hand, size_t count, bool bankerSide) const
{
    Cards sorted = hand;
    logic_.SortCards(sorted, false);
    Cards result;
    if (bankerSide)
        logic_.BankerSideTipHideCard(sorted, result);
    else
        logic_.PlayerTipHideCard(sorted, result);
    // Keep only cards the hand holds, then top up from the lowest cards.
    Cards left = hand;
    // Each accepted card is struck from left, so a hint naming a card twice needs two copies in
    // the hand.
    Cards bury;
    for (uint8_t c : result) {
        auto it = std::find(left.begin(), left.end(), c);
        if (it != left.end() && bury.size() < count) {
            bury.push_back(c);
            left.erase(it);
        }
    }
    logic_.SortCards(left, true);
    // The result falls short of count only when the hand itself has fewer cards.
    for (size_t i = 0; bury.size() < count && i < left.size(); ++i)
        bury.push_back(left[i]);
    return bury;
}

Cards RobotPlayer::choosePlay(const Cards& hand, uint16_t chair, const TrickView& trick, bool& refused) const
{
    refused = false;
    PlayReferee referee(logic_);
    std::vector<Cards> hints;
    Cards lead = trick.lead;
    logic_.GetSimpleOutCards(hints, hand, lead, chair, trick.leader, trick.leadColor, trick.leadType, trick.linkFirst);
    // Hints are tried in the engine's order, and the first one the referee accepts is played,
    // sorted descending as allows expects.
    for (Cards play : hints) {
        logic_.SortCards(play, false);
        if (referee.allows(play, hand, chair, trick))
            return play;
    }
    refused = true;
    return fallbackPlay(hand, trick);
}

// When no hint stands: the forced cards, then allowed ones, then any, lowest first.
Cards RobotPlayer::fallbackPlay(const Cards& hand, const TrickView& trick) const
{
    Cards sorted = hand;
    logic_.SortCards(sorted, true);
    // A leader without a usable hint plays its single lowest card.
    if (trick.lead.empty())
        return sorted.empty() ? Cards{} : Cards{sorted.front()};
    Cards lead = trick.lead;
    Cards required, allowed;
    logic_.GetUniqueoutCards(hand, lead, required, allowed);
    Cards play = required;
    // The forced cards come out of left, so that the same copy is not counted again as a filler.
    Cards left = hand;
    for (uint8_t c : play) {
        auto it = std::find(left.begin(), left.end(), c);
        if (it != left.end())
            left.erase(it);
    }
    logic_.SortCards(allowed, true);
    logic_.SortCards(left, true);
    for (const Cards* pool : {&allowed, &left})
        for (uint8_t c : *pool) {
            if (play.size() >= trick.lead.size())
                break;
            auto it = std::find(left.begin(), left.end(), c);
            if (it == left.end())
                continue;
            play.push_back(c);
            left.erase(it);
        }
    play.resize(std::min(play.size(), trick.lead.size()));
    logic_.SortCards(play, false);
    return play;
}

Cards RobotPlayer::chooseChaoDi(const Cards& hand, uint8_t levelRank, Deck& dice) const
{
    std::map<uint8_t, size_t> counts;
    for (uint8_t c : hand)
        if (Card::value(c) == levelRank || Card::color(c) == Card::CARD_COLOR_JOKER)
            ++counts[c];
    for (auto [card, n] : counts)
        if (n >= 2 && dice.below(3) == 0)
            return Cards(2, card);
    return {};
}

} // namespace sim
