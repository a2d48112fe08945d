/*
 * Answers how many values a host event may carry, from one constant table whose rows pair an
 * object and event name with a lower and an upper bound. EventSource::post asks just before it
 * queues an event: a count outside the bounds is refused and logged, while an event with no row
 * goes through unchecked. The table is never changed at run time, so a lookup keeps no state and
 * needs no order of calls. Change a row together with the code that posts the event and the
 * handlers that read it, because only the count is compared, not the types or their order.
 */
#include "host/EventPayloads.h"

#include <array>

namespace host {
namespace {

// One row of the table. Both bounds are inclusive: equal ones fix the count, as 3 and 3 for
// EVENT_START_APP, and different ones leave trailing values optional, as 1 and 2 for
// EVENT_SHOW_TOAST_LAYER, whose seconds may be absent. Rows are filled by position, so the order
// of these fields is part of the table's format; swapping the two bounds would still compile.
struct Payload {
    // Must equal, character for character, the name its EventSource was constructed with, since
    // post looks rows up by that name. It is part of the key because objects share event names:
    // EVENT_USER_JOIN_BOX takes three values on PlazaSession but one on RoomSession.
    std::string_view object;
    // Spelled as in the object's EventTable, from which post takes the name. A misspelt row
    // matches nothing and raises no error; the event it was meant for then passes without a count
    // check. Both names are views, so their text must outlive the table, as string literals do.
    std::string_view event;
    // The least count that passes. Where it is lower than the upper bound, a handler has to check
    // how many values came before it reads an optional one, as for EVENT_USER_UPDATE of
    // PlazaSession with 0 to 1.
    size_t fewest;
    // The greatest count that passes. It must not be below fewest, or every count would be
    // refused. With 2 to 4 for EVENT_UPDATE_QUEST_PROGRESS, three values are queued, while one or
    // five are refused.
    size_t most;
};

// The values of each event, as the callers read them:
constexpr std::array kPayloads{
    // game-app runtime: (ok, roomId, third), ()
    Payload{"GameAppRuntime", "EVENT_START_APP", 3, 3},
    Payload{"GameAppRuntime", "EVENT_EXIT_APP", 0, 0},
    // lobby session
    Payload{"PlazaSession", "EVENT_LOGIN_SUCCESS", 0, 0},
    Payload{"PlazaSession", "EVENT_PLAZA_INIT_FINISHED", 0, 0},
    Payload{"PlazaSession", "EVENT_USER_UPDATE", 0, 1},                // (value, not read)
    Payload{"PlazaSession", "EVENT_UPDATE_GAMEBOXINFO", 2, 2},         // (GameBoxInfo, isAddOrUpdate)
    Payload{"PlazaSession", "EVENT_MODIFY_PASSWORD", 1, 1},            // (code)
    Payload{"PlazaSession", "EVENT_RECEIVE_GAME_TREE_BEFORE", 0, 0},
    Payload{"PlazaSession", "EVENT_RECEIVE_GAME_TREE", 0, 0},
    Payload{"PlazaSession", "EVENT_CHECK_BANK_PASS_INIT", 1, 1},       // (hasPassword)
    Payload{"PlazaSession", "EVENT_LOGIN_BANK", 2, 2},                 // (code, bankBalance)
    Payload{"PlazaSession", "EVENT_DEPOSIT_WEALTH", 1, 1},
    Payload{"PlazaSession", "EVENT_WITHDRAW_WEALTH", 1, 1},
    Payload{"PlazaSession", "EVENT_MODIFY_BANK_PASS", 1, 1},
    Payload{"PlazaSession", "EVENT_QUERY_GAMEBOXINFO", 1, 1},
    Payload{"PlazaSession", "EVENT_PLAZA_MESSAGE", 3, 3},              // (msgType, displayFlags, text)
    Payload{"PlazaSession", "EVENT_BUY_ITEM", 1, 1},
    Payload{"PlazaSession", "EVENT_MODIFY_NICKNAME", 1, 1},
    Payload{"PlazaSession", "EVENT_ITEM_UPDATE", 1, 1},                // (itemId)
    Payload{"PlazaSession", "EVENT_USER_JOIN_BOX", 3, 3},              // (value, roomId, gameId)
    Payload{"PlazaSession", "EVENT_NEW_LETTER", 0, 4},                 // (four values, not read)
    Payload{"PlazaSession", "EVENT_UNREAD_LETTER_COUNT", 2, 2},        // (countA, countB)
    Payload{"PlazaSession", "EVENT_PLAZA_SYS_MSGS", 0, 0},
    Payload{"PlazaSession", "EVENT_USER_MOBILE_LOGIN_TOKEN", 2, 2},
    Payload{"PlazaSession", "EVENT_SERVER_TIME", 1, 1},                // (hostTime)
    Payload{"PlazaSession", "EVENT_ROOM_INFO_UPDATED", 0, 0},
    Payload{"PlazaSession", "EVENT_USER_MATCH_ROOM_SIGNED", 1, 1},     // (list of room ids)
    Payload{"PlazaSession", "EVENT_EQUIP_SLOT_EQUIP", 1, 1},
    Payload{"PlazaSession", "EVENT_EQUIP_SLOT_UNWIELD", 1, 1},
    Payload{"PlazaSession", "EVENT_USER_GET_BANK_WEALTH", 1, 1},
    Payload{"PlazaSession", "EVENT_BUY_MALL", 1, 1},
    Payload{"PlazaSession", "EVENT_QUERY_ROOMS_INFO", 0, 0},
    Payload{"PlazaSession", "EVENT_USER_SEARCH_USER", 1, 1},           // (list of users)
    Payload{"PlazaSession", "EVENT_CONTACT_USER_UPDATE", 0, 0},
    Payload{"PlazaSession", "EVENT_CONTACT_USER_VERIFY", 1, 1},        // (request record)
    Payload{"PlazaSession", "EVENT_CONTACT_USER_REMOVE", 0, 0},
    Payload{"PlazaSession", "EVENT_CONTACT_USER_ADD_FRIEND", 1, 1},
    Payload{"PlazaSession", "EVENT_CONTACT_USER_INVITE_PLAY", 5, 5},   // (contactId, roomId, tableId, password, boxId)
    Payload{"PlazaSession", "EVENT_MALL_QUERY_MALL_ITEM_INFO", 1, 1},
    Payload{"PlazaSession", "EVENT_UPDATE_ARISTOCRAT_INFO", 2, 2},
    // plaza controller
    Payload{"PlazaController", "EVENT_SWITCH_HALL_SCENE", 0, 0},
    Payload{"PlazaController", "EVENT_SWITCH_LOGIN_SCENE", 0, 0},
    Payload{"PlazaController", "EVENT_ADD_CLOSE_LAYER", 0, 0},
    Payload{"PlazaController", "EVENT_ADD_RECHARGE_LAYER", 0, 0},
    Payload{"PlazaController", "EVENT_GAMEAPP_UPDATE_STATUS_CHANGED", 1, 1}, // (GameAppInfo)
    Payload{"PlazaController", "EVENT_SHOW_TOAST_LAYER", 1, 2},              // (text, seconds?)
    // room controller
    Payload{"RoomController", "EVENT_ADD_RECHARGE_MESSAGE_LAYER", 0, 0},
    Payload{"RoomController", "EVENT_ADD_UPDATA_ACCOUNT_LAYER", 0, 0},
    Payload{"RoomController", "EVENT_SWITCH_TABLE_SCENE", 0, 0},
    Payload{"RoomController", "EVENT_ENTER_GAMEBOX_ERROR", 2, 2},  // (text, flag)
    Payload{"RoomController", "EVENT_SYS_PROPERTY_BIND", 1, 1},    // (RoomInfo)
    // room session
    Payload{"RoomSession", "EVENT_CONNECT_SUCCESS", 0, 0},
    Payload{"RoomSession", "EVENT_CONNECT_CLOSED", 0, 0},
    Payload{"RoomSession", "EVENT_CONNECT_FAILED", 2, 2},
    Payload{"RoomSession", "EVENT_LOGIN_SUCCESS", 0, 0},
    Payload{"RoomSession", "EVENT_LOGIN_ERROR", 3, 3},            // (code, message, extra)
    Payload{"RoomSession", "EVENT_INFO_INIT_FINISHED", 0, 0},
    Payload{"RoomSession", "EVENT_MATCH_STATUS", 1, 1},           // (MatchInstance)
    Payload{"RoomSession", "EVENT_SIGN_MATCH", 1, 1},
    Payload{"RoomSession", "EVENT_QUIT_MATCH", 1, 1},
    Payload{"RoomSession", "EVENT_USER_UPDATE", 1, 1},            // (RoomUser)
    Payload{"RoomSession", "EVENT_LOGIN_OTHER_WHERE", 0, 0},
    Payload{"RoomSession", "EVENT_ROOM_MSG", 3, 3},               // (type, flag, text)
    Payload{"RoomSession", "EVENT_MATCH_ENDED", 1, 1},            // (reason)
    Payload{"RoomSession", "USER_SITDOWN", 1, 1},                 // (code)
    Payload{"RoomSession", "EVENT_UPDATE_QUEST_PROGRESS", 2, 4},  // (questId, status, flag, count)
    Payload{"RoomSession", "EVENT_USER_NOTIFY_MSG", 1, 1},
    Payload{"RoomSession", "EVENT_USER_ITEM_TOTAL_COST_RESULT", 2, 2}, // (itemId, code)
    Payload{"RoomSession", "EVENT_USER_ITEM_BUY_RESULT", 1, 1},
    Payload{"RoomSession", "EVENT_USER_STATUS_UPDATED", 1, 1},
    Payload{"RoomSession", "EVENT_MATCH_RESULT", 2, 2},           // (UserMatchResult, reward)
    Payload{"RoomSession", "EVENT_MATCH_INSTANCE_UPDATED", 1, 1},
    Payload{"RoomSession", "EVENT_MATCH_LOSE_SCORE_UPDATED", 1, 1},
    Payload{"RoomSession", "EVENT_USER_MATCH_TABLE", 2, 2},
    Payload{"RoomSession", "EVENT_USER_CANCEL_MATCH_TABLE", 0, 0},
    Payload{"RoomSession", "EVENT_MATCHING_CHAIR_USER_COUNT_UPDATE", 1, 1},
    Payload{"RoomSession", "EVENT_USER_MATCH_TABLE_AGAIN", 1, 1},
    Payload{"RoomSession", "EVENT_USER_DISMISSBOX", 0, 1},
    Payload{"RoomSession", "EVENT_USER_JOIN_BOX", 1, 1},          // (code)
    Payload{"RoomSession", "EVENT_USER_UPDATE_ACHIVEMENT_PROGRESS", 2, 2},
    // game frame
    Payload{"GameFrame", "EVENT_GAME_OPCODE", 1, 1},              // (packet)
    Payload{"GameFrame", "EVENT_GAME_SCENE_OPCODE", 1, 1},        // (packet)
    Payload{"GameFrame", "FRAME_INIT_COMPLETE", 0, 0},
    Payload{"GameFrame", "EVENT_USER_COME", 1, 1},                // (RoomUser), as the five below
    Payload{"GameFrame", "EVENT_USER_SIT", 1, 1},
    Payload{"GameFrame", "EVENT_USER_READY", 1, 1},
    Payload{"GameFrame", "EVENT_USER_LEFT", 1, 1},
    Payload{"GameFrame", "EVENT_USER_OFFLINE", 1, 1},
    Payload{"GameFrame", "EVENT_USER_RECONNECTED", 1, 1},
    Payload{"GameFrame", "EVENT_USER_CHAT", 1, 1},                // ({msg, sendUser})
    Payload{"GameFrame", "EVENT_GAME_DISMISS", 0, 1},
    Payload{"GameFrame", "EVENT_STAND_UP_REQ", 4, 4},             // (askingUser, text, secondsLeft, answers)
    Payload{"GameFrame", "EVENT_STAND_UP_ANS", 2, 2},             // (answer, answeringUser)
    Payload{"GameFrame", "EVENT_SAFE_STAND_UP", 1, 1},
    Payload{"GameFrame", "EVENT_KICKED_BY_SYSTEM", 1, 1},
    Payload{"GameFrame", "EVENT_KICKED_BY_MASTER", 1, 1},
    Payload{"GameFrame", "EVENT_KICKED_BY_USER", 2, 2},
    Payload{"GameFrame", "EVENT_FRAME_RESET", 0, 0},
    Payload{"GameFrame", "EVENT_FRAME_REINIT", 0, 0},
    Payload{"GameFrame", "EVENT_INTERACTIVE_ITEM", 3, 3},         // (senderUser, v2, v3)
    Payload{"GameFrame", "EVENT_INTERACTIVE_ITEM2", 4, 4},        // (code, sender, target, itemId)
    Payload{"GameFrame", "EVENT_SYS_MSG", 3, 3},                  // (value, flag, text)
    Payload{"GameFrame", "EVENT_SEAT_EXCHANGE_REQ", 2, 2},
    Payload{"GameFrame", "EVENT_SEAT_EXCHANGE_ANS", 3, 3},        // (agreed, answeringChair, askingChair)
    Payload{"GameFrame", "EVENT_BUY_ITEM", 1, 1},
    Payload{"GameFrame", "EVENT_USE_ITEM", 2, 2},                 // (code, itemId)
};

} // namespace

// Compares both names exactly, case included. Bounds of 0 and 0 are not the same as no answer:
// EVENT_EXIT_APP yields a pair, so post refuses even one value for it, while an empty optional
// lets any number through. Test the optional itself before reading the pair.
std::optional<std::pair<size_t, size_t>> eventPayloadSize(std::string_view object, std::string_view eventName)
{
    // The first match wins, so a second row with the same two names would never be reached; edit
    // the existing row instead of adding another.
    for (const auto& p : kPayloads)
        if (p.object == object && p.event == eventName)
            return std::pair<size_t, size_t>{p.fewest, p.most};
    // Not an error: the event may well exist on its object. A new event can be posted before it
    // has a row, but its count is checked only once the row is there.
    return std::nullopt;
}

} // namespace host
