// The stand-in's lobby data; tests and the simulated lobby fill it.
#pragma once

#include "host/ObjectMgr.h"

#include <map>

namespace host {

// Keeps the lobby's data in public members that the overrides read directly.
// FakeLobbyPeer::deliverCatalogue() clears and refills them, so the getters that return references
// show the new content without another call.
class FakeObjectMgr final : public ObjectMgr {
public:
    FakeObjectMgr() = default;

    // Null until a root has been set.
    std::shared_ptr<GameTreeNode> GetGameTreeRoot() const override { return treeRoot; }
    std::shared_ptr<RoomInfo> GetRoom(uint32_t roomId) const override;
    std::shared_ptr<GameInfo> GetGame(uint32_t gameId) const override;
    std::shared_ptr<ItemPrototype> FindItemPrototype(uint32_t itemId) const override;
    const ItemPrototypeMap& GetItemPrototypeMap() const override { return itemPrototypes; }
    const std::vector<PlazaSysMsg>& GetPlazaSysMsgs() const override { return sysMsgs; }

    // --- stand-in side ---
    std::shared_ptr<GameTreeNode> treeRoot;
    // Filled through addRoom(), which takes the key from the room, so the two cannot differ.
    std::map<uint32_t, std::shared_ptr<RoomInfo>> rooms;
    std::map<uint32_t, std::shared_ptr<GameInfo>> games;
    ItemPrototypeMap itemPrototypes;
    std::vector<PlazaSysMsg> sysMsgs;

    std::shared_ptr<RoomInfo> addRoom(std::shared_ptr<RoomInfo> room);
};

} // namespace host
