// The structure of the cards of one logic colour: singles, pairs, triples and tractors.
#pragma once

#include "cardgame/models/core/InlineList.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace TrelMoor {

// Units are card bytes (card form) or slot numbers of a per-slot count row (slot form).
// Tractors hold one unit per pair or triple, highest first; a split orders them longest first.
template <typename Unit, typename UnitList = std::vector<Unit>, typename TractorList = std::vector<UnitList>>
struct BasicSplitTag {
    using Units = UnitList;
    using Tractors = TractorList;

    Units Singles;
    Units Pairs;
    Units Triples;
    Tractors Tractors2;
    Tractors Tractors3;

    void clear()
    {
        Singles.clear();
        Pairs.clear();
        Triples.clear();
        Tractors2.clear();
        Tractors3.clear();
    }

    bool empty() const
    {
        return Singles.empty() && Pairs.empty() && Triples.empty() && Tractors2.empty() && Tractors3.empty();
    }
};

using SplitedCardsTag = BasicSplitTag<uint8_t>;
using SplitedSlotsTag = BasicSplitTag<int>;

// Held in place, sized for the cards of one logic colour of real hands (at most 18 different
// cards); larger inputs overflow and are split into the heap-held form instead.
using InlineCardsSplit = BasicSplitTag<uint8_t, InlineList<uint8_t, 64>, InlineList<InlineList<uint8_t, 32>, 16>>;
using InlineSlotsSplit = BasicSplitTag<int, InlineList<int, 32>, InlineList<InlineList<int, 32>, 16>>;

// A list of units that keeps only how many there are. Past the throw fit the follow rules read
// only a split's shape (how many singles, pairs and triples, how long the tractors), so the
// splits they read are made in this form: no cards written, nothing copied.
struct UnitCount {
    using value_type = uint8_t;
    uint32_t count = 0;

    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
    void clear() { count = 0; }
};

// Tractors of a shape held in place: one colour of real cards gives at most nine.
using SplitShape = BasicSplitTag<uint8_t, UnitCount, InlineList<UnitCount, 16>>;
using HeapSplitShape = BasicSplitTag<uint8_t, UnitCount, std::vector<UnitCount>>;

// Whether an in-place split lost units to its capacity; a heap-held split never does.
template <typename Split>
bool splitOverflowed(const Split& split)
{
    if constexpr (requires { split.Singles.overflowed(); }) {
        if (split.Singles.overflowed() || split.Pairs.overflowed() || split.Triples.overflowed()
            || split.Tractors2.overflowed() || split.Tractors3.overflowed())
            return true;
        for (const auto& t : split.Tractors2)
            if (t.overflowed())
                return true;
        for (const auto& t : split.Tractors3)
            if (t.overflowed())
                return true;
    }
    return false;
}

} // namespace TrelMoor
