// The lobby's data: game tree, rooms, games, item catalogue and system messages.
#pragma once

#include "host/GameInfo.h"
#include "host/GameTreeNode.h"
#include "host/ItemPrototype.h"
#include "host/PlazaSysMsg.h"
#include "host/RoomInfo.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace host {

// A read-only interface to the catalogue: every query is const, and filling the data is left to
// the implementing class. Single records come back as shared pointers, which outlive their removal
// from it.
class ObjectMgr {
public:
    using ItemPrototypeMap = std::map<uint32_t, std::shared_ptr<ItemPrototype>>;

    virtual ~ObjectMgr() = default;
    virtual std::shared_ptr<GameTreeNode> GetGameTreeRoot() const = 0;
    virtual std::shared_ptr<RoomInfo> GetRoom(uint32_t roomId) const = 0;
    virtual std::shared_ptr<GameInfo> GetGame(uint32_t gameId) const = 0;
    virtual std::shared_ptr<ItemPrototype> FindItemPrototype(uint32_t itemId) const = 0;
    // This and GetPlazaSysMsgs return references, so don't keep them across a catalogue update.
    virtual const ItemPrototypeMap& GetItemPrototypeMap() const = 0;
    virtual const std::vector<PlazaSysMsg>& GetPlazaSysMsgs() const = 0;
};

} // namespace host
