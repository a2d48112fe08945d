// Names of the events the hall reports to the host's analytics object.
#pragma once

#include <span>
#include <string_view>

namespace hall {

#define ANALYTICS_EVENT(constant, name) inline constexpr std::string_view constant = name;
#include "hall/config/AnalyticsEventIdList.h"
#undef ANALYTICS_EVENT

struct AnalyticsEventId {
    std::string_view constant;
    std::string_view name;
};

// Every analytics event id, in table order.
std::span<const AnalyticsEventId> allAnalyticsEventIds();

} // namespace hall
