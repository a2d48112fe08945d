// Which hand cards a follower may choose and which the rules force, and a suggested throw follow.
#include "cardgame/models/core/GameLogic.h"
#include "cardgame/models/core/GameLogicFollowCheck.h"
#include "cardgame/models/core/TractorUnits.h"

#include <algorithm>
#include <numeric>

namespace TrelMoor {

using namespace GameShare;

namespace {

// A list of units twice in a row (its cards, then its cards again): the cards of those pairs.
void appendTwice(CardList& out, const CardList& units)
{
    out.insert(out.end(), units.begin(), units.end());
    out.insert(out.end(), units.begin(), units.end());
}

void appendTractorsTwice(CardList& out, const std::vector<CardList>& tractors)
{
    for (const CardList& tractor : tractors)
        appendTwice(out, tractor);
}

bool contains(const CardList& cards, uint8_t card)
{
    return std::find(cards.begin(), cards.end(), card) != cards.end();
}

constexpr auto units = [](const std::vector<CardList>& tractors) { return tractor_units::unitCount(tractors); };

} // namespace

void GameLogic::GetUniqueoutCards(const CardList& hand, CardList& leadCards, CardList& required,
                                  CardList& allowed) const
{
    required.clear();
    allowed.clear();
    if (hand.empty() || leadCards.empty()) {
        allowed = hand;
        return;
    }
    if (hand.size() < leadCards.size() || !IsSameColor(leadCards))
        return;
    if (hand.size() == leadCards.size()) {
        required = allowed = hand;
        return;
    }
    const int colour = GetLogicColor(leadCards.front());
    CardList same;
    GetSameCard(hand, colour, same);
    if (same.size() <= leadCards.size()) {
        required = same;
        allowed = same.size() == leadCards.size() ? same : hand;
        return;
    }
    SortCards(same);
    const int leadType = GetCardsType(leadCards);
    const double n = static_cast<double>(leadCards.size()) / 2.0;
    SplitedCardsTag split;
    // With three packs a triple also holds a pair: split a copy that keeps two of each card.
    SplitCards(m_packCount == 2 ? same : keepCopies(same, 2), colour, split);
    switch (leadType) {
    case CARD_TYPE_SINGLE:
        allowed = same;
        break;
    case CARD_TYPE_SAME_2:
        uniqueForPairs(same, split, allowed);
        break;
    case CARD_TYPE_TRACTOR_2:
        uniqueForTractor(same, split, n, required, allowed);
        break;
    case CARD_TYPE_SAME_3:
    case CARD_TYPE_TRACTOR_3:
        uniqueForTriples(same, split, leadType, leadCards.size() / 3, required, allowed);
        break;
    case CARD_TYPE_THROW_CARD:
        uniqueForThrow(same, split, leadCards, n, required, allowed);
        break;
    default:
        break;
    }
}

void GameLogic::uniqueForPairs(const CardList& same, const SplitedCardsTag& split, CardList& allowed) const
{
    if (split.Pairs.empty() && split.Tractors2.empty()) {
        allowed = same;
        return;
    }
    appendTwice(allowed, split.Pairs);
    appendTractorsTwice(allowed, split.Tractors2);
}

// Validation forces a pair tractor only while the hand holds a strict chain of enough pairs; then
// the lead is answered from the long tractors (a pair of equal logic value, such as another
// off-suit level pair, stands in for a tractor unit). Otherwise any play with as many pairs as the
// hand can give (up to the lead's) stands, and only that count decides.
void GameLogic::uniqueForTractor(const CardList& same, const SplitedCardsTag& split, double n, CardList& required,
                                 CardList& allowed) const
{
    const int colour = GetLogicColor(same.front());
    if (!HasTractor2(same, colour, static_cast<int>(n))) {
        CardList pairs;
        GetSame2Cards(same, colour, pairs);
        DeleateSame(pairs);
        const double held = static_cast<double>(pairs.size());
        if (held <= n) {
            appendTwice(required, pairs);
            allowed = held == n ? required : same;
        } else {
            appendTwice(allowed, pairs);
        }
        return;
    }

    std::vector<CardList> longOnes;
    for (const CardList& tractor : split.Tractors2)
        if (static_cast<double>(tractor.size()) >= n)
            longOnes.push_back(tractor);
    appendTractorsTwice(allowed, longOnes);
    if (longOnes.size() == 1 && static_cast<double>(longOnes.front().size()) == n)
        required = allowed;

    CardList alternatives;
    for (uint8_t pair : split.Pairs) {
        if (contains(allowed, pair))
            continue;
        for (uint8_t unit : allowed) {
            if (GetCardLogicValue(unit) == GetCardLogicValue(pair)) {
                alternatives.insert(alternatives.end(), 2, pair);
                break;
            }
        }
    }
    if (!alternatives.empty()) {
        allowed.insert(allowed.end(), alternatives.begin(), alternatives.end());
        std::erase_if(required, [&](uint8_t unit) {
            return std::any_of(alternatives.begin(), alternatives.end(),
                               [&](uint8_t alt) { return GetCardLogicValue(alt) == GetCardLogicValue(unit); });
        });
    }
}

// Triple leads (three packs) follow the pattern of pair leads: triples (a triple tractor where one
// is held) before pairs before any card of the colour.
void GameLogic::uniqueForTriples(const CardList& same, const SplitedCardsTag&, int leadType, std::size_t units,
                                 CardList& required, CardList& allowed) const
{
    CardList triples;
    GetSame3Cards(same, GetLogicColor(same.front()), triples);
    CardList pairs;
    GetSame2Cards(same, GetLogicColor(same.front()), pairs); // a triple counts as a pair here
    const int colour = GetLogicColor(same.front());

    if (leadType == CARD_TYPE_SAME_3 || !hasChain(same, colour, static_cast<int>(units), 3)) {
        if (leadType == CARD_TYPE_SAME_3 && !triples.empty()) {
            for (uint8_t t : triples)
                allowed.insert(allowed.end(), 3, t);
            return;
        }
        allowed = same;
        if (leadType == CARD_TYPE_SAME_3)
            return;
        if (triples.size() <= units) {
            for (uint8_t t : triples)
                required.insert(required.end(), 3, t);
            if (pairs.size() <= units)
                for (uint8_t p : pairs)
                    if (!contains(triples, p))
                        required.insert(required.end(), 2, p);
        }
        if (required.size() == units * 3)
            allowed = required;
        return;
    }
    // A held triple tractor must be played: any run of that many triples.
    for (std::size_t i = 0; i < triples.size(); ++i) {
        bool inRun = false;
        for (std::size_t j = 0; j < triples.size() && !inRun; ++j) {
            if (i == j)
                continue;
            inRun = std::abs(GetCardLogicValue(triples[i]) - GetCardLogicValue(triples[j])) == 1;
        }
        if (inRun)
            allowed.insert(allowed.end(), 3, triples[i]);
    }
}

void GameLogic::uniqueForThrow(const CardList& same, const SplitedCardsTag& split, const CardList& lead, double n,
                               CardList& required, CardList& allowed) const
{
    SplitedCardsTag leadSplit;
    SplitCards(lead, GetLogicColor(lead.front()), leadSplit);
    const double h = static_cast<double>(units(split.Tractors2) + split.Pairs.size());
    const bool leadSingles = !leadSplit.Singles.empty();

    CardList structure;
    appendTractorsTwice(structure, split.Tractors2);
    appendTwice(structure, split.Pairs);
    allowed = (leadSingles || h < n || m_packCount != 2) ? same : structure;

    // When the hand's pairs do not exceed the lead's, validation forces every one of them into the
    // play. Past that the follower chooses which pairs to give, so none is forced. (Without
    // singles two packs lead exactly l = n pairs; with three, a lead of triples forces fewer.)
    const double l = static_cast<double>(units(leadSplit.Tractors2) + leadSplit.Pairs.size());
    if (h <= l)
        required = structure;
}

void GameLogic::GetFollowThrowCard(const CardList& leadCards, const CardList& hand, CardList& result, int leadColor,
                                   bool linkFirst) const
{
    const std::size_t need = leadCards.size();
    if (hand.size() < need || leadCards.empty())
        return;
    auto fillFromEnd = [&](const CardList& from, bool otherColoursOnly) {
        for (auto it = from.rbegin(); it != from.rend() && result.size() < need; ++it)
            if (!otherColoursOnly || GetLogicColor(*it) != leadColor)
                result.push_back(*it);
    };
    const auto [begin, end] = colourStretch(hand, leadColor);
    const CardList same(hand.begin() + static_cast<std::ptrdiff_t>(begin),
                        hand.begin() + static_cast<std::ptrdiff_t>(end));
    if (same.empty())
        return fillFromEnd(hand, false);
    if (same.size() <= need) {
        result.insert(result.end(), same.begin(), same.end());
        return fillFromEnd(hand, true);
    }

    const int mode = linkFirst ? CARD_TYPE_TRACTOR_2 : CARD_TYPE_NULL;
    CardList lead = leadCards;
    SortCards(lead);
    SplitedCardsTag leadSplit;
    SplitedCardsTag held;
    SplitCards(lead, GetLogicColor(lead.front()), leadSplit, mode);
    SplitCards(same, leadColor, held, mode);
    auto addPair = [&](uint8_t unit) { result.insert(result.end(), 2, unit); };

    for (const CardList& leadTractor : leadSplit.Tractors2) {
        std::size_t k = leadTractor.size();
        while (k >= 2 && !held.Tractors2.empty()) {
            CardList& tractor = held.Tractors2.front();
            if (tractor.size() <= k) {
                std::for_each(tractor.begin(), tractor.end(), addPair);
                k -= tractor.size();
                held.Tractors2.erase(held.Tractors2.begin());
                continue;
            }
            std::for_each(tractor.end() - static_cast<std::ptrdiff_t>(k), tractor.end(), addPair);
            tractor.resize(tractor.size() - k);
            k = 0;
            if (tractor.size() >= 2) {
                std::stable_sort(held.Tractors2.begin(), held.Tractors2.end(), CompareTractorSize);
            } else {
                held.Pairs.push_back(tractor.front());
                held.Tractors2.erase(held.Tractors2.begin());
                break;
            }
        }
        for (; k > 0 && !held.Pairs.empty(); --k) {
            addPair(held.Pairs.back());
            held.Pairs.pop_back();
        }
    }
    for (const CardList& tractor : held.Tractors2)
        held.Pairs.insert(held.Pairs.end(), tractor.begin(), tractor.end());
    for (std::size_t i = 0; i < leadSplit.Pairs.size() && !held.Pairs.empty(); ++i) {
        addPair(held.Pairs.back());
        held.Pairs.pop_back();
    }
    if (result.size() < need) {
        CardList rest = same;
        RemoveCards(rest, result);
        for (auto it = rest.rbegin(); it != rest.rend() && result.size() < need; ++it)
            result.push_back(*it);
    }
}

// A play the rules accept, for when no hint candidate is: the throw follow suggestion, else the
// first acceptable choice of led-colour cards, lowest first.
CardList GameLogic::fallbackFollow(const FollowCheck& check, const CardList& hand, const CardList& lead,
                                   int leadColor, bool linkFirst) const
{
    CardList suggestion;
    GetFollowThrowCard(lead, hand, suggestion, leadColor, linkFirst);
    if (suggestion.size() == lead.size() && check.accepts(suggestion))
        return suggestion;

    CardList same;
    GetSameCard(hand, leadColor, same);
    SortCards(same, true);
    const std::size_t need = lead.size();
    if (same.size() <= need)
        return {};

    // Structure first: the colour's triple tractors, pair tractors, triples and pairs, lowest
    // first, as many as fit, then its lowest other cards; last with every triple read as a pair.
    // Large colours are beyond the search below.
    for (int attempt = 0; attempt < 3; ++attempt) {
        CardList descending = attempt == 2 ? keepCopies(same, 2) : same;
        SortCards(descending);
        SplitedCardsTag split;
        SplitCards(descending, leadColor, split, attempt == 0 ? CARD_TYPE_NULL : CARD_TYPE_TRACTOR_2);
        CardList play;
        auto addUnits = [&](const CardList& unitsOf, std::size_t copies) {
            if (play.size() + unitsOf.size() * copies > need)
                return;
            for (auto unit = unitsOf.rbegin(); unit != unitsOf.rend(); ++unit)
                play.insert(play.end(), copies, *unit);
        };
        // A tractor longer than the room left gives its lowest units that still make a tractor.
        auto addTractor = [&](const CardList& tractor, std::size_t copies) {
            const std::size_t room = (need - play.size()) / copies;
            if (room >= 2)
                addUnits(CardList(tractor.end() - static_cast<std::ptrdiff_t>(std::min(room, tractor.size())),
                                  tractor.end()),
                         copies);
        };
        for (auto t = split.Tractors3.rbegin(); t != split.Tractors3.rend(); ++t)
            addTractor(*t, 3);
        for (auto t = split.Tractors2.rbegin(); t != split.Tractors2.rend(); ++t)
            addTractor(*t, 2);
        for (auto unit = split.Triples.rbegin(); unit != split.Triples.rend(); ++unit)
            addUnits({*unit}, 3);
        for (auto unit = split.Pairs.rbegin(); unit != split.Pairs.rend(); ++unit)
            addUnits({*unit}, 2);
        CardList rest = same;
        RemoveCards(rest, play);
        for (std::size_t i = 0; i < rest.size() && play.size() < need; ++i)
            play.push_back(rest[i]);
        if (play.size() == need && check.accepts(play))
            return play;
    }

    constexpr int kMaxTries = 2000;
    std::vector<std::size_t> pick(need);
    std::iota(pick.begin(), pick.end(), std::size_t{0});
    for (int tries = 0; tries < kMaxTries; ++tries) {
        CardList play;
        for (std::size_t i : pick)
            play.push_back(same[i]);
        if (check.accepts(play))
            return play;
        // Next combination of positions.
        std::size_t i = need;
        while (i > 0 && pick[i - 1] == same.size() - need + i - 1)
            --i;
        if (i == 0)
            break;
        ++pick[i - 1];
        for (std::size_t j = i; j < need; ++j)
            pick[j] = pick[j - 1] + 1;
    }
    return {};
}

} // namespace TrelMoor
