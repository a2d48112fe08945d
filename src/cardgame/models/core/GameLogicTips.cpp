// Play hints: candidate plays for a lead or a follow, in the order the hint button steps through.
#include "cardgame/models/core/GameLogic.h"
#include "cardgame/models/core/GameLogicFollowCheck.h"
#include "cardgame/models/core/GameLogicUnits.h"
#include "cardgame/models/core/InlineList.h"
#include "cardgame/models/core/TractorUnits.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace TrelMoor {

using namespace GameShare;

namespace {

using tractor_units::appendEach;
using CardView = std::span<const uint8_t>;

// The hint's working lists are held in place for hands and leads of up to three packs. A
// candidate may run two cards past the lead's size before it is found too long.
constexpr std::size_t kHintCards = 162;
using HintCards = InlineList<uint8_t, kHintCards + 2>;
// Every unit of a tractor takes two cards or more and every tractor two units or more.
using HintSplit =
    BasicSplitTag<uint8_t, HintCards, InlineList<InlineList<uint8_t, kHintCards / 2>, kHintCards / 4>>;

struct HeldLists {
    using Cards = HintCards;
    using Split = HintSplit;
};
struct HeapLists {
    using Cards = CardList;
    using Split = SplitedCardsTag;
};

template <typename List>
bool overflowed(const List& list)
{
    if constexpr (isInlineList<List>)
        return list.overflowed();
    else
        return false;
}

template <typename List>
CardView view(const List& list)
{
    return CardView(list.data(), list.size());
}

template <typename Cards>
void dropRepeats(Cards& cards)
{
    cards.resize(static_cast<std::size_t>(std::unique(cards.begin(), cards.end()) - cards.begin()));
}

// At most `copies` copies of each card, in list order.
template <typename Cards>
void keepAtMostCopies(Cards& cards, std::size_t copies)
{
    std::array<std::size_t, 256> seen{};
    std::size_t kept = 0;
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (seen[cards[i]]++ < copies)
            cards[kept++] = cards[i];
    cards.resize(kept);
}

// Appends an ascending list's cards by how often they occur: those occurring once, then those
// occurring twice (each written twice), then the rest (each written as often as it occurs).
template <typename Cards>
void appendByCount(CardView ascending, Cards& out)
{
    auto pass = [&](auto wanted) {
        for (std::size_t i = 0; i < ascending.size();) {
            std::size_t j = i + 1;
            while (j < ascending.size() && ascending[j] == ascending[i])
                ++j;
            if (wanted(j - i))
                out.insert(out.end(), j - i, ascending[i]);
            i = j;
        }
    };
    pass([](std::size_t n) { return n == 1; });
    pass([](std::size_t n) { return n == 2; });
    pass([](std::size_t n) { return n > 2; });
}

// Candidates into the public tip state.
class StateSink {
public:
    explicit StateSink(TishiStu& state) : m_state(state) {}

    bool any() const { return !m_state.resCardList.empty(); }
    const std::vector<CardList>* earlier() const { return &m_state.resCardList; }
    void add(CardView cards) { m_state.resCardList.emplace_back(cards.begin(), cards.end()); }

private:
    TishiStu& m_state;
};

// Candidates checked against the follow rules as they are made, the accepted ones appended to the
// result: one list is reused for the checks, so only accepted candidates are allocated.
template <typename Check>
class CheckedSink {
public:
    CheckedSink(const Check& check, std::vector<CardList>& result)
        : m_check(check), m_result(result), m_first(result.size())
    {
    }

    bool any() const { return m_made > 0; }
    const std::vector<CardList>* earlier() const { return nullptr; }
    void add(CardView cards)
    {
        ++m_made;
        m_trial.assign(cards.begin(), cards.end());
        if (m_check.accepts(m_trial))
            m_result.push_back(std::move(m_trial));
    }
    std::size_t first() const { return m_first; }
    bool accepted() const { return m_result.size() > m_first; }
    void reset()
    {
        m_result.resize(m_first);
        m_made = 0;
    }

private:
    const Check& m_check;
    std::vector<CardList>& m_result;
    std::size_t m_first;
    std::size_t m_made = 0;
    CardList m_trial;
};

// How often each card occurs in a list, and which cards the candidates so far already hold: the
// hint walks ask both for every card.
struct CardTally {
    CardTally(CardView cards, const std::vector<CardList>* candidates)
    {
        for (uint8_t card : cards)
            ++count[card];
        if (candidates)
            for (const CardList& candidate : *candidates)
                for (uint8_t card : candidate)
                    taken[card] = true;
    }

