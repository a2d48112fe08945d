// The stand-in's room entry: picks the room, checks it is open and the player's wealth fits, opens
// a session of its own and starts the room's game app on it.
#pragma once

#include "host/fake/Host.h"
#include "host/RoomController.h"

namespace host {

class FakeRoomController final : public RoomController {
public:
    explicit FakeRoomController(Host& host) : RoomController(host) {}

    void TryEnterRoom(const std::shared_ptr<GameTreeNode>& node) override;
    void FastStartGame(const std::shared_ptr<GameTreeNode>& node) override;
    void EnterRoom(const std::shared_ptr<RoomInfo>& room) override;
    void Reset() override;

    // The first open room at or below the node whose wealth range admits the player.
    std::shared_ptr<RoomInfo> pickRoom(const std::shared_ptr<GameTreeNode>& node) const;

private:
    // The stand-in that made this object.
    Host& host() const { return static_cast<Host&>(EventSource::host()); }
    bool admits(const RoomInfo& room) const;
};

} // namespace host
