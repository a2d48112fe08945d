// Enters rooms and starts their game apps. The hall keeps its own room-entry logic beside it.
#pragma once

#include "host/EventSource.h"
#include "host/GameTreeNode.h"
#include "host/HostEnums.h"
#include "host/RoomInfo.h"

#include <memory>

namespace host {

class RoomController : public EventSource {
public:
    RoomController(HostRuntime& host) : EventSource(host, "RoomController", RoomControllerEvent::NAMES) {}

    virtual void TryEnterRoom(const std::shared_ptr<GameTreeNode>& node) = 0;
    virtual void FastStartGame(const std::shared_ptr<GameTreeNode>& node) = 0;
    virtual void EnterRoom(const std::shared_ptr<RoomInfo>& room) = 0;
    virtual void Reset() = 0;
};

} // namespace host