    std::array<uint16_t, 256> count{};
    std::array<bool, 256> taken{};
};

} // namespace

struct GameLogic::HintInput {
    HintInput() = default;
    explicit HintInput(const TishiStu& state)
        : hand(state.cardList), sortedHand(state.cardList), must(state.mustOutCards), need(state.turnOutCount),
          lead(state.turnOutList), colour(state.turnLogicColor), linkFirst(state.isLinkFirst)
    {
    }

    CardSpan hand;
    // The hand descending, or only its cards of the led colour where those stand together in it:
    // the throw tip splits its stretch of the led colour.
    CardSpan sortedHand;
    CardSpan must; // the hand's cards of the led colour
    std::size_t need = 0;
    CardSpan lead;
    int colour = 0;
    bool linkFirst = false;
};

// Each tip answers false when a working list held in place ran out of room; nothing has been
// offered then, and the caller runs it again with heap-held lists.
template <typename Lists, typename Sink>
class GameLogic::HintRun {
public:
    using Cards = typename Lists::Cards;
    using Split = typename Lists::Split;

    HintRun(const GameLogic& logic, const HintInput& in, Sink& sink) : m_logic(logic), m_in(in), m_sink(sink) {}

    bool byType(int leadType)
    {
        switch (leadType) {
        case CARD_TYPE_SINGLE: return single();
        case CARD_TYPE_SAME_2: return byCount(2);
        case CARD_TYPE_SAME_3: return byCount(3);
        case CARD_TYPE_TRACTOR_2: return linkTwo();
        case CARD_TYPE_TRACTOR_3: return linkThree();
        case CARD_TYPE_THROW_CARD: return throwCards();
        default: return true;
        }
    }

    bool single()
    {
        if (m_in.must.size() < m_in.need)
            return mustLack();
        CardTally tally(m_in.must, m_sink.earlier());
        for (bool singlesFirst : {true, false}) {
            for (const uint8_t& card : m_in.must) {
                const bool once = tally.count[card] == 1;
                if (once == singlesFirst && !tally.taken[card]) {
                    m_sink.add(CardView(&card, 1));
                    tally.taken[card] = true;
                }
            }
        }
        return true;
    }

    // Groups of `unit` identical cards, lowest first (exact groups before larger ones); without
    // any, each lower group of the largest size held completed with the lowest other cards;
    // without pairs either, every `unit` neighbouring cards of the colour.
    bool byCount(std::size_t unit)
    {
        const CardView must = m_in.must;
        if (must.size() < m_in.need)
            return mustLack();
        Cards candidate;
        CardTally tally(must, m_sink.earlier());
        for (bool exact : {true, false}) {
            for (uint8_t card : must) {
                const std::size_t n = tally.count[card];
                if ((exact ? n == unit : n > unit) && !tally.taken[card]) {
                    candidate.assign(unit, card);
                    m_sink.add(view(candidate));
                    tally.taken[card] = true;
                }
            }
        }
        if (m_sink.any())
            return true;
        if (unit == 3) {
            // No triple: a pair, completed with the lowest other cards of the colour.
            std::array<bool, 256> offered{};
            for (uint8_t card : must) {
                if (tally.count[card] < 2 || offered[card])
                    continue;
                candidate.assign(2, card);
                for (uint8_t other : must)
                    if (other != card && candidate.size() < unit)
                        candidate.push_back(other);
                if (candidate.size() == unit) {
                    m_sink.add(view(candidate));
                    for (uint8_t taken : candidate)
                        offered[taken] = true;
                }
            }
            if (m_sink.any())
                return true;
        }
        Cards arranged(must.begin(), must.end());
        byCountInPlace(arranged);
        for (std::size_t i = 0; i + unit <= arranged.size(); ++i)
            m_sink.add(view(arranged).subspan(i, unit));
        return true;
    }

