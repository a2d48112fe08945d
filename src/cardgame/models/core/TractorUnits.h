// Small helpers over the units of a split, shared by the rules engine's files.
#pragma once

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <vector>

namespace TrelMoor::tractor_units {

// Units in all the tractors of a list.
template <typename Tractors>
std::size_t unitCount(const Tractors& tractors)
{
    return std::accumulate(tractors.begin(), tractors.end(), std::size_t{0},
                           [](std::size_t sum, const auto& t) { return sum + t.size(); });
}

// Longest first; tractors of equal length keep their order. Insertion: the lists are short and
// often in order already, and nothing is allocated.
template <typename Tractors>
void sortLongestFirst(Tractors& tractors)
{
    for (std::size_t i = 1; i < tractors.size(); ++i) {
        if (tractors[i].size() <= tractors[i - 1].size())
            continue;
        auto moving = std::move(tractors[i]);
        std::size_t j = i;
        for (; j > 0 && tractors[j - 1].size() < moving.size(); --j)
            tractors[j] = std::move(tractors[j - 1]);
        tractors[j] = std::move(moving);
    }
}

// Each unit `times` times in a row: a pair unit twice gives the pair's two cards.
template <typename Units>
void appendEach(Units& out, const Units& units, std::size_t times)
{
    for (auto unit : units)
        out.insert(out.end(), times, unit);
}

} // namespace TrelMoor::tractor_units
