/*
 * Plays the client's end of a room connection and holds the room, the player and the table.
 * Outgoing requests pass through request(); if nothing there answers them, many go on to the table
 * link, when one is set. The link answers through the deliver, seat and drop methods, which change
 * this state or queue events for the session and its attached frames. The closed_ flag gates both
 * directions: it starts true, Connect clears it, and Close or dropConnection sets it again.
 */
#include "host/fake/FakeRoomSession.h"

#include "host/GameFrame.h"
#include "host/fake/Host.h"
#include "host/fake/FakeMyself.h"

#include <algorithm>

namespace host {
namespace {
constexpr std::string_view kObject = "RoomSession";
constexpr uint32_t kNegativeScoreReset = 7; // the item that clears a negative score
} // namespace

// The room must not be null, as it is read at once. Its data and the player's are copied, so later
// changes to the host's player do not reach this session.
FakeRoomSession::FakeRoomSession(Host& host, std::shared_ptr<RoomInfo> room)
    : RoomSession(host), room_(std::move(room)), myself_(std::make_shared<RoomUser>())
{
    gameRoom_ = std::make_shared<GameRoom>();
    gameRoom_->id = room_->GetId();
    gameRoom_->gameId = room_->GetGameId();
    gameRoom_->scoreType = room_->GetScoreType();
    gameRoom_->roomOption = room_->GetRoomOption();
    gameRoom_->match = room_->match;
    auto& me = host.myself();
    myself_->id = me.id;
    myself_->nickName = me.nickname;
    myself_->faceId = me.faceId;
    myself_->customFace = me.customFace;
    myself_->gender = static_cast<GenderType>(me.gender);
    myself_->wealth = me.wealth;
    myself_->charm = me.charm;
    serverTime_ = host.now();
}

FakeRoomSession::~FakeRoomSession()
{
    // A session that was never connected, or was closed before, tells the link nothing. The link
    // must work with the plain reference here, because shared_from_this() throws once destruction
    // has begun.
    if (link_ && !closed_)
        link_->onClosed(*this);
}

// True means the request has been answered and the caller must skip its default behaviour,
// including the link.
bool FakeRoomSession::request(std::string_view operation, HostArgs args)
{
    return host().answeredElsewhere(kObject, operation, std::move(args), this);
}

void FakeRoomSession::fact(std::string_view name, std::string value, HostArgs args)
{
    // Stored whatever the host answers, under the bare name: "ClientId" is the key while the
    // request is named "SetClientId".
    facts_[std::string(name)] = std::move(value);
    request(std::string("Set") + std::string(name), std::move(args));
}

void FakeRoomSession::SetClientVersion(const std::string& v) { fact("ClientVersion", v, {v}); }
void FakeRoomSession::SetClientId(const std::string& v) { fact("ClientId", v, {v}); }
void FakeRoomSession::SetClientType(int v) { fact("ClientType", std::to_string(v), {v}); }
void FakeRoomSession::SetDeviceName(const std::string& v) { fact("DeviceName", v, {v}); }
void FakeRoomSession::SetAppId(int v) { fact("AppId", std::to_string(v), {v}); }
void FakeRoomSession::SetOsName(const std::string& v) { fact("OsName", v, {v}); }

void FakeRoomSession::Connect(int flags)
{
    // Cleared before the link hears of the connection, because onConnect may deliver at once and
    // deliveries to a closed session are dropped. A scripted answer leaves the session open as
    // well.
    closed_ = false;
    if (!request("Connect", {flags}) && link_)
        link_->onConnect(*this);
}

void FakeRoomSession::Close()
{
    // The old state is kept so that a second Close does nothing. Setting closed_ before the calls
    // also ends a Close made from within onClosed.
    bool wasOpen = !closed_;
    closed_ = true;
    if (wasOpen && !request("Close", {}) && link_)
        link_->onClosed(*this);
}

std::shared_ptr<GameRoom> FakeRoomSession::GetGameRoom() const { return gameRoom_; }

void FakeRoomSession::SetSendRequestId(int id) { request("SetSendRequestId", {id}); }

void FakeRoomSession::SendThirdPlatformLogin(uint32_t userId, const std::string& platformId,
                                             const std::string& accessToken, const std::string& deviceId,
                                             const std::string& extra)
{
    // The link learns only which session logs in; the credentials go no further than the request.
    // The other login methods work the same way.
    if (!request("SendThirdPlatformLogin", {userId, platformId, accessToken, deviceId, extra}) && link_ && !closed_)
        link_->onLogin(*this);
}

void FakeRoomSession::SendLoginWithToken(uint32_t userId, const std::string& accessToken, const std::string& extra,
                                         const std::string& deviceId)
{
    if (!request("SendLoginWithToken", {userId, accessToken, extra, deviceId}) && link_ && !closed_)
        link_->onLogin(*this);
}

void FakeRoomSession::SendGuestLogin(const std::string& guestSerial)
{
    if (!request("SendGuestLogin", {guestSerial}) && link_ && !closed_)
        link_->onLogin(*this);
}

void FakeRoomSession::SendLogin(uint32_t userId, const std::string& passwordDigest, const std::string& extra,
                                const std::string& deviceId)
{
    if (!request("SendLogin", {userId, passwordDigest, extra, deviceId}) && link_ && !closed_)
        link_->onLogin(*this);
}

void FakeRoomSession::SendUserSignMatch() { toLink("SendUserSignMatch", {}); }
void FakeRoomSession::SendQuitMatch() { toLink("SendQuitMatch", {}); }
// Not handed to the link, unlike the match requests around it.
void FakeRoomSession::SendConfirmEntryMatch() { request("SendConfirmEntryMatch", {}); }
void FakeRoomSession::SendMatchTable() { toLink("SendMatchTable", {}); }

void FakeRoomSession::SendSysSync()
{
    // A scripted answer leaves the server time alone, so a time set with setServerTime survives
    // the sync.
    if (request("SendSysSync", {}))
        return;
    serverTime_ = host().now();
}

void FakeRoomSession::SendSitdown(uint16_t table, uint16_t chair, const std::string& password)
{
    // Nobody is seated here: the link decides and can answer with seatPlayer. It gets table and
    // chair but not the password.
    if (!request("SendSitdown", {table, chair, password}) && link_ && !closed_)
        link_->onSitdown(*this, table, chair);
}

void FakeRoomSession::toLink(std::string_view operation, HostArgs args)
{
    // The arguments are copied into request() because the link needs them afterwards. On a closed
    // session the request is still made, but the link does not hear of it.
    if (!request(operation, args) && link_ && !closed_)
        link_->onFrameRequest(*this, operation, args);
}

void FakeRoomSession::SendDismissBox() { toLink("SendDismissBox", {}); }
void FakeRoomSession::SendJoinBox(uint32_t boxId) { toLink("SendJoinBox", {boxId}); }

void FakeRoomSession::SendBuyItemPacket(uint32_t itemId, uint32_t count, bool flag)
{
    toLink("SendBuyItemPacket", {itemId, count, flag});
}

void FakeRoomSession::SendUseItem(uint32_t itemId)
{
    if (request("SendUseItem", {itemId}))
        return;
    // The negative-score reset comes back as an update of the player's score.
    if (itemId == kNegativeScoreReset && myself_) {
        // A score of -30 becomes 0 and 250 stays 250; the update is posted in both cases, so the
        // client gets its reply.
        if (myself_->score < 0)
            myself_->score = 0;
        // Replaces the earlier list and must come before the post, since the event carries this
        // same user object.
        myself_->updatedFields = {UserGameFields::SCORE};
        post(RoomSessionEvent::EVENT_USER_UPDATE, {myself_});
    }
}

void FakeRoomSession::attachFrame(GameFrame& frame)
{
    // A frame listed twice would get each event twice, so attaching again has no effect.
    if (std::find(frames_.begin(), frames_.end(), &frame) == frames_.end())
        frames_.push_back(&frame);
}

// The list holds bare pointers, so a frame has to be detached before it is destroyed. Detaching
// one that is not listed does nothing.
void FakeRoomSession::detachFrame(GameFrame& frame) { std::erase(frames_, &frame); }

std::shared_ptr<GameTable> FakeRoomSession::seat(uint32_t tableId, uint16_t chair)
{
    // Returns null before anything is touched, so a bad chair leaves player and table as they
    // were.
    if (chair >= GameTable::kChairCount)
        return nullptr;
    // The same table id keeps the table object and the others seated at it; a new id starts with a
    // fresh table.
    if (!table_ || table_->id != tableId) {
        table_ = std::make_shared<GameTable>();
        table_->id = tableId;
    }
    // Has to be read before the next line overwrites the chair.
    myself_->lastChairId = myself_->chairId;
    myself_->chairId = chair;
    myself_->tableId = tableId;
    myself_->status = GameDefine::ROOM_US_SIT;
    table_->chairs[chair] = myself_;
    return table_;
}

void FakeRoomSession::leaveTable()
{
    // The chair must be emptied while chairId still names it; the range test keeps an unseated
    // player's id from indexing the array. Leaving chair 2 clears chairs[2], sets lastChairId to 2
    // and chairId to INVALID_CHAIR_ID.
    if (table_ && myself_->chairId < GameTable::kChairCount)
        table_->chairs[myself_->chairId].reset();
    myself_->lastChairId = myself_->chairId;
    myself_->chairId = INVALID_CHAIR_ID;
    myself_->status = GameDefine::ROOM_US_FREE;
    // Only the session lets go of the table; whoever got it from GetTable() keeps a valid object.
    table_.reset();
}

void FakeRoomSession::postToFrames(std::string_view eventName, const HostArgs& args)
{
    for (GameFrame* frame : frames_)
        frame->post(eventName, args);
}

void FakeRoomSession::deliverGamePacket(const ClientPacket& packet)
{
    if (closed_)
        return;
    // The event is handled later, when the caller's packet may be gone, so it carries a copy that
    // all frames share.
    postToFrames("EVENT_GAME_OPCODE", {std::make_shared<ClientPacket>(packet)});
}

// The scene id is set as the message is queued, so the client reads it when the message arrives;
// the initialised notice is queued behind the message and so comes once it was handled.
void FakeRoomSession::deliverScene(int sceneId, const ClientPacket& packet)
{
    if (closed_)
        return;
    auto shared = std::make_shared<ClientPacket>(packet);
    for (GameFrame* frame : frames_) {
        frame->SetGameScene(sceneId);
        frame->post("EVENT_GAME_SCENE_OPCODE", {shared});
        frame->post("FRAME_INIT_COMPLETE", {});
    }
}

void FakeRoomSession::deliverFrameEvent(std::string_view eventName, HostArgs args)
{
    // Goes to the attached frames only; deliverSessionEvent posts on the session itself instead.
    if (!closed_)
        postToFrames(eventName, args);
}

void FakeRoomSession::deliverSessionEvent(std::string_view eventName, HostArgs args)
{
    if (!closed_)
        post(eventName, std::move(args));
}

void FakeRoomSession::seatPlayer(uint32_t tableId, uint16_t chair)
{
    // A chair number outside the table means standing up, and tableId is then ignored.
    if (chair >= GameTable::kChairCount)
        leaveTable();
    else
        seat(tableId, chair);
}

void FakeRoomSession::seatOther(uint16_t chair, std::shared_ptr<RoomUser> user)
{
    // The player's own chair is refused, so this cannot overwrite the player's entry. A null user
    // empties the chair.
    if (table_ && chair < GameTable::kChairCount && chair != myself_->chairId)
        table_->chairs[chair] = std::move(user);
}

void FakeRoomSession::describeTable(uint32_t minRound, uint32_t currentRound, uint16_t ownerChair)
{
    // The values live in the table object, so the player must be seated first, and a move to
    // another table id loses them.
    if (!table_)
        return;
    table_->minRound = minRound;
    table_->currentRound = currentRound;
    table_->ownerChairId = ownerChair;
}

void FakeRoomSession::dropConnection()
{
    if (closed_)
        return;
    // Set first, so that a Close made while the link handles onClosed finds the session closed and
    // does not report it twice.
    closed_ = true;
    host().log("room session " + std::to_string(GetId()) + " lost its connection");
    // This event sets a lost connection apart from Close, which makes a request and posts no
    // event.
    post("EVENT_CONNECT_CLOSED", {});
    if (link_)
        link_->onClosed(*this);
}

} // namespace host
