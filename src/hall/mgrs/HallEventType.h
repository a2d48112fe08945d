// Hall UI event ids, each declared once with the values it carries.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "hall/mgrs/HallEvent.h"
#include "host/GameAppInfo.h"
#include "host/GameBoxInfo.h"
#include "host/HostRecord.h"
#include "host/HostValue.h"
#include "host/MatchInstance.h"
#include "host/RoomInfo.h"
#include "host/RoomUser.h"

namespace hall::HallEventType {

using Json = nlohmann::json;
// Host records passed on as the host delivered them.
using RoomInfoPtr = std::shared_ptr<host::RoomInfo>;
using GameAppPtr = std::shared_ptr<host::GameAppInfo>;
using GameBoxPtr = std::shared_ptr<host::GameBoxInfo>;
using MatchInstancePtr = std::shared_ptr<host::MatchInstance>;
using RoomUserPtr = std::shared_ptr<host::RoomUser>;
// The users a contact search found, as the host listed them.
using RecordList = std::vector<std::shared_ptr<host::HostRecord>>;

// Hall and lobby events.
inline constexpr HallEvent<0> EVENT_LOGIN_SUCCESS{};
inline constexpr HallEvent<1> EVENT_PLAZA_INIT_FINISHED{};
inline constexpr HallEvent<2> EVENT_USER_UPDATE{};
inline constexpr HallEvent<3, GameBoxPtr, bool> EVENT_UPDATE_GAMEBOXINFO{};
inline constexpr HallEvent<4, int> EVENT_MODIFY_PASSWORD{};
inline constexpr HallEvent<5> EVENT_RECEIVE_GAME_TREE_BEFORE{};
inline constexpr HallEvent<6> EVENT_RECEIVE_GAME_TREE{};
inline constexpr HallEvent<7, bool> EVENT_CHECK_BANK_PASS_INIT{};
inline constexpr HallEvent<8, int, int64_t> EVENT_LOGIN_BANK{};
inline constexpr HallEvent<9, int> EVENT_DEPOSIT_WEALTH{};
inline constexpr HallEvent<10, int> EVENT_WITHDRAW_WEALTH{};
inline constexpr HallEvent<11, int> EVENT_MODIFY_BANK_PASS{};
inline constexpr HallEvent<12, std::string> EVENT_CUSTOM_FACE_DOWNLOADED{};
inline constexpr HallEvent<13, std::string, int> EVENT_ENTER_GAMEBOX_ERROR{};
inline constexpr HallEvent<14, host::HostValue> EVENT_QUERY_GAMEBOXINFO{};
inline constexpr HallEvent<15, GameAppPtr> EVENT_GAMEAPP_UPDATE_STATUS_CHANGED{};
inline constexpr HallEvent<16, int, std::string, std::string> EVENT_IAP_PLUGIN_CALL_BACK{};
inline constexpr HallEvent<17, int, int, std::string> EVENT_PLAZA_MESSAGE{};
inline constexpr HallEvent<18, int> EVENT_BUY_ITEM{};
inline constexpr HallEvent<19> EVENT_BINDED_MOBILE{};
inline constexpr HallEvent<20, int> EVENT_MODIFY_NICKNAME{};
inline constexpr HallEvent<21> EVENT_EXCHANGE_PRIZE_SUCCEED{};
inline constexpr HallEvent<22> EVENT_RECEIVE_REWARD_BTN_CLICK{};
inline constexpr HallEvent<23, host::HostValue> EVENT_ITEM_UPDATE{};
inline constexpr HallEvent<24, host::HostValue, int64_t, int64_t> EVENT_USER_JOIN_BOX{};
inline constexpr HallEvent<25> EVENT_NEW_LETTER{};
inline constexpr HallEvent<26> EVENT_UNREAD_LETTER_COUNT{};
inline constexpr HallEvent<27> EVENT_REFRESH_FIRST_RECHARGE{};
inline constexpr HallEvent<28> EVENT_MORE_BOTTOM_BTN_CLICK{};
inline constexpr HallEvent<29> EVENT_CANCEL_DOWNLOAD_WHILE_IN_LTE{};
inline constexpr HallEvent<30, host::HostValue, host::HostValue> EVENT_LOGIN_MOBILE_TOKEN_CALL_BACK{};
inline constexpr HallEvent<31, std::string> EVENT_GAME_REPLAY_DOWNLOADED{};
inline constexpr HallEvent<32, int> EVENT_ROOM_BACK_HALL{};
inline constexpr HallEvent<33> EVENT_EXCHANGE_RECORD_TEXT_CLICKED{};
inline constexpr HallEvent<34, int64_t> EVENT_EXCHANGE_PRIZE_TEMPLATE_DETAIL_EXCHANGE_BTN_CLICKED{};
inline constexpr HallEvent<35, bool, Json> EVENT_EXCHANGE_AWARD_DETAIL{};
inline constexpr HallEvent<36> EVENT_BINDED_MOBILE_CLICKED{};
inline constexpr HallEvent<37, int64_t> EVENT_SERVER_TIME{};
inline constexpr HallEvent<38> EVENT_SWITCH_HALL_SCENE{};
inline constexpr HallEvent<39> EVENT_USER_MATCH_ROOM_SIGNED{};
inline constexpr HallEvent<40, RoomInfoPtr> EVENT_MATCH_LOGIN_SUCCESS{};
inline constexpr HallEvent<41, RoomInfoPtr, int> EVENT_MATCHER_COUNT_CHANGED{};
inline constexpr HallEvent<42, RoomInfoPtr> EVENT_MATCH_SIGN_SUCCESS{};
inline constexpr HallEvent<43, RoomInfoPtr> EVENT_MATCH_QUIT_SUCCESS{};
inline constexpr HallEvent<44> EVENT_MATCH_SIGN_FAILED{};
inline constexpr HallEvent<45> EVENT_MATCH_SIGN_ERROR{};
inline constexpr HallEvent<46, bool> EVENT_MATCH_CAN_SIGN{};
inline constexpr HallEvent<47> EVENT_MATCH_CLOSED{};
inline constexpr HallEvent<48, RoomInfoPtr> EVENT_ROOM_INFO_UPDATED_HAS_ROOMINFO{};
inline constexpr HallEvent<49> EVENT_ROOM_INFO_UPDATED{};
inline constexpr HallEvent<50, RoomInfoPtr> EVENT_CONNECT_CLOSED{};
inline constexpr HallEvent<51> EVENT_APP_RESET{};
inline constexpr HallEvent<52> EVENT_EXIT_APP{};
inline constexpr HallEvent<53, bool, int64_t, host::HostValue> EVENT_START_APP{};
inline constexpr HallEvent<54, int> EVENT_EQUIP_SLOT_EQUIP{};
inline constexpr HallEvent<55, int> EVENT_EQUIP_SLOT_UNWIELD{};
inline constexpr HallEvent<56> EVENT_MAIL_DETAIL_CLOSED{};
inline constexpr HallEvent<57> EVENT_QUERY_ROOMS_INFO{};
inline constexpr HallEvent<58, int> EVENT_BUY_MALL{};
inline constexpr HallEvent<59> EVENT_CLOSE_PAY_LAYER{};
inline constexpr HallEvent<60> EVENT_ACTIVITY_LAYER_CLOSE{};
inline constexpr HallEvent<61, int> EVENT_RECHARGE_SCENE_SHOW{};
inline constexpr HallEvent<62> EVENT_RELIEF_LAYER_CLOSE{};
inline constexpr HallEvent<63> EVENT_PREFERENTIAL_RECHAREGE_LAYER_CLOSE{};
inline constexpr HallEvent<64> EVENT_RECHAREGE_LAYER_CLOSE{};
inline constexpr HallEvent<65> EVENT_GAME_RECHARGED_CALL_BACK{};
inline constexpr HallEvent<66> EVENT_CONTACT_USER_UPDATE{};
inline constexpr HallEvent<67, RecordList> EVENT_USER_SEARCH_USER{};
inline constexpr HallEvent<68, std::optional<int64_t>> EVENT_CONTACT_USER_VERIFY{};
inline constexpr HallEvent<69> EVENT_CONTACT_USER_VERIFY_RESULT{};
inline constexpr HallEvent<70> EVENT_CONTACT_USER_REMOVE{};
inline constexpr HallEvent<71, host::HostValue> EVENT_CONTACT_USER_ADD_FRIEND{};
inline constexpr HallEvent<72, int64_t, int64_t, int64_t, std::string, int64_t> EVENT_CONTACT_USER_INVITE_PLAY{};
inline constexpr HallEvent<73> EVENT_GAMEBOX_TIP_UPDATE{};
inline constexpr HallEvent<74, bool, Json> EVENT_ACHIEVEMENT_MAIN_LIST{};
inline constexpr HallEvent<75, bool, Json> EVENT_ACHIEVEMENT_SUB_LIST{};
inline constexpr HallEvent<76, bool, Json> EVENT_ACHIEVEMENT_GET_REWARD{};
inline constexpr HallEvent<77, bool, Json> EVENT_ACHIEVEMENT_ITEM_INFO{};
inline constexpr HallEvent<78, bool, Json> EVENT_SINGLE_TASK{};
inline constexpr HallEvent<79, host::HostValue> EVENT_MALL_QUERY_MALL_ITEM_INFO{};
inline constexpr HallEvent<80, host::HostValue, host::HostValue> EVENT_UPDATE_ARISTOCRAT_INFO{};
inline constexpr HallEvent<81> EVENT_SYS_PROPERTY_BIND{};

// Web API results: (ok, decoded answer) unless said.
inline constexpr HallEvent<1001, bool, std::string> EVENT_RANDOM_NICK_NAME{};
inline constexpr HallEvent<1002, bool, Json> EVENT_USER_LOGIN_INFO{};
inline constexpr HallEvent<1003, bool, Json> EVENT_LOTTERY_DRAW_RESULT{};
inline constexpr HallEvent<1004, bool, Json> EVENT_LOTTERY_BTN_CLICK{};
inline constexpr HallEvent<1005, bool, Json> EVENT_GET_BIND_MOBILE{};
inline constexpr HallEvent<1006, bool, Json> EVENT_PRIZE_DETAIL{};
inline constexpr HallEvent<1007, bool, Json> EVENT_AWARD_TICKET_LIST{};
inline constexpr HallEvent<1008, bool, Json, std::optional<int>> EVENT_TASK{};
inline constexpr HallEvent<1009, bool, Json> EVENT_USER_VIP_RANK{};
inline constexpr HallEvent<1010, bool, Json> EVENT_GAME_WIN_ROUND_RANK{};
inline constexpr HallEvent<1011, bool, Json> EVENT_CHECK_BIND_INVITE_CODE{};
inline constexpr HallEvent<1012, bool, Json> EVENT_PRIZE_RECORD_LIST{};
inline constexpr HallEvent<1013, bool, Json> EVENT_PRIZE_RECORD_NEXT_LIST{};
inline constexpr HallEvent<1014, bool, Json> EVENT_PRIZE_LIST{};
inline constexpr HallEvent<1015, bool, Json> EVENT_PRIZE_LIST_NEXT_LIST{};
inline constexpr HallEvent<1016, bool, Json> EVENT_PRIZE_ECHANGE{};
inline constexpr HallEvent<1017, bool, Json> EVENT_TASK_REWARD{};
inline constexpr HallEvent<1018, bool, Json> EVENT_SIGNININFO{};
inline constexpr HallEvent<1019, bool, Json> EVENT_SIGNIN{};
inline constexpr HallEvent<1020, bool, Json> EVENT_AUCTION_SEARCH{};
inline constexpr HallEvent<1021, bool, Json> EVENT_AUCTION_MINE_LIST{};
inline constexpr HallEvent<1022, bool, Json> EVENT_AUCTION_PACKAGE{};
inline constexpr HallEvent<1023, bool, Json> EVENT_LOTTERY_FEE_TYPE{};
inline constexpr HallEvent<1024, bool, Json> EVENT_CHECK_VIRGIN_RECHARGE{};
inline constexpr HallEvent<1025, bool> EVENT_BOX_RECORD_LIST{};
inline constexpr HallEvent<1026, bool, Json> EVENT_AWARD_TICKET_EXCHANGE{};
inline constexpr HallEvent<1027, bool, Json> EVENT_LOGIN_GET_ARITHMETIC_VAILDATE_CODE{};
inline constexpr HallEvent<1028, bool, Json> EVENT_LOGIN_CHECK_ARITHMETIC_VAILDATE_CODE{};
inline constexpr HallEvent<1029, bool, Json> EVENT_LOGIN_CHECK_SMS_VERIFY_CODE{};
inline constexpr HallEvent<1030, bool, Json> EVENT_AWARD_TICKET_NEXT_LIST{};
inline constexpr HallEvent<1031, bool, Json> EVENT_RANK_USER_INTEGRAL{};
inline constexpr HallEvent<1032, bool, Json> EVENT_TASK_ONE_KEY_COLLECTION{};
inline constexpr HallEvent<1033, bool, Json> EVENT_GUEST_REGISTER{};
inline constexpr HallEvent<1034, bool, Json> EVENT_MONTH_CARD_STATE{};
inline constexpr HallEvent<1035, bool, Json> EVENT_MONTH_CARD_RECEIVE{};
inline constexpr HallEvent<1036, bool, Json> EVENT_MONTH_CARD_RECHARGE_LIST{};
inline constexpr HallEvent<1037, bool, Json> EVENT_MAIL_ID_DETAIL{};
inline constexpr HallEvent<1038, bool, Json> EVENT_MAIL_LIST_DETAIL{};
inline constexpr HallEvent<1039, bool, Json> EVENT_MAIL_ID_DELETE{};
inline constexpr HallEvent<1040, bool, Json> EVENT_MAIL_LIST_DELETE{};
inline constexpr HallEvent<1041, bool, Json> EVENT_MAIL_ID_RECEIVE{};
inline constexpr HallEvent<1042, bool, Json> EVENT_MAIL_LIST_RECEIVE{};
inline constexpr HallEvent<1043, bool, Json> EVENT_MAIL_ID_READ{};
inline constexpr HallEvent<1044, bool, Json> EVENT_MAIL_LIST_READ{};
inline constexpr HallEvent<1045, bool, Json> EVENT_CHECK_UPDATE{};
inline constexpr HallEvent<1046, bool, Json> EVENT_GET_RELIEF_WEALTH_INFO{};
inline constexpr HallEvent<1047, bool, Json> EVENT_GET_RELIEF_WEALTH{};
inline constexpr HallEvent<1053, bool, Json> EVENT_RECOMMEND_USERS{};
inline constexpr HallEvent<1054, bool, Json> EVENT_EXCHANGE_RED_PACKET_ITEM{};

// Activity web results.
inline constexpr HallEvent<2001, bool, Json> EVENT_ACTIVITY_API_1{};
inline constexpr HallEvent<2002, bool, Json> EVENT_ACTIVITY_API_1_WHETHER_EXCHANGE{};

// Tournament-room session events; the room id always comes last.
inline constexpr HallEvent<3001, int64_t> EVENT_ROOM_CONNECT_SUCCESS{};
inline constexpr HallEvent<3002, int64_t> EVENT_ROOM_CONNECT_CLOSED{};
inline constexpr HallEvent<3003, host::HostValue, host::HostValue, int64_t> EVENT_ROOM_CONNECT_FAILED{};
inline constexpr HallEvent<3004, int64_t> EVENT_ROOM_LOGIN_SUCCESS{};
inline constexpr HallEvent<3005, std::string, host::HostValue, int64_t> EVENT_ROOM_LOGIN_ERROR{};
inline constexpr HallEvent<3006, int64_t> EVENT_ROOM_INFO_INIT_FINISHED{};
inline constexpr HallEvent<3007, MatchInstancePtr, int64_t> EVENT_ROOM_MATCH_STATUS{};
inline constexpr HallEvent<3008, int, int64_t> EVENT_ROOM_SIGN_MATCH{};
inline constexpr HallEvent<3009, int, int64_t> EVENT_ROOM_QUIT_MATCH{};
inline constexpr HallEvent<3010, RoomUserPtr, int64_t> EVENT_ROOM_USER_UPDATE{};
inline constexpr HallEvent<3011, int64_t> EVENT_ROOM_LOGIN_OTHER_WHERE{};
inline constexpr HallEvent<3012, int, int, std::string, int64_t> EVENT_ROOM_MSG{};
inline constexpr HallEvent<3013, int, int64_t> EVENT_ROOM_MATCH_ENDED{};

struct Entry {
    std::string_view name;
    int id;
};

// Every id with its name, in table order.
std::span<const Entry> all();

} // namespace hall::HallEventType
