/*
 * Expands the X-macro list into a compile-time table, so each constant name is the spelling of its
 * identifier.
 */
#include "plugin/tmPluginHallExConfig/AnalyticsEventDefineConstants.h"

namespace plugin {

namespace {

#define ROOM_ANALYTICS_ROW(constant, id, key) {#constant, id, key},
constexpr RoomAnalyticsId kRows[] = {ROOM_ANALYTICS_IDS(ROOM_ANALYTICS_ROW)};
#undef ROOM_ANALYTICS_ROW

} // namespace

std::span<const RoomAnalyticsId> roomAnalyticsIds() { return kRows; }

} // namespace plugin
