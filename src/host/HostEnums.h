// Enumerations and constants the host hands values of to the client before any card game is loaded.
// The hall, the card game and the host stand-in all include this one header; nobody keeps a copy.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace host {

// Room score kinds, compared with the score type of a room.
enum class ScoreType : uint8_t {
    NORMAL = 0,
    PRACTICE = 1,
    WEALTH = 2,
    HAPPYBEAN = 3,
    MATCH = 4,
    AUDITION = 5,
    // The largest value of the one-byte type. It is not a default: a value of 0 reads as NORMAL,
    // and a new GameRoom starts as WEALTH.
    UNKNOWN = 255,
};

// Game-tree node kinds, compared with the type of a game-tree node.
enum class GTIType : uint8_t {
    // The starting type of a new GameTreeNode. GameDefine repeats these numbers as plain ints, so
    // a kind added here needs its twin there.
    GTI_UNKNOWN = 0,
    GTI_CATEGORY = 1,
    GTI_GAME = 2,
    GTI_STATION = 3,
    GTI_ROOM = 4,
    GTI_WEB = 5,
    GTI_WEBGAME = 6,
    GTI_WEBGAMESERVER = 7,
};

// Lobby and contact genders; a contact's gender 2 is female as well.
enum class GenderType : int32_t {
    // Zero, so a value-initialised gender is unknown. UserDefine repeats the three numbers as
    // GENDER_UNKNOWN, GENDER_MALE and GENDER_FEMALE.
    UNKNOWN = 0,
    MALE = 1,
    FEMALE = 2,
};

enum class KickedOutTableReason : int32_t {
    KICKED_OUT_TABLE_UNKNOWN = 0,
    KICKED_OUT_TABLE_LESSTHANROOMMINSCORE = 1,
    KICKED_OUT_TABLE_GREATERTHANROOMMAXSCORE = 2,
};

enum class MatchingStageMode : int32_t {
    // There is no "none" value here: a zeroed mode reads as LOSE_SCORE, unlike MatchMode, where 0
    // is MATCH_MODE_NONE.
    MATCHING_STAGE_MODE_LOSE_SCORE = 0,
    MATCHING_STAGE_MODE_TIMEOUT = 1,
    MATCHING_STAGE_MODE_FIXED_ROUND = 2,
};

enum class UserMatchResult : int32_t {
    // A win is 0, so compare by name; a truth test on the number would take a win for false.
    USER_MATCH_WIN = 0,
    USER_MATCH_PROMOTED = 1,
    USER_MATCH_LOST = 2,
};

enum class MatchMode : int32_t {
    MATCH_MODE_NONE = 0,
    MATCH_MODE_NORMAL = 1,
    MATCH_MODE_LOOP = 2,
    MATCH_MODE_ELITE = 3,
    MATCH_MODE_NEW_CHALLENGE = 4,
};

// Text encoding of a byte archive.
enum class TextEncoding : int32_t {
    ENCODE_RAW = 0,
    ENCODE_GB2312 = 1,
};

// Field ids of a room user's update, tested with IsFieldUpdate.
namespace UserGameFields {
// These are ids, not bits: CHARM is 3 and has nothing to do with WEALTH (1) and SCORE (2) taken
// together.
inline constexpr int WEALTH = 1;
inline constexpr int SCORE = 2;
inline constexpr int CHARM = 3;
inline constexpr int FACE_ID = 4;
inline constexpr int CUSTOMFACE = 5;
inline constexpr int STATUS = 6;
inline constexpr int TICKET = 7;
inline constexpr int MATCH_FLAGS = 8;
inline constexpr int MATCH_RANK_EX = 9;
inline constexpr int NICKNAME = 10;
inline constexpr int PLAY_ROUND = 11;
inline constexpr int WIN_ROUND = 12;
// Leaves a gap after 12, so the ids can't be used as a dense range. UpdateDefine offers the same
// value under the same name.
inline constexpr int USER_GAME_FIELD_MATCH_INST_INDEX = 34;
} // namespace UserGameFields

