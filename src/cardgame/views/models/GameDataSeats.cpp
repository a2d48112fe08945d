// The store's handlers for the players around the table, table chat, dismissal and stand-up
// votes, kicks, items, user updates, sit-down results and the hall relays. Handlers marked
// "dropped while disconnected" return at once between a frame reset and the re-initialisation.
#include "cardgame/views/models/GameData.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/Loader.h"
#include "cardgame/Print.h"
#include "cardgame/models/GameCore.h"
#include "cardgame/models/core/GameClient.h"
#include "cardgame/models/utility.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/GameManager.h"
#include "cardgame/views/task/TaskManager.h"

#include "hall/core/TmApiRequest.h"
#include "host/GameRoom.h"
#include "host/GameTable.h"
#include "host/HostObjects.h"
#include "host/Myself.h"
#include "host/RoomSession.h"
#include "host/RoomUser.h"

#include <nlohmann/json.hpp>

namespace TrelMoor {

namespace {
constexpr int kSitDownFailed = -1;

bool isSameUser(const GameData::UserPtr& a, const GameData::UserPtr& b) { return a && b && a->GetId() == b->GetId(); }
} // namespace

bool GameData::isPlayer(const UserPtr& user) const
{
    auto me = _client ? _client->GetMyself() : _myself;
    return isSameUser(user, me ? me : _myself);
}

bool GameData::isBoxTable() const { return _client && _client->GetBoxMode(); }

void GameData::clearOtherViews(bool announce)
{
    for (uint16_t view = 2; view <= 4; ++view) {
        clearUserData(view);
        if (announce)
            postEvent(GameEvents::EVENT_USER_LEFT, {view});
    }
}

// --- players at the table ---

void GameData::handleUserCome(const host::HostArgs& args)
{
    auto user = args.obj<host::RoomUser>(0);
    if (!user || !_client)
        return;
    const bool me = isPlayer(user);
    if (isBoxTable())
        _client->sendInit();
    else if (me) {
        if (!isAutoMatchTable())
            _client->sendInit();
        return;
    }
    if (me)
        return;
    const uint16_t view = viewOfChair(user->GetChairId());
    setUserData(view, user);
    postEvent(GameEvents::EVENT_USER_COME, {view});
}

void GameData::handleUserSit(const host::HostArgs& args)
{
    postEvent(GameEvents::E_EVENT_USER_SIT, {args.obj<host::RoomUser>(0)});
}

uint16_t GameData::viewOfUser(const host::HostArgs& args) const
{
    auto user = args.obj<host::RoomUser>(0);
    return user ? viewOfChair(user->GetChairId()) : INVALID_VIEW;
}

void GameData::handleUserReady(const host::HostArgs& args) { postEvent(GameEvents::EVENT_USER_READY, {viewOfUser(args)}); }

void GameData::handleUserOffLine(const host::HostArgs& args) { postEvent(GameEvents::EVENT_USER_OFFLINE, {viewOfUser(args)}); }

void GameData::handleUserReconnnected(const host::HostArgs& args)
{
    postEvent(GameEvents::EVENT_USER_RECONNECTED, {viewOfUser(args)});
}

void GameData::handleUserLeft(const host::HostArgs& args)
{
    auto user = args.obj<host::RoomUser>(0);
    if (!user)
        return;
    const bool me = isPlayer(user);
    if (isBoxTable()) {
        // In a private table's first rounds the seats keep who sat there.
        const bool clear = _curRound != _boxRound;
        if (me) {
            if (clear)
                clearOtherViews(false);
            return;
        }
        const uint16_t view = viewOfChair(user->GetLastChairId());
        if (clear)
            clearUserData(view);
        postEvent(GameEvents::EVENT_USER_LEFT, {view});
        return;
    }
    if (!me) {
        const uint16_t view = viewOfChair(user->GetLastChairId());
        clearUserData(view);
        postEvent(GameEvents::EVENT_USER_LEFT, {view});
        return;
    }
    clearOtherViews(true);
    GameManager* manager = gameManager();
    if ((manager && manager->_isChangeTable) || _isMatch)
        return;
    if (_scoreType == host::ScoreType::AUDITION) {
        postEvent(GameEvents::E_EVENT_MATCH_STANDUP);
        return;
    }
    if (_matchTblReason != -1) {
        _matchTblReason = -1;
        return;
    }
    if (!_isGameEnding)
        postEvent(GameEvents::EVENT_READY_TIMEOUT);
}

// --- chat, dismissal, stand-up votes ---

void GameData::handleUserChat(const host::HostArgs& args)
{
    const host::HostValue& record = args[0];
    const std::string text = record["msg"].toText();
    auto sender = record["sendUser"].object<host::RoomUser>();
    // Built by joining, never through a format: a name or text may hold "%".
    std::string line = sender ? utility::GetShortName(sender->GetNickName()) + ": " + text : text;
    _chatMsg.insert(_chatMsg.begin(), std::move(line));
    const uint16_t view = sender ? viewOfChair(sender->GetChairId()) : INVALID_VIEW;
    postEvent(GameEvents::E_GAME_USER_CHAT, {text, view});
}

void GameData::handleGameDismiss(const host::HostArgs&) { postEvent(GameEvents::E_REQ_SHOWDISMISS); }

void GameData::handleDissmisBox(const host::HostArgs&)
{
    if (!_isGameEnding)
        postEvent(GameEvents::E_REQ_SHOWDISMISS);
}

void GameData::handleStandUpReq(const host::HostArgs& args)
{
    // The answer code comes as digits, as text or as a number.
    const host::HostValue& answers = args[3];
    const std::string code = answers.isText() ? answers.toText()
                             : answers.isInt() ? std::to_string(answers.toInt())
                                               : std::string();
    postEvent(GameEvents::E_STAND_UP_REQ,
              {args.obj<host::RoomUser>(0), args.s(1), args.i(2), answers.isText() ? !code.empty() : args.b(3), code});
}

void GameData::handleStandUpAns(const host::HostArgs& args)
{
    postEvent(GameEvents::E_STAND_UP_ANS, {args.b(0), args.obj<host::RoomUser>(1)});
}

void GameData::handleSafeStandUp(const host::HostArgs& args)
{
    if (!args.b(0))
        print("GameData: the safe stand-up was refused");
    if (isAutoMatchTable())
        return;
    if (GameCore* c = core())
        c->deletIntance();
}

void GameData::handleKickedBySystem(const host::HostArgs& args)
{
    if (GameManager* manager = gameManager())
        manager->setKickedOutReason(int(args.i(0)));
}

void GameData::handleKickedByMaster(const host::HostArgs&) {}
void GameData::handleKickedByUser(const host::HostArgs&) {}

// --- items ---

void GameData::handleInteractiveItem(const host::HostArgs& args)
{
    postEvent(GameEvents::E_EVENT_INTERACTIVE_ITEM, {args.obj<host::RoomUser>(0), args[1], args[2]});
}

void GameData::handleInteractiveItem2(const host::HostArgs& args)
{
    const int64_t code = args.i(0);
    if (code != 0) {
        postEvent(GameEvents::EVENT_SHOW_TIP, {uiText("USE_ITEM_RESULT", int(code))});
        return;
    }
    auto sender = args.obj<host::RoomUser>(1);
    auto target = args.obj<host::RoomUser>(2);
    if (!target)
        return;
    const uint16_t senderView = sender ? viewOfChair(sender->GetChairId()) : INVALID_VIEW;
    postEvent(GameEvents::E_EVENT_INTERACTIVE_ITEM2,
        {senderView, viewOfChair(target->GetChairId()), uint32_t(args.i(3))});
}

void GameData::handleBuyItem(const host::HostArgs& args)
{
    if (_isDisConnected)
        return;
    const int64_t code = args.i(0);
    if (code != host::BuyItemResult::BUY_ITEM_ERR_SUCCESS)
        postEvent(GameEvents::EVENT_SHOW_TIP, {uiText("BUY_ITEM_RESULT")});
    else if (TaskManager* tasks = taskManager())
        tasks->setGuessState(false);
    postEvent(GameEvents::E_EVENT_BUY_ITEM, {code});
}

void GameData::handleUseItem(const host::HostArgs& args)
{
    if (_isDisConnected)
        return;
    postEvent(GameEvents::E_EVENT_USE_ITEM, {args.i(0), uint32_t(args.i(1))});
}

void GameData::handleUserItemTotalCostResult(const host::HostArgs& args)
{
    if (_isDisConnected)
        return;
    if (args.i(1) == host::QueryItemTotalCostResult::QUERY_ITEM_TOTAL_COST_ERR_SUCCESS)
        postEvent(GameEvents::E_EVENT_USER_ITEM_TOTAL_COST_RESULT, {uint32_t(args.i(0))});
    else
        postEvent(GameEvents::E_EVENT_SHOW_MSG_BOX, {uiText("QUERY_ITEM_TOTAL_COST_RESULT")});
}

void GameData::handleUserItemBuyResult(const host::HostArgs& args)
{
    if (_isDisConnected)
        return;
    const int64_t code = args.i(0);
    if (code != host::BuyItemResult::BUY_ITEM_ERR_SUCCESS)
        postEvent(GameEvents::E_EVENT_SHOW_MSG_BOX, {uiText("BUY_ITEM_RESULT")});
    postEvent(GameEvents::E_EVENT_USER_ITEM_BUY_RESULT, {code});
}

// --- messages, seat swaps ---

void GameData::handleSysMsg(const host::HostArgs& args)
{
    if (args.i(1) == host::GameDefine::MSG_FLAG_SHOW_POPUP)
        postEvent(GameEvents::E_EVENT_SHOW_MSG_BOX, {args.s(2)});
}

void GameData::handleSeatExchangeReq(const host::HostArgs&) {}

void GameData::handleSeatExchangeAns(const host::HostArgs& args)
{
    bSwapSit = false;
    auto table = _client ? _client->GetTable() : nullptr;
    if (!table)
        return;
    _ownerChairId = table->GetOwnerChairId();
    _ownerViewid = viewOfChair(_ownerChairId);
    if (args.b(0))
        postEvent(GameEvents::E_SEAT_EXCHANGE_ANS, {true, uint16_t(args.i(1)), uint16_t(args.i(2))});
}

void GameData::handleUserNotifyMsg(const host::HostArgs&) {}
void GameData::handleRoomMsg(const host::HostArgs&) {}
void GameData::handleRoomMsg(const int&, const int&, const std::string&, const int64_t&) {}

// --- sit-down result, quests, private tables, achievements ---

void GameData::handleUserSitdown(const host::HostArgs& args)
{
    if (_isDisConnected)
        return;
    const int code = int(args.i(0));
    if (code == 0) {
        if (_client && isAutoMatchTable())
            _client->sendInit();
        return;
    }
    std::string text = uiText("SIT_DOWN_RESULT", code);
    if (text.empty()) {
        // Every refusal leaves the table the same way: the box, then out.
        print("GameData: sit-down refused with the unknown code " + std::to_string(code));
        text = uiText("SIT_DOWN_RESULT", kSitDownFailed);
    }
    postEvent(GameEvents::EVENT_SHOE_EXIT_MSG, {text});
}

void GameData::handleUpdateQuestProgress(const host::HostArgs& args)
{
    if (_isDisConnected)
        return;
    const host::HostValue& count = args[3];
    const int64_t n = count.isList() ? count.at(0).toInt() : count.toInt();
    if (TaskManager* tasks = taskManager())
        tasks->updateTaskProgress(args.i(0), args.i(1), args.i(2), n);
}

void GameData::handleJoinBox(const host::HostArgs& args)
{
    if (args.i(0) == 0)
        postEvent(GameEvents::EVENT_USER_COME, {1});
}

void GameData::handleAchProgress(const host::HostArgs& args)
{
    if (args.i(1) == 1)
        hall::theTmApiRequest().requestAchievementItemInfo(args.i(0));
}

// --- user updates ---

void GameData::handleUserUpdate(const host::HostArgs& args) { userUpdate(args.obj<host::RoomUser>(0)); }

void GameData::handleRoomUserUpdate(const UserPtr& user, const int64_t&) { userUpdate(user); }

void GameData::userUpdate(const UserPtr& user)
{
    if (_isDisConnected || !user)
        return;
    if (user->IsFieldUpdate(host::UserGameFields::WEALTH)) {
        for (uint16_t view = 1; view <= 4; ++view) {
            const UserPtr& seated = _userData[view].gameUser;
            if (isSameUser(seated, user)) {
                postEvent(GameEvents::E_EVENT_UPDATE_WEALTH, {view, seated->GetWealth()});
                break;
            }
        }
    }
    if (user->IsFieldUpdate(host::UserGameFields::CHARM) && checkCppConst("CHARM", "UserGameFields")) {
        for (uint16_t view = 1; view <= 4; ++view)
            if (const UserPtr& seated = _userData[view].gameUser; isSameUser(seated, user))
                postEvent(GameEvents::E_EVENT_UPDATE_CHARM, {view, seated->GetCharm()});
    }
    if (user->IsFieldUpdate(host::UserGameFields::FACE_ID) || user->IsFieldUpdate(host::UserGameFields::CUSTOMFACE)) {
        bool seated = false;
        for (uint16_t view = 1; view <= 4; ++view)
            seated = seated || isSameUser(_userData[view].gameUser, user);
        if (seated) {
            setUserData(viewOfChair(user->GetChairId()), user);
            postEvent(GameEvents::EVENT_USER_FACE);
        }
    }
    if (!isPlayer(user))
        return;
    matchUserUpdate(user);
    if (user->IsFieldUpdate(host::UserGameFields::SCORE)) {
        const UserPtr& stored = _userData[1].gameUser;
        postEvent(GameEvents::E_EVENT_UPDATE_SCORE, {1, stored ? stored->GetScore() : user->GetScore()});
    }
}

// --- hall relays ---

void GameData::handleTask(const hall::WebAnswer& answer, const std::optional<int>& type)
{
    const bool ok = answer.arrived;
    const nlohmann::json& data = answer.payload();
    if (!ok || data.is_null() || data.empty())
        return;
    if (data.is_object() && data.contains("IsSuccess") && data["IsSuccess"].is_boolean() && !data["IsSuccess"].get<bool>())
        return;
    if (TaskManager* tasks = taskManager())
        tasks->handleAllTask(ok, data, type);
}

void GameData::handleTaskOneKeyCollection(const hall::WebAnswer& answer)
{
    const bool ok = answer.arrived;
    const nlohmann::json& data = answer.payload();
    if (!ok || data.is_null())
        return;
    if (TaskManager* tasks = taskManager())
        tasks->handleOneKeyColloect(ok, data);
}

void GameData::handleLotteryCount(const hall::WebAnswer& answer)
{
    const bool ok = answer.arrived;
    const nlohmann::json& data = answer.payload();
    if (!ok || data.is_null() || data.empty())
        return;
    if (TaskManager* tasks = taskManager())
        tasks->handleLotteryCount(ok, data);
}

void GameData::handleLotteryMessage(const hall::WebAnswer& answer)
{
    const bool ok = answer.arrived;
    const nlohmann::json& data = answer.payload();
    if (data.is_null() || data.empty())
        return;
    if (TaskManager* tasks = taskManager())
        tasks->handleLotteryResult(ok, data);
}

void GameData::readContacts()
{
    _friendList.clear();
    if (host::hostHasOperation("Myself", "GetContacts"))
        host::theMyself().GetContacts(_friendList);
    postEvent(GameEvents::EVENT_FRIEND_UPDATA);
}

void GameData::handleContactUserUpdate() { readContacts(); }
void GameData::handleContactUserRemove() { readContacts(); }

void GameData::handleAchItemInfo(const hall::WebAnswer& answer)
{
    const bool ok = answer.arrived;
    const nlohmann::json& data = answer.payload();
    if (ok)
        postEvent(GameEvents::EVENT_ACH_ITEM_INFO, {data});
}

void GameData::handleGameRecharge() { postEvent(GameEvents::EVENT_GAME_RECHARGE_CALLBACK); }

} // namespace TrelMoor
