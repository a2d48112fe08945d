// Templates of the rules engine shared by its source files: grouping, chaining and splitting into
// either the heap-held split records or their in-place working forms.
#pragma once

#include "cardgame/models/core/GameLogic.h"
#include "cardgame/models/core/TractorUnits.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <type_traits>

namespace TrelMoor {

namespace rules_detail {

// Copies n bytes, sizeof(Word) <= n <= 2 * sizeof(Word), as two words that may overlap.
template <typename Word>
void copyTwoWords(const uint8_t* from, std::size_t n, uint8_t* to)
{
    Word head = 0;
    Word tail = 0;
    std::memcpy(&head, from, sizeof head);
    std::memcpy(&tail, from + n - sizeof tail, sizeof tail);
    std::memcpy(to, &head, sizeof head);
    std::memcpy(to + n - sizeof tail, &tail, sizeof tail);
}

// Copies a list of cards; the short lists of plays and leads without a call.
inline void copyCards(const uint8_t* from, std::size_t n, uint8_t* to)
{
    if (n > 16)
        std::memcpy(to, from, n);
    else if (n >= 8)
        copyTwoWords<uint64_t>(from, n, to);
    else if (n >= 4)
        copyTwoWords<uint32_t>(from, n, to);
    else
        for (std::size_t i = 0; i < n; ++i)
            to[i] = from[i];
}

} // namespace rules_detail

template <typename List>
constexpr bool isInlineList = requires(const List& list) { list.overflowed(); };

// Counts groups of identical neighbours of the colour, floor(k / unit) per group of k, appending
// one card per counted unit.
template <typename Units>
int GameLogic::collectSameCards(CardSpan cards, int logicColor, std::size_t unit, Units* out) const
{
    int total = 0;
    for (std::size_t i = 0; i < cards.size();) {
        std::size_t j = i + 1;
        while (j < cards.size() && cards[j] == cards[i])
            ++j;
        if (GetLogicColor(cards[i]) == logicColor) {
            const auto units = static_cast<int>((j - i) / unit);
            total += units;
            if (out)
                out->insert(out->end(), static_cast<std::size_t>(units), cards[i]);
        }
        i = j;
    }
    return total;
}

namespace rules_detail {

// hasChain's rule over the groups of identical cards of a colour, closed in their order: groups
// of fewer than `unit` cards are passed over; true once `length` of the others run with logic
// values one apart.
class StrictChain {
public:
    StrictChain(const GameLogic& logic, int length, std::size_t unit) : m_logic(logic), m_length(length), m_unit(unit)
    {
    }

