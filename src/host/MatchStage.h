// One matching stage of a tournament.
#pragma once

#include "host/HostEnums.h"

#include <cstdint>

namespace host {

struct MatchStage {
    MatchingStageMode nStageMode = MatchingStageMode::MATCHING_STAGE_MODE_LOSE_SCORE;
    uint32_t dwWinnerCount = 0;
};

} // namespace host
