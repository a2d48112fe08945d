// The hall's room entry beside the host's room controller: it checks the player's wealth against
// a wealth room's range, asks the lobby for fresh room information before entering, and picks a
// room for a quick game. Entering itself is the host's.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Lifetime.h"

namespace host {
class GameTreeNode;
class RoomInfo;
} // namespace host

namespace hall {

class GameClientLibUtil;

class RoomController {
public:
    using NodePtr = std::shared_ptr<host::GameTreeNode>;
    using RoomPtr = std::shared_ptr<host::RoomInfo>;

    // Lobby servers below this protocol get every node handed straight to the host.
    static constexpr int kQueryProtocol = 269;
    static constexpr double kQueryTimeoutSeconds = 5;

    RoomController() = default;
    RoomController(const RoomController&) = delete;
    RoomController& operator=(const RoomController&) = delete;

    void QueryEnterRoom2(const NodePtr& node);
    // Like QueryEnterRoom2, but a player too rich for the room is offered a fitting sibling.
    void QueryEnterRoom(const NodePtr& node);
    void EnterQueriedRoom();
    // The room that decides a node's wealth check: its own, or a station's first child's.
    static RoomPtr getRawRoomInfo(const NodePtr& node);
    void queryRoomsInfo(const NodePtr& node);
    void QueryFastStartGame2(const NodePtr& node);
    void QueryFastStartGame(const NodePtr& node);
    // Sorts one room node into the candidates (an in-range wealth room); gives its room when it
    // is an open free room.
    static RoomPtr getRightRoomInfo(const NodePtr& roomNode, std::vector<NodePtr>& candidates);
    static void sortRoomNode(std::vector<NodePtr>& candidates);
    static NodePtr getFitRoomNode(const std::vector<NodePtr>& candidates);
    static void enterRoom(const RoomPtr& room);

    // The node's "RoomType" extended property; 0 when absent or not a number.
    static int64_t roomTypeOf(const host::GameTreeNode& node);
    // Both ends included; a maximum of 0 leaves the top open, as the host reads it.
    static bool holdsWealth(const host::RoomInfo& room, int64_t wealth);
    static bool isFreeRoom(const host::RoomInfo& room);

    // Gives the utility table's room change this controller's quick start and the client
    // logic's package check.
    void plugRoomChange(GameClientLibUtil& util);

    // The node of the last room query, until it is entered or the query is cancelled.
    NodePtr _treeNode;

private:
    static bool handedToHost(const NodePtr& node, bool fastStart);

    engine::Lifetime m_lifetime;
};

RoomController& theRoomController();

} // namespace hall
