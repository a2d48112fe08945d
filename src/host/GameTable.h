// The table a frame's player sits at.
#pragma once

#include "host/HostEnums.h"
#include "host/HostRecord.h"
#include "host/RoomUser.h"

#include <array>
#include <cstdint>
#include <memory>

namespace host {

// Plain record of a table with four seats, each sharing its user with other holders. An empty seat
// is a null pointer, and chair ids run from 0 to 3.
class GameTable : public HostRecord {
public:
    static constexpr uint16_t INVALID_CHAIR_ID = host::INVALID_CHAIR_ID;
    static constexpr size_t kChairCount = 4;

    uint32_t id = 0;
    uint32_t minRound = 0;
    uint16_t ownerChairId = INVALID_CHAIR_ID;
    uint32_t currentRound = 0;
    std::array<std::shared_ptr<RoomUser>, kChairCount> chairs{};

    uint32_t GetId() const { return id; }
    // The range check gives null for INVALID_CHAIR_ID (65535) too, so callers can pass
    // ownerChairId without testing it first.
    std::shared_ptr<RoomUser> GetChair(uint16_t chair) const { return chair < kChairCount ? chairs[chair] : nullptr; }
    uint32_t GetMinRound() const { return minRound; }
    uint16_t GetOwnerChairId() const { return ownerChairId; }

    std::string_view recordKind() const override { return "GameTable"; }
};

} // namespace host
