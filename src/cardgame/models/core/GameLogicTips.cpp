// Play hints: candidate plays for a lead or a follow, in the order the hint button steps through.
#include "cardgame/models/core/GameLogic.h"
#include "cardgame/models/core/GameLogicFollowCheck.h"
#include "cardgame/models/core/TractorUnits.h"

#include <algorithm>
#include <array>

namespace TrelMoor {

using namespace GameShare;

namespace {

using tractor_units::appendEach;

// The units of a window, lowest first, each `times` times.
CardList windowCards(const CardList& tractor, std::size_t start, std::size_t length, std::size_t times)
{
    CardList cards;
    for (std::size_t i = start + length; i > start; --i)
        cards.insert(cards.end(), times, tractor[i - 1]);
    return cards;
}

// Windows of `length` consecutive units of each tractor, the shortest tractor first and in each the
// lowest window first; `tail` follows every window.
void appendWindows(const std::vector<CardList>& tractors, std::size_t length, std::size_t times, const CardList& tail,
                   std::vector<CardList>& out)
{
    if (length == 0)
        return;
    for (auto t = tractors.rbegin(); t != tractors.rend(); ++t) {
        if (t->size() < length)
            continue;
        for (std::size_t start = t->size() - length + 1; start-- > 0;) {
            CardList candidate = windowCards(*t, start, length, times);
            candidate.insert(candidate.end(), tail.begin(), tail.end());
            out.push_back(std::move(candidate));
        }
    }
}

void moveTractorsToUnits(std::vector<CardList>& tractors, CardList& plain)
{
    for (const CardList& tractor : tractors)
        plain.insert(plain.end(), tractor.begin(), tractor.end());
    tractors.clear();
}

} // namespace

// At most `copies` copies of each card, in list order.
CardList GameLogic::keepCopies(const CardList& cards, std::size_t copies)
{
    CardList kept;
    for (uint8_t card : cards)
        if (static_cast<std::size_t>(std::count(kept.begin(), kept.end(), card)) < copies)
            kept.push_back(card);
    return kept;
}

namespace {

CardList without(CardList cards, const CardList& taken)
{
    GameLogic::RemoveCards(cards, taken);
    return cards;
}

} // namespace

bool GameLogic::IsContainCardValueInTables(const std::vector<CardList>& candidates, uint8_t card)
{
    return std::any_of(candidates.begin(), candidates.end(), [&](const CardList& c) {
        return std::find(c.begin(), c.end(), card) != c.end();
    });
}

int GameLogic::FindCardCount(const CardList& cards, uint8_t card)
{
    return static_cast<int>(std::count(cards.begin(), cards.end(), card));
}

void GameLogic::SortCardsByCount(CardList& cards) const
{
    CardList distinct = cards;
    SortCards(distinct, true);
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    CardList ones;
    CardList twos;
    CardList more;
    for (uint8_t card : distinct) {
        const int n = FindCardCount(cards, card);
        if (n == 1)
            ones.push_back(card);
        else if (n == 2)
            twos.insert(twos.end(), 2, card);
        else
            more.insert(more.end(), static_cast<std::size_t>(n), card); // three packs: keep triples too
    }
    cards = std::move(ones);
    cards.insert(cards.end(), twos.begin(), twos.end());
    cards.insert(cards.end(), more.begin(), more.end());
}

void GameLogic::DeleateSame(CardList& cards)
{
    cards.erase(std::unique(cards.begin(), cards.end()), cards.end());
}

void GameLogic::tipLeading(const CardList& hand, std::vector<CardList>& result, int& type) const
{
    SplitedCardsTag split;
    SplitCards(hand, GetLogicColor(hand.back()), split);
    CardList candidate;
    if (!split.Tractors2.empty()) {
        appendEach(candidate, split.Tractors2.back(), 2);
        type = CARD_TYPE_TRACTOR_2;
    } else if (!split.Triples.empty()) {
        candidate.assign(3, split.Triples.back());
        type = CARD_TYPE_SAME_3;
    } else if (!split.Pairs.empty()) {
        candidate.assign(2, split.Pairs.back());
        type = CARD_TYPE_SAME_2;
    } else {
        candidate = {hand.back()};
        type = CARD_TYPE_SINGLE;
    }
    result.push_back(std::move(candidate));
}

int GameLogic::GetSimpleOutCards(std::vector<CardList>& result, const CardList& hand, CardList& leadCards,
                                 int ownChair, int firstChair, int leadColor, int leadType, bool linkFirst) const
{
    if (hand.empty())
        return 0;
    TishiStu state;
    state.cardList = hand;
    SortCards(state.cardList);
    const CardList& held = state.cardList;
    if (firstChair == ownChair) {
        int type = CARD_TYPE_NULL;
        tipLeading(held, result, type);
        return type;
    }
    SortCards(leadCards);
    if (leadCards.empty())
        return 0;

    GetSameCard(held, leadColor, state.mustOutCards);
    SortCards(state.mustOutCards, true);
    state.turnOutCount = leadCards.size();
    state.turnOutList = leadCards;
    state.turnLogicColor = leadColor;
    state.isLinkFirst = linkFirst;
    switch (leadType) {
    case CARD_TYPE_SINGLE: TipSingle(state); break;
    case CARD_TYPE_SAME_2: TipPair(state); break;
    case CARD_TYPE_SAME_3: TipTriple(state); break;
    case CARD_TYPE_TRACTOR_2: TipLinkTwo(state); break;
    case CARD_TYPE_TRACTOR_3: TipLinkThree(state); break;
    case CARD_TYPE_THROW_CARD: TipThrow(state); break;
    default: return 0;
    }

    // Automatic play sends the first candidate as it is: offer only plays the rules accept, and
    // always at least one. The hand and the lead are prepared for that once.
    const FollowCheck check(*this, held, leadCards, leadColor, leadType, linkFirst);
    std::erase_if(state.resCardList, [&](const CardList& candidate) { return !check.accepts(candidate); });
    if (state.resCardList.empty()) {
        CardList fallback = fallbackFollow(check, held, leadCards, leadColor, linkFirst);
        if (!fallback.empty())
            state.resCardList.push_back(std::move(fallback));
    }
    if (state.resCardList.empty())
        return 0;
    const int type = cardsType(SortedCards(*this, state.resCardList.front()).cards());
    std::move(state.resCardList.begin(), state.resCardList.end(), std::back_inserter(result));
    return type;
}

namespace {

// How often each card occurs in a list, and which cards the candidates so far already hold: the
// hint walks ask both for every card.
struct CardTally {
    CardTally(const CardList& cards, const std::vector<CardList>& candidates)
    {
        for (uint8_t card : cards)
            ++count[card];
        for (const CardList& candidate : candidates)
            for (uint8_t card : candidate)
                taken[card] = true;
    }