    bool mustLack()
    {
        const std::size_t k = m_in.need - m_in.must.size();
        Cards rest;
        without(m_in.hand, m_in.must, rest);
        Cards trumps;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < rest.size(); ++i) {
            if (m_logic.IsMainCard(rest[i]))
                trumps.push_back(rest[i]);
            else
                rest[kept++] = rest[i];
        }
        rest.resize(kept);
        byCountInPlace(rest);
        byCountInPlace(trumps);
        rest.insert(rest.end(), trumps.begin(), trumps.end());
        if (k == 1)
            dropRepeats(rest);
        Cards candidate;
        for (std::size_t i = 0; i + k <= rest.size(); ++i) {
            candidate.assign(m_in.must.begin(), m_in.must.end());
            candidate.insert(candidate.end(), rest.begin() + i, rest.begin() + i + k);
            m_sink.add(view(candidate));
        }
        return true;
    }

    bool tractor2(Split& hand, Cards& acc, std::size_t units, std::size_t tractor)
    {
        if (tractor >= hand.Tractors2.size())
            return false;
        auto& taken = hand.Tractors2[tractor];
        for (std::size_t i = 0; i < units && !taken.empty(); ++i) {
            acc.insert(acc.end(), 2, taken.back());
            taken.pop_back();
        }
        if (taken.size() >= 2) {
            tractor_units::sortLongestFirst(hand.Tractors2);
            return true;
        }
        if (taken.size() == 1) {
            hand.Pairs.push_back(taken.front());
            sort(hand.Pairs, false);
        }
        hand.Tractors2.erase(hand.Tractors2.begin() + static_cast<std::ptrdiff_t>(tractor));
        return false;
    }

    void rest(const Split& hand, RestMode mode, const Cards& acc, CardView singles)
    {
        const std::size_t need = m_in.need;
        if (acc.size() > need)
            return;
        const std::size_t r = need - acc.size();
        Cards candidate;
        switch (mode) {
        case RestMode::Tractor:
            if (r == 0)
                m_sink.add(view(acc));
            else if (r % 2 == 0)
                windows(hand.Tractors2, r / 2, 2, view(acc));
            break;
        case RestMode::Pair: {
            const auto& pairs = hand.Pairs;
            for (std::size_t i = pairs.size(); i-- > 0;) {
                candidate = acc;
                for (std::size_t j = i; j < pairs.size() && candidate.size() < need; ++j)
                    candidate.insert(candidate.end(), 2, pairs[j]);
                if (candidate.size() == need)
                    m_sink.add(view(candidate));
            }
            break;
        }
        case RestMode::Single: {
            // One card short: each different card once.
            Cards distinct;
            if (r == 1) {
                distinct.assign(singles.begin(), singles.end());
                dropRepeats(distinct);
                singles = view(distinct);
            }
            for (std::size_t i = singles.size(); i-- > 0;) {
                candidate = acc;
                for (std::size_t j = 0; j < r && j <= i; ++j)
                    candidate.push_back(singles[i - j]);
                if (candidate.size() == need)
                    m_sink.add(view(candidate));
            }
            break;
        }
        }
    }

    bool linkTwo()
    {
        const std::size_t need = m_in.need;
        if (m_in.must.size() < need)
            return mustLack();
        const std::size_t n = need / 2;
        Cards must(m_in.must.begin(), m_in.must.end());
        sort(must, false);
        // With three packs a triple also holds a pair: a pair tractor may run through triples.
        if (m_logic.m_packCount != 2)
            keepAtMostCopies(must, 2);
        Split hand;
        if (!m_logic.splitInto(view(must), m_in.colour, hand, CARD_TYPE_TRACTOR_2))
            return false;

        windows(hand.Tractors2, n, 2, {});
        if (m_sink.any())
            return true;

        Cards acc;
        for (std::size_t rounds = hand.Tractors2.size(); rounds > 0 && !hand.Tractors2.empty(); --rounds) {
            const auto& longest = hand.Tractors2.front();
            if (need - acc.size() <= 2 || acc.size() + 2 * longest.size() >= need)
                break;
            for (int twice = 0; twice < 2; ++twice)
                acc.insert(acc.end(), longest.begin(), longest.end());
            hand.Tractors2.erase(hand.Tractors2.begin());
        }
        if (need - acc.size() > 2)
            rest(hand, RestMode::Tractor, acc, {});
        if (m_sink.any())
            return true;

        unitsOf(hand.Tractors2, hand.Pairs);
        if (overflowed(hand.Pairs))
            return false;
        sort(hand.Pairs, false);
        if (2 * hand.Pairs.size() + acc.size() >= need) {
            rest(hand, RestMode::Pair, acc, {});
            return true;
        }
        for (auto pair = hand.Pairs.rbegin(); pair != hand.Pairs.rend(); ++pair)
            acc.insert(acc.end(), 2, *pair);
        Cards singles;
        without(m_in.must, view(acc), singles);
        sort(singles, false);
        rest(hand, RestMode::Single, acc, view(singles));
        return true;
    }

    // Triple tractor lead: windows of held triple tractors; otherwise the lowest triples, then the
    // lowest pairs, then the lowest other cards of the colour.
    bool linkThree()
    {
        const std::size_t need = m_in.need;
        if (m_in.must.size() < need)
            return mustLack();
        const std::size_t n = need / 3;
        Cards must(m_in.must.begin(), m_in.must.end());
        sort(must, false);
        // Grouped first: linking pairs first would break up triples the answer needs.
        Split hand;
        if (!m_logic.splitInto(view(must), m_in.colour, hand, CARD_TYPE_NULL))
            return false;
        windows(hand.Tractors3, n, 3, {});
        if (m_sink.any())
            return true;

        Cards triples(hand.Triples.begin(), hand.Triples.end());
        unitsOf(hand.Tractors3, triples);
        sort(triples, true);
        Cards pairs(hand.Pairs.begin(), hand.Pairs.end());
        unitsOf(hand.Tractors2, pairs);
        sort(pairs, true);
        if (overflowed(triples) || overflowed(pairs))
            return false;
        Cards acc;
        std::size_t units = 0;
        for (std::size_t i = 0; i < triples.size() && units < n; ++i, ++units)
            acc.insert(acc.end(), 3, triples[i]);
        for (std::size_t i = 0; i < pairs.size() && units < n; ++i, ++units)
            acc.insert(acc.end(), 2, pairs[i]);
        Cards others;
        without(m_in.must, view(acc), others);
        for (uint8_t card : others)
            if (acc.size() < need)
                acc.push_back(card);
        m_sink.add(view(acc));
        return true;
    }

    bool throwCards()
    {
        const std::size_t need = m_in.need;
        if (m_in.must.size() < need)
            return mustLack();
        const int splitMode = m_in.linkFirst ? CARD_TYPE_TRACTOR_2 : CARD_TYPE_NULL;
        Split lead;
        Split hand;
        if (!m_logic.splitInto(m_in.lead, m_in.colour, lead, splitMode)
            || !m_logic.splitInto(m_in.sortedHand, m_in.colour, hand, splitMode))
            return false;
        Cards acc;

        // Three packs: answer the lead's triple tractors and triples with held ones, lowest first.
        for (const auto& tractor : lead.Tractors3) {
            std::size_t held = hand.Tractors3.size();
            while (held > 0 && hand.Tractors3[held - 1].size() < tractor.size())
                --held;
            if (held == 0)
                break;
            auto& units = hand.Tractors3[held - 1];
            const std::size_t left = units.size() - tractor.size();
            for (std::size_t i = units.size(); i > left; --i)
                acc.insert(acc.end(), 3, units[i - 1]);
            units.resize(left);
            if (units.size() == 1)
                hand.Triples.push_back(units.front());
            if (units.size() < 2)
                hand.Tractors3.erase(hand.Tractors3.begin() + static_cast<std::ptrdiff_t>(held - 1));
        }
        if (!lead.Triples.empty()) {
            Cards triples(hand.Triples.begin(), hand.Triples.end());
            unitsOf(hand.Tractors3, triples);
            sort(triples, true);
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
                    tractor2(hand, acc, k, j);
                    taken = true;
                    break;
                }
            }
            if (!taken)
                break;
        }
        // Second pass: what is left of the lead tractors from the longest held tractors, piece by piece.
        for (std::size_t rounds = lead.Tractors2.size(); rounds > 0 && !tractorMode && !lead.Tractors2.empty();
             --rounds) {
            std::size_t k = lead.Tractors2.front().size();
            while (!hand.Tractors2.empty() && k > 0) {
                const std::size_t m = hand.Tractors2.front().size();
                if (lastLeadTractor(m)) {
                    tractorMode = true;
                    break;
                }
                const std::size_t take = std::min(m, k);
                tractor2(hand, acc, take, 0);
                k -= take;
            }
            if (tractorMode || k > 0)
                break;
            lead.Tractors2.erase(lead.Tractors2.begin());
        }
        if (overflowed(acc) || overflowed(hand.Pairs) || overflowed(hand.Triples))
            return false;
        if (tractorMode) {
            rest(hand, RestMode::Tractor, acc, {});
            return true;
        }

        unitsOf(lead.Tractors2, lead.Pairs);
        unitsOf(hand.Tractors2, hand.Pairs);
        if (overflowed(lead.Pairs) || overflowed(hand.Pairs))
            return false;
        sort(hand.Pairs, false);
        if (!lead.Pairs.empty() && lead.Singles.empty() && 2 * hand.Pairs.size() + acc.size() >= need) {
            rest(hand, RestMode::Pair, acc, {});
            return true;
        }
        for (std::size_t i = 0; i < lead.Pairs.size() && !hand.Pairs.empty(); ++i) {
            acc.insert(acc.end(), 2, hand.Pairs.back());
            hand.Pairs.pop_back();
        }
        if (overflowed(acc))
            return false;
        Cards singles;
        without(m_in.must, view(acc), singles);
        sort(singles, false);
        rest(hand, RestMode::Single, acc, view(singles));
        return true;
    }