// Field ids of a tournament-instance update.
namespace MatchInstanceFields {
inline constexpr int MATCHINST_FIELD_LOSE_SCORE = 0;
inline constexpr int MATCHINST_FIELD_MATCHING_USER_COUNT = 1;
// One past the last field id, so it serves as the number of fields and is not a field itself. A
// new field goes before it and raises it.
inline constexpr int MATCHINST_END = 2;
} // namespace MatchInstanceFields

// Tournament stages, fees, sign-up modes and results, in the numbering the host reports.
inline constexpr int MATCH_STATUS_STAGE_MASK = 255;
// The stage is a number in the low byte of the status word, to be compared only after masking. For
// a status of 259, 259 & 255 gives 3, MATCHING, and 259 & 256 is not zero, so that tournament is
// also paused.
inline constexpr int MATCH_STATUS_STAGE_NOTOPEN = 0;
inline constexpr int MATCH_STATUS_STAGE_PREPARE = 1;
inline constexpr int MATCH_STATUS_STAGE_ACCEPTSIGN = 2;
inline constexpr int MATCH_STATUS_STAGE_MATCHING = 3;
inline constexpr int MATCH_STATUS_STAGE_ENDING = 4;
// The first bit above the stage mask, so pausing leaves the stage number intact.
inline constexpr int MATCH_STATUS_PAUSED = 256;
// Another name for the pause bit, not a stage: masked with 255 it becomes 0 and would read as
// NOTOPEN. Test it with & on the unmasked status.
inline constexpr int MATCH_STATUS_STAGE_PAUSED = MATCH_STATUS_PAUSED;

// Fee types count from 1, so 0 matches none of them. They are not bits: DIAMOND (5) is not WEALTH
// combined with CONTINUE.
inline constexpr int MATCH_FEE_TYPE_WEALTH = 1;
inline constexpr int MATCH_FEE_TYPE_ITEM = 2;
inline constexpr int MATCH_FEE_TYPE_UNACCEPT = 3;
inline constexpr int MATCH_FEE_TYPE_CONTINUE = 4;
inline constexpr int MATCH_FEE_TYPE_DIAMOND = 5;

inline constexpr int MATCH_SIGN_MODE_NONE = 0;
inline constexpr int MATCH_SIGN_MODE_TIMECTRL = 1;
inline constexpr int MATCH_SIGN_MODE_MATCHERS = 2;

// Only 0 is success; each other code gives its own ground for refusal.
inline constexpr int SIGN_MATCH_ERR_SUCCESS = 0;
inline constexpr int SIGN_MATCH_ERR_PREPARE = 1;
inline constexpr int SIGN_MATCH_ERR_MATCHING = 2;
inline constexpr int SIGN_MATCH_ERR_NO_QUALIFICATION = 3;
inline constexpr int SIGN_MATCH_ERR_WEALTH_LOCKED = 4;
// Separate codes tell which means of payment fell short: 5 for wealth, 6 for an item and 12 for
// diamonds. A caller reacting to a shortage has to look at all three.
inline constexpr int SIGN_MATCH_ERR_WEALTH_NOT_ENOUGH = 5;
inline constexpr int SIGN_MATCH_ERR_ITEM_NOT_ENOUGH = 6;
inline constexpr int SIGN_MATCH_ERR_HAS_NO_ITEM = 7;
inline constexpr int SIGN_MATCH_ERR_ENDED = 8;
inline constexpr int SIGN_MATCH_ERR_NO_INSTANCE = 9;
inline constexpr int SIGN_MATCH_ERR_CLIENT_MATCHER_FULL = 10;
inline constexpr int SIGN_MATCH_ERR_CURR_IP_MATCHERS_FULL = 11;
inline constexpr int SIGN_MATCH_ERR_DIAMOND_NOT_ENOUGH = 12;

// A numbering of its own: 1 is NOT_ALLOW here but PREPARE when signing up, so a code must be read
// against the request it answers.
inline constexpr int QUIT_MATCH_ERR_SUCCESS = 0;
inline constexpr int QUIT_MATCH_ERR_NOT_ALLOW = 1;
inline constexpr int QUIT_MATCH_ERR_MATCHING = 2;

