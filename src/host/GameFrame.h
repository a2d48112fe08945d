// The game frame: the base of a card game's table client, built on a room session. It carries
// the table messages (EVENT_GAME_OPCODE, EVENT_GAME_SCENE_OPCODE) and the table's user events,
// and sends the table requests. It ends with Purge(); a purged frame ignores requests, and it
// stays safe to call after the session was closed or removed.
#pragma once

#include "host/ClientPacket.h"
#include "host/EventSource.h"
#include "host/GameTable.h"
#include "host/RoomUser.h"

#include <cstdint>
#include <memory>
#include <string>

namespace host {

class RoomSession;

class GameFrame : public EventSource {
public:
    explicit GameFrame(std::shared_ptr<RoomSession> session);
    ~GameFrame() override;

    std::shared_ptr<RoomUser> GetMyself() const;
    // None while not seated.
    std::shared_ptr<GameTable> GetTable() const;
    int GetGameScene() const { return gameScene_; }
    void SetGameScene(int sceneId) { gameScene_ = sceneId; }
    uint32_t GetCurrentRound() const;

    void SendGamePacket(const ClientPacket& packet);
    void SendFrameInit(bool lookon, const ClientPacket& packet);
    void Purge();
    bool IsPurged() const { return purged_; }

    void SendGetReady();
    void SendSafeStandUp();
    void SendStandUpReq(const std::string& text);
    void SendStandUpAns(uint16_t ownChair, bool agree);
    void SendSeateExchangeReq(uint16_t chair, int flag);
    void SendUseInteractiveItem(uint32_t propId, uint32_t targetUserId, bool buyIfNone = false);
    // Optional in host builds: probe with hasOperation("GameFrame", "SendBuyItem").
    void SendBuyItem(uint32_t itemId, uint32_t count);
    void SendUseItem(uint32_t itemId);
    void SendUserChat(int chatType, const std::string& text, int flag);
    void SendQuestGamingBegin();
    void SendQuestGamingEnd();

    std::shared_ptr<RoomSession> GetRoomSession() const { return session_; }

private:
    // Records the request; true when nothing more is to be done: answered by a script, frame
    // purged or the operation switched off (both logged).
    bool respondedByScript(std::string_view operation, HostArgs args);

    std::shared_ptr<RoomSession> session_;
    int gameScene_ = 0;
    bool purged_ = false;
};

} // namespace host