private:
    template <typename List>
    void sort(List& cards, bool ascending) const
    {
        m_logic.sortCards(cards.data(), cards.size(), cards.data(), ascending);
    }

    // The cards by how often they occur, as SortCardsByCount orders them.
    void byCountInPlace(Cards& cards) const
    {
        Cards ascending = cards;
        sort(ascending, true);
        cards.clear();
        appendByCount(view(ascending), cards);
    }

    // The cards less one copy of each taken card, as RemoveCards leaves them.
    static void without(CardView cards, CardView taken, Cards& out)
    {
        // Removing each taken card's first copy in turn drops the first copies: counted instead.
        std::array<std::size_t, 256> drop{};
        for (uint8_t card : taken)
            ++drop[card];
        out.clear();
        for (uint8_t card : cards) {
            if (drop[card] != 0)
                --drop[card];
            else
                out.push_back(card);
        }
    }

    template <typename Tractors, typename Units>
    static void unitsOf(Tractors& tractors, Units& units)
    {
        for (const auto& tractor : tractors)
            units.insert(units.end(), tractor.begin(), tractor.end());
        tractors.clear();
    }

    // Windows of `length` consecutive units of each tractor, the shortest tractor first and in
    // each the lowest window first, each unit `times` times and lowest first; `tail` follows every
    // window.
    template <typename Tractors>
    void windows(const Tractors& tractors, std::size_t length, std::size_t times, CardView tail)
    {
        if (length == 0)
            return;
        Cards candidate;
        for (auto t = tractors.rbegin(); t != tractors.rend(); ++t) {
            if (t->size() < length)
                continue;
            for (std::size_t start = t->size() - length + 1; start-- > 0;) {
                candidate.clear();
                for (std::size_t i = start + length; i > start; --i)
                    candidate.insert(candidate.end(), times, (*t)[i - 1]);
                candidate.insert(candidate.end(), tail.begin(), tail.end());
                m_sink.add(view(candidate));
            }
        }
    }

    const GameLogic& m_logic;
    const HintInput& m_in;
    Sink& m_sink;
};

