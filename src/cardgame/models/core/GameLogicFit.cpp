// Whether a follow covers the structure of a thrown lead, and the point cards.
#include "cardgame/models/core/GameLogic.h"
#include "cardgame/models/core/GameLogicUnits.h"

#include <algorithm>
#include <type_traits>

namespace TrelMoor {

using namespace GameShare;

namespace {

using tractor_units::unitCount;

// Looks from the last tractor back for the first with at least `need` units: with the lists
// ordered longest first that is the shortest one long enough.
template <typename Tractors>
int shortestFit(const Tractors& tractors, std::size_t need)
{
    for (int i = static_cast<int>(tractors.size()) - 1; i >= 0; --i)
        if (tractors[static_cast<std::size_t>(i)].size() >= need)
            return i;
    return -1;
}

// Uses `need` units of tractor i: a longer rest stays a tractor, a single leftover unit becomes
// a plain unit (pair or triple), an exact match disappears.
template <typename Tractors, typename Units>
void useTractor(Tractors& tractors, int i, std::size_t need, Units& plainUnits)
{
    auto& tractor = tractors[static_cast<std::size_t>(i)];
    const std::size_t rest = tractor.size() - need;
    // A shape keeps only the counts.
    constexpr bool shape = std::is_same_v<Units, UnitCount>;
    if (rest >= 2) {
        if constexpr (shape)
            tractor.count = static_cast<uint32_t>(rest);
        else
            tractor.resize(rest);
        return;
    }
    if (rest == 1) {
        if constexpr (shape)
            ++plainUnits.count;
        else
            plainUnits.push_back(tractor.front());
    }
    tractors.erase(tractors.begin() + i);
}

template <typename Split>
constexpr bool isSlotForm = std::is_same_v<typename Split::Units::value_type, int>;

// Slot form only: the three off-suit level slots are one rank, so a tractor one unit longer than
// needed that ends just outside the range can pair its leftover end with a pair inside the range.
template <typename Split>
bool joinAcrossLevelRange(Split& follow, int i, std::size_t need, const Pair& range)
{
    if constexpr (!isSlotForm<Split>) {
        return false;
    } else {
        if (!range.isSet())
            return false;
        const auto& tractor = follow.Tractors2[static_cast<std::size_t>(i)];
        if (tractor.size() != need + 1)
            return false;
        const auto pair = std::find_if(follow.Pairs.begin(), follow.Pairs.end(),
                                       [&](int slot) { return slot >= range.first && slot <= range.second; });
        if (pair == follow.Pairs.end())
            return false;
        typename Split::Tractors::value_type joined;
        if (tractor.front() == range.second + 1) {
            joined.push_back(tractor.front());
            joined.push_back(*pair);
        } else if (tractor.back() == range.first - 1) {
            joined.push_back(*pair);
            joined.push_back(tractor.back());
        } else {
            return false;
        }
        follow.Pairs.erase(pair);
        follow.Tractors2.erase(follow.Tractors2.begin() + i);
        follow.Tractors2.push_back(joined);
        return true;
    }
}

// The structure fit; `follow` is used up. The level range only counts in slot form.
template <typename LeadSplit, typename FollowSplit>
bool fitStructures(const LeadSplit& lead, FollowSplit& follow, const Pair& range)
{
    for (const auto& tractor : lead.Tractors3) {
        const int i = shortestFit(follow.Tractors3, tractor.size());
        if (i < 0)
            return false;
        useTractor(follow.Tractors3, i, tractor.size(), follow.Triples);
    }
    for (const auto& tractor : lead.Tractors2) {
        int i = shortestFit(follow.Tractors2, tractor.size());
        if (i >= 0) {
            if (!joinAcrossLevelRange(follow, i, tractor.size(), range))
                useTractor(follow.Tractors2, i, tractor.size(), follow.Pairs);
            continue;
        }
        i = shortestFit(follow.Tractors3, tractor.size());
        if (i < 0)
            return false;
        useTractor(follow.Tractors3, i, tractor.size(), follow.Triples);
    }
    const std::size_t triples = follow.Triples.size() + unitCount(follow.Tractors3);
    if (triples < lead.Triples.size())
        return false;
    const std::size_t pairs = (triples - lead.Triples.size()) + follow.Pairs.size() + unitCount(follow.Tractors2);
    return pairs >= lead.Pairs.size();
}

// The working lists of the three-pack fit: heap-held for the public entry, held in place for
// the validation of a play.
struct HeapSlotLists {
    using Counts = std::vector<int>;
    using Slots = std::vector<int>;
    using Positions = std::vector<std::pair<int, int>>;
    using Split = SplitedSlotsTag;
};

struct InlineSlotLists {
    static constexpr std::size_t kSlots = 32;
    using Counts = InlineList<int, kSlots>;
    using Slots = InlineList<int, 3 * kSlots>;
    using Positions = InlineList<std::pair<int, int>, kSlots>;
    using Split = InlineSlotsSplit;
};

// Three-pack fit over per-slot counts (see CheckFitFlag).
template <typename Lists, typename LeadSplit>
class SlotFitSearch {
public:
    // The counts are worked on in place: triples the search claims stay taken from them.
    SlotFitSearch(const LeadSplit& lead, typename Lists::Counts& counts, const Pair& range)
        : m_lead(lead), m_counts(counts), m_range(range)
    {
        // Without triples the lead is its own pair part.
        if (!lead.Triples.empty() || !lead.Tractors3.empty()) {
            m_pairLead.Singles = lead.Singles;
            m_pairLead.Pairs = lead.Pairs;
            m_pairLead.Tractors2 = lead.Tractors2;
            m_pairPart = &m_pairLead;
        }
    }

