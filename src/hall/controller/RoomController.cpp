/*
 * Decides whether and how a player gets into a room, then leaves the entering to the host's
 * controller. The query methods first offer the node to the host for older lobby servers, then
 * compare the player's wealth with the room's range and end in queryRoomsInfo. That stores the
 * node in _treeNode and sends the room ids; EnterQueriedRoom takes the node out again when the
 * answer arrives. The fast-start methods walk a node's children for a wealth room that fits and
 * fall back to a free room, which is entered without a query.
 */
#include "hall/controller/RoomController.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "hall/mgrs/GameClientLibUtil.h"
#include "hall/config/ClientString.h"
#include "hall/config/HallConstants.h"
#include "hall/config/ServiceString.h"
#include "hall/core/TmAppHelper.h"
#include "hall/core/TmClientLogic.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/common/HallScreens.h"
#include "host/HostObjects.h"
#include "host/MessageBoxLayer.h"
#include "host/WaitingLayer.h"

namespace hall {

namespace {

using host::GTIType;
using host::ScoreType;
using NodePtr = RoomController::NodePtr;
using RoomPtr = RoomController::RoomPtr;

// Null for a null node and for one that is not a room, so callers may pass any child unchecked.
RoomPtr roomOf(const NodePtr& node)
{
    return node && node->GetType() == GTIType::GTI_ROOM ? host::theScriptMgr().GetRoomInfoPtr(node) : nullptr;
}

int64_t wealth() { return host::theMyself().GetWealth(); }

bool aboveRange(const host::RoomInfo& room, int64_t w) { return room.GetMaxScore() > 0 && w > room.GetMaxScore(); }

// An OK/Cancel box whose OK runs `onOk` while `owner` lives.
void askThen(std::string_view text, const engine::Lifetime& owner, std::function<void()> onOk)
{
    // The box outlives this call, so the callback owns onOk and tests the owner's lifetime first;
    // onOk may hold a bare pointer to that owner.
    host::MessageBoxLayer::show(std::string(text), HallConstants::MSGBOX_TYPE_OK_CANCEL,
                                [alive = owner.watch(), onOk = std::move(onOk)](host::MessageBoxLayer& box) {
                                    if (alive.alive() && box.getResult() == HallConstants::MSGBOX_RESULT_OK)
                                        onOk();
                                });
}

bool shownFor(const host::GameTreeNode& node, const std::string& channel)
{
    return GameClientLibUtil::isGameTreeHide(node.GetBlackChannel(), channel);
}

} // namespace

bool RoomController::holdsWealth(const host::RoomInfo& room, int64_t w)
{
    // With a range of 100 to 500, both 100 and 500 pass while 99 and 501 fail; with a maximum of
    // 0, any wealth from 100 up passes.
    return w >= room.GetMinScore() && !aboveRange(room, w);
}

bool RoomController::isFreeRoom(const host::RoomInfo& room)
{
    const ScoreType kind = room.GetScoreType();
    return kind == ScoreType::NORMAL || kind == ScoreType::PRACTICE || kind == ScoreType::HAPPYBEAN;
}

int64_t RoomController::roomTypeOf(const host::GameTreeNode& node)
{
    const auto properties = TmClientLogic::treeNodeScheme(node.GetExtendProperties());
    auto it = properties.find("RoomType");
    if (it == properties.end())
        return 0;
    int64_t type = 0;
    const std::string& text = it->second;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), type);
    // The whole text must be a number: "12" gives 12, while "12a", an empty text or an overflowing
    // value gives 0.
    return error == std::errc() && end == text.data() + text.size() ? type : 0;
}

// True means that the host has taken the node over, and the caller must return at once or the room
// would be handled twice. Protocol 268 goes to the host, 269 stays here.
bool RoomController::handedToHost(const NodePtr& node, bool fastStart)
{
    if (host::thePlazaSession().GetServerProtoVer() >= kQueryProtocol)
        return false;
    if (fastStart)
        host::theRoomController().FastStartGame(node);
    else
        host::theRoomController().TryEnterRoom(node);
    return true;
}

RoomPtr RoomController::getRawRoomInfo(const NodePtr& node)
{
    if (!node)
        return nullptr;
    if (node->GetType() == GTIType::GTI_ROOM)
        return roomOf(node);
    // Only child 0 speaks for a station; if it is not a room itself, the result is null and the
    // search goes no deeper.
    if (node->GetType() == GTIType::GTI_STATION && node->HasChildren())
        return roomOf(node->GetChild(0));
    return nullptr;
}

