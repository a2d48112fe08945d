/*
 * Expands the shared event list into one static table pairing each constant's spelling with its
 * event name, so the returned span stays valid for the whole run.
 */
#include "hall/config/AnalyticsEventIds.h"

#include <array>

namespace hall {

namespace {
constexpr std::array kIds{
#define ANALYTICS_EVENT(constant, name) AnalyticsEventId{#constant, name},
#include "hall/config/AnalyticsEventIdList.h"
#undef ANALYTICS_EVENT
};
} // namespace

std::span<const AnalyticsEventId> allAnalyticsEventIds()
{
    return kIds;
}

} // namespace hall
