// Makes and drops the room sessions the client drives itself (tournament rooms).
#pragma once

#include "host/RoomInfo.h"
#include "host/RoomSession.h"

#include <cstdint>
#include <memory>

namespace host {

class SessionMgr {
public:
    virtual ~SessionMgr() = default;
    // A new, unconnected session for the room; none for a missing room.
    virtual std::shared_ptr<RoomSession> CreateRoomSession(const std::shared_ptr<RoomInfo>& room) = 0;
    virtual void RemoveRoomSession(uint32_t sessionId) = 0;
};

} // namespace host