    bool run(int& decidingSlot)
    {
        if (m_lead.Triples.empty() && m_lead.Tractors3.empty()) {
            if (!matchPairs())
                return false;
            decidingSlot = m_pairDecidingSlot;
            return true;
        }
        if (!enoughTriples())
            return false;
        buildPositions(); // only triple tractors look for runs of positions
        if (!matchTractor(m_lead.Tractors3.size(), 0))
            return false;
        decidingSlot = *std::max_element(m_taken.begin(), m_taken.end());
        return true;
    }

private:
    int slotCount() const { return static_cast<int>(m_counts.size()); }
    int& count(int slot) { return m_counts[static_cast<std::size_t>(slot - 1)]; }
    bool inRange(int slot) const { return m_range.isSet() && slot >= m_range.first && slot <= m_range.second; }

    // Positions of consecutive ranks, lowest first, as (first, last) slot; the level range's
    // slots form one position.
    void buildPositions()
    {
        for (int slot = 1; slot <= slotCount(); ++slot) {
            if (inRange(slot) && slot != m_range.first)
                m_positions.back().second = slot;
            else
                m_positions.push_back({slot, slot});
        }
    }

    bool enoughTriples() const
    {
        const auto held = std::count_if(m_counts.begin(), m_counts.end(), [](int c) { return c >= 3; });
        return static_cast<std::size_t>(held) >= m_lead.Triples.size() + unitCount(m_lead.Tractors3);
    }

    // The highest slot of a position that holds a triple, or 0.
    int tripleSlotAt(std::size_t position)
    {
        const auto [first, last] = m_positions[position];
        for (int slot = last; slot >= first; --slot)
            if (count(slot) >= 3)
                return slot;
        return 0;
    }

    void take(int slot)
    {
        count(slot) -= 3;
        m_taken.push_back(slot);
    }

    void undo(std::size_t takenBefore)
    {
        while (m_taken.size() > takenBefore) {
            count(m_taken.back()) += 3;
            m_taken.pop_back();
        }
    }

