/*
 * Derives whole seconds and local calendar fields from the time and UTC offset that a concrete
 * clock supplies.
 */
#include "engine/base/WallClock.h"

#include <chrono>
#include <cmath>

namespace engine {

// floor rounds down before 1970 too: -0.5 gives -1, where a plain cast would give 0.
int64_t WallClock::unixTime() const { return int64_t(std::floor(now())); }

std::tm WallClock::localTime() const { return localTime(unixTime()); }

std::tm WallClock::localTime(int64_t unixSeconds) const
{
    // gmtime_r applies no time zone, so adding the offset first makes it yield local fields.
    std::time_t shifted = std::time_t(unixSeconds + utcOffsetSeconds());
    std::tm out{};
    gmtime_r(&shifted, &out);
    return out;
}

double SystemWallClock::now() const
{
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

int SystemWallClock::utcOffsetSeconds() const
{
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return int(local.tm_gmtoff);
}

} // namespace engine
