/*
 * Turns each table request of a card game into a named host call and, when nobody has answered it,
 * passes it to the session's table link. All senders go through respondedByScript, which decides
 * in a fixed order who handles the request. The frame attaches itself to the session on
 * construction and detaches in Purge and in the destructor, while it shares ownership of the
 * session throughout.
 */
#include "host/GameFrame.h"

#include "host/HostRuntime.h"
#include "host/RoomSession.h"
#include "host/TableLink.h"

namespace host {
namespace {
constexpr std::string_view kObject = "GameFrame";
constexpr uint16_t kFrameInitSubCommand = 1000;
} // namespace

// The event names come from the same list as the GameFrameEvent numbers. A null session is
// accepted: the frame then has no player, no table and no link.
GameFrame::GameFrame(std::shared_ptr<RoomSession> session)
    : EventSource(HostRuntime::current(), std::string(kObject), GameFrameEvent::NAMES), session_(std::move(session))
{
    if (session_)
        session_->attachFrame(*this);
}

// Also runs for a purged frame, so the session can get detachFrame twice for the same frame.
GameFrame::~GameFrame()
{
    if (session_)
        session_->detachFrame(*this);
}

std::shared_ptr<RoomUser> GameFrame::GetMyself() const { return session_ ? session_->GetMyself() : nullptr; }

std::shared_ptr<GameTable> GameFrame::GetTable() const { return session_ ? session_->GetTable() : nullptr; }

uint32_t GameFrame::GetCurrentRound() const
{
    auto table = GetTable();
    return table ? table->currentRound : 0;
}

bool GameFrame::respondedByScript(std::string_view operation, HostArgs args)
{
    // Checked first, so a purged frame's request is neither recorded as a call nor offered to a
    // responder.
    if (purged_) {
        host().log("purged frame ignores " + std::string(operation));
        return true;
    }
    // Passes a copy of args, since the link below still reads them.
    if (host().answeredElsewhere(kObject, operation, args, this))
        return true;
    TableLink* link = session_ ? session_->tableLink() : nullptr;
    if (!link)
        return false;
    if (session_->IsClosed()) {
        host().log("closed session drops " + std::string(operation));
        return true;
    }
    // The packet is argument 0 of SendGamePacket but argument 1 of SendFrameInit, where lookon
    // comes first. Keep these indexes in step with the senders.
    TableLinkPeer& peer = *session_->tableLinkPeer();
    if (operation == "SendGamePacket")
        link->onGamePacket(peer, *args.obj<ClientPacket>(0));
    else if (operation == "SendFrameInit")
        link->onFrameInit(peer, *args.obj<ClientPacket>(1));
    else
        link->onFrameRequest(peer, operation, args);
    return true;
}

void GameFrame::SendGamePacket(const ClientPacket& packet)
{
    // The packet is copied into shared ownership because the call record may outlive the caller's
    // reference.
    respondedByScript("SendGamePacket", {std::make_shared<ClientPacket>(packet)});
}

void GameFrame::SendFrameInit(bool lookon, const ClientPacket& packet)
{
    auto copy = std::make_shared<ClientPacket>(packet);
    // A sub-opcode of 0 counts as unset and becomes 1000; any other value is kept. The change is
    // made on the copy, so the caller's packet stays as it was.
    if (copy->GetSubOpcode() == 0)
        copy->SetSubOpcode(kFrameInitSubCommand);
    respondedByScript("SendFrameInit", {lookon, copy});
}

void GameFrame::Purge()
{
    if (purged_)
        return;
    // Called while purged_ is still false and the script handler is still registered; the flag
    // then makes a second Purge return early.
    host().call(kObject, "Purge", {}, this);
    purged_ = true;
    UnregisterScriptHandler();
    if (session_)
        session_->detachFrame(*this);
}

void GameFrame::SendGetReady() { respondedByScript("SendGetReady", {}); }
void GameFrame::SendSafeStandUp() { respondedByScript("SendSafeStandUp", {}); }
void GameFrame::SendStandUpReq(const std::string& text) { respondedByScript("SendStandUpReq", {text}); }
void GameFrame::SendStandUpAns(uint16_t ownChair, bool agree) { respondedByScript("SendStandUpAns", {ownChair, agree}); }
void GameFrame::SendSeateExchangeReq(uint16_t chair, int flag) { respondedByScript("SendSeateExchangeReq", {chair, flag}); }

void GameFrame::SendUseInteractiveItem(uint32_t propId, uint32_t targetUserId, bool buyIfNone)
{
    respondedByScript("SendUseInteractiveItem", {propId, targetUserId, buyIfNone});
}

void GameFrame::SendBuyItem(uint32_t itemId, uint32_t count) { respondedByScript("SendBuyItem", {itemId, count}); }
void GameFrame::SendUseItem(uint32_t itemId) { respondedByScript("SendUseItem", {itemId}); }

void GameFrame::SendUserChat(int chatType, const std::string& text, int flag)
{
    respondedByScript("SendUserChat", {chatType, text, flag});
}

void GameFrame::SendQuestGamingBegin() { respondedByScript("SendQuestGamingBegin", {}); }
void GameFrame::SendQuestGamingEnd() { respondedByScript("SendQuestGamingEnd", {}); }

} // namespace host
