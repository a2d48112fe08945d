/*
 * Takes a player from a node of the game tree to a running room app. TryEnterRoom and
 * FastStartGame turn the node into a room and pass it to EnterRoom, which checks admission,
 * connects a new session and starts the app on it. Each public entry first offers the call to the
 * host and stops if that gives an answer. One click can therefore show up as two calls, such as
 * TryEnterRoom and then EnterRoom.
 */
#include "host/fake/FakeRoomController.h"

#include "host/fake/Host.h"
#include "host/fake/FakeGameAppRuntime.h"
#include "host/fake/FakeMyself.h"
#include "host/fake/FakeRoomSession.h"
#include "host/fake/FakeScriptMgr.h"
#include "host/fake/FakeSessionMgr.h"

namespace host {
namespace {
constexpr std::string_view kObject = "RoomController";
} // namespace

bool FakeRoomController::admits(const RoomInfo& room) const
{
    if (!room.IsOpened())
        return false;
    // Wealth limits bind only in rooms scored by wealth; other open rooms take any player.
    if (room.GetScoreType() != ScoreType::WEALTH)
        return true;
    int64_t wealth = host().myself().wealth;
    // Both limits are inclusive, and a maximum of 0 or less means no upper limit. With minimum
    // 1000 and maximum 0, a wealth of 5000 gets in; with maximum 3000 it does not.
    return wealth >= room.GetMinScore() && (room.GetMaxScore() <= 0 || wealth <= room.GetMaxScore());
}

std::shared_ptr<RoomInfo> FakeRoomController::pickRoom(const std::shared_ptr<GameTreeNode>& node) const
{
    if (!node)
        return nullptr;
    if (node->GetType() == GTIType::GTI_ROOM) {
        auto room = host().scriptMgr().GetRoomInfoPtr(node);
        // A room that is unknown or refuses the player gives null, which makes the search go on
        // with the next sibling.
        return room && admits(*room) ? room : nullptr;
    }
    // Depth first in child order, so an earlier branch wins even if a later room lies higher in
    // the tree.
    for (size_t i = 0; i < node->GetChildCount(); ++i)
        if (auto room = pickRoom(node->GetChild(i)))
            return room;
    return nullptr;
}

void FakeRoomController::TryEnterRoom(const std::shared_ptr<GameTreeNode>& node)
{
    if (host().call(kObject, "TryEnterRoom", {node}, this))
        return;
    if (!node) {
        host().log("TryEnterRoom refused: no node");
        return;
    }
    // A room node is taken without the admission test, so that EnterRoom can tell the player why
    // it refuses.
    auto room = node->GetType() == GTIType::GTI_ROOM ? host().scriptMgr().GetRoomInfoPtr(node) : pickRoom(node);
    if (!room && node->GetType() == GTIType::GTI_STATION) {
        // A station whose rooms are all out of reach: the first one decides why.
        for (size_t i = 0; i < node->GetChildCount() && !room; ++i)
            room = host().scriptMgr().GetRoomInfoPtr(node->GetChild(i));
    }
    if (!room) {
        host().log("TryEnterRoom: no room under node " + std::to_string(node->GetId()));
        return;
    }
    EnterRoom(room);
}

void FakeRoomController::FastStartGame(const std::shared_ptr<GameTreeNode>& node)
{
    if (host().call(kObject, "FastStartGame", {node}, this))
        return;
    // A null node also ends in the recharge message here, since pickRoom returns null for it;
    // TryEnterRoom logs it instead.
    auto room = pickRoom(node);
    if (!room) {
        post(RoomControllerEvent::EVENT_ADD_RECHARGE_MESSAGE_LAYER, {});
        return;
    }
    EnterRoom(room);
}

void FakeRoomController::EnterRoom(const std::shared_ptr<RoomInfo>& room)
{
    if (host().call(kObject, "EnterRoom", {room}, this))
        return;
    if (!room) {
        host().log("EnterRoom refused: no room");
        return;
    }
    if (!admits(*room)) {
        // An open room with minimum 1000 and a player with 200 leads to the recharge message. A
        // closed room, or wealth above the maximum, posts EVENT_START_APP with false and the room
        // id.
        if (room->IsOpened() && host().myself().wealth < room->GetMinScore())
            post(RoomControllerEvent::EVENT_ADD_RECHARGE_MESSAGE_LAYER, {});
        else
            host().runtime().post(GameAppRuntimeEvent::EVENT_START_APP, {false, room->GetId(), 0});
        return;
    }
    // Calls makeSession rather than CreateRoomSession, so no CreateRoomSession call reaches the
    // host. The result is not null because the room was checked above.
    auto session = host().sessionMgr().makeSession(room);
    // Connecting first means the app starts on a session that already counts as open.
    session->Connect(0);
    host().runtime().startAppOnSession(room->GetGameId(), session, true);
}

void FakeRoomController::Reset() { host().call(kObject, "Reset", {}, this); }

} // namespace host