// Results of the host's waiting layer and message box, and the message box's type word.
inline constexpr int WAITINGLAYER_RESULT_OK = 1;
// These results don't match the message box's: 2 is a timeout here but MSGBOX_RESULT_CANCEL there,
// while cancel is 3 here.
inline constexpr int WAITINGLAYER_RESULT_TIMEOUT = 2;
inline constexpr int WAITINGLAYER_RESULT_CANCEL = 3;
inline constexpr int WAITINGLAYER_RESULT_CLOSE = 4;

// The type word packs two small numbers and a flag. The low four bits hold the button type and
// bits 8 to 11 the default button: OK_CANCEL with DEFBUTTON2 is 2 + 512 = 514, from which 514 & 15
// gives 2 and 514 & 3840 gives 512.
inline constexpr int MSGBOX_TYPE_MASK = 15;
inline constexpr int MSGBOX_DEF_MASK = 3840;
// A number within the masked part, not a flag, so mask first and then compare for equality.
inline constexpr int MSGBOX_TYPE_OK = 1;
inline constexpr int MSGBOX_TYPE_OK_CANCEL = 2;
inline constexpr int MSGBOX_DEFBUTTON1 = 256;
inline constexpr int MSGBOX_DEFBUTTON2 = 512;
// Bit 16 lies outside both masks, so it can be added without changing the type or the default
// button.
inline constexpr int MSGBOX_NO_LAYER_COLOR = 65536;
inline constexpr int MSGBOX_RESULT_OK = 1;
inline constexpr int MSGBOX_RESULT_CANCEL = 2;

// Result codes of the payment and share plug-ins.
inline constexpr int kPaySuccess = 0;
// The first four codes agree with the share codes below, from success at 0 to timeout at 3; from 4
// on they exist for payment only.
inline constexpr int kPayFail = 1;
inline constexpr int kPayCancel = 2;
inline constexpr int kPayTimeOut = 3;
inline constexpr int kPayNetworkError = 4;
inline constexpr int kPayProductionInforIncomplete = 5;
// A success that is not 0, as is kPayRechargeSuccess (9), so testing for a non-zero code does not
// find the failures.
inline constexpr int kPayInitSuccess = 6;
inline constexpr int kPayInitFail = 7;
inline constexpr int kPayNowPaying = 8;
inline constexpr int kPayRechargeSuccess = 9;

inline constexpr int kShareSuccess = 0;
inline constexpr int kShareFail = 1;
inline constexpr int kShareCancel = 2;
inline constexpr int kShareTimeOut = 3;

// Editions of the app (GetAppType).
inline constexpr int APP_CLIENT_NORMAL = 0;
inline constexpr int APP_CLIENT_QDV = 1;
inline constexpr int APP_CLIENT_BRISKO = 2;

// The MD5 digest of the empty text: a stored password equal to it logs in to rooms as a guest.
inline constexpr std::string_view EMPTY_MD5_STRING = "d41d8cd98f00b204e9800998ecf8427e";

// The largest 16-bit value, because 0 is a real chair. GameTable::GetChair answers it with null.
inline constexpr uint16_t INVALID_CHAIR_ID = 65535;
inline constexpr uint16_t INVALID_MATCH_INST_INDEX = 65535;
// The largest value of its one-byte type, as the 16-bit ids above use 65535; index 0 stays usable.
inline constexpr uint8_t INVALID_MATCHING_STAGE_INDEX = 255;

