/*
 * Creates room sessions and lists the latest one for each room id. CreateRoomSession lets a
 * scripted session take precedence, while makeSession always builds, links and lists its own.
 * Removal also closes the session, whereas forget only drops the entry.
 */
#include "host/fake/FakeSessionMgr.h"

#include "host/fake/Host.h"
#include "host/fake/FakeRoomSession.h"

namespace host {

std::shared_ptr<RoomSession> FakeSessionMgr::CreateRoomSession(const std::shared_ptr<RoomInfo>& room)
{
    // An answer that holds no session falls through to makeSession. A scripted session is returned
    // without being listed, so find() does not know it.
    if (auto scripted = host_.call("SessionMgr", "CreateRoomSession", {room}))
        if (auto session = scripted->object<RoomSession>())
            return session;
    return makeSession(room);
}

std::shared_ptr<FakeRoomSession> FakeSessionMgr::makeSession(const std::shared_ptr<RoomInfo>& room)
{
    if (!room) {
        host_.log("CreateRoomSession refused: no room");
        return nullptr;
    }
    auto session = std::make_shared<FakeRoomSession>(host_, room);
    // The link is set before anyone can call Connect, so it hears the session's first request.
    if (linkFactory_)
        session->setTableLink(linkFactory_(*room));
    auto& slot = sessions_[room->GetId()];
    if (slot)
        host_.log("a new session replaces the listed one of room " + std::to_string(room->GetId()));
    // The replaced session is not closed here. It lives on with its other holders, or is destroyed
    // now if there are none.
    slot = session;
    return session;
}

void FakeSessionMgr::RemoveRoomSession(uint32_t sessionId)
{
    if (host_.call("SessionMgr", "RemoveRoomSession", {sessionId}))
        return;
    auto it = sessions_.find(sessionId);
    if (it == sessions_.end())
        return;
    // Holders keep a closed session they can still call.
    auto session = it->second;
    // Taken off the list before Close, so a link that calls find() or forget() from onClosed no
    // longer meets this entry.
    sessions_.erase(it);
    session->Close();
}

std::shared_ptr<FakeRoomSession> FakeSessionMgr::find(uint32_t sessionId) const
{
    auto it = sessions_.find(sessionId);
    return it == sessions_.end() ? nullptr : it->second;
}

void FakeSessionMgr::forget(uint32_t sessionId, const std::shared_ptr<RoomSession>& session)
{
    auto it = sessions_.find(sessionId);
    // If session B has replaced A for room 7, forget(7, A) leaves B listed.
    if (it != sessions_.end() && it->second == session)
        sessions_.erase(it);
}

} // namespace host
