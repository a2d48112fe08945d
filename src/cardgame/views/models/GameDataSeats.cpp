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
// Key of the general refusal text, used by handleUserSitdown when a code has no text of its own.
constexpr int kSitDownFailed = -1;

// Compares ids, so two separate objects for one user match; a null on either side never does, not
// even against another null.
bool isSameUser(const GameData::UserPtr& a, const GameData::UserPtr& b) { return a && b && a->GetId() == b->GetId(); }
} // namespace

bool GameData::isPlayer(const UserPtr& user) const
{
    // The client's own user comes first; _myself serves when there is no client or it has no user
    // yet. With both null, nobody counts as the player.
    auto me = _client ? _client->GetMyself() : _myself;
    return isSameUser(user, me ? me : _myself);
}

bool GameData::isBoxTable() const { return _client && _client->GetBoxMode(); }

void GameData::clearOtherViews(bool announce)
{
    // View 1, the player's own seat, is left alone. With announce set, one event goes out for each
    // of the three views, whether or not somebody sat there.
    for (uint16_t view = 2; view <= 4; ++view) {
        clearUserData(view);
        if (announce)
            postEvent(GameEvents::EVENT_USER_LEFT, {view});
    }
}

// --- players at the table ---

void GameData::handleUserCome(const UserPtr& user)
{
    if (!user || !_client)
        return;
    const bool me = isPlayer(user);
    // A private table sends the init for every arrival, the player's own included. At other tables
    // another user's arrival only fills a seat.
    if (isBoxTable())
        _client->sendInit();
    else if (me) {
        // An auto-match table gets its init from handleUserSitdown on code 0; sending it here as
        // well would ask twice when both events come.
        if (!isAutoMatchTable())
            _client->sendInit();
        return;
    }
    if (me)
        return;
    // Only other users get this far. The seat is stored before the event is posted, so a listener
    // that reads the view finds the newcomer there.
    const uint16_t view = viewOfChair(user->GetChairId());
    setUserData(view, user);
    postEvent(GameEvents::EVENT_USER_COME, {view});
}

void GameData::handleUserSit(const UserPtr& user)
{
    postEvent(GameEvents::E_EVENT_USER_SIT, {user});
}

uint16_t GameData::viewOfUser(const UserPtr& user) const
{
    // A null user gives 65535, and the ready, offline and reconnected handlers still post their
    // event with it. A listener must test for that value before it indexes a Seats, which throws
    // for anything outside 1 to 4.
    return user ? viewOfChair(user->GetChairId()) : INVALID_VIEW;
}

void GameData::handleUserReady(const UserPtr& user) { postEvent(GameEvents::EVENT_USER_READY, {viewOfUser(user)}); }

void GameData::handleUserOffLine(const UserPtr& user) { postEvent(GameEvents::EVENT_USER_OFFLINE, {viewOfUser(user)}); }

void GameData::handleUserReconnnected(const UserPtr& user)
{
    postEvent(GameEvents::EVENT_USER_RECONNECTED, {viewOfUser(user)});
}