// Lobby-protocol values, by the sub-table the hall's service strings name them in.
namespace GameDefine {
// The GTIType numbers as plain ints. A scoped enum does not convert to int by itself, so code that
// holds a bare number compares with these.
inline constexpr int GTI_UNKNOWN = 0;
inline constexpr int GTI_CATEGORY = 1;
inline constexpr int GTI_GAME = 2;
inline constexpr int GTI_STATION = 3;
inline constexpr int GTI_ROOM = 4;
inline constexpr int GTI_WEB = 5;
inline constexpr int GTI_WEBGAME = 6;
inline constexpr int GTI_WEBGAMESERVER = 7;

// Covers the low eight bits, where the FLAG options lie. Use it with & to cut them out;
// GameTreeNode::HasOption with this mask would demand all eight bits at once.
inline constexpr uint32_t GT_NODE_OPT_FLAG_MASK = 255;
// Single bits that combine: a node that is HOT and RECOMMEND has 1 + 4 = 5, and HasOption finds
// each of them.
inline constexpr uint32_t GT_NODE_OPT_FLAG_HOT = 1;
inline constexpr uint32_t GT_NODE_OPT_FLAG_NEW = 2;
inline constexpr uint32_t GT_NODE_OPT_FLAG_RECOMMEND = 4;
inline constexpr uint32_t GT_NODE_OPT_FLAG_TOP = 8;
inline constexpr uint32_t GT_NODE_OPT_FLAG_NOT_REF_TOP = 16;
inline constexpr uint32_t GT_NODE_OPT_FLAG_HIDE = 32;
inline constexpr uint32_t GT_NODE_OPT_FLAG_FAST_START = 64;
// From here on the bits lie above the flag mask, so an option word cut down with 255 has lost
// them.
inline constexpr uint32_t GT_NODE_OPT_SHOW_ONLINE = 256;
inline constexpr uint32_t GT_NODE_OPT_AUTO_EXPAND = 512;
inline constexpr uint32_t GT_NODE_OPT_TEXT_BOLD = 1024;
inline constexpr uint32_t GT_NODE_OPT_TEXT_COLOR = 2048;
inline constexpr uint32_t GT_NODE_OPT_SHOW_GAMEBOX = 4096;
// All 32 bits set. A new GameTreeNode has id 0, not this value, so a node that was never filled in
// does not compare equal to it.
inline constexpr uint32_t INVALID_GT_NODE_ID = 4294967295u;

inline constexpr int CATEGORY_TYPE_UNKNOWN = 0;
inline constexpr int CATEGORY_TYPE_ACTIVITY = 1;
inline constexpr int CATEGORY_TYPE_EVENT = 2;
inline constexpr int CATEGORY_TYPE_DAILY = 3;
inline constexpr int CATEGORY_TYPE_MATCH = 4;

// The host:: prefix is needed: inside this namespace the bare name would already mean the constant
// being declared, not the outer one.
inline constexpr int MATCH_SIGN_MODE_MATCHERS = host::MATCH_SIGN_MODE_MATCHERS;
inline constexpr int MATCH_END_NORMAL = 0;
inline constexpr int MATCH_END_MATCHER_NOT_ENOUGH = 1;

// Message types are consecutive numbers and exclude each other, unlike the MSG_FLAG values, which
// are bits.
inline constexpr int MSG_TYPE_SYSTEM = 0;
inline constexpr int MSG_TYPE_GM = 1;
inline constexpr int MSG_TYPE_HINT = 2;
inline constexpr int MSG_TYPE_ACTIVITY = 3;
inline constexpr int MSG_TYPE_ITEM_USE = 4;
inline constexpr int MSG_TYPE_MATCH = 5;

// Bits that can be joined: 5 asks for both the info display (1) and the popup (4).
inline constexpr int MSG_FLAG_SHOW_INFO = 1;
inline constexpr int MSG_FLAG_SHOW_SCROLLER = 2;
inline constexpr int MSG_FLAG_SHOW_POPUP = 4;

// Bits of a room's option word, tested with GameRoom::HasRoomOption.
inline constexpr uint32_t ROOM_OPT_MATCH_TABLE_FOR_USER = 1;
inline constexpr uint32_t ROOM_OPT_SERVER_CTRL_SIT = 2;
inline constexpr uint32_t ROOM_OPT_GAMEBOX_TABLE = 4;

// Room-user status bits (GetLastStatus).
inline constexpr uint32_t ROOM_US_FREE = 1;
// Each status has a bit of its own, so several can hold at once: a seated user who is offline has
// 2 + 32 = 34. Test with &, not with ==.
inline constexpr uint32_t ROOM_US_SIT = 2;
inline constexpr uint32_t ROOM_US_READY = 4;
inline constexpr uint32_t ROOM_US_PLAY = 8;
inline constexpr uint32_t ROOM_US_LOOKON = 16;
inline constexpr uint32_t ROOM_US_OFFLINE = 32;
inline constexpr uint32_t ROOM_US_MATCHING_TABLE = 64;

// Bits again: a matcher who has finished and waits for the rank carries 1 + 2 + 4 = 7.
inline constexpr uint32_t USER_MATCH_FLAG_MATCHER = 1;
inline constexpr uint32_t USER_MATCH_FLAG_FINISHED = 2;
inline constexpr uint32_t USER_MATCH_FLAG_WAIT_RANK = 4;

// The state a new GameBoxInfo starts in.
inline constexpr int BOX_TABLE_STATE_WAITING = 0;
inline constexpr int BOX_TABLE_STATE_PLAYING = 1;
} // namespace GameDefine

