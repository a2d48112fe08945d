/*
 * Passes each request of the views on to the client method of the same name, with the arguments
 * unchanged. No method keeps state or reports a result, so a caller can't tell a dropped request
 * from a sent one. The sender holds a reference to a shared pointer owned elsewhere, which must
 * outlive it; the pointer itself may be empty or change between two calls, so each method tests it
 * afresh.
 */
#include "cardgame/views/models/TableSender.h"

#include "cardgame/models/core/GameClient.h"

namespace TrelMoor {

void TableSender::SendCallCard(uint8_t button) const
{
    // The test sees the client held at this moment. A copy taken at construction would keep
    // sending to the old client after a replacement, and would keep that client alive.
    if (m_client)
        m_client->SendCallCard(button);
}

void TableSender::SendChaoDi(uint8_t button) const
{
    if (m_client)
        m_client->SendChaoDi(button);
}

void TableSender::SendCallCardPack(const Cards& cards) const
{
    if (m_client)
        m_client->SendCallCardPack(cards);
}

void TableSender::SendChaoDiPack(const Cards& cards) const
{
    if (m_client)
        m_client->SendChaoDiPack(cards);
}

void TableSender::SendHideCards(const Cards& cards) const
{
    if (m_client)
        m_client->SendHideCards(cards);
}

void TableSender::SendOutCards(const Cards& cards) const
{
    if (m_client)
        m_client->SendOutCards(cards);
}

void TableSender::AutoOutCard() const
{
    if (m_client)
        m_client->AutoOutCard();
}

void TableSender::SendGameDelegate(bool on) const
{
    if (m_client)
        m_client->SendGameDelegate(on);
}

void TableSender::sendDoubleTimes(uint16_t choice, uint32_t itemId, uint16_t itemCount) const
{
    // With the header's defaults, a call that gives only the choice passes item 0 and count 0.
    if (m_client)
        m_client->sendDoubleTimes(choice, itemId, itemCount);
}

void TableSender::SendBuyItem(uint32_t itemId, uint32_t count) const
{
    if (m_client)
        m_client->SendBuyItem(itemId, count);
}

void TableSender::SendUseInteractiveItem(uint32_t propId, uint32_t targetUserId, bool buyIfNone) const
{
    if (m_client)
        m_client->SendUseInteractiveItem(propId, targetUserId, buyIfNone);
}

void TableSender::SendUseItem(uint32_t itemId) const
{
    if (m_client)
        m_client->SendUseItem(itemId);
}

void TableSender::SendUserChat(const std::string& text) const
{
    // The client's call takes two more numbers around the text; both are fixed at 0 here, so views
    // can't choose the kind of line.
    if (m_client)
        m_client->SendUserChat(0, text, 0);
}

void TableSender::SendShortMsg(uint8_t msgId) const
{
    if (m_client)
        m_client->SendShortMsg(msgId);
}

void TableSender::SendUseTool(uint32_t toolId, uint16_t count) const
{
    if (m_client)
        m_client->SendUseTool(toolId, count);
}

void TableSender::sendInit() const
{
    if (m_client)
        m_client->sendInit();
}

void TableSender::SendSafeStandUp() const
{
    if (m_client)
        m_client->SendSafeStandUp();
}

void TableSender::SendStandUpReq(const std::string& text) const
{
    if (m_client)
        m_client->SendStandUpReq(text);
}

void TableSender::SendStandUpAns(uint16_t ownChair, bool agree) const
{
    if (m_client)
        m_client->SendStandUpAns(ownChair, agree);
}

void TableSender::SendGetReady() const
{
    if (m_client)
        m_client->SendGetReady();
}

void TableSender::SendSeateExchangeReq(uint16_t chair, int flag) const
{
    if (m_client)
        m_client->SendSeateExchangeReq(chair, flag);
}

void TableSender::SendQuestGamingBegin() const
{
    if (m_client)
        m_client->SendQuestGamingBegin();
}

void TableSender::SendQuestGamingEnd() const
{
    if (m_client)
        m_client->SendQuestGamingEnd();
}

} // namespace TrelMoor
