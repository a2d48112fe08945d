// A lobby system message for the hall's ticker.
#pragma once

#include "host/TimeRange.h"

#include <cstdint>
#include <string>

namespace host {

struct PlazaSysMsg {
    std::string content;
    uint32_t repeatTimes = 0; // 0 = unlimited
    TimeRange validTimeRange;
};

} // namespace host