namespace GlobalDef {
inline constexpr int LOGIN_T_USER_NAME = 0;
inline constexpr int LOGIN_T_MOBILE = 1;
inline constexpr int LOGIN_T_GUEST = 2;
inline constexpr int LOGIN_T_THIRD_PLATFORM = 3;
} // namespace GlobalDef

// Room login results.
namespace LoginResult {
// Success is 0 and the refusals are consecutive. This is separate from the LOGIN_BANK_ERR codes: 2
// is a wrong password here but BANKPASS_UNINIT there.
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
// Shortage has two codes, 3 and 4, and locked wealth a third, so NOT_ENOUGH_WEALTH alone does not
// cover each purchase refused over money.
inline constexpr int BUY_ITEM_ERR_NOT_ENOUGH_ZC = 3;
inline constexpr int BUY_ITEM_ERR_NOT_ENOUGH_WEALTH = 4;
inline constexpr int BUY_ITEM_ERR_WEALTH_LOCKED = 5;
} // namespace BuyItemResult

namespace UseItemResult {
inline constexpr int USE_ITEM_ERR_SUCCESS = 0;
inline constexpr int USE_ITEM_ERR_NO_ITEM = 1;
inline constexpr int USE_ITEM_ERR_FAILED = 2;
} // namespace UseItemResult

namespace QueryItemTotalCostResult {
inline constexpr int QUERY_ITEM_TOTAL_COST_ERR_SUCCESS = 0;
inline constexpr int QUERY_ITEM_TOTAL_COST_ERR_NOT_ENOUGH = 1;
inline constexpr int QUERY_ITEM_TOTAL_COST_ERR_FAILED = 2;
} // namespace QueryItemTotalCostResult

namespace QuestDefine {
// The numbers rise from no quest to a rewarded one, so their order follows the quest's progress.
inline constexpr int QUEST_STATUS_NONE = 0;
inline constexpr int QUEST_STATUS_ACCEPT = 1;
inline constexpr int QUEST_STATUS_FINISHED = 2;
inline constexpr int QUEST_STATUS_REWARDED = 3;
} // namespace QuestDefine

// Attribute ids of a profile change set (SetPropertyUint32).
namespace UserAttr {
// Not the ids used in update notices: gender is 1 here but USER_FIELD_GENDER is 4, and the face is
// 2 here but 5 there.
inline constexpr int USER_ATTR_GENDER = 1;
inline constexpr int USER_ATTR_FACEID = 2;
} // namespace UserAttr

