#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace TrelMoor {

class GameClient;

// The one way the table's views send: requests only. What the server owns changes in the
// client's and the store's handlers when the answer comes, never here. Without a client every
// request is dropped.
class TableSender {
public:
    using Cards = std::vector<uint8_t>;

    explicit TableSender(const std::shared_ptr<GameClient>& client) : m_client(client) {}

    // The trump call (or chao di) of one colour button of the calling panel.
    void SendCallCard(uint8_t button) const;
    void SendChaoDi(uint8_t button) const;
    void SendCallCardPack(const Cards& cards) const;
    void SendChaoDiPack(const Cards& cards) const;
    void SendHideCards(const Cards& cards) const;
    void SendOutCards(const Cards& cards) const;
    // The client chooses the play (a forced or timed-out turn) and sends it.
    void AutoOutCard() const;
    void SendGameDelegate(bool on) const;
    void sendDoubleTimes(uint16_t choice, uint32_t itemId = 0, uint16_t itemCount = 0) const;
    void SendBuyItem(uint32_t itemId, uint32_t count) const;
    void SendUseTool(uint32_t toolId, uint16_t count) const;
    // Throws an interactive prop at a player; buyIfNone when the player holds none of it.
    void SendUseInteractiveItem(uint32_t propId, uint32_t targetUserId, bool buyIfNone = false) const;
    void SendUseItem(uint32_t itemId) const;
    // Chat: a free line (kind 0) and a numbered short message (quick phrase or emoticon).
    void SendUserChat(const std::string& text) const;
    void SendShortMsg(uint8_t msgId) const;
    // Asks for the table's scene again (the table screens are up).
    void sendInit() const;
    // Leaves the seat without leaving the room.
    void SendSafeStandUp() const;
    // Asks the table to let the player stand up in the middle of a game (a friend room's dismissal).
    void SendStandUpReq(const std::string& text) const;
    // The player's answer to a friend room's dismissal vote.
    void SendStandUpAns(uint16_t ownChair, bool agree) const;
    // The game frame's own requests.
    void SendGetReady() const;
    void SendSeateExchangeReq(uint16_t chair, int flag) const;
    // The tutorial quest's begin and end.
    void SendQuestGamingBegin() const;
    void SendQuestGamingEnd() const;

private:
    // The store's own member: the sender follows whichever client the store holds.
    const std::shared_ptr<GameClient>& m_client;
};

} // namespace TrelMoor
