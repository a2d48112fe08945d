/*
 * Maps the raw 32-bit draws of nextU32 onto bounded integers and fractions.
 */
#include "engine/base/RandomSource.h"

namespace engine {

int RandomSource::uniformInt(int lo, int hi)
{
    if (hi <= lo)
        return lo;
    uint64_t span = uint64_t(int64_t(hi) - int64_t(lo)) + 1;
    // Rejection keeps every value equally likely.
    uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % span);
    // With a span of 6 the limit is 4294967292, so the four highest draws are redrawn.
    uint64_t v;
    do
        v = nextU32();
    while (v >= limit);
    return int(int64_t(lo) + int64_t(v % span));
}

double RandomSource::unit() { return nextU32() / 4294967296.0; }

} // namespace engine
