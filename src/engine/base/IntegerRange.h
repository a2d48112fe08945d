// Doubles from outside the program (host values, JSON) read as integers. A plain cast of a double
// past the target's range is undefined, so these check the range before converting.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace engine {

// The integer part of `v` when it lies in [min, max]; nothing past either end or for NaN.
inline std::optional<int64_t> integerInRange(double v, int64_t min = std::numeric_limits<int64_t>::min(),
                                             int64_t max = std::numeric_limits<int64_t>::max())
{
    // -2^63 and 2^63 are exact doubles; every whole double in between fits an int64_t.
    constexpr double kLimit = 9223372036854775808.0;
    const double whole = std::trunc(v);
    if (!(whole >= -kLimit && whole < kLimit))
        return std::nullopt;
    const auto i = static_cast<int64_t>(whole);
    if (i < min || i > max)
        return std::nullopt;
    return i;
}

// The integer part of `v`, stopped at min or max past either end; NaN gives `nanValue`.
inline int64_t clampedInteger(double v, int64_t nanValue, int64_t min = std::numeric_limits<int64_t>::min(),
                              int64_t max = std::numeric_limits<int64_t>::max())
{
    if (std::isnan(v))
        return nanValue;
    if (auto i = integerInRange(v, min, max))
        return *i;
    return v > 0 ? max : min;
}

// Sums and differences of outside numbers, stopped at the int64_t limits instead of overflowing.
inline int64_t saturatingAdd(int64_t a, int64_t b)
{
    int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return sum;
}

inline int64_t saturatingSub(int64_t a, int64_t b)
{
    int64_t difference = 0;
    if (__builtin_sub_overflow(a, b, &difference))
        return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return difference;
}

} // namespace engine
