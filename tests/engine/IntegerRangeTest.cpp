/*
 * Runs one table of doubles through both conversions to a bounded integer: integerInRange gives no
 * value outside the range, clampedInteger the nearest end.
 */
#include "engine/base/IntegerRange.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

namespace engine {
namespace {

TEST(IntegerRange, WholePartsInsideTheRangeAndTheEndsPastIt)
{
    constexpr int64_t lo = std::numeric_limits<int64_t>::min();
    constexpr int64_t hi = std::numeric_limits<int64_t>::max();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double v;
        int64_t min, max;
        std::optional<int64_t> inRange;
        int64_t clamped;
    };
    // The fraction is cut off before the range check: 255.9 becomes 255 and -0.5 becomes 0, both
    // inside 0 to 255. At the top, 2^63 is one past hi, and 2^63 - 1024 is the largest double
    // below it.
    const Case cases[] = {
        {2.75, lo, hi, 2, 2},
        {-2.75, lo, hi, -2, -2},
        {255.0, 0, 255, 255, 255},
        {255.9, 0, 255, 255, 255},
        {256.0, 0, 255, std::nullopt, 255},
        {-0.5, 0, 255, 0, 0},
        {-1.0, 0, 255, std::nullopt, 0},
        {9223372036854775808.0, lo, hi, std::nullopt, hi},
        {9223372036854774784.0, lo, hi, 9223372036854774784, 9223372036854774784},
        {-9223372036854775808.0, lo, hi, lo, lo},
        {-1e300, lo, hi, std::nullopt, lo},
        {inf, lo, hi, std::nullopt, hi},
        {-inf, 0, 255, std::nullopt, 0},
        {nan, lo, hi, std::nullopt, -7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(integerInRange(c.v, c.min, c.max), c.inRange) << c.v;
        // -7 is the fallback, returned for NaN alone.
        EXPECT_EQ(clampedInteger(c.v, -7, c.min, c.max), c.clamped) << c.v;
    }
}

} // namespace
} // namespace engine
