// Lobby-protocol enumerations and result codes, in the sub-tables the hall reads them from.
// The values are those the host reports; the game-tree kinds and node options are fixed.
#pragma once

#include <cstdint>

#include "host/HostEnums.h"

namespace hall::ServiceString {

namespace UserDefine {
inline constexpr int BANK_VERIFY_TYPE_PWD = 0;
inline constexpr int BANK_VERIFY_TYPE_SMS = 1;
inline constexpr int CONTACT_VERIFY_R_AGREED = 0;
inline constexpr int CONTACT_VERIFY_R_REFUSED = 1;
inline constexpr int CONTACT_VERIFY_R_IGNORE = 2;
inline constexpr int DEPOSIT_WEALTH_ERR_SUCCESS = 0;
inline constexpr int DEPOSIT_WEALTH_ERR_FAILED = -1;
inline constexpr int DEPOSIT_WEALTH_ERR_NOTENOUGH = 9;
inline constexpr int DEPOSIT_WEALTH_ERR_LOCKED = 11;
inline constexpr int GENDER_UNKNOWN = 0;
inline constexpr int GENDER_MALE = 1;
inline constexpr int GENDER_FEMALE = 2;
inline constexpr int GUARDIAN_TYPE_NOT_AUTHORIZED = 0;
inline constexpr int GUARDIAN_TYPE_JUVENILE = 1;
inline constexpr int GUARDIAN_TYPE_ADULT = 2;
inline constexpr int LOGIN_BANK_ERR_SUCCESS = 0;
inline constexpr int LOGIN_BANK_ERR_FAILED = -1;
inline constexpr int LOGIN_BANK_ERR_BANKPASS_UNINIT = 2;
inline constexpr int LOGIN_BANK_ERR_PASSWORD_WRONG = 3;
inline constexpr int LOGIN_BANK_ERR_VERIFY_CODE_WRONG = 4;
inline constexpr int LOGIN_BANK_ERR_VERIFY_CODE_EXPIRED = 5;
inline constexpr int MODIFY_BANK_PWD_ERR_SUCCESS = 0;
inline constexpr int MODIFY_BANK_PWD_ERR_FAILED = -1;
inline constexpr int MODIFY_BANK_PWD_ERR_INCORRECT = 7;
inline constexpr int MODIFY_BANK_PWD_ERR_UNINIT = 15;
inline constexpr int MODIFY_NICKNAME_ERR_SUCCESS = 0;
inline constexpr int MODIFY_NICKNAME_ERR_FAILED = -1;
inline constexpr int MODIFY_NICKNAME_ERR_NO_ITEM = 1;
inline constexpr int MODIFY_NICKNAME_ERR_HAS_INVALID_CHAR = 2;
inline constexpr int MODIFY_NICKNAME_ERR_TOO_LONG = 3;
inline constexpr int MODIFY_NICKNAME_ERR_EXIST = 4;
inline constexpr int MODIFY_PWD_ERR_SUCCESS = 0;
inline constexpr int MODIFY_PWD_ERR_FAILED = -1;
inline constexpr int MODIFY_PWD_ERR_INCORRECT = 4;
inline constexpr int SEARCH_TEXT_TYPE_NONE = 0;
inline constexpr int SEARCH_TEXT_TYPE_USER_ID = 1;
inline constexpr int SEARCH_TEXT_TYPE_NICKNAME = 2;
inline constexpr int SEARCH_TEXT_TYPE_MOBILE = 3;
inline constexpr int USER_CONTACT_T_NONE = -1;
inline constexpr int USER_CONTACT_T_STRANGER = 0;
inline constexpr int USER_CONTACT_T_FRIEND = 1;
inline constexpr int USER_CONTACT_T_BLACKLIST = 2;
inline constexpr int UT_GUEST = -100;
inline constexpr int UT_ROBOT = -50;
inline constexpr int UT_NORMAL = 0;
inline constexpr int UT_MEMBER = 1;
inline constexpr int UT_MEDIUM_MEMBER = 2;
inline constexpr int UT_HIGH_MEMBER = 3;
inline constexpr int UT_MEMBER_MAX = 6;
inline constexpr int UT_MASTER = 256;
inline constexpr int WITHDRAW_WEALTH_ERR_SUCCESS = 0;
inline constexpr int WITHDRAW_WEALTH_ERR_FAILED = -1;
inline constexpr int WITHDRAW_WEALTH_ERR_PASSWORD_WRONG = 7;
inline constexpr int WITHDRAW_WEALTH_ERR_WEALTH_NOTENOUGH = 8;
inline constexpr int WITHDRAW_WEALTH_ERR_VERIFY_CODE_WRONG = 9;
inline constexpr int WITHDRAW_WEALTH_ERR_VERIFY_CODE_EXPIRED = 10;
inline constexpr int WITHDRAW_WEALTH_ERR_ACCESS_TOKEN_WRONG = 11;
inline constexpr int WITHDRAW_WEALTH_ERR_ACCESS_TOKEN_EXPIRED = 12;
inline constexpr int WITHDRAW_WEALTH_ERR_BANKPASS_UNINIT = 15;
} // namespace UserDefine

namespace UpdateDefine {
inline constexpr int GAMEROOM_FIELD_POPULATION = 0;
inline constexpr int GAMEROOM_FIELD_STATUS = 1;
inline constexpr int GAMEROOM_FIELD_VALID_TIME = 2;
inline constexpr int GAMEROOM_FIELD_INVALID_TIME = 3;
inline constexpr int GAMEROOM_FIELD_MATCHER_COUNT = 4;
inline constexpr int GAMEROOM_FIELD_MATCH_MODE = 5;
inline constexpr int GAMEROOM_FIELD_MATCH_FEE_TYPE = 6;
inline constexpr int GAMEROOM_FIELD_MATCH_FEE_VALUE = 7;
inline constexpr int GAMEROOM_FIELD_MATCH_FEE_COUNT = 8;
inline constexpr int GAMEROOM_FIELD_MATCH_SIGN_MODE = 9;
inline constexpr int GAMEROOM_FIELD_MATCH_SIGN_VALUE = 10;
inline constexpr int GAMEROOM_FIELD_ROBOT_POPULATION = 11;
inline constexpr int GAMEROOM_FIELD_REAL_POPULATION = 12;
inline constexpr int GAMEROOM_FIELD_PC_POPULATION = 13;
inline constexpr int GAMEROOM_FIELD_MOBILE_POPULATION = 14;
inline constexpr int GAMEROOM_FIELD_ENTER_ROOM_METHOD = 15;
inline constexpr int GAMEROOM_FIELD_MATCH_DETAIL = 16;
inline constexpr int GAMEROOM_FIELD_MATCH_REWARD_DETAIL = 17;
inline constexpr int GAMEROOM_FIELD_MATCH_NAME = 18;
inline constexpr int GAMEROOM_FIELD_MATCH_OBJECT_TYPE = 19;
inline constexpr int GAMEROOM_FIELD_ROOM_OPTION = 20;

inline constexpr int USER_BOX_FIELD_CREATE_TIME = 0;
inline constexpr int USER_BOX_FIELD_GAME_ID = 1;
inline constexpr int USER_BOX_FIELD_ROOM_ID = 2;
inline constexpr int USER_BOX_FIELD_SETUP_ROUND = 3;
inline constexpr int USER_BOX_FIELD_PLAYER_COUNT = 4;
inline constexpr int USER_BOX_FIELD_TABLE_FLAG = 5;
inline constexpr int USER_BOX_END = 6;

inline constexpr int USER_FIELD_ID = 0;
inline constexpr int USER_FIELD_NAME = 1;
inline constexpr int USER_FIELD_TYPE = 2;
inline constexpr int USER_FIELD_NICKNAME = 3;
inline constexpr int USER_FIELD_GENDER = 4;
inline constexpr int USER_FIELD_FACE_ID = 5;
inline constexpr int USER_FIELD_BIRTHDAY = 6;
inline constexpr int USER_FIELD_TELEPHONE = 7;
inline constexpr int USER_FIELD_EMAIL = 8;
inline constexpr int USER_FIELD_ADDRESS = 9;
inline constexpr int USER_FIELD_IDENTITY_NUM = 10;
inline constexpr int USER_FIELD_TENCENTQQ = 11;
inline constexpr int USER_FIELD_CUSTOMFACE = 12;
inline constexpr int USER_FIELD_WEALTH = 13;
inline constexpr int USER_FIELD_SIGNATURE = 14;
inline constexpr int USER_FIELD_XP = 15;
inline constexpr int USER_FIELD_HAPPYBEAN = 16;
inline constexpr int USER_FIELD_AREA_ID = 17;
inline constexpr int USER_FIELD_LEVEL = 18;
inline constexpr int USER_FIELD_CHARM = 19;
inline constexpr int USER_FIELD_AWARD_TICKET = 20;
inline constexpr int USER_FIELD_RIGHT = 21;
inline constexpr int USER_FIELD_GROUPNAME = 22;
inline constexpr int USER_FIELD_GROUPID = 23;
inline constexpr int USER_FIELD_NUMBER = 24;
inline constexpr int USER_FIELD_WEALTHDAYDIFF = 25;
inline constexpr int USER_FIELD_STATUS = 26;
inline constexpr int USER_FIELD_AGE = 27;
inline constexpr int USER_FIELD_CONTACT_VERIFY_TYPE = 28;
inline constexpr int USER_FIELD_VIP_EXIPRE_TIME = 29;
inline constexpr int USER_FIELD_BANK_PWD_INITED = 30;
inline constexpr int USER_FIELD_BANK_VERIFY_TYPE = 31;
inline constexpr int USER_FIELD_IF_BIND_MOBILE = 32;
inline constexpr int USER_FIELD_VIP_GRADE = 33;
inline constexpr int USER_FIELD_VIP_XP = 34;
inline constexpr int USER_FIELD_GOLD = 35;
inline constexpr int USER_FIELD_IF_REALNAME_AUTH = 36;
inline constexpr int USER_FIELD_DIAMOND = 37;
inline constexpr int USER_FIELD_GUARDIAN_TYPE = 38;
inline constexpr int USER_FIELD_VIP_TYPE = 39;
inline constexpr int USER_FIELD_DAILY_ACTIVE_SCORE = 40;
inline constexpr int USER_FIELD_WEEKLY_ACTIVE_SCORE = 41;
} // namespace UpdateDefine

namespace GameDefine {
inline constexpr int GTI_CATEGORY = static_cast<int>(host::GTIType::GTI_CATEGORY);
inline constexpr int GTI_GAME = static_cast<int>(host::GTIType::GTI_GAME);
inline constexpr int GTI_STATION = static_cast<int>(host::GTIType::GTI_STATION);
inline constexpr int GTI_ROOM = static_cast<int>(host::GTIType::GTI_ROOM);
inline constexpr uint32_t GT_NODE_OPT_FLAG_FAST_START = 64;
inline constexpr uint32_t GT_NODE_OPT_SHOW_GAMEBOX = 4096;
inline constexpr int CATEGORY_TYPE_MATCH = 1;
inline constexpr int MATCH_SIGN_MODE_MATCHERS = 2;
inline constexpr int MATCH_END_MATCHER_NOT_ENOUGH = 1;
inline constexpr int MSG_TYPE_SYSTEM = 0;
inline constexpr int MSG_TYPE_MATCH = 1;
inline constexpr int MSG_TYPE_ITEM_USE = 2;
inline constexpr uint32_t MSG_FLAG_SHOW_INFO = 1;
inline constexpr uint32_t MSG_FLAG_SHOW_SCROLLER = 2;
inline constexpr uint32_t ROOM_OPT_MATCH_TABLE_FOR_USER = 0x100;
inline constexpr uint32_t USER_MATCH_FLAG_MATCHER = 1;
inline constexpr uint32_t USER_MATCH_FLAG_FINISHED = 2;
inline constexpr int BOX_TABLE_STATE_WAITING = 0;
} // namespace GameDefine

namespace GlobalDef {
inline constexpr int LOGIN_T_USER_NAME = 0;
inline constexpr int LOGIN_T_GUEST = 1;
inline constexpr int LOGIN_T_MOBILE = 2;
inline constexpr int LOGIN_T_THIRD_PLATFORM = 3;
} // namespace GlobalDef

namespace LoginResult {
inline constexpr int LOGIN_ERR_SUCCESS = 0;
inline constexpr int LOGIN_ERR_USER_NOT_EXIST = 1;
inline constexpr int LOGIN_ERR_PASS_WRONG = 2;
inline constexpr int LOGIN_ERR_FULL = 3;
inline constexpr int LOGIN_ERR_NO_RIGHT = 4;
inline constexpr int LOGIN_ERR_LOCKED = 5;
inline constexpr int LOGIN_ERR_CLIENT_MISMATCH = 6;
inline constexpr int LOGIN_ERR_LOCK_WELATH_FAILED = 7;
inline constexpr int LOGIN_ERR_NOT_ALLOWED = 8;
inline constexpr int LOGIN_ERR_USER_NOT_ALLOWED = 9;
inline constexpr int LOGIN_ERR_IP_NOT_ALLOWED = 10;
inline constexpr int LOGIN_ERR_OUT_OF_TIME_RANGE = 11;
inline constexpr int LOGIN_ERR_MATCH_NOT_BEGIN = 12;
inline constexpr int LOGIN_ERR_NEED_ROOMPASS = 13;
inline constexpr int LOGIN_ERR_ROOMPASS_WRONG = 14;
inline constexpr int LOGIN_ERR_GUEST_NOT_ALLOWED = 15;
inline constexpr int LOGIN_ERR_LOCKED_IN_GAME = 16;
inline constexpr int LOGIN_ERR_NOT_REAL_AUTH_NAME = 17;
inline constexpr int LOGIN_ERR_ACCESS_TOKEN_WRONG = 18;
} // namespace LoginResult

namespace BuyItemResult {
inline constexpr int BUY_ITEM_ERR_SUCCESS = 0;
inline constexpr int BUY_ITEM_ERR_CANT_FIND = 1;
inline constexpr int BUY_ITEM_ERR_DENYED = 2;
inline constexpr int BUY_ITEM_ERR_NOT_ENOUGH_ZC = 3;
inline constexpr int BUY_ITEM_ERR_NOT_ENOUGH_WEALTH = 4;
inline constexpr int BUY_ITEM_ERR_WEALTH_LOCKED = 5;
} // namespace BuyItemResult

namespace UseItemResult {
inline constexpr int USE_ITEM_ERR_SUCCESS = 0;
} // namespace UseItemResult

namespace QuestDefine {
inline constexpr int QUEST_STATUS_ACCEPT = 1;
} // namespace QuestDefine

namespace UserAttr {
inline constexpr int USER_ATTR_FACEID = 1;
inline constexpr int USER_ATTR_GENDER = 2;
} // namespace UserAttr

namespace QueryItemTotalCostResult {
inline constexpr int QUERY_ITEM_TOTAL_COST_ERR_SUCCESS = 0;
} // namespace QueryItemTotalCostResult

} // namespace hall::ServiceString
