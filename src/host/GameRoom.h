// The room a room session is in.
#pragma once

#include "host/HostEnums.h"
#include "host/HostRecord.h"
#include "host/MatchInfo.h"

#include <cstdint>
#include <memory>

namespace host {

// Plain record of a room whose public fields are filled from outside and read through getters. The
// match is shared and stays null until one is set.
class GameRoom : public HostRecord {
public:
    uint32_t id = 0;
    uint32_t gameId = 0;
    ScoreType scoreType = ScoreType::WEALTH;
    uint32_t roomOption = 0;
    std::shared_ptr<MatchInfo> match;

    uint32_t GetId() const { return id; }
    uint32_t GetGameId() const { return gameId; }
    ScoreType GetScoreType() const { return scoreType; }
    uint32_t GetRoomOption() const { return roomOption; }
    // True only if all bits of opt are set: with roomOption 5, asking for 4 succeeds, but 6 fails
    // because 5 & 6 is 4. Asking for 0 is false.
    bool HasRoomOption(uint32_t opt) const { return opt != 0 && (roomOption & opt) == opt; }
    std::shared_ptr<MatchInfo> GetMatch() const { return match; }

    std::string_view recordKind() const override { return "GameRoom"; }
};

} // namespace host
