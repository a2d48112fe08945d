// The structure of the cards of one logic colour: singles, pairs, triples and tractors.
#pragma once

#include <cstdint>
#include <vector>

namespace TrelMoor {

// Units are card bytes (card form) or slot numbers of a per-slot count row (slot form).
// Tractors hold one unit per pair or triple, highest first; a split orders them longest first.
template <typename Unit>
struct BasicSplitTag {
    using Units = std::vector<Unit>;

    Units Singles;
    Units Pairs;
    Units Triples;
    std::vector<Units> Tractors2;
    std::vector<Units> Tractors3;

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

} // namespace TrelMoor