    // Lead triple tractors from the last (shortest) one: runs of triples from the lowest up.
    // Tractors of equal length take runs in increasing order, so no assignment is tried twice.
    bool matchTractor(std::size_t remaining, std::size_t minPosition)
    {
        if (remaining == 0)
            return matchTriple(m_lead.Triples.size(), 1);
        const std::size_t length = m_lead.Tractors3[remaining - 1].size();
        const bool nextSameLength = remaining >= 2 && m_lead.Tractors3[remaining - 2].size() == length;
        for (std::size_t start = minPosition; start + length <= m_positions.size(); ++start) {
            const std::size_t before = m_taken.size();
            bool run = true;
            for (std::size_t p = start; run && p < start + length; ++p) {
                const int slot = tripleSlotAt(p);
                run = slot != 0;
                if (run)
                    take(slot);
            }
            if (run && matchTractor(remaining - 1, nextSameLength ? start + 1 : 0))
                return true;
            undo(before);
        }
        return false;
    }

    // Lead triples: any slot holding a triple, from the lowest up, in increasing order.
    bool matchTriple(std::size_t remaining, int minSlot)
    {
        if (remaining == 0)
            return matchPairs();
        for (int slot = minSlot; slot <= slotCount(); ++slot) {
            if (count(slot) < 3)
                continue;
            const std::size_t before = m_taken.size();
            take(slot);
            if (matchTriple(remaining - 1, slot + 1))
                return true;
            undo(before);
        }
        return false;
    }

    // What is left of the lead (pair tractors, pairs, singles) against the remaining counts.
    bool matchPairs()
    {
        typename Lists::Split follow;
        splitIndexInto(m_counts, m_range, follow, CARD_TYPE_TRACTOR_2);
        const int decidingSlot = pairDecidingSlot(follow); // before the fit uses the split up
        if (!fitStructures(*m_pairPart, follow, m_range))
            return false;
        m_pairDecidingSlot = decidingSlot;
        return true;
    }

    template <typename Follow>
    int pairDecidingSlot(const Follow& follow) const
    {
        const int tractorTop = follow.Tractors2.empty() ? 0 : follow.Tractors2.front().front();
        if (!m_lead.Tractors2.empty() && tractorTop != 0)
            return tractorTop;
        if (!m_lead.Pairs.empty()) {
            // A slot with three cards holds a pair as well.
            const int pairTop = std::max(follow.Pairs.empty() ? 0 : follow.Pairs.front(),
                                         follow.Triples.empty() ? 0 : follow.Triples.front());
            const int top = std::max(pairTop, tractorTop);
            if (top != 0)
                return top;
        }
        if (!m_lead.Singles.empty() && !follow.Singles.empty())
            return follow.Singles.front();
        return slotCount();
    }