    bool close(uint8_t card, std::size_t size)
    {
        if (size < m_unit)
            return false;
        const int value = m_logic.GetCardLogicValue(card);
        if (m_havePrevious)
            m_chain = std::abs(m_previousValue - value) == 1 ? (m_chain == 0 ? 2 : m_chain + 1) : 0;
        m_previousValue = value;
        m_havePrevious = true;
        return m_chain == m_length;
    }

private:
    const GameLogic& m_logic;
    int m_length;
    std::size_t m_unit;
    int m_chain = 0;
    int m_previousValue = 0;
    bool m_havePrevious = false;
};

// Working lists up to this size are held in place, larger ones on the heap.
constexpr std::size_t kInlineWork = 192;

template <typename Chain, typename Units, typename Tractors>
int looseChainsWith(const GameLogic& logic, const Units& units, std::size_t length, Tractors& out)
{
    int result = 0;
    Chain chain;
    auto emit = [&] {
        out.emplace_back(chain.begin(), chain.end());
        result = length == 0 ? std::max(result, static_cast<int>(chain.size())) : result + 1;
    };
    auto close = [&] {
        if (length == 0 && chain.size() >= 2)
            emit();
        chain.clear();
    };
    // The count and the last value are held apart: writing a card may alias any list's size.
    const std::size_t count = units.size();
    int lastValue = 0; // of chain.back()
    for (std::size_t i = 0; i < count; ++i) {
        const uint8_t unit = units[i];
        const int value = logic.GetCardLogicValue(unit);
        if (!chain.empty()) {
            const int step = lastValue - value;
            if (step == 0)
                continue;
            if (step != 1)
                close();
        }
        chain.push_back(unit);
        lastValue = value;
        if (length > 0 && chain.size() == length) {
            emit();
            chain.clear();
        }
    }
    close();
    return result;
}

} // namespace rules_detail

// Loose chains over units in list order: a unit of the same logic value as the last one taken is
// passed over, one exactly one lower joins, any other closes the chain. With length 0 every chain
// of two or more units is appended and the longest length answered; otherwise a chain is
// appended as soon as it reaches the length, and the number appended is answered.
template <typename Units, typename Tractors>
int GameLogic::looseChains(const Units& units, std::size_t length, Tractors& out) const
{
    using namespace rules_detail;
    if (units.size() <= kInlineWork)
        return looseChainsWith<InlineList<uint8_t, kInlineWork>>(*this, units, length, out);
    return looseChainsWith<CardList>(*this, units, length, out);
}

template <typename Tractors>
int GameLogic::collectTractors(CardSpan cards, int logicColor, int length, std::size_t unit, Tractors& out) const
{
    auto collect = [&](auto units) {
        collectSameCards(cards, logicColor, unit, &units);
        if (units.size() < 2)
            return 0;
        return looseChains(units, static_cast<std::size_t>(std::max(length, 0)), out);
    };
    if (cards.size() <= rules_detail::kInlineWork)
        return collect(InlineList<uint8_t, rules_detail::kInlineWork>());
    return collect(CardList());
}

// Chains the units into tractors as looseChains with length 0 does and keeps the units that
// joined none, in their order. A chain runs from a unit to the first one after it that is neither
// one value below the chain's last unit (it joins) nor of that same value (it is passed over).
template <typename Units, typename Tractors>
void GameLogic::chainUnits(Units& units, Tractors& tractors) const
{
    const std::size_t count = units.size();
    if (count < 2)
        return;
    uint8_t* const data = units.data();
    std::size_t kept = 0;
    for (std::size_t start = 0; start < count;) {
        std::size_t end = start + 1;
        std::size_t members = 1;
        for (int last = GetCardLogicValue(data[start]); end < count; ++end) {
            const int value = GetCardLogicValue(data[end]);
            if (value == last - 1) {
                ++members;
                last = value;
            } else if (value != last) {
                break;
            }
        }
        if (members >= 2) {
            // Each member is one logic value (an int8_t) below the one before: at most 256.
            uint8_t chain[256];
            std::size_t length = 0;
            int last = GetCardLogicValue(data[start]) + 1;
            for (std::size_t i = start; i < end; ++i) {
                const int value = GetCardLogicValue(data[i]);
                if (value == last) {
                    data[kept++] = data[i]; // passed over
                } else {
                    chain[length++] = data[i];
                    last = value;
                }
            }
            tractors.emplace_back(chain, chain + length);
        } else if (kept == start) {
            kept = end; // nothing taken so far: the units stay where they are
        } else {
            for (std::size_t i = start; i < end; ++i)
                data[kept++] = data[i];
        }
        start = end;
    }
    units.resize(kept);
}

template <typename Split>
void GameLogic::groupIdentical(CardSpan cards, Split& out)
{
    for (std::size_t i = 0; i < cards.size();) {
        const uint8_t card = cards[i];
        std::size_t j = i + 1;
        while (j < cards.size() && cards[j] == card)
            ++j;
        std::size_t size = j - i;
        i = j;
        switch (size) {
        case 1: out.Singles.push_back(card); break;
        case 2: out.Pairs.push_back(card); break;
        case 3: out.Triples.push_back(card); break;
        default:
            // More than three copies cannot occur with three packs; read them as triples, then pairs.
            for (; size >= 3 && size != 4; size -= 3)
                out.Triples.push_back(card);
            for (; size >= 2; size -= 2)
                out.Pairs.push_back(card);
            if (size == 1)
                out.Singles.push_back(card);
            break;
        }
    }
}

template <typename Split>
bool GameLogic::splitInto(CardSpan cards, int logicColor, Split& out, int mode) const
{
    if (logicColor == GameShare::LOGIC_CARD_COLOR_NULL)
        return true;
    out.clear();
    const auto [begin, end] = colourStretch(cards, logicColor);
    if (begin == end)
        return true;
    const CardSpan stretch = cards.subspan(begin, end - begin);

    if (mode != GameShare::CARD_TYPE_TRACTOR_2) {
        groupIdentical(stretch, out);
        chainUnits(out.Triples, out.Tractors3);
        chainUnits(out.Pairs, out.Tractors2);
    } else {
        auto linked = [&](auto rest) {
            auto removeCopies = [&](const auto& tractors, std::size_t copies) {
                for (const auto& tractor : tractors)
                    for (uint8_t unit : tractor)
                        for (std::size_t i = 0; i < copies; ++i)
                            if (const auto it = std::find(rest.begin(), rest.end(), unit); it != rest.end())
                                rest.erase(it);
            };
            collectTractors(CardSpan(rest.data(), rest.size()), logicColor, 0, 3, out.Tractors3);
            removeCopies(out.Tractors3, 3);
            collectTractors(CardSpan(rest.data(), rest.size()), logicColor, 0, 2, out.Tractors2);
            removeCopies(out.Tractors2, 2);
            groupIdentical(CardSpan(rest.data(), rest.size()), out);
        };
        if (stretch.size() <= rules_detail::kInlineWork)
            linked(InlineList<uint8_t, rules_detail::kInlineWork>(stretch.begin(), stretch.end()));
        else if constexpr (isInlineList<typename Split::Units>)
            return false;
        else
            linked(CardList(stretch.begin(), stretch.end()));
    }
    tractor_units::sortLongestFirst(out.Tractors2);
    tractor_units::sortLongestFirst(out.Tractors3);
    return !splitOverflowed(out);
}

namespace rules_detail {

// Chains one kind of unit (pairs or triples) as chainUnits does, taking the units one at a time
// in list order and keeping only the tractors' lengths and how many units stay plain.
struct ChainCount {
    int last = 0;
    uint32_t members = 0; // of the open run's chain
    uint32_t run = 0;     // units in the open run: its chain and those passed over
    uint32_t plain = 0;

