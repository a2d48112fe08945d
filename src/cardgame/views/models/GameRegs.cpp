/*
 * Pairs the event names of four sources with the names of the store's handlers and turns the pairs
 * into registrations that carry the source's numeric id. The constant tables hold the pairs, the
 * name functions expose them as they stand, and each Reg function runs its tables through resolve
 * with a lookup suited to its source. What comes back follows table order, without the names the
 * source does not know. Nothing is bound here: a handler is still only text, which the caller has
 * to match to a method. No state is kept between calls.
 */
#include "cardgame/views/models/GameRegs.h"

#include "cardgame/Print.h"
#include "cardgame/models/core/GameClientEvent.h"

#include "hall/mgrs/HallEventType.h"
#include "host/EventTable.h"

#include <array>
#include <optional>
#include <string>

namespace TrelMoor::GameRegs {

namespace {

// The size must change together with the rows: too many rows do not compile, while too few leave
// blank entries at the end that resolve would look up too. Handler strings follow the spelling of
// the GameData methods, as in handleDissmisBox, so renaming a method means changing its string.
constexpr std::array<Name, 16> kRoomSession{{
    {"USER_SITDOWN", "handleUserSitdown"},
    {"EVENT_UPDATE_QUEST_PROGRESS", "handleUpdateQuestProgress"},
    {"EVENT_USER_NOTIFY_MSG", "handleUserNotifyMsg"},
    {"EVENT_USER_ITEM_TOTAL_COST_RESULT", "handleUserItemTotalCostResult"},
    {"EVENT_USER_ITEM_BUY_RESULT", "handleUserItemBuyResult"},
    {"EVENT_USER_STATUS_UPDATED", "handleUserStatusUpdated"},
    {"EVENT_MATCH_RESULT", "handleMatchResult"},
    {"EVENT_MATCH_INSTANCE_UPDATED", "handleMatchInstanceUpdated"},
    {"EVENT_MATCH_LOSE_SCORE_UPDATED", "handleMatchLoseScoreUpdate"},
    {"EVENT_USER_MATCH_TABLE", "handleUserMatchTable"},
    {"EVENT_USER_CANCEL_MATCH_TABLE", "handleUserCancelMatchTable"},
    {"EVENT_MATCHING_CHAIR_USER_COUNT_UPDATE", "handleMatchUserCountUpdate"},
    {"EVENT_USER_MATCH_TABLE_AGAIN", "handleMatchTableAgain"},
    {"EVENT_USER_DISMISSBOX", "handleDissmisBox"},
    {"EVENT_USER_JOIN_BOX", "handleJoinBox"},
    {"EVENT_USER_UPDATE_ACHIVEMENT_PROGRESS", "handleAchProgress"},
}};

// EVENT_ROOM_MSG stands both here and in kHall under the same handler name, and GameData has two
// overloads of handleRoomMsg, one without arguments and one with four.
constexpr std::array<Name, 6> kRoomSessionOutsideMatch{{
    {"EVENT_ROOM_MSG", "handleRoomMsg"},
    {"EVENT_USER_UPDATE", "handleUserUpdate"},
    {"EVENT_SIGN_MATCH", "handleSignMatch"},
    {"EVENT_QUIT_MATCH", "handleQuitMatch"},
    {"EVENT_MATCH_ENDED", "handleMatchEnded"},
    {"EVENT_MATCH_STATUS", "handleMatchStatus"},
}};

// EVENT_BUY_ITEM here and EVENT_USER_ITEM_BUY_RESULT in kRoomSession are separate purchase results
// with separate handlers, which report a failure in different ways.
constexpr std::array<Name, 24> kGameFrame{{
    {"FRAME_INIT_COMPLETE", "handleFrameInitComplete"},
    {"EVENT_USER_COME", "handleUserCome"},
    {"EVENT_USER_SIT", "handleUserSit"},
    {"EVENT_USER_READY", "handleUserReady"},
    {"EVENT_USER_LEFT", "handleUserLeft"},
    {"EVENT_USER_CHAT", "handleUserChat"},
    {"EVENT_USER_OFFLINE", "handleUserOffLine"},
    {"EVENT_USER_RECONNECTED", "handleUserReconnnected"},
    {"EVENT_GAME_DISMISS", "handleGameDismiss"},
    {"EVENT_STAND_UP_REQ", "handleStandUpReq"},
    {"EVENT_STAND_UP_ANS", "handleStandUpAns"},
    {"EVENT_SAFE_STAND_UP", "handleSafeStandUp"},
    {"EVENT_KICKED_BY_SYSTEM", "handleKickedBySystem"},
    {"EVENT_KICKED_BY_MASTER", "handleKickedByMaster"},
    {"EVENT_KICKED_BY_USER", "handleKickedByUser"},
    {"EVENT_FRAME_RESET", "handleReset"},
    {"EVENT_FRAME_REINIT", "handleReInit"},
    {"EVENT_INTERACTIVE_ITEM", "handleInteractiveItem"},
    {"EVENT_INTERACTIVE_ITEM2", "handleInteractiveItem2"},
    {"EVENT_SYS_MSG", "handleSysMsg"},
    {"EVENT_SEAT_EXCHANGE_REQ", "handleSeatExchangeReq"},
    {"EVENT_SEAT_EXCHANGE_ANS", "handleSeatExchangeAns"},
    {"EVENT_BUY_ITEM", "handleBuyItem"},
    {"EVENT_USE_ITEM", "handleUseItem"},
}};

// Event names must match the source letter for letter, as GAME_EVENT_MONEY_BORKEN shows beside
// handleMoneyBroken. A name changed on this side alone would no longer be found, and its handler
// would go unbound with only a trace.
constexpr std::array<Name, 34> kGameClient{{
    {"GAME_EVENT_SCENE_HEAD", "handleSceneHead"},
    {"GAME_EVENT_GAME_START", "handleGameStart"},
    {"GAME_EVENT_GAME_END", "handleGameEnd"},
    {"GAME_EVENT_GAME_PAUSED", "handleGamePause"},
    {"GAME_EVENT_GAME_CONTINUED", "handleGameContinue"},
    {"GAME_EVENT_SHORT_MSG", "handleShortMsg"},
    {"GAME_EVENT_DISPATCH_CARDS", "handleDispatchCards"},
    {"GAME_EVENT_CALL_CARD", "handleCallCard"},
    {"GAME_EVENT_BEGIN_FANZHU", "handleBeginFanzhu"},
    {"GAME_EVENT_HIDE_CARDS", "handleHideCards"},
    {"GAME_EVENT_TRUSTEE", "handleTrustee"},
    {"GAME_EVENT_CHANGEBANKCALLCARD", "handleChangebankcallcard"},
    {"GAME_EVENT_GAME_PLAY", "handleGamePlay"},
    {"GAME_EVENT_TURN_END", "handleTurnEnd"},
    {"GAME_EVENT_THROW_CARDS_ERROR", "handleThrowCardsError"},
    {"GAME_EVENT_OUT_CARD_ERROR", "handleOutCardError"},
    {"GAME_EVENT_OUT_CARD", "handleOutCard"},
    {"GAME_EVENT_SYSTEM_CALL_CARD", "handleSysCallCard"},
    {"GAME_EVENT_PUNISH_SCORE_CHANGED", "handlePunishScoreChanged"},
    {"GAME_EVENT_PUT_HIDECARD", "handlePutHidecard"},
    {"GAME_EVENT_CHAODI", "handleChaodi"},
    {"GAME_EVENT_CUR_CHAODI_CHAIR", "handleCurChaodiChair"},
    {"GAME_EVENT_USE_TOOL", "handleUseTool"},
    {"GAME_EVENT_ALL_USE_TOOL", "handleAllUseTool"},
    {"GAME_EVENT_MONEY_BORKEN", "handleMoneyBroken"},
    {"GAME_EVENT_CHAODI_PLAYER", "handleChaodiPlayer"},
    {"GAME_EVENT_DOUBLE_TIMES_SINGLE", "handleDoubleTimesSingle"},
    {"GAME_EVENT_DOUBLE_TIMES_START", "handleDoubleTimesStart"},
    {"GAME_EVENT_DOUBLE_TIMES_RESULT", "handleDoubleTimesResult"},
    {"GAME_EVENT_START_BUY_DOUBLE_CARD", "handleStartBuyDoubleCard"},
    {"GAME_EVENT_BUY_DOUBLE_CARD_RESULT", "handleBuyDoubleCardResult"},
    {"GAME_EVENT_LAST_PRESENT", "handleLastPresent"},
    {"GAME_EVENT_BAOPEI_INFO", "handleBaopeiInfo"},
    {"GAME_EVENT_RETURN_DOUBLE_MONEY", "handleReturnDoubleMoney"},
}};

// Event and handler names need not resemble each other: EVENT_USER_LOGIN_INFO leads to
// handleLotteryCount. The relayed match events have handlers of their own, such as
// handleRoomSignMatch beside the session's handleSignMatch.
constexpr std::array<Name, 14> kHall{{
    {"EVENT_ROOM_MSG", "handleRoomMsg"},
    {"EVENT_ROOM_USER_UPDATE", "handleRoomUserUpdate"},
    {"EVENT_ROOM_SIGN_MATCH", "handleRoomSignMatch"},
    {"EVENT_ROOM_QUIT_MATCH", "handleRoomQuitMatch"},
    {"EVENT_ROOM_MATCH_STATUS", "handleRoomMatchStatus"},
    {"EVENT_ROOM_MATCH_ENDED", "handleRoomMatchEnded"},
    {"EVENT_TASK", "handleTask"},
    {"EVENT_TASK_ONE_KEY_COLLECTION", "handleTaskOneKeyCollection"},
    {"EVENT_USER_LOGIN_INFO", "handleLotteryCount"},
    {"EVENT_LOTTERY_BTN_CLICK", "handleLotteryMessage"},
    {"EVENT_CONTACT_USER_UPDATE", "handleContactUserUpdate"},
    {"EVENT_CONTACT_USER_REMOVE", "handleContactUserRemove"},
    {"EVENT_ACHIEVEMENT_ITEM_INFO", "handleAchItemInfo"},
    {"EVENT_GAME_RECHARGED_CALL_BACK", "handleGameRecharge"},
}};

// Resolves each name through lookup; a name the source lacks is reported and skipped.
template <class Lookup>
void resolve(std::span<const Name> names, std::string_view object, const Lookup& lookup, std::vector<Reg>& out)
{
    // Appends to out without clearing it, which lets RegRoomSession gather two tables in one list.
    for (const Name& name : names) {
        // Only an empty optional means that the name is unknown, so an id of 0 is still
        // registered.
        std::optional<int> id = lookup(name.event);
        if (!id) {
            errorTrace("GameRegs: " + std::string(object) + " has no event " + std::string(name.event) + "; not bound");
            continue;
        }
        // The two names are views of string literals in the constant tables, so they stay valid in
        // the returned list.
        out.push_back({*id, name.event, name.handler});
    }
}

} // namespace

// These spans point into constants that live as long as the program, so a caller may keep them.
std::span<const Name> roomSessionNames() { return kRoomSession; }
std::span<const Name> roomSessionNamesOutsideMatch() { return kRoomSessionOutsideMatch; }
std::span<const Name> gameFrameNames() { return kGameFrame; }
std::span<const Name> gameClientNames() { return kGameClient; }
std::span<const Name> hallNames() { return kHall; }

std::vector<Reg> RegRoomSession(bool isMatchRoom, const host::EventTable& roomSessionEvents)
{
    std::vector<Reg> regs;
    // Holds the event table by reference, but only during this call; the finished entries keep
    // plain ids and do not depend on it.
    auto lookup = [&](std::string_view name) { return roomSessionEvents.id(name); };
    resolve(kRoomSession, "RoomSession", lookup, regs);
    // With every name known, a match room gets 16 entries and another room 22, the six extra ones
    // last.
    if (!isMatchRoom)
        resolve(kRoomSessionOutsideMatch, "RoomSession", lookup, regs);
    return regs;
}

std::vector<Reg> RegGameFrame(const host::EventTable& gameFrameEvents)
{
    std::vector<Reg> regs;
    resolve(kGameFrame, "GameFrame", [&](std::string_view name) { return gameFrameEvents.id(name); }, regs);
    return regs;
}

std::vector<Reg> RegGameClient()
{
    std::vector<Reg> regs;
    // The ids come from a static lookup, so unlike the two functions above this one needs no table
    // from its caller.
    resolve(kGameClient, "GameClient", [](std::string_view name) { return GameClientEvent::idOf(name); }, regs);
    return regs;
}

std::vector<Reg> RegHall()
{
    std::vector<Reg> regs;
    // The return type is spelled out because an id and std::nullopt would otherwise deduce two
    // different types, which does not compile. The search is linear, and the first entry with the
    // name wins.
    resolve(kHall, "HallEventType", [](std::string_view name) -> std::optional<int> {
        for (const auto& entry : hall::HallEventType::all())
            if (entry.name == name)
                return entry.id;
        return std::nullopt;
    }, regs);
    return regs;
}

} // namespace TrelMoor::GameRegs