namespace UserDefine {
inline constexpr int BANK_VERIFY_TYPE_PWD = 0;
inline constexpr int BANK_VERIFY_TYPE_SMS = 1;
// Agreement is 0, so a truth test on the answer would turn it round.
inline constexpr int CONTACT_VERIFY_R_AGREED = 0;
inline constexpr int CONTACT_VERIFY_R_REFUSED = 1;
inline constexpr int CONTACT_VERIFY_R_IGNORE = 2;
inline constexpr int DEPOSIT_WEALTH_ERR_SUCCESS = 0;
// The general failure is -1 in the bank and profile results, while specific causes are positive,
// so a test for values above 0 misses it.
inline constexpr int DEPOSIT_WEALTH_ERR_FAILED = -1;
// The bank operations do not share their numbers: 9 means too little wealth for a deposit, but a
// wrong verification code for a withdrawal, where too little wealth is 8.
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
// Differs from the other bank results: an uninitialised bank password is 2 here but 15 when
// changing the password or withdrawing, and a wrong one is 3 here but 7 there.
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
// The same number means a name already in use in the MODIFY_NICKNAME_ERR set, so keep the two
// results apart.
inline constexpr int MODIFY_PWD_ERR_INCORRECT = 4;
inline constexpr int SEARCH_TEXT_TYPE_NONE = 0;
inline constexpr int SEARCH_TEXT_TYPE_USER_ID = 1;
inline constexpr int SEARCH_TEXT_TYPE_NICKNAME = 2;
inline constexpr int SEARCH_TEXT_TYPE_MOBILE = 3;
// Negative because 0 is taken by STRANGER; a zeroed contact type therefore reads as a stranger,
// not as none.
inline constexpr int USER_CONTACT_T_NONE = -1;
inline constexpr int USER_CONTACT_T_STRANGER = 0;
inline constexpr int USER_CONTACT_T_FRIEND = 1;
inline constexpr int USER_CONTACT_T_BLACKLIST = 2;
// Guests and robots lie below 0, ordinary users at 0 and members above it, so the sign separates
// the groups.
inline constexpr int UT_GUEST = -100;
inline constexpr int UT_ROBOT = -50;
inline constexpr int UT_NORMAL = 0;
inline constexpr int UT_MEMBER = 1;
inline constexpr int UT_MEDIUM_MEMBER = 2;
inline constexpr int UT_HIGH_MEMBER = 3;
inline constexpr int UT_MEMBER_MAX = 6;
// Far above UT_MEMBER_MAX (6). A bare test for a type above 0 takes in masters along with members;
// an upper bound keeps them out.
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

// Field ids of the host's update notices.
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

// These ids are what GameBoxInfo::updateMask holds and HasUpdateMask looks up.
inline constexpr int USER_BOX_FIELD_CREATE_TIME = 0;
inline constexpr int USER_BOX_FIELD_GAME_ID = 1;
inline constexpr int USER_BOX_FIELD_ROOM_ID = 2;
inline constexpr int USER_BOX_FIELD_SETUP_ROUND = 3;
inline constexpr int USER_BOX_FIELD_PLAYER_COUNT = 4;
inline constexpr int USER_BOX_FIELD_TABLE_FLAG = 5;
// One past the last id, so it counts the six fields; no update names it.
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
// The ids run without gaps from 0 to 41, which makes this the number of fields. A new id takes 42
// and moves the count to 43.
inline constexpr int USER_FIELD_COUNT = 42;

// Belongs to the room user's numbering, not to the USER_FIELD ids above, where 34 is
// USER_FIELD_VIP_XP. Do not mix the two sets in one test.
inline constexpr int USER_GAME_FIELD_MATCH_INST_INDEX = UserGameFields::USER_GAME_FIELD_MATCH_INST_INDEX;
} // namespace UpdateDefine

// The event tables of the host objects. Each object numbers its events from 0 in this order;
// callers resolve names at run time through the object's EventType() table.
#define HOST_GAMEAPP_RUNTIME_EVENTS(X) \
    X(EVENT_START_APP)                 \
    X(EVENT_EXIT_APP)

