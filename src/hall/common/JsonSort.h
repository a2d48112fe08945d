// Ordering of the JSON lists the hall reads from its files and web answers.
#pragma once

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

namespace hall {

// Sorts a list of objects ascending by a numeric key, stably; entries without it go last.
// Anything but a list is left as it is.
inline void sortByNumericKey(nlohmann::json& list, const char* key)
{
    if (!list.is_array())
        return;
    auto keyOf = [key](const nlohmann::json& e) {
        return e.is_object() && e.contains(key) && e[key].is_number()
                   ? e[key].get<double>()
                   : std::numeric_limits<double>::infinity();
    };
    std::stable_sort(list.begin(), list.end(), [&](const nlohmann::json& a, const nlohmann::json& b) {
        return keyOf(a) < keyOf(b);
    });
}

} // namespace hall
