/*
 * Answers lookups by id from the maps of lobby data, with null for an unknown id, and adds rooms
 * under their own id.
 */
#include "host/fake/FakeObjectMgr.h"

#include "host/fake/Host.h"

namespace host {

std::shared_ptr<RoomInfo> FakeObjectMgr::GetRoom(uint32_t roomId) const
{
    auto it = rooms.find(roomId);
    return it == rooms.end() ? nullptr : it->second;
}

std::shared_ptr<GameInfo> FakeObjectMgr::GetGame(uint32_t gameId) const
{
    auto it = games.find(gameId);
    return it == games.end() ? nullptr : it->second;
}

std::shared_ptr<ItemPrototype> FakeObjectMgr::FindItemPrototype(uint32_t itemId) const
{
    auto it = itemPrototypes.find(itemId);
    return it == itemPrototypes.end() ? nullptr : it->second;
}

// The room must not be null, since its id becomes the key. A room already stored under that id is
// replaced.
std::shared_ptr<RoomInfo> FakeObjectMgr::addRoom(std::shared_ptr<RoomInfo> room)
{
    rooms[room->GetId()] = room;
    return room;
}

} // namespace host
