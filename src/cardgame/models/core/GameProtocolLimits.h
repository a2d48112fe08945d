// Bounds a decoder holds a message to: the table's own limits, and caps that keep a malformed count
// from making a decoder loop or allocate beyond what a packet can carry.
#pragma once

#include "cardgame/conf/GameShare.h"

#include <cstddef>

namespace TrelMoor::protocol_limits {

using namespace GameShare;

inline constexpr size_t MAX_TOOL_COUNT = 256;
inline constexpr size_t MAX_SCORE_RECORD_COUNT = 4096;
inline constexpr size_t MAX_PACKET_BYTES = size_t(1) << 20;

} // namespace TrelMoor::protocol_limits
