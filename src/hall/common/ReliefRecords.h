// The relief-money state the web API reports (the info answer, or a successful claim's answer).
#pragma once

#include <cstdint>

#include "hall/common/WebRecord.h"

namespace hall {

struct ReliefWealthInfo {
    int64_t Wealth = 0;       // what one claim gives
    int64_t TotalCount = 0;   // claims a day
    int64_t CurrentCount = 0; // claims left

    bool operator==(const ReliefWealthInfo&) const = default;

    static constexpr auto fields()
    {
        return std::tuple{webField("Wealth", &ReliefWealthInfo::Wealth),
                          webField("TotalCount", &ReliefWealthInfo::TotalCount),
                          webField("CurrentCount", &ReliefWealthInfo::CurrentCount)};
    }
};

} // namespace hall