CardList GameLogic::keepCopies(const CardList& cards, std::size_t copies)
{
    CardList kept = cards;
    keepAtMostCopies(kept, copies);
    return kept;
}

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
    CardList ascending = cards;
    SortCards(ascending, true);
    cards.clear();
    appendByCount(view(ascending), cards);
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
    if (firstChair == ownChair) {
        CardList held = hand;
        SortCards(held);
        int type = CARD_TYPE_NULL;
        tipLeading(held, result, type);
        return type;
    }
    SortCards(leadCards);
    if (leadCards.empty())
        return 0;
    switch (leadType) {
    case CARD_TYPE_SINGLE:
    case CARD_TYPE_SAME_2:
    case CARD_TYPE_SAME_3:
    case CARD_TYPE_TRACTOR_2:
    case CARD_TYPE_TRACTOR_3:
    case CARD_TYPE_THROW_CARD: break;
    default: return 0;
    }

    // Automatic play sends the first candidate as it is: offer only plays the rules accept, and
    // always at least one. The hand and the lead are prepared for that once. The check counts
    // the hand whatever its order.
    const FollowCheck check(*this, hand, leadCards, leadColor, leadType, linkFirst);
    CheckedSink<FollowCheck> sink(check, result);
    HintInput in;
    in.need = leadCards.size();
    in.lead = leadCards;
    in.colour = leadColor;
    in.linkFirst = linkFirst;
    if (hand.size() <= kHintCards && leadCards.size() <= kHintCards) {
        // The hand's cards of the led colour, ascending. Those of a hand of real cards the check
        // has counted by place and written out in order; any other hand is filtered (walked from
        // the back: in order when the hand is sorted) and sorted.
        const bool knownColour = leadColor > LOGIC_CARD_COLOR_NULL && leadColor <= LOGIC_CARD_COLOR_MAIN;
        const std::optional<CardSpan> realLed = check.realHandLed();
        const CardSpan led = realLed && knownColour ? *realLed : CardSpan();
        uint8_t must[kHintCards];
        std::size_t inColour = 0;
        if (realLed) {
            std::reverse_copy(led.begin(), led.end(), must);
            inColour = led.size();
        } else {
            if (leadColor != LOGIC_CARD_COLOR_NULL)
                for (std::size_t i = hand.size(); i-- > 0;)
                    if (GetLogicColor(hand[i]) == leadColor)
                        must[inColour++] = hand[i];
            sortCards(must, inColour, must, true);
        }
        in.must = CardSpan(must, inColour);
        in.hand = hand;
        in.sortedHand = hand;
        // Only the throw tip reads the hand in order. Sorted, a hand of real cards holds its cards
        // of the led colour in one stretch: those, descending.
        uint8_t sorted[kHintCards];
        if (leadType == CARD_TYPE_THROW_CARD) {
            if (realLed) {
                in.sortedHand = led;
            } else {
                sortCards(hand.data(), hand.size(), sorted, false);
                in.sortedHand = CardSpan(sorted, hand.size());
            }
        }
        if (!HintRun<HeldLists, CheckedSink<FollowCheck>>(*this, in, sink).byType(leadType)) {
            sink.reset();
            HintRun<HeapLists, CheckedSink<FollowCheck>>(*this, in, sink).byType(leadType);
        }
    } else {
        CardList held = hand;
        SortCards(held);
        CardList must;
        GetSameCard(held, leadColor, must);
        SortCards(must, true);
        in.hand = held;
        in.sortedHand = held;
        in.must = must;
        HintRun<HeapLists, CheckedSink<FollowCheck>>(*this, in, sink).byType(leadType);
    }

    if (!sink.accepted()) {
        CardList held = hand;
        SortCards(held);
        CardList fallback = fallbackFollow(check, held, leadCards, leadColor, linkFirst);
        if (!fallback.empty())
            result.push_back(std::move(fallback));
    }
    if (!sink.accepted())
        return 0;
    return cardsType(SortedCards(*this, result[sink.first()]).cards());
}

