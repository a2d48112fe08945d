// The stand-in's session manager: one session per room, its id the room id.
#pragma once

#include "host/SessionMgr.h"

#include <functional>
#include <map>
#include <memory>

namespace host {

class Host;
class FakeRoomSession;
class TableLink;

class FakeSessionMgr final : public SessionMgr {
public:
    explicit FakeSessionMgr(Host& host) : host_(host) {}

    std::shared_ptr<RoomSession> CreateRoomSession(const std::shared_ptr<RoomInfo>& room) override;
    void RemoveRoomSession(uint32_t sessionId) override;

    // --- stand-in side ---
    std::shared_ptr<FakeRoomSession> makeSession(const std::shared_ptr<RoomInfo>& room);
    std::shared_ptr<FakeRoomSession> find(uint32_t sessionId) const;
    // Drops the entry when it still is this session (a newer one for the room stays).
    void forget(uint32_t sessionId, const std::shared_ptr<RoomSession>& session);
    size_t size() const { return sessions_.size(); }
    // A room server for every session made from now on (none: requests are only recorded).
    using TableLinkFactory = std::function<std::shared_ptr<TableLink>(const RoomInfo& room)>;
    void setTableLinkFactory(TableLinkFactory factory) { linkFactory_ = std::move(factory); }

private:
    Host& host_;
    std::map<uint32_t, std::shared_ptr<FakeRoomSession>> sessions_;
    TableLinkFactory linkFactory_;
};

} // namespace host