// The position in the list is the event's number, so an entry put in the middle shifts those after
// it. EVENT_LOGIN_SUCCESS is 0 here.
#define HOST_PLAZA_SESSION_EVENTS(X)       \
    X(EVENT_LOGIN_SUCCESS)                 \
    X(EVENT_PLAZA_INIT_FINISHED)           \
    X(EVENT_USER_UPDATE)                   \
    X(EVENT_UPDATE_GAMEBOXINFO)            \
    X(EVENT_MODIFY_PASSWORD)               \
    X(EVENT_RECEIVE_GAME_TREE_BEFORE)      \
    X(EVENT_RECEIVE_GAME_TREE)             \
    X(EVENT_CHECK_BANK_PASS_INIT)          \
    X(EVENT_LOGIN_BANK)                    \
    X(EVENT_DEPOSIT_WEALTH)                \
    X(EVENT_WITHDRAW_WEALTH)               \
    X(EVENT_MODIFY_BANK_PASS)              \
    X(EVENT_QUERY_GAMEBOXINFO)             \
    X(EVENT_PLAZA_MESSAGE)                 \
    X(EVENT_BUY_ITEM)                      \
    X(EVENT_MODIFY_NICKNAME)               \
    X(EVENT_ITEM_UPDATE)                   \
    X(EVENT_USER_JOIN_BOX)                 \
    X(EVENT_NEW_LETTER)                    \
    X(EVENT_UNREAD_LETTER_COUNT)           \
    X(EVENT_PLAZA_SYS_MSGS)                \
    X(EVENT_USER_MOBILE_LOGIN_TOKEN)       \
    X(EVENT_SERVER_TIME)                   \
    X(EVENT_ROOM_INFO_UPDATED)             \
    X(EVENT_USER_MATCH_ROOM_SIGNED)        \
    X(EVENT_EQUIP_SLOT_EQUIP)              \
    X(EVENT_EQUIP_SLOT_UNWIELD)            \
    X(EVENT_USER_GET_BANK_WEALTH)          \
    X(EVENT_BUY_MALL)                      \
    X(EVENT_QUERY_ROOMS_INFO)              \
    X(EVENT_USER_SEARCH_USER)              \
    X(EVENT_CONTACT_USER_UPDATE)           \
    X(EVENT_CONTACT_USER_VERIFY)           \
    X(EVENT_CONTACT_USER_REMOVE)           \
    X(EVENT_CONTACT_USER_ADD_FRIEND)       \
    X(EVENT_CONTACT_USER_INVITE_PLAY)      \
    X(EVENT_MALL_QUERY_MALL_ITEM_INFO)     \
    X(EVENT_UPDATE_ARISTOCRAT_INFO)

#define HOST_PLAZA_CONTROLLER_EVENTS(X)     \
    X(EVENT_SWITCH_HALL_SCENE)              \
    X(EVENT_SWITCH_LOGIN_SCENE)             \
    X(EVENT_ADD_CLOSE_LAYER)                \
    X(EVENT_ADD_RECHARGE_LAYER)             \
    X(EVENT_GAMEAPP_UPDATE_STATUS_CHANGED)  \
    X(EVENT_SHOW_TOAST_LAYER)

#define HOST_ROOM_CONTROLLER_EVENTS(X)    \
    X(EVENT_ADD_RECHARGE_MESSAGE_LAYER)   \
    X(EVENT_ADD_UPDATA_ACCOUNT_LAYER)     \
    X(EVENT_SWITCH_TABLE_SCENE)           \
    X(EVENT_ENTER_GAMEBOX_ERROR)          \
    X(EVENT_SYS_PROPERTY_BIND)

// Shares names with other lists but not their numbers: EVENT_LOGIN_SUCCESS is 3 here and 0 for the
// plaza session. USER_SITDOWN has no EVENT_ prefix and must be looked up exactly so.
#define HOST_ROOM_SESSION_EVENTS(X)                 \
    X(EVENT_CONNECT_SUCCESS)                        \
    X(EVENT_CONNECT_CLOSED)                         \
    X(EVENT_CONNECT_FAILED)                         \
    X(EVENT_LOGIN_SUCCESS)                          \
    X(EVENT_LOGIN_ERROR)                            \
    X(EVENT_INFO_INIT_FINISHED)                     \
    X(EVENT_MATCH_STATUS)                           \
    X(EVENT_SIGN_MATCH)                             \
    X(EVENT_QUIT_MATCH)                             \
    X(EVENT_USER_UPDATE)                            \
    X(EVENT_LOGIN_OTHER_WHERE)                      \
    X(EVENT_ROOM_MSG)                               \
    X(EVENT_MATCH_ENDED)                            \
    X(USER_SITDOWN)                                 \
    X(EVENT_UPDATE_QUEST_PROGRESS)                  \
    X(EVENT_USER_NOTIFY_MSG)                        \
    X(EVENT_USER_ITEM_TOTAL_COST_RESULT)            \
    X(EVENT_USER_ITEM_BUY_RESULT)                   \
    X(EVENT_USER_STATUS_UPDATED)                    \
    X(EVENT_MATCH_RESULT)                           \
    X(EVENT_MATCH_INSTANCE_UPDATED)                 \
    X(EVENT_MATCH_LOSE_SCORE_UPDATED)               \
    X(EVENT_USER_MATCH_TABLE)                       \
    X(EVENT_USER_CANCEL_MATCH_TABLE)                \
    X(EVENT_MATCHING_CHAIR_USER_COUNT_UPDATE)       \
    X(EVENT_USER_MATCH_TABLE_AGAIN)                 \
    X(EVENT_USER_DISMISSBOX)                        \
    X(EVENT_USER_JOIN_BOX)                          \
    X(EVENT_USER_UPDATE_ACHIVEMENT_PROGRESS)

