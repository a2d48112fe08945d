// A connection to one room server, as the client sees it. A session lives from
// CreateRoomSession (or the host's own room entry) until its last holder lets go; after it was
// closed or removed it stays safe to call.
#pragma once

#include "host/EventSource.h"
#include "host/GameRoom.h"
#include "host/GameTable.h"
#include "host/HostEnums.h"
#include "host/HostRecord.h"
#include "host/RoomInfo.h"
#include "host/RoomUser.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace host {

class GameFrame;
class TableLink;
class TableLinkPeer;

class RoomSession : public EventSource, public HostRecord {
public:
    RoomSession(HostRuntime& host) : EventSource(host, "RoomSession", RoomSessionEvent::NAMES) {}

    std::string_view recordKind() const override { return "RoomSession"; }

    // Client facts, set before Connect.
    virtual void SetClientVersion(const std::string& version) = 0;
    virtual void SetClientId(const std::string& clientId) = 0;
    virtual void SetClientType(int type) = 0;
    virtual void SetDeviceName(const std::string& name) = 0;
    virtual void SetAppId(int appId) = 0;
    virtual void SetOsName(const std::string& name) = 0;

    virtual void Connect(int flags) = 0;
    virtual void Close() = 0;
    virtual bool IsClosed() const = 0;
    // The session id; equal to the id of its room.
    virtual uint32_t GetId() const = 0;
    virtual std::shared_ptr<GameRoom> GetGameRoom() const = 0;
    virtual std::shared_ptr<RoomUser> GetMyself() const = 0;
    virtual int64_t GetServerTime() const = 0;
    virtual void SetSendRequestId(int id) = 0;

    virtual void SendThirdPlatformLogin(uint32_t userId, const std::string& platformId, const std::string& accessToken,
                                        const std::string& deviceId, const std::string& extra) = 0;
    virtual void SendLoginWithToken(uint32_t userId, const std::string& accessToken, const std::string& extra,
                                    const std::string& deviceId) = 0;
    virtual void SendGuestLogin(const std::string& guestSerial) = 0;
    virtual void SendLogin(uint32_t userId, const std::string& passwordDigest, const std::string& extra,
                           const std::string& deviceId) = 0;

    virtual void SendUserSignMatch() = 0;
    virtual void SendQuitMatch() = 0;
    virtual void SendConfirmEntryMatch() = 0;
    virtual void SendMatchTable() = 0;
    virtual void SendSysSync() = 0;
    virtual void SendSitdown(uint16_t table, uint16_t chair, const std::string& password) = 0;
    virtual void SendDismissBox() = 0;
    virtual void SendJoinBox(uint32_t boxId) = 0;
    virtual void SendBuyItemPacket(uint32_t itemId, uint32_t count, bool flag) = 0;
    virtual void SendUseItem(uint32_t itemId) = 0;

    // Host side: the room the session was made for, the table its player sits at, its frames.
    virtual std::shared_ptr<RoomInfo> GetRoomInfo() const = 0;
    virtual std::shared_ptr<GameTable> GetTable() const = 0;
    virtual std::vector<GameFrame*> frames() const = 0;
    virtual void attachFrame(GameFrame& frame) = 0;
    virtual void detachFrame(GameFrame& frame) = 0;
    // The room server behind this session, when one is plugged in; its requests go there.
    virtual TableLink* tableLink() const { return nullptr; }
    virtual TableLinkPeer* tableLinkPeer() { return nullptr; }
};

} // namespace host
