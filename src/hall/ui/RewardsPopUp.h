// The shared reward pop-up (the registry's ui.ReceiveRewardsLayer) put on the running scene, as
// the shop's and the offers' purchases end.
#pragma once

#include <optional>

#include "hall/common/RewardEntry.h"

namespace hall {

// False, after a log line, when there is no running scene or no pop-up to make.
bool showRewardsPopUp(const RewardList& rewards, std::optional<int> zOrder = std::nullopt);

} // namespace hall