void GameLogic::TipSingle(TishiStu& state) const
{
    StateSink sink(state);
    HintRun<HeapLists, StateSink>(*this, HintInput(state), sink).single();
}

void GameLogic::TipPair(TishiStu& state) const
{
    StateSink sink(state);
    HintRun<HeapLists, StateSink>(*this, HintInput(state), sink).byCount(2);
}

void GameLogic::TipTriple(TishiStu& state) const
{
    StateSink sink(state);
    HintRun<HeapLists, StateSink>(*this, HintInput(state), sink).byCount(3);
}

void GameLogic::GetTipMustCardsLack(TishiStu& state) const
{
    StateSink sink(state);
    HintRun<HeapLists, StateSink>(*this, HintInput(state), sink).mustLack();
}

bool GameLogic::GetTipTractor2(SplitedCardsTag&, SplitedCardsTag& handSplit, CardList& acc, std::size_t units,
                               std::size_t tractor) const
{
    TishiStu none;
    StateSink sink(none);
    return HintRun<HeapLists, StateSink>(*this, HintInput(none), sink).tractor2(handSplit, acc, units, tractor);
}

void GameLogic::GetTipRestCards(const SplitedCardsTag& handSplit, TishiStu& state, RestMode mode, const CardList& acc,
                                CardList singles) const
{
    StateSink sink(state);
    HintRun<HeapLists, StateSink>(*this, HintInput(state), sink).rest(handSplit, mode, acc, singles);
}

void GameLogic::TipLinkTwo(TishiStu& state) const
{
    StateSink sink(state);
    HintRun<HeapLists, StateSink>(*this, HintInput(state), sink).linkTwo();
}

void GameLogic::TipLinkThree(TishiStu& state) const
{
    StateSink sink(state);
    HintRun<HeapLists, StateSink>(*this, HintInput(state), sink).linkThree();
}

void GameLogic::TipThrow(TishiStu& state) const
{
    StateSink sink(state);
    HintRun<HeapLists, StateSink>(*this, HintInput(state), sink).throwCards();
}

} // namespace TrelMoor
