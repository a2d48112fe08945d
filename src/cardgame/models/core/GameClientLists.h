// List helpers of the table client's handlers.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace TrelMoor {

// Writes cards over positions 1..n of a list, leaving any later entries in place, as the messages
// that fill lists by position do.
inline void overwriteFront(std::vector<uint8_t>& list, const std::vector<uint8_t>& cards)
{
    if (list.size() < cards.size())
        list.resize(cards.size());
    std::copy(cards.begin(), cards.end(), list.begin());
}

} // namespace TrelMoor
