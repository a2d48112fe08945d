// Templates of the rules engine shared by its source files: grouping, chaining and splitting into
// either the heap-held split records or their in-place working forms.
#pragma once

#include "cardgame/models/core/GameLogic.h"
#include "cardgame/models/core/TractorUnits.h"

#include <algorithm>
#include <memory>
#include <type_traits>

namespace TrelMoor {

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

// Working lists up to this size are held in place, larger ones on the heap.
constexpr std::size_t kInlineWork = 192;

template <typename Chain, typename Units, typename Tractors>
int looseChainsWith(const GameLogic& logic, const Units& units, std::size_t length, Tractors& out, bool* taken)
{
    int result = 0;
    Chain chain;
    std::size_t chainStart = 0;
    auto emit = [&] {
        out.emplace_back(chain.begin(), chain.end());
        result = length == 0 ? std::max(result, static_cast<int>(chain.size())) : result + 1;
    };
    auto close = [&] {
        if (length == 0 && chain.size() >= 2)
            emit();
        else if (taken && chain.size() == 1)
            taken[chainStart] = false;
        chain.clear();
    };
    for (std::size_t i = 0; i < units.size(); ++i) {
        const uint8_t unit = units[i];
        if (!chain.empty()) {
            const int step = logic.GetCardLogicValue(chain.back()) - logic.GetCardLogicValue(unit);
            if (step == 0)
                continue;
            if (step != 1)
                close();
        }
        if (chain.empty())
            chainStart = i;
        chain.push_back(unit);
        if (taken && length == 0)
            taken[i] = true;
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
// of two or more units is appended and the longest length answered, and `taken` (when given)
// marks the units that joined one; otherwise a chain is appended as soon as it reaches the
// length, and the number appended is answered.
template <typename Units, typename Tractors>
int GameLogic::looseChains(const Units& units, std::size_t length, Tractors& out, bool* taken) const
{
    using namespace rules_detail;
    if (units.size() <= kInlineWork)
        return looseChainsWith<InlineList<uint8_t, kInlineWork>>(*this, units, length, out, taken);
    return looseChainsWith<CardList>(*this, units, length, out, taken);
}

template <typename Tractors>
int GameLogic::collectTractors(CardSpan cards, int logicColor, int length, std::size_t unit, Tractors& out) const
{
    auto collect = [&](auto units) {
        collectSameCards(cards, logicColor, unit, &units);
        if (units.size() < 2)
            return 0;
        return looseChains(units, static_cast<std::size_t>(std::max(length, 0)), out, nullptr);
    };
    if (cards.size() <= rules_detail::kInlineWork)
        return collect(InlineList<uint8_t, rules_detail::kInlineWork>());
    return collect(CardList());
}

// Chains the units (loose chains) into tractors and keeps the units that joined none.
template <typename Units, typename Tractors>
void GameLogic::chainUnits(Units& units, Tractors& tractors) const
{
    if (units.size() < 2)
        return;
    constexpr std::size_t kInline = 256;
    bool inlineTaken[kInline];
    std::unique_ptr<bool[]> heap;
    bool* taken = inlineTaken;
    if (units.size() > kInline) {
        heap = std::make_unique<bool[]>(units.size());
        taken = heap.get();
    }
    std::fill(taken, taken + units.size(), false);
    looseChains(units, 0, tractors, taken);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < units.size(); ++i)
        if (!taken[i])
            units[kept++] = units[i];
    units.resize(kept);
}

template <typename Split>
void GameLogic::groupIdentical(CardSpan cards, Split& out)
{
    for (std::size_t i = 0; i < cards.size();) {
        std::size_t j = i + 1;
        while (j < cards.size() && cards[j] == cards[i])
            ++j;
        std::size_t size = j - i;
        // More than three copies cannot occur with three packs; read them as triples, then pairs.
        for (; size >= 3 && size != 4; size -= 3)
            out.Triples.push_back(cards[i]);
        for (; size >= 2; size -= 2)
            out.Pairs.push_back(cards[i]);
        if (size == 1)
            out.Singles.push_back(cards[i]);
        i = j;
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
    typename Tractors::value_type run;
    auto close = [&] {
        if (run.size() >= 2) {
            for (int slot : run)
                counts[static_cast<std::size_t>(slot - 1)] -= threshold;
            tractors.push_back(run);
        }
        run.clear();
    };
    for (int slot = n; slot >= 1; --slot) {
        const bool enough = counts[static_cast<std::size_t>(slot - 1)] >= threshold;
        if (enough && !inRange(slot)) {
            run.push_back(slot);
        } else if (inRange(slot)) {
            if (enough && rangeSlotJoined == 0) {
                rangeSlotJoined = slot;
                run.push_back(slot);
            }
        } else {
            close();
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