    std::array<uint16_t, 256> count{};
    std::array<bool, 256> taken{};
};

} // namespace

void GameLogic::TipSingle(TishiStu& state) const
{
    if (state.mustOutCards.size() < state.turnOutCount)
        return GetTipMustCardsLack(state);
    const CardList& must = state.mustOutCards;
    CardTally tally(must, state.resCardList);
    for (bool singlesFirst : {true, false}) {
        for (uint8_t card : must) {
            const bool once = tally.count[card] == 1;
            if (once == singlesFirst && !tally.taken[card]) {
                state.resCardList.push_back({card});
                tally.taken[card] = true;
            }
        }
    }
}

void GameLogic::TipPair(TishiStu& state) const
{
    if (state.mustOutCards.size() < state.turnOutCount)
        return GetTipMustCardsLack(state);
    tipByCount(state, 2);
}

void GameLogic::TipTriple(TishiStu& state) const
{
    if (state.mustOutCards.size() < state.turnOutCount)
        return GetTipMustCardsLack(state);
    tipByCount(state, 3);
}

// Groups of `unit` identical cards, lowest first (exact groups before larger ones); without any,
// each lower group of the largest size held completed with the lowest other cards; without pairs
// either, every `unit` neighbouring cards of the colour.
void GameLogic::tipByCount(TishiStu& state, std::size_t unit) const
{
    const CardList& must = state.mustOutCards;
    CardTally tally(must, state.resCardList);
    for (bool exact : {true, false}) {
        for (uint8_t card : must) {
            const std::size_t n = tally.count[card];
            if ((exact ? n == unit : n > unit) && !tally.taken[card]) {
                state.resCardList.push_back(CardList(unit, card));
                tally.taken[card] = true;
            }
        }
    }
    if (!state.resCardList.empty())
        return;
    if (unit == 3) {
        // No triple: a pair, completed with the lowest other cards of the colour.
        for (uint8_t card : must) {
            if (FindCardCount(must, card) < 2 || IsContainCardValueInTables(state.resCardList, card))
                continue;
            CardList candidate{card, card};
            for (uint8_t other : must)
                if (other != card && candidate.size() < unit)
                    candidate.push_back(other);
            if (candidate.size() == unit)
                state.resCardList.push_back(std::move(candidate));
        }
        if (!state.resCardList.empty())
            return;
    }
    CardList arranged = must;
    SortCards(arranged, true);
    SortCardsByCount(arranged);
    for (std::size_t i = 0; i + unit <= arranged.size(); ++i)
        state.resCardList.emplace_back(arranged.begin() + static_cast<std::ptrdiff_t>(i),
                                       arranged.begin() + static_cast<std::ptrdiff_t>(i + unit));
}

void GameLogic::GetTipMustCardsLack(TishiStu& state) const
{
    const std::size_t need = state.turnOutCount;
    const std::size_t k = need - state.mustOutCards.size();
    CardList rest = without(state.cardList, state.mustOutCards);
    CardList trumps;
    std::erase_if(rest, [&](uint8_t c) {
        if (!IsMainCard(c))
            return false;
        trumps.push_back(c);
        return true;
    });
    SortCardsByCount(rest);
    SortCardsByCount(trumps);
    rest.insert(rest.end(), trumps.begin(), trumps.end());
    if (k == 1)
        DeleateSame(rest);
    for (std::size_t i = 0; i + k <= rest.size(); ++i) {
        CardList candidate = state.mustOutCards;
        candidate.insert(candidate.end(), rest.begin() + static_cast<std::ptrdiff_t>(i),
                         rest.begin() + static_cast<std::ptrdiff_t>(i + k));
        state.resCardList.push_back(std::move(candidate));
    }
}

bool GameLogic::GetTipTractor2(SplitedCardsTag&, SplitedCardsTag& handSplit, CardList& acc, std::size_t units,
                               std::size_t tractor) const
{
    if (tractor >= handSplit.Tractors2.size())
        return false;
    CardList& units_ = handSplit.Tractors2[tractor];
    CardList moved;
    for (std::size_t i = 0; i < units && !units_.empty(); ++i) {
        moved.insert(moved.end(), 2, units_.back());
        units_.pop_back();
    }
    acc.insert(acc.end(), moved.begin(), moved.end());
    if (units_.size() >= 2) {
        std::stable_sort(handSplit.Tractors2.begin(), handSplit.Tractors2.end(), CompareTractorSize);
        return true;
    }
    if (units_.size() == 1) {
        handSplit.Pairs.push_back(units_.front());
        SortCards(handSplit.Pairs);
    }
    handSplit.Tractors2.erase(handSplit.Tractors2.begin() + static_cast<std::ptrdiff_t>(tractor));
    return false;
}

void GameLogic::GetTipRestCards(const SplitedCardsTag& handSplit, TishiStu& state, RestMode mode, const CardList& acc,
                                CardList singles) const
{
    const std::size_t need = state.turnOutCount;
    if (acc.size() > need)
        return;
    const std::size_t r = need - acc.size();
    switch (mode) {
    case RestMode::Tractor:
        if (r == 0)
            state.resCardList.push_back(acc);
        else if (r % 2 == 0)
            appendWindows(handSplit.Tractors2, r / 2, 2, acc, state.resCardList);
        break;
    case RestMode::Pair: {
        const CardList& pairs = handSplit.Pairs;
        for (std::size_t i = pairs.size(); i-- > 0;) {
            CardList candidate = acc;
            for (std::size_t j = i; j < pairs.size() && candidate.size() < need; ++j)
                candidate.insert(candidate.end(), 2, pairs[j]);
            if (candidate.size() == need)
                state.resCardList.push_back(std::move(candidate));
        }
        break;
    }
    case RestMode::Single:
        if (r == 1)
            DeleateSame(singles);
        for (std::size_t i = singles.size(); i-- > 0;) {
            CardList candidate = acc;
            for (std::size_t j = 0; j < r && j <= i; ++j)
                candidate.push_back(singles[i - j]);
            if (candidate.size() == need)
                state.resCardList.push_back(std::move(candidate));
        }
        break;
    }
}

void GameLogic::TipLinkTwo(TishiStu& state) const
{
    const std::size_t need = state.turnOutCount;
    if (state.mustOutCards.size() < need)
        return GetTipMustCardsLack(state);
    const std::size_t n = need / 2;
    CardList must = state.mustOutCards;
    SortCards(must);
    // With three packs a triple also holds a pair: a pair tractor may run through triples.
    if (m_packCount != 2)
        must = keepCopies(must, 2);
    SplitedCardsTag hand;
    SplitCards(must, state.turnLogicColor, hand, CARD_TYPE_TRACTOR_2);

    appendWindows(hand.Tractors2, n, 2, {}, state.resCardList);
    if (!state.resCardList.empty())
        return;

    CardList acc;
    for (std::size_t rounds = hand.Tractors2.size(); rounds > 0 && !hand.Tractors2.empty(); --rounds) {
        const CardList& longest = hand.Tractors2.front();
        if (need - acc.size() <= 2 || acc.size() + 2 * longest.size() >= need)
            break;
        appendEach(acc, longest, 1);
        appendEach(acc, longest, 1);
        hand.Tractors2.erase(hand.Tractors2.begin());
    }
    if (need - acc.size() > 2)
        GetTipRestCards(hand, state, RestMode::Tractor, acc, {});
    if (!state.resCardList.empty())
        return;

    moveTractorsToUnits(hand.Tractors2, hand.Pairs);
    SortCards(hand.Pairs);
    if (2 * hand.Pairs.size() + acc.size() >= need)
        return GetTipRestCards(hand, state, RestMode::Pair, acc, {});
    for (auto pair = hand.Pairs.rbegin(); pair != hand.Pairs.rend(); ++pair)
        acc.insert(acc.end(), 2, *pair);
    CardList singles = without(state.mustOutCards, acc);
    SortCards(singles);
    GetTipRestCards(hand, state, RestMode::Single, acc, singles);
}

// Triple tractor lead: windows of held triple tractors; otherwise the lowest triples, then the
// lowest pairs, then the lowest other cards of the colour.
void GameLogic::TipLinkThree(TishiStu& state) const
{
    const std::size_t need = state.turnOutCount;
    if (state.mustOutCards.size() < need)
        return GetTipMustCardsLack(state);
    const std::size_t n = need / 3;
    CardList must = state.mustOutCards;
    SortCards(must);
    // Grouped first: linking pairs first would break up triples the answer needs.
    SplitedCardsTag hand;
    SplitCards(must, state.turnLogicColor, hand);
    appendWindows(hand.Tractors3, n, 3, {}, state.resCardList);
    if (!state.resCardList.empty())
        return;

    CardList triples = hand.Triples;
    moveTractorsToUnits(hand.Tractors3, triples);
    SortCards(triples, true);
    CardList pairs = hand.Pairs;
    moveTractorsToUnits(hand.Tractors2, pairs);
    SortCards(pairs, true);
    CardList acc;
    std::size_t units = 0;
    for (std::size_t i = 0; i < triples.size() && units < n; ++i, ++units)
        acc.insert(acc.end(), 3, triples[i]);
    for (std::size_t i = 0; i < pairs.size() && units < n; ++i, ++units)
        acc.insert(acc.end(), 2, pairs[i]);
    for (uint8_t card : without(state.mustOutCards, acc))
        if (acc.size() < need)
            acc.push_back(card);
    state.resCardList.push_back(std::move(acc));
}

void GameLogic::TipThrow(TishiStu& state) const
{
    const std::size_t need = state.turnOutCount;
    if (state.mustOutCards.size() < need)
        return GetTipMustCardsLack(state);
    const int splitMode = state.isLinkFirst ? CARD_TYPE_TRACTOR_2 : CARD_TYPE_NULL;
    SplitedCardsTag lead;
    SplitedCardsTag hand;
    SplitCards(state.turnOutList, state.turnLogicColor, lead, splitMode);
    SplitCards(state.cardList, state.turnLogicColor, hand, splitMode);
    CardList acc;

    // Three packs: answer the lead's triple tractors and triples with held ones, lowest first.
    for (const CardList& tractor : lead.Tractors3) {
        std::size_t held = hand.Tractors3.size();
        while (held > 0 && hand.Tractors3[held - 1].size() < tractor.size())
            --held;
        if (held == 0)
            break;
        CardList& units = hand.Tractors3[held - 1];
        const CardList window = windowCards(units, units.size() - tractor.size(), tractor.size(), 3);
        acc.insert(acc.end(), window.begin(), window.end());
        units.resize(units.size() - tractor.size());
        if (units.size() == 1)
            hand.Triples.push_back(units.front());
        if (units.size() < 2)
            hand.Tractors3.erase(hand.Tractors3.begin() + static_cast<std::ptrdiff_t>(held - 1));
    }
    if (!lead.Triples.empty()) {
        CardList triples = hand.Triples;
        moveTractorsToUnits(hand.Tractors3, triples);
        SortCards(triples, true);
        for (std::size_t i = 0; i < lead.Triples.size() && i < triples.size(); ++i)
            acc.insert(acc.end(), 3, triples[i]);
    }

    bool tractorMode = false;
    auto lastLeadTractor = [&](std::size_t handUnits) {
        return lead.Pairs.empty() && lead.Singles.empty() && lead.Tractors2.size() == 1
            && 2 * handUnits + acc.size() >= need;
    };
    // First pass: each lead tractor from the shortest held tractor long enough for it.
    for (std::size_t rounds = lead.Tractors2.size(); rounds > 0 && !tractorMode; --rounds) {
        if (lead.Tractors2.empty() || hand.Tractors2.empty())
            break;
        const std::size_t k = lead.Tractors2.front().size();
        bool taken = false;
        for (std::size_t j = hand.Tractors2.size(); j-- > 0;) {
            const std::size_t m = hand.Tractors2[j].size();
            if (lastLeadTractor(m)) {
                tractorMode = true;
                break;
            }
            if (k <= m) {
                lead.Tractors2.erase(lead.Tractors2.begin());
                GetTipTractor2(lead, hand, acc, k, j);
                taken = true;
                break;
            }
        }
        if (!taken)
            break;
    }
    // Second pass: what is left of the lead tractors from the longest held tractors, piece by piece.
    for (std::size_t rounds = lead.Tractors2.size(); rounds > 0 && !tractorMode && !lead.Tractors2.empty(); --rounds) {
        std::size_t k = lead.Tractors2.front().size();
        while (!hand.Tractors2.empty() && k > 0) {
            const std::size_t m = hand.Tractors2.front().size();
            if (lastLeadTractor(m)) {
                tractorMode = true;
                break;
            }
            const std::size_t take = std::min(m, k);
            GetTipTractor2(lead, hand, acc, take, 0);
            k -= take;
        }
        if (tractorMode || k > 0)
            break;
        lead.Tractors2.erase(lead.Tractors2.begin());
    }
    if (tractorMode)
        return GetTipRestCards(hand, state, RestMode::Tractor, acc, hand.Singles);

    moveTractorsToUnits(lead.Tractors2, lead.Pairs);
    moveTractorsToUnits(hand.Tractors2, hand.Pairs);
    if (m_packCount != 2) {
        // A triple not already given also holds a pair for the lead's pairs.
        CardList spare = hand.Triples;
        moveTractorsToUnits(hand.Tractors3, spare);
        for (uint8_t triple : spare)
            if (std::find(acc.begin(), acc.end(), triple) == acc.end())
                hand.Pairs.push_back(triple);
    }
    SortCards(hand.Pairs);
    if (!lead.Pairs.empty() && lead.Singles.empty() && 2 * hand.Pairs.size() + acc.size() >= need)
        return GetTipRestCards(hand, state, RestMode::Pair, acc, {});
    for (std::size_t i = 0; i < lead.Pairs.size() && !hand.Pairs.empty(); ++i) {
        acc.insert(acc.end(), 2, hand.Pairs.back());
        hand.Pairs.pop_back();
    }
    CardList singles = without(state.mustOutCards, acc);
    SortCards(singles);
    GetTipRestCards(hand, state, RestMode::Single, acc, singles);
}

} // namespace TrelMoor