void GameData::handleUserLeft(const UserPtr& user)
{
    if (!user)
        return;
    const bool me = isPlayer(user);
    if (isBoxTable()) {
        // In a private table's first rounds the seats keep who sat there.
        const bool clear = _curRound != _boxRound;
        // The player's own departure from a private table posts nothing and never reaches the exit
        // handling at the end of this method.
        if (me) {
            if (clear)
                clearOtherViews(false);
            return;
        }
        // The seat is found by the last chair, where the arrival handler uses the current one.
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
    // From here on the player has left an ordinary table. The other seats are emptied and
    // announced first, then at most one further event follows, chosen by the checks below in their
    // order.
    clearOtherViews(true);
    GameManager* manager = gameManager();
    // A table change or a match stops here, so the departure raises neither the stand-up event nor
    // the ready timeout.
    if ((manager && manager->_isChangeTable) || _isMatch)
        return;
    if (_scoreType == host::ScoreType::AUDITION) {
        postEvent(GameEvents::E_EVENT_MATCH_STANDUP);
        return;
    }
    // -1 means that no reason is pending. Any other value excuses one departure: with 3 stored,
    // this call resets it to -1 and returns, and the next departure goes on to the timeout check.
    if (_matchTblReason != -1) {
        _matchTblReason = -1;
        return;
    }
    if (!_isGameEnding)
        postEvent(GameEvents::EVENT_READY_TIMEOUT);
}

// --- chat, dismissal, stand-up votes ---

void GameData::handleUserChat(const ChatLine& chat)
{
    // Without a sender the stored line is the bare text and the view is INVALID_VIEW.
    const std::string& text = chat.text;
    const UserPtr& sender = chat.sender;
    // Built by joining, never through a format: a name or text may hold "%".
    std::string line = sender ? utility::GetShortName(sender->GetNickName()) + ": " + text : text;
    // Goes in at the front because _chatMsg is kept newest first. The event carries the raw text
    // and the view, not this line with the name in it.
    _chatMsg.insert(_chatMsg.begin(), std::move(line));
    const uint16_t view = sender ? viewOfChair(sender->GetChairId()) : INVALID_VIEW;
    postEvent(GameEvents::E_GAME_USER_CHAT, {text, view});
}

void GameData::handleGameDismiss() { postEvent(GameEvents::E_REQ_SHOWDISMISS); }

void GameData::handleDissmisBox()
{
    // A dismissal that arrives while the game is ending is ignored, unlike in handleGameDismiss,
    // which asks for the panel in any case.
    if (!_isGameEnding)
        postEvent(GameEvents::E_REQ_SHOWDISMISS);
}

void GameData::handleStandUpReq(const UserPtr& user, const std::string& text, const int64_t& leftSeconds,
                                const host::HostValue& answers)
{
    // The answer code comes as digits, as text or as a number.
    const std::string code = answers.isText() ? answers.toText()
                             : answers.isInt() ? std::to_string(answers.toInt())
                                               : std::string();
    // For a text answer the flag tells whether there is any text, so "0" gives true with code "0".
    // Other kinds take the flag from toBool; the number 5 then has code "5", and a value that is
    // neither text nor integer has an empty code.
    postEvent(GameEvents::E_STAND_UP_REQ,
              {user, text, leftSeconds, answers.isText() ? !code.empty() : answers.toBool(), code});
}

void GameData::handleStandUpAns(const bool& agreed, const UserPtr& disagreeing)
{
    postEvent(GameEvents::E_STAND_UP_ANS, {agreed, disagreeing});
}

void GameData::handleSafeStandUp(const bool& done)
{
    if (!done)
        print("GameData: the safe stand-up was refused");
    // An auto-match table returns before deletIntance, so its GameCore stays.
    if (isAutoMatchTable())
        return;
    if (GameCore* c = core())
        c->deletIntance();
}

void GameData::handleKickedBySystem(const int64_t& reason)
{
    // The reason is only handed to the manager, with no event posted; without a manager it is
    // dropped.
    if (GameManager* manager = gameManager())
        manager->setKickedOutReason(int(reason));
}

void GameData::handleKickedByMaster() {}
void GameData::handleKickedByUser() {}

// --- items ---

void GameData::handleInteractiveItem(const UserPtr& sender, const host::HostValue& second, const host::HostValue& third)
{
    postEvent(GameEvents::E_EVENT_INTERACTIVE_ITEM, {sender, second, third});
}

void GameData::handleInteractiveItem2(const int64_t& code, const UserPtr& sender, const UserPtr& target, const int64_t& itemId)
{
    // A failure shows the tip for its code and ends here, so the item event below stands for
    // success only.
    if (code != 0) {
        postEvent(GameEvents::EVENT_SHOW_TIP, {uiText("USE_ITEM_RESULT", int(code))});
        return;
    }
    if (!target)
        return;
    // The sender may be missing and then shows as INVALID_VIEW, while a missing target has already
    // ended the call.
    const uint16_t senderView = sender ? viewOfChair(sender->GetChairId()) : INVALID_VIEW;
    postEvent(GameEvents::E_EVENT_INTERACTIVE_ITEM2,
        {senderView, viewOfChair(target->GetChairId()), uint32_t(itemId)});
}

void GameData::handleBuyItem(const int64_t& code)
{
    if (_isDisConnected)
        return;
    // A failure shows a tip and a success clears the guess state; the event after this chain is
    // posted in both cases, so its listeners must look at the code.
    if (code != host::BuyItemResult::BUY_ITEM_ERR_SUCCESS)
        postEvent(GameEvents::EVENT_SHOW_TIP, {uiText("BUY_ITEM_RESULT")});
    else if (TaskManager* tasks = taskManager())
        tasks->setGuessState(false);
    postEvent(GameEvents::E_EVENT_BUY_ITEM, {code});
}

void GameData::handleUseItem(const int64_t& code, const int64_t& itemId)
{
    if (_isDisConnected)
        return;
    postEvent(GameEvents::E_EVENT_USE_ITEM, {code, uint32_t(itemId)});
}

void GameData::handleUserItemTotalCostResult(const int64_t& cost, const int64_t& result)
{
    if (_isDisConnected)
        return;
    // Exactly one of the two events goes out: the cost, cut to 32 bits, or the message box.
    if (result == host::QueryItemTotalCostResult::QUERY_ITEM_TOTAL_COST_ERR_SUCCESS)
        postEvent(GameEvents::E_EVENT_USER_ITEM_TOTAL_COST_RESULT, {uint32_t(cost)});
    else
        postEvent(GameEvents::E_EVENT_SHOW_MSG_BOX, {uiText("QUERY_ITEM_TOTAL_COST_RESULT")});
}

void GameData::handleUserItemBuyResult(const int64_t& code)
{
    if (_isDisConnected)
        return;
    // Shows a message box where handleBuyItem shows a tip. The result event follows on failure
    // too.
    if (code != host::BuyItemResult::BUY_ITEM_ERR_SUCCESS)
        postEvent(GameEvents::E_EVENT_SHOW_MSG_BOX, {uiText("BUY_ITEM_RESULT")});
    postEvent(GameEvents::E_EVENT_USER_ITEM_BUY_RESULT, {code});
}

// --- messages, seat swaps ---

void GameData::handleSysMsg(const int64_t&, const int64_t& flags, const std::string& text)
{
    if (flags == host::GameDefine::MSG_FLAG_SHOW_POPUP)
        postEvent(GameEvents::E_EVENT_SHOW_MSG_BOX, {text});
}

void GameData::handleSeatExchangeReq() {}

void GameData::handleSeatExchangeAns(const bool& done, const int64_t& fromChair, const int64_t& toChair)
{
    // Any answer ends the pending swap, even a refusal or one that comes when there is no table.
    bSwapSit = false;
    auto table = _client ? _client->GetTable() : nullptr;
    if (!table)
        return;
    // The owner's chair is read again before its view, because the view is worked out from it.
    // Both are refreshed on a refusal as well; only the event depends on done.
    _ownerChairId = table->GetOwnerChairId();
    _ownerViewid = viewOfChair(_ownerChairId);
    if (done)
        postEvent(GameEvents::E_SEAT_EXCHANGE_ANS, {true, uint16_t(fromChair), uint16_t(toChair)});
}

void GameData::handleUserNotifyMsg() {}
void GameData::handleRoomMsg() {}
void GameData::handleRoomMsg(const int&, const int&, const std::string&, const int64_t&) {}

// --- sit-down result, quests, private tables, achievements ---

void GameData::handleUserSitdown(const int64_t& code)
{
    if (_isDisConnected)
        return;
    // Success needs work only at an auto-match table, which sends its init here; elsewhere
    // handleUserCome sends it.
    if (code == 0) {
        if (_client && isAutoMatchTable())
            _client->sendInit();
        return;
    }
    std::string text = uiText("SIT_DOWN_RESULT", int(code));
    if (text.empty()) {
        // Every refusal leaves the table the same way: the box, then out.
        print("GameData: sit-down refused with the unknown code " + std::to_string(code));
        text = uiText("SIT_DOWN_RESULT", kSitDownFailed);
    }
    postEvent(GameEvents::EVENT_SHOE_EXIT_MSG, {text});
}

void GameData::handleUpdateQuestProgress(const int64_t& questType, const int64_t& questId, const int64_t& progress, const QuestCount& count)
{
    if (_isDisConnected)
        return;
    if (TaskManager* tasks = taskManager())
        tasks->updateTaskProgress(questType, questId, progress, count.count);
}

void GameData::handleJoinBox(const int64_t& code)
{
    // Announces view 1, the player, for whom handleUserCome posts no such event.
    if (code == 0)
        postEvent(GameEvents::EVENT_USER_COME, {1});
}

void GameData::handleAchProgress(const int64_t& achievementId, const int64_t& done)
{
    if (done == 1)
        hall::theTmApiRequest().requestAchievementItemInfo(achievementId);
}

// --- user updates ---

void GameData::handleUserUpdate(const UserPtr& user) { userUpdate(user); }

// The hall's route into userUpdate. The room session's route, handleUserUpdate, is listed only for
// rooms that are not match rooms.
void GameData::handleRoomUserUpdate(const UserPtr& user, const int64_t&) { userUpdate(user); }

void GameData::userUpdate(const UserPtr& user)
{
    if (_isDisConnected || !user)
        return;
    // The field checks are independent, so one update may post several events, in the order
    // wealth, charm, face, score. The value sent is read from the user stored in the seat, not
    // from the argument.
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
        // An update can concern someone who is not at this table. Without this test, such a user's
        // chair number would map to a view here and overwrite the player seated there.
        if (seated) {
            setUserData(viewOfChair(user->GetChairId()), user);
            postEvent(GameEvents::EVENT_USER_FACE);
        }
    }
    // Match state and score are followed for the player alone.
    if (!isPlayer(user))
        return;
    matchUserUpdate(user);
    if (user->IsFieldUpdate(host::UserGameFields::SCORE)) {
        // An empty view 1 falls back to the score of the updated user.
        const UserPtr& stored = _userData[1].gameUser;
        postEvent(GameEvents::E_EVENT_UPDATE_SCORE, {1, stored ? stored->GetScore() : user->GetScore()});
    }
}