    template <typename Tractors>
    void add(int value, Tractors& tractors)
    {
        if (run != 0) {
            if (value == last - 1) {
                ++members;
                ++run;
                last = value;
                return;
            }
            if (value == last) {
                ++run; // passed over: stays plain
                return;
            }
            close(tractors);
        }
        last = value;
        members = 1;
        run = 1;
    }

    template <typename Tractors>
    void close(Tractors& tractors)
    {
        if (members >= 2) {
            tractors.push_back(UnitCount{members});
            plain += run - members;
        } else {
            plain += run;
        }
        run = 0;
        members = 0;
    }
};

// The shape that grouping mode's split gives (groupIdentical, then chainUnits on the triples and
// on the pairs), from the colour's groups of identical cards in their sorted order. The counts
// are kept apart from the shape until the end, so they can stay in registers.
template <typename Shape>
class ShapeCount {
public:
    ShapeCount(const GameLogic& logic, Shape& out) : m_logic(logic), m_out(out) { out.clear(); }

    void group(uint8_t card, std::size_t copies)
    {
        // Tested in turn rather than through a jump: the first two cases are nearly all.
        if (copies == 1) {
            ++m_singles;
        } else if (copies == 2) {
            pair(card);
        } else if (copies == 3) {
            triple(card);
        } else {
            // As groupIdentical reads more than three copies: triples, then pairs.
            for (; copies >= 3 && copies != 4; copies -= 3)
                triple(card);
            for (; copies >= 2; copies -= 2)
                pair(card);
            if (copies == 1)
                ++m_singles;
        }
    }

    // False when the tractors did not fit in place.
    bool finish()
    {
        m_pairs.close(m_out.Tractors2);
        m_triples.close(m_out.Tractors3);
        m_out.Singles.count = m_singles;
        m_out.Pairs.count = m_pairs.plain;
        m_out.Triples.count = m_triples.plain;
        tractor_units::sortLongestFirst(m_out.Tractors2);
        tractor_units::sortLongestFirst(m_out.Tractors3);
        if constexpr (isInlineList<typename Shape::Tractors>)
            return !m_out.Tractors2.overflowed() && !m_out.Tractors3.overflowed();
        return true;
    }

private:
    void pair(uint8_t card) { m_pairs.add(m_logic.GetCardLogicValue(card), m_out.Tractors2); }
    void triple(uint8_t card) { m_triples.add(m_logic.GetCardLogicValue(card), m_out.Tractors3); }