// GameFrame hands the names built from this list to its EventSource base. EVENT_BUY_ITEM is 24
// here and 14 for the plaza session.
#define HOST_GAME_FRAME_EVENTS(X)  \
    X(EVENT_GAME_OPCODE)           \
    X(EVENT_GAME_SCENE_OPCODE)     \
    X(FRAME_INIT_COMPLETE)         \
    X(EVENT_USER_COME)             \
    X(EVENT_USER_SIT)              \
    X(EVENT_USER_READY)            \
    X(EVENT_USER_LEFT)             \
    X(EVENT_USER_OFFLINE)          \
    X(EVENT_USER_RECONNECTED)      \
    X(EVENT_USER_CHAT)             \
    X(EVENT_GAME_DISMISS)          \
    X(EVENT_STAND_UP_REQ)          \
    X(EVENT_STAND_UP_ANS)          \
    X(EVENT_SAFE_STAND_UP)         \
    X(EVENT_KICKED_BY_SYSTEM)      \
    X(EVENT_KICKED_BY_MASTER)      \
    X(EVENT_KICKED_BY_USER)        \
    X(EVENT_FRAME_RESET)           \
    X(EVENT_FRAME_REINIT)          \
    X(EVENT_INTERACTIVE_ITEM)      \
    X(EVENT_INTERACTIVE_ITEM2)     \
    X(EVENT_SYS_MSG)               \
    X(EVENT_SEAT_EXCHANGE_REQ)     \
    X(EVENT_SEAT_EXCHANGE_ANS)     \
    X(EVENT_BUY_ITEM)              \
    X(EVENT_USE_ITEM)

// The comma after each name lets COUNT follow the list directly in the enum.
#define HOST_EVENT_ENUM_ENTRY(name) name,
// The # turns the name into text, so the run-time name is spelled exactly like the constant.
#define HOST_EVENT_NAME_ENTRY(name) std::string_view{#name},

// Expands one list twice, as enum constants and as names, so NAMES[value] is the name of that
// event. For the app runtime the enum gets EVENT_START_APP = 0, EVENT_EXIT_APP = 1 and COUNT = 2,
// and NAMES holds those two texts. The namespace is needed because several lists use the same
// event names, and the unscoped enum lets values be used as int.
#define HOST_EVENT_TABLE(ns, LIST)                                                 \
    namespace ns {                                                                 \
    enum : int { LIST(HOST_EVENT_ENUM_ENTRY) COUNT };                              \
    inline constexpr std::array<std::string_view, COUNT> NAMES{LIST(HOST_EVENT_NAME_ENTRY)}; \
    }

// Expanded here, while the helper macros exist; they are undefined afterwards, but the event lists
// themselves stay defined for whoever includes this header. A new host object needs a list and a
// line here.
HOST_EVENT_TABLE(GameAppRuntimeEvent, HOST_GAMEAPP_RUNTIME_EVENTS)
HOST_EVENT_TABLE(PlazaSessionEvent, HOST_PLAZA_SESSION_EVENTS)
HOST_EVENT_TABLE(PlazaControllerEvent, HOST_PLAZA_CONTROLLER_EVENTS)
HOST_EVENT_TABLE(RoomControllerEvent, HOST_ROOM_CONTROLLER_EVENTS)
HOST_EVENT_TABLE(RoomSessionEvent, HOST_ROOM_SESSION_EVENTS)
HOST_EVENT_TABLE(GameFrameEvent, HOST_GAME_FRAME_EVENTS)

#undef HOST_EVENT_TABLE
#undef HOST_EVENT_NAME_ENTRY
#undef HOST_EVENT_ENUM_ENTRY

} // namespace host