// --- hall relays ---

void GameData::handleTask(const hall::WebAnswer& answer, const std::optional<int>& type)
{
    const bool ok = answer.arrived;
    const nlohmann::json& data = answer.payload();
    // In nlohmann::json, empty() is true for null, {} and [], but false for a number or a string,
    // even "".
    if (!ok || data.is_null() || data.empty())
        return;
    // Only an explicit false drops the answer; a missing or non-boolean IsSuccess passes. The
    // order matters: a const operator[] must not be given an absent key, and get<bool>() throws on
    // another type.
    if (data.is_object() && data.contains("IsSuccess") && data["IsSuccess"].is_boolean() && !data["IsSuccess"].get<bool>())
        return;
    if (TaskManager* tasks = taskManager())
        tasks->handleAllTask(ok, data, type);
}

void GameData::handleTaskOneKeyCollection(const hall::WebAnswer& answer)
{
    const bool ok = answer.arrived;
    const nlohmann::json& data = answer.payload();
    // Only null is refused here, so an empty object or list still reaches the task manager.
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
    // A request that failed but carries a body is passed on with ok false, so the task manager
    // must check the flag.
    if (data.is_null() || data.empty())
        return;
    if (TaskManager* tasks = taskManager())
        tasks->handleLotteryResult(ok, data);
}

void GameData::readContacts()
{
    // Cleared first, so a host without GetContacts leaves an empty list, not a stale one. Updates
    // and removals both reread the whole list, and the event is posted either way.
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
    // The payload is forwarded unchecked, so a listener must be ready for null.
    if (ok)
        postEvent(GameEvents::EVENT_ACH_ITEM_INFO, {data});
}

void GameData::handleGameRecharge() { postEvent(GameEvents::EVENT_GAME_RECHARGE_CALLBACK); }

} // namespace TrelMoor