    const LeadSplit& m_lead;
    LeadSplit m_pairLead; // the lead without its triples, as the pair fit reads it
    const LeadSplit* m_pairPart = &m_lead;
    typename Lists::Counts& m_counts;
    Pair m_range;
    typename Lists::Positions m_positions;
    typename Lists::Slots m_taken;
    int m_pairDecidingSlot = 0;
};

} // namespace

bool GameLogic::shapeFits(const SplitShape& lead, SplitShape follow)
{
    return fitStructures(lead, follow, Pair{});
}

bool GameLogic::CheckFit(const SplitedCardsTag& lead, const SplitedCardsTag& follow, const Pair& levelRange)
{
    SplitedCardsTag working = follow;
    return fitStructures(lead, working, levelRange);
}

// Three-pack fit of a follow given as cards per slot (slot 1 its lowest fit value), with the three
// off-suit level slots in `levelRange` counting as one rank:
// - The lead's triple tractors, from its last (shortest) one, each claim a run of consecutive
//   positions holding three cards, searched from the lowest slot up (the level range is one
//   position); then the lead's triples each claim a slot holding three cards, from the lowest up.
//   A failure further on puts the claimed cards back and tries the next run or slot.
// - What is left of the lead (pair tractors, pairs, singles) is fitted against the pair-mode split
//   of the remaining counts, where a tractor one unit longer than needed that ends just outside
//   the level range joins its leftover end with a pair inside the range.
// - flagIdx: with triples in the lead, the highest slot claimed for them; otherwise the top of the
//   follow's first pair tractor (lead with pair tractors), else the higher of its highest pair or
//   triple slot and that tractor top (lead with pairs), else its highest single slot (lead with
//   singles), else the top slot.
bool GameLogic::CheckFitFlag(const SplitedCardsTag& lead, const std::vector<int>& counts, const Pair& levelRange,
                             ThrowFitResult& result)
{
    if (counts.empty())
        return false;
    HeapSlotLists::Counts working = counts;
    SlotFitSearch<HeapSlotLists, SplitedCardsTag> search(lead, working, levelRange);
    int slot = 0;
    if (!search.run(slot))
        return false;
    result.flagIdx = slot;
    return true;
}

bool GameLogic::CheckAllThrowCardTypeFit(const CardList& lead, const CardList& follow, ThrowFitResult& result,
                                         bool linkFirst) const
{
    if (lead.empty() || lead.size() != follow.size())
        return false;
    CardList leadCards = lead;
    CardList followCards = follow;
    SortCards(leadCards);
    SortCards(followCards);
    return throwFitSorted(leadCards, followCards, result, linkFirst);
}

bool GameLogic::throwFitSorted(CardSpan leadCards, CardSpan followCards, ThrowFitResult& result,
                               bool linkFirst) const
{
    if (leadCards.empty() || leadCards.size() != followCards.size())
        return false;
    // Only the lead's shape is read.
    const int mode = linkFirst ? CARD_TYPE_TRACTOR_2 : CARD_TYPE_NULL;
    const int colour = GetLogicColor(leadCards.front());
    const auto [followBegin, followEnd] = colourStretch(followCards, GetLogicColor(followCards.front()));
    const CardSpan followOwn = followCards.subspan(followBegin, followEnd - followBegin);
    SplitShape leadShape;
    InlineCardsSplit followSplit;
    if (shapeInto<InlineCardsSplit>(leadCards, colour, leadShape, mode)) {
        const int fit = throwFitWith(leadCards, followCards, followOwn, result, linkFirst, leadShape, followSplit);
        if (fit >= 0)
            return fit == 1;
    }
    HeapSplitShape heapLead;
    SplitedCardsTag heapFollow;
    shapeInto<SplitedCardsTag>(leadCards, colour, heapLead, mode);
    return throwFitWith(leadCards, followCards, followOwn, result, linkFirst, heapLead, heapFollow) == 1;
}

template <typename LeadSplit, typename Split>
int GameLogic::throwFitWith(CardSpan leadCards, CardSpan followCards, CardSpan followOwn, ThrowFitResult& result,
                            bool linkFirst, const LeadSplit& leadSplit, Split& followSplit) const
{
    if (leadCards.empty() || leadCards.size() != followCards.size())
        return 0;
    const int mode = linkFirst ? CARD_TYPE_TRACTOR_2 : CARD_TYPE_NULL;
    const int colour = GetLogicColor(followCards.front());

    if (m_packCount == 2) {
        // Card form: the level range plays no part.
        followSplit.clear();
        if (!splitInto(followCards, colour, followSplit, mode))
            return -1;
        Split working = followSplit; // the caller reads the split on
        if (!fitStructures(leadSplit, working, Pair{}))
            return 0;
        if (!leadSplit.Tractors2.empty() && !followSplit.Tractors2.empty()) {
            result.flagValue = followSplit.Tractors2.front().front();
        } else if (!leadSplit.Pairs.empty()) {
            uint8_t card = followSplit.Pairs.empty() ? Card::CARD_NULL : followSplit.Pairs.front();
            if (!followSplit.Tractors2.empty()
                && (card == Card::CARD_NULL || CompareCardSingle(card, followSplit.Tractors2.front().front())))
                card = followSplit.Tractors2.front().front();
            result.flagValue = card;
        } else {
            result.flagValue = followCards.front();
        }
        return 1;
    }

    // Count the follow's cards of its first card's logic colour per fit value, lowest as slot 1.
    // A lead of pairs and pair tractors finds no tractor to fit in a follow without two
    // neighbouring slots of pairs, where the level range plays no part: that is seen on the way
    // to the lowest and highest value, with a bit per value around the first card's, and the
    // search is not needed.
    const bool pairTractorLead =
        leadSplit.Triples.empty() && leadSplit.Tractors3.empty() && !leadSplit.Tractors2.empty();
    const int firstFit = GetCardFitValue(followOwn.front());
    int lo = firstFit;
    int hi = lo;
    uint64_t seen = 0;
    uint64_t paired = 0; // values held twice or more; read only when all are within 32 of each other
    for (const uint8_t card : followOwn) {
        const int fit = GetCardFitValue(card);
        lo = std::min(lo, fit);
        hi = std::max(hi, fit);
        if (pairTractorLead) {
            const uint64_t bit = uint64_t{1} << ((fit - firstFit + 32) & 63);
            paired |= seen & bit;
            seen |= bit;
        }
    }
    const int slots = hi - lo + 1;
    constexpr bool inPlace = isInlineList<typename Split::Units>;
    using Lists = std::conditional_t<inPlace, InlineSlotLists, HeapSlotLists>;
    const bool fewSlots = static_cast<std::size_t>(slots) <= InlineSlotLists::kSlots;
    if (inPlace && !fewSlots)
        return -1;

    // Slots of the level cards outside the trump suit.
    Pair range{m_levelFitLow - lo + 1, m_levelFitHigh - lo + 1};
    if (range.second < 1 || range.first > slots) {
        range = Pair{};
    } else {
        range.first = std::max(range.first, 1);
        range.second = std::min(range.second, slots);
    }
    if (pairTractorLead && fewSlots && !range.isSet() && (paired & (paired >> 1)) == 0)
        return 0;

    typename Lists::Counts counts(static_cast<std::size_t>(slots), 0);
    std::conditional_t<inPlace, InlineList<uint8_t, InlineSlotLists::kSlots>, CardList> cardAt(
        static_cast<std::size_t>(slots), Card::CARD_NULL);
    for (const uint8_t card : followOwn) {
        const auto index = static_cast<std::size_t>(GetCardFitValue(card) - lo);
        ++counts[index];
        cardAt[index] = card;
    }

    SlotFitSearch<Lists, LeadSplit> search(leadSplit, counts, range);
    int slot = 0;
    if (!search.run(slot))
        return 0;
    result.flagIdx = slot;
    if (result.flagIdx >= 1 && result.flagIdx <= slots)
        result.flagValue = cardAt[static_cast<std::size_t>(result.flagIdx - 1)];
    return 1;
}

template int GameLogic::throwFitWith(CardSpan, CardSpan, CardSpan, ThrowFitResult&, bool, const SplitShape&,
                                     InlineCardsSplit&) const;
template int GameLogic::throwFitWith(CardSpan, CardSpan, CardSpan, ThrowFitResult&, bool, const HeapSplitShape&,
                                     SplitedCardsTag&) const;

// --- Points ---

bool GameLogic::IsScoreCard(uint8_t card)
{
    const int v = Card::value(card);
    return v == Card::CARD_VALUE_5 || v == Card::CARD_VALUE_10 || v == Card::CARD_VALUE_K;
}

void GameLogic::CollectScoreCards(CardList& out, const CardList& cards)
{
    std::copy_if(cards.begin(), cards.end(), std::back_inserter(out), IsScoreCard);
}

int GameLogic::GetCardsScore(const CardList& cards)
{
    int score = 0;
    for (uint8_t card : cards)
        if (IsScoreCard(card))
            score += Card::value(card) == Card::CARD_VALUE_5 ? 5 : 10;
    return score;
}

void GameLogic::GetSameCard(const CardList& cards, int logicColor, CardList& out) const
{
    if (cards.empty() || logicColor == LOGIC_CARD_COLOR_NULL) {
        out.clear();
        return;
    }
    std::copy_if(cards.begin(), cards.end(), std::back_inserter(out),
                 [&](uint8_t c) { return GetLogicColor(c) == logicColor; });
}

} // namespace TrelMoor