    const GameLogic& m_logic;
    Shape& m_out;
    uint32_t m_singles = 0;
    ChainCount m_pairs;
    ChainCount m_triples;
};

// The shape of a split made in card form.
template <typename Split, typename Shape>
bool shapeOfSplit(const Split& split, Shape& out)
{
    out.Singles.count = static_cast<uint32_t>(split.Singles.size());
    out.Pairs.count = static_cast<uint32_t>(split.Pairs.size());
    out.Triples.count = static_cast<uint32_t>(split.Triples.size());
    for (const auto& tractor : split.Tractors2)
        out.Tractors2.push_back(UnitCount{static_cast<uint32_t>(tractor.size())});
    for (const auto& tractor : split.Tractors3)
        out.Tractors3.push_back(UnitCount{static_cast<uint32_t>(tractor.size())});
    if constexpr (isInlineList<typename Shape::Tractors>)
        return !out.Tractors2.overflowed() && !out.Tractors3.overflowed();
    return true;
}

} // namespace rules_detail

// splitInto's shape: in grouping mode counted straight from the cards, in linking mode read off
// a split made in CardSplit's form.
template <typename CardSplit, typename Shape>
bool GameLogic::shapeInto(CardSpan cards, int logicColor, Shape& out, int mode) const
{
    if (logicColor == GameShare::LOGIC_CARD_COLOR_NULL)
        return true;
    const auto [begin, end] = colourStretch(cards, logicColor);
    return shapeOfStretch<CardSplit>(cards.subspan(begin, end - begin), logicColor, out, mode);
}

template <typename CardSplit, typename Shape>
bool GameLogic::shapeOfStretch(CardSpan stretch, int logicColor, Shape& out, int mode) const
{
    if (logicColor == GameShare::LOGIC_CARD_COLOR_NULL)
        return true;
    if (stretch.empty()) {
        out.clear();
        return true;
    }
    if (mode == GameShare::CARD_TYPE_TRACTOR_2) {
        out.clear();
        CardSplit split;
        return splitInto(stretch, logicColor, split, mode) && rules_detail::shapeOfSplit(split, out);
    }
    rules_detail::ShapeCount<Shape> shape(*this, out);
    const std::size_t end = stretch.size();
    for (std::size_t i = 0; i < end;) {
        const uint8_t card = stretch[i];
        std::size_t j = i + 1;
        while (j < end && stretch[j] == card)
            ++j;
        shape.group(card, j - i);
        i = j;
    }
    return shape.finish();
}

// One run scan over the slots from the highest down: a slot with at least `threshold` cards joins
// the run; of the level range's slots (one rank) only the first that qualifies joins, the others
// are passed over without breaking the run. Runs of two or more slots become tractors and give up
// `threshold` cards per slot.
template <typename Counts, typename Tractors>
void scanRuns(Counts& counts, const Pair& range, int threshold, Tractors& tractors)
{
    const int n = static_cast<int>(counts.size());
    auto inRange = [&](int slot) { return range.first != -1 && slot >= range.first && slot <= range.second; };
    int rangeSlotJoined = 0;
    // The open run as the span of slots it covers: every slot in it outside the level range has
    // joined, of those inside only rangeSlotJoined. Its slots are listed when it closes.
    int runTop = 0;
    int runBottom = 0;
    int runSize = 0;
    auto join = [&](int slot) {
        if (runSize++ == 0)
            runTop = slot;
        runBottom = slot;
    };
    auto close = [&] {
        if (runSize >= 2) {
            typename Tractors::value_type run;
            for (int slot = runTop; slot >= runBottom; --slot) {
                if (!inRange(slot) || slot == rangeSlotJoined) {
                    counts[static_cast<std::size_t>(slot - 1)] -= threshold;
                    run.push_back(slot);
                }
            }
            tractors.push_back(run);
        }
        runSize = 0;
    };
    for (int slot = n; slot >= 1; --slot) {
        const bool enough = counts[static_cast<std::size_t>(slot - 1)] >= threshold;
        if (!inRange(slot)) {
            if (enough)
                join(slot);
            else
                close();
        } else if (enough && rangeSlotJoined == 0) {
            rangeSlotJoined = slot;
            join(slot);
        }
    }
    close();
}

// SplitIndex into any slot split form; the counts given are not changed.
template <typename Counts, typename Split>
void splitIndexInto(const Counts& counts, const Pair& levelRange, Split& out, int mode)
{
    Counts left = counts;
    const int n = static_cast<int>(left.size());
    if (mode == GameShare::CARD_TYPE_TRACTOR_2) {
        scanRuns(left, levelRange, 2, out.Tractors2);
    } else if (mode == GameShare::CARD_TYPE_SAME_3) {
        for (int slot = n; slot >= 1; --slot) {
            int& count = left[static_cast<std::size_t>(slot - 1)];
            if (count >= 3) {
                out.Triples.push_back(slot);
                count -= 3;
            }
        }
        scanRuns(left, levelRange, 2, out.Tractors2);
    } else {
        scanRuns(left, levelRange, 3, out.Tractors3);
        scanRuns(left, levelRange, 2, out.Tractors2);
    }
    for (int slot = n; slot >= 1; --slot) {
        switch (left[static_cast<std::size_t>(slot - 1)]) {
        case 1: out.Singles.push_back(slot); break;
        case 2: out.Pairs.push_back(slot); break;
        case 3: out.Triples.push_back(slot); break;
        default: break;
        }
    }
    tractor_units::sortLongestFirst(out.Tractors2);
    tractor_units::sortLongestFirst(out.Tractors3);
}

} // namespace TrelMoor
