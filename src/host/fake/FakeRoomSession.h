// The stand-in's room session: records every request, keeps the room, the player and the table.
#pragma once

#include "host/fake/Host.h"
#include "host/RoomSession.h"
#include "host/TableLink.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace host {

class FakeRoomSession final : public RoomSession,
                              public TableLinkPeer,
                              public std::enable_shared_from_this<FakeRoomSession> {
public:
    FakeRoomSession(Host& host, std::shared_ptr<RoomInfo> room);
    // A room server that outlives the session hears that it closed.
    ~FakeRoomSession() override;

    void SetClientVersion(const std::string& version) override;
    void SetClientId(const std::string& clientId) override;
    void SetClientType(int type) override;
    void SetDeviceName(const std::string& name) override;
    void SetAppId(int appId) override;
    void SetOsName(const std::string& name) override;

    void Connect(int flags) override;
    void Close() override;
    bool IsClosed() const override { return closed_; }
    uint32_t GetId() const override { return room_->GetId(); }
    std::shared_ptr<GameRoom> GetGameRoom() const override;
    std::shared_ptr<RoomUser> GetMyself() const override { return myself_; }
    int64_t GetServerTime() const override { return serverTime_; }
    void SetSendRequestId(int id) override;

    void SendThirdPlatformLogin(uint32_t userId, const std::string& platformId, const std::string& accessToken,
                                const std::string& deviceId, const std::string& extra) override;
    void SendLoginWithToken(uint32_t userId, const std::string& accessToken, const std::string& extra,
                            const std::string& deviceId) override;
    void SendGuestLogin(const std::string& guestSerial) override;
    void SendLogin(uint32_t userId, const std::string& passwordDigest, const std::string& extra,
                   const std::string& deviceId) override;

    void SendUserSignMatch() override;
    void SendQuitMatch() override;
    void SendConfirmEntryMatch() override;
    void SendMatchTable() override;
    void SendSysSync() override;
    void SendSitdown(uint16_t table, uint16_t chair, const std::string& password) override;
    void SendDismissBox() override;
    void SendJoinBox(uint32_t boxId) override;
    void SendBuyItemPacket(uint32_t itemId, uint32_t count, bool flag) override;
    void SendUseItem(uint32_t itemId) override;

    std::shared_ptr<RoomInfo> GetRoomInfo() const override { return room_; }
    std::shared_ptr<GameTable> GetTable() const override { return table_; }
    std::vector<GameFrame*> frames() const override { return frames_; }
    void attachFrame(GameFrame& frame) override;
    void detachFrame(GameFrame& frame) override;
    TableLink* tableLink() const override { return link_.get(); }
    TableLinkPeer* tableLinkPeer() override { return link_ ? this : nullptr; }

    // --- the room server's side (TableLinkPeer) ---
    uint32_t sessionId() const override { return GetId(); }
    std::shared_ptr<RoomUser> player() const override { return myself_; }
    void deliverGamePacket(const ClientPacket& packet) override;
    void deliverScene(int sceneId, const ClientPacket& packet) override;
    void deliverFrameEvent(std::string_view eventName, HostArgs args) override;
    void deliverSessionEvent(std::string_view eventName, HostArgs args) override;
    void seatPlayer(uint32_t tableId, uint16_t chair) override;
    void seatOther(uint16_t chair, std::shared_ptr<RoomUser> user) override;
    void describeTable(uint32_t minRound, uint32_t currentRound, uint16_t ownerChair) override;
    void dropConnection() override;

    // --- stand-in side ---
    // Plugs a room server in: from now on requests go to it instead of only being recorded.
    void setTableLink(std::shared_ptr<TableLink> link) { link_ = std::move(link); }
    // The client facts set before connecting, by name ("ClientId", ...).
    const std::map<std::string, std::string>& clientFacts() const { return facts_; }
    void setGameRoom(std::shared_ptr<GameRoom> room) { gameRoom_ = std::move(room); }
    void setMyself(std::shared_ptr<RoomUser> user) { myself_ = std::move(user); }
    void setServerTime(int64_t t) { serverTime_ = t; }
    // Seats the player: a table with the player at `chair`, status sit.
    std::shared_ptr<GameTable> seat(uint32_t tableId, uint16_t chair);
    void setTable(std::shared_ptr<GameTable> table) { table_ = std::move(table); }
    void leaveTable();
    bool isConnected() const { return !closed_; }
    // Queues an event on every frame built on this session.
    void postToFrames(std::string_view eventName, const HostArgs& args);

private:
    // The stand-in that made this object.
    Host& host() const { return static_cast<Host&>(EventSource::host()); }
    bool request(std::string_view operation, HostArgs args);
    // Records the request and, unless a script answered it, hands it to the link.
    void toLink(std::string_view operation, HostArgs args);
    void fact(std::string_view name, std::string value, HostArgs args);

    std::shared_ptr<RoomInfo> room_;
    std::shared_ptr<GameRoom> gameRoom_;
    std::shared_ptr<RoomUser> myself_;
    std::shared_ptr<GameTable> table_;
    std::map<std::string, std::string> facts_;
    std::vector<GameFrame*> frames_;
    std::shared_ptr<TableLink> link_;
    int64_t serverTime_ = 0;
    bool closed_ = true;
};

} // namespace host
