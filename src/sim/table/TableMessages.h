// The simulated table server writes the client's own message records (GameProtocol.h) through their
// field lists, so a layout is stated once for both sides.
#pragma once

#include "cardgame/models/core/GameProtocolDecoder.h"

#include <cstdint>

namespace sim {

namespace msg = TrelMoor::msg;

inline constexpr uint16_t kNoChair = msg::NO_CHAIR;

} // namespace sim