void RoomController::QueryEnterRoom2(const NodePtr& node)
{
    if (handedToHost(node, false))
        return;
    auto room = getRawRoomInfo(node);
    if (!room)
        return;
    if (room->GetScoreType() == ScoreType::WEALTH) {
        // Only wealth rooms have their range checked. Too much wealth offers a quick start among
        // the parent's rooms, too little offers a recharge, and in both cases nothing is queried
        // unless the player answers OK.
        if (aboveRange(*room, wealth())) {
            askThen(ClientString::STRING_KICKED_OUT_ROOM_SCORE_HIGHER_SETTING, m_lifetime,
                    [this, parent = node->GetParent()] { QueryFastStartGame2(parent); });
            return;
        }
        if (wealth() < room->GetMinScore()) {
            askThen(ClientString::STRING_WEALTH_NOT_ENOUGH_RECHARGE, m_lifetime, [] { theHallEventMgr().onAddRechargeLayer(); });
            return;
        }
    }
    queryRoomsInfo(node);
}

void RoomController::QueryEnterRoom(const NodePtr& node)
{
    if (handedToHost(node, false))
        return;
    auto room = getRawRoomInfo(node);
    if (!room)
        return;
    if (room->GetScoreType() == ScoreType::WEALTH) {
        const int64_t w = wealth();
        // Looks through the siblings in child order and offers the first whose range holds the
        // wealth: with 5000, a sibling from 2000 to 10000 fits. If none does, control leaves the
        // loop and reaches the query for the node itself.
        if (aboveRange(*room, w)) {
            auto parent = node->GetParent();
            for (size_t i = 0; parent && i < parent->GetChildCount(); ++i) {
                auto sibling = parent->GetChild(i);
                if (!sibling || sibling->GetId() == node->GetId())
                    continue;
                if (auto other = getRawRoomInfo(sibling); other && holdsWealth(*other, w)) {
                    // The sibling is captured by shared pointer, so it is still there when the
                    // player answers later.
                    askThen(ClientString::STRING_KICKED_OUT_ROOM_SCORE_HIGHER_SETTING, m_lifetime,
                            [this, sibling] { queryRoomsInfo(sibling); });
                    return;
                }
            }
        } else if (w < room->GetMinScore()) {
            askThen(ClientString::STRING_WEALTH_NOT_ENOUGH_RECHARGE, m_lifetime, [] { theHallEventMgr().onAddRechargeLayer(); });
            return;
        }
    }
    queryRoomsInfo(node);
}

void RoomController::queryRoomsInfo(const NodePtr& node)
{
    if (!node)
        return;
    std::vector<uint32_t> ids;
    // Adds an opened room's id if its game is up to date. An outdated game opens the download
    // dialog instead and adds no id.
    auto consider = [&ids](const NodePtr& roomNode) {
        auto room = roomOf(roomNode);
        if (!room || !room->IsOpened())
            return;
        if (theTmClientLogic().checkUpdateGame(room->GetGameId()))
            ids.push_back(room->GetId());
        else
            openDownloadDialog(room->GetGameId());
    };
    // A station always has its children considered; a room only when it carries the fast-start
    // flag, and then in addition to itself.
    bool children = node->GetType() == GTIType::GTI_STATION;
    if (node->GetType() == GTIType::GTI_ROOM) {
        consider(node);
        children = node->HasOption(ServiceString::GameDefine::GT_NODE_OPT_FLAG_FAST_START) && node->HasChildren();
    }
    for (size_t i = 0; children && i < node->GetChildCount(); ++i)
        consider(node->GetChild(i));
    // With nothing to ask, no waiting layer appears and a node from an earlier query stays in
    // place.
    if (ids.empty())
        return;
    // A time-out keeps the node: an answer that comes late still enters the room.
    host::WaitingLayer::show(true, true, kQueryTimeoutSeconds, [alive = m_lifetime.watch(), this](host::WaitingLayer& layer) {
        if (alive.alive() && layer.getResult() == HallConstants::WAITINGLAYER_RESULT_CANCEL)
            _treeNode = nullptr;
    });
    // Set before the request is sent, so the answer finds it. There is one slot: a newer query
    // replaces the node of an earlier one.
    _treeNode = node;
    host::thePlazaSession().SendQueryRoomsInfo(ids);
}

void RoomController::EnterQueriedRoom()
{
    // The slot is emptied before the host is called, so a second answer cannot enter the same room
    // again.
    if (auto node = std::exchange(_treeNode, nullptr))
        host::theRoomController().TryEnterRoom(node);
}

