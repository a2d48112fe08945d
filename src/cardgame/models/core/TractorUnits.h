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

// Longest first; tractors of equal length keep their order.
template <typename Tractors>
void sortLongestFirst(Tractors& tractors)
{
    if (tractors.size() >= 2)
        std::stable_sort(tractors.begin(), tractors.end(),
                         [](const auto& a, const auto& b) { return a.size() > b.size(); });
}

// Each unit `times` times in a row: a pair unit twice gives the pair's two cards.
template <typename Units>
void appendEach(Units& out, const Units& units, std::size_t times)
{
    for (auto unit : units)
        out.insert(out.end(), times, unit);
}

} // namespace TrelMoor::tractor_units