RoomPtr RoomController::getRightRoomInfo(const NodePtr& roomNode, std::vector<NodePtr>& candidates)
{
    auto room = roomOf(roomNode);
    if (!room || !room->IsOpened())
        return nullptr;
    // A wealth room never comes back as the result: a fitting one is added to the candidates, and
    // null is returned either way. Only a free room is returned directly.
    if (room->GetScoreType() == ScoreType::WEALTH) {
        if (holdsWealth(*room, wealth()))
            candidates.push_back(roomNode);
        return nullptr;
    }
    return isFreeRoom(*room) ? room : nullptr;
}

void RoomController::sortRoomNode(std::vector<NodePtr>& candidates)
{
    // Highest room type first; equal types keep the order in which they were found, so types 1, 3,
    // 2 become 3, 2, 1. The nodes are dereferenced and must not be null, which getRightRoomInfo
    // ensures.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const NodePtr& a, const NodePtr& b) { return roomTypeOf(*a) > roomTypeOf(*b); });
}

NodePtr RoomController::getFitRoomNode(const std::vector<NodePtr>& candidates)
{
    const uint32_t mainGame = host::theConfigMgr().GetGameId();
    // The configured game beats the room type: if the first candidate has type 3 in another game
    // and the second type 1 in the configured one, the second is chosen. Without a match the first
    // is taken.
    for (const auto& node : candidates)
        if (auto room = roomOf(node); room && room->GetGameId() == mainGame)
            return node;
    return candidates.empty() ? nullptr : candidates.front();
}

void RoomController::QueryFastStartGame2(const NodePtr& node)
{
    if (handedToHost(node, true))
        return;
    if (!node || !node->HasChildren())
        return;
    const std::string channel = theTmAppHelper().getAppChannel();
    std::vector<NodePtr> candidates;
    RoomPtr fallback;
    // Collects fitting wealth rooms in candidates as a side effect and remembers only the first
    // free room met.
    auto examine = [&](const NodePtr& roomNode) {
        if (auto free = getRightRoomInfo(roomNode, candidates); free && !fallback)
            fallback = free;
    };
    // Counts down, so the last child is examined first and, through the stable sort, wins among
    // equal types. The test precedes the decrement, which keeps the unsigned index from wrapping
    // at 0.
    for (size_t i = node->GetChildCount(); i-- > 0;) {
        auto child = node->GetChild(i);
        if (!child || !shownFor(*child, channel))
            continue; // hidden with everything below it
        if (child->GetType() == GTIType::GTI_ROOM) {
            examine(child);
            continue;
        }
        if (child->GetType() != GTIType::GTI_STATION)
            continue;
        for (size_t j = child->GetChildCount(); j-- > 0;) {
            auto grandchild = child->GetChild(j);
            if (grandchild && grandchild->GetType() == GTIType::GTI_ROOM && shownFor(*grandchild, channel))
                examine(grandchild);
        }
    }
    // Any fitting wealth room goes before the free fallback, whichever was met first.
    if (!candidates.empty()) {
        sortRoomNode(candidates);
        queryRoomsInfo(getFitRoomNode(candidates));
        return;
    }
    enterRoom(fallback);
}

void RoomController::QueryFastStartGame(const NodePtr& node)
{
    if (handedToHost(node, true))
        return;
    if (!node || !node->HasChildren())
        return;
    const int64_t w = wealth();
    RoomPtr fallback;
    // Looks at direct children only, also from the last, and queries the first wealth room that
    // fits without sorting. A free room met earlier merely waits as the fallback, since a fitting
    // wealth room further on still wins.
    for (size_t i = node->GetChildCount(); i-- > 0;) {
        auto child = node->GetChild(i);
        auto room = roomOf(child);
        if (!room || !room->IsOpened())
            continue;
        if (room->GetScoreType() == ScoreType::WEALTH) {
            if (holdsWealth(*room, w)) {
                queryRoomsInfo(child);
                return;
            }
        } else if (!fallback && isFreeRoom(*room)) {
            fallback = room;
        }
    }
    // Never a closed or out-of-range room: without a fitting one nothing is entered.
    enterRoom(fallback);
}

void RoomController::enterRoom(const RoomPtr& room)
{
    if (!room)
        return;
    // The game is selected before the host is asked to enter its room.
    host::thePlazaController().setSelectGameId(room->GetGameId());
    host::theRoomController().EnterRoom(room);
}

void RoomController::plugRoomChange(GameClientLibUtil& util)
{
    // The callbacks capture nothing and reach the controller and the client logic through their
    // global accessors when called.
    util.setRoomChange({
        .gameUpToDate = [](int64_t gameId) { return theTmClientLogic().checkUpdateGame(gameId); },
        .quickStart = [](const NodePtr& node) { theRoomController().QueryFastStartGame2(node); },
        .showDownloadProgress = [](int64_t gameId) { openDownloadDialog(gameId); },
    });
}

} // namespace hall
