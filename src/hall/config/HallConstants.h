// The app's own fixed values shared by the hall, the card game and the plug-ins.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/HostEnums.h"

namespace hall::HallConstants {

// Results of the host's waiting layer.
inline constexpr int WAITINGLAYER_RESULT_OK = host::WAITINGLAYER_RESULT_OK;
// Like the first result, these take their values from the host's header, so a code coming from the
// host compares equal to either name and follows any renumbering there.
inline constexpr int WAITINGLAYER_RESULT_TIMEOUT = host::WAITINGLAYER_RESULT_TIMEOUT;
inline constexpr int WAITINGLAYER_RESULT_CANCEL = host::WAITINGLAYER_RESULT_CANCEL;
inline constexpr int WAITINGLAYER_RESULT_CLOSE = host::WAITINGLAYER_RESULT_CLOSE;

// The digest of the empty text: a stored password digest equal to it means "no password".
inline constexpr std::string_view EMPTY_MD5_STRING = host::EMPTY_MD5_STRING;
// This key and the next are spelled out here, unlike the digest above, which is the host's.
inline constexpr std::string_view USERDEAULT_APP_SPM = "appSpm";
inline constexpr std::string_view KEY_GUEST_SERIAL = "GuestSerial";

// The bank password of an account just upgraded from a guest. It must equal the lobby
// server's default, so it is configuration ("Public.DefaultBankPassword" of config/config.ini),
// never a literal in code. Empty until the app-wide configuration has been loaded.
const std::string& DEFAULT_BANK_PASSWORD();
// Changes the text behind every reference DEFAULT_BANK_PASSWORD() has handed out, without a lock.
// HallConfigMgr::loadConfig calls it only while the current text is empty, so a value set earlier
// wins over the file.
void setDefaultBankPassword(std::string value);

// Message box flags and results.
inline constexpr int MSGBOX_TYPE_MASK = host::MSGBOX_TYPE_MASK;
inline constexpr int MSGBOX_DEF_MASK = host::MSGBOX_DEF_MASK;
inline constexpr int MSGBOX_TYPE_OK = host::MSGBOX_TYPE_OK;
inline constexpr int MSGBOX_TYPE_OK_CANCEL = host::MSGBOX_TYPE_OK_CANCEL;
inline constexpr int MSGBOX_DEFBUTTON1 = host::MSGBOX_DEFBUTTON1;
inline constexpr int MSGBOX_DEFBUTTON2 = host::MSGBOX_DEFBUTTON2;
inline constexpr int MSGBOX_NO_LAYER_COLOR = host::MSGBOX_NO_LAYER_COLOR;
// Results have the same plain int type as the flags above, so the compiler does not catch one used
// in place of the other.
inline constexpr int MSGBOX_RESULT_OK = host::MSGBOX_RESULT_OK;
inline constexpr int MSGBOX_RESULT_CANCEL = host::MSGBOX_RESULT_CANCEL;

// Result codes of the payment plug-ins.
inline constexpr int kPaySuccess = host::kPaySuccess;
// The numbers belong to the host, so compare with the names and do not rely on their order or
// sign.
inline constexpr int kPayFail = host::kPayFail;
inline constexpr int kPayCancel = host::kPayCancel;
inline constexpr int kPayTimeOut = host::kPayTimeOut;
inline constexpr int kPayNetworkError = host::kPayNetworkError;
inline constexpr int kPayProductionInforIncomplete = host::kPayProductionInforIncomplete;
inline constexpr int kPayInitSuccess = host::kPayInitSuccess;
inline constexpr int kPayInitFail = host::kPayInitFail;
inline constexpr int kPayNowPaying = host::kPayNowPaying;
inline constexpr int kPayRechargeSuccess = host::kPayRechargeSuccess;

// Auction item states; PURCHASE is ours, distinct from the server's four.
inline constexpr int AUCTION_ITEM_STATE_NO_SELL = 0;
// These numbers are written out here and do not follow a host header. NO_SELL is 0, so a
// zero-initialised state reads as NO_SELL.
inline constexpr int AUCTION_ITEM_STATE_SELLING = 1;
inline constexpr int AUCTION_ITEM_STATE_SOLD = 2;
inline constexpr int AUCTION_ITEM_STATE_CANCEL = 3;
// Takes the first number after the server's 0 to 3. A further server state numbered 4 would be
// mistaken for it, so this one would have to move first.
inline constexpr int AUCTION_ITEM_STATE_PURCHASE = 4;

// Item ids of the host's item prototypes.
inline constexpr int ITEM_BIG_HORN = 2;
// The ids are literals, so the compiler cannot check them against the host's prototypes; a change
// of id there has to be repeated here by hand.
inline constexpr int ITEM_DOUBLE_SCORE_CARD_1_HOUR = 5;
inline constexpr int ITEM_NEGATIVE_SCORE_ZERO = 7;
inline constexpr int ITEM_RENAME_CARD = 27;
// These six ids run from 1011 to 1016 without a gap, so another one of the kind needs a number
// outside the run.
inline constexpr int ITEM_LIKE = 1011;
inline constexpr int ITEM_EGG = 1012;
inline constexpr int ITEM_FLOWER = 1013;
inline constexpr int ITEM_BRICK = 1014;
inline constexpr int ITEM_HEART = 1015;
inline constexpr int ITEM_BOMB = 1016;
inline constexpr int ITEM_CARD_NOTE_DEVICE_ONCE = 2003;
inline constexpr int ITEM_SPRINT_SCORE_CARD = 2012;
// Each frame has two ids, one with and one without the _7_DAY suffix, and the pairs lie 400 apart:
// 2101 and 2501, 2102 and 2502, 2201 and 2601, 2202 and 2602. A test for one id of a pair does not
// cover the other.
inline constexpr int ITEM_SPRING_FESTIVAL_BACKGROUND_FRAME_7_DAY = 2101;
inline constexpr int ITEM_SPRING_QUIET_BACKGROUND_FRAME_7_DAY = 2102;
inline constexpr int ITEM_FIRECRACKERS_HEAD_FRAME_7_DAY = 2201;
inline constexpr int ITEM_DOG_YEAR_HEAD_FRAME_7_DAY = 2202;
inline constexpr int ITEM_SPRING_FESTIVAL_BACKGROUND_FRAME = 2501;
inline constexpr int ITEM_SPRING_QUIET_BACKGROUND_FRAME = 2502;
inline constexpr int ITEM_FIRECRACKERS_HEAD_FRAME = 2601;
inline constexpr int ITEM_DOG_YEAR_HEAD_FRAME = 2602;
inline constexpr int ITEM_EQUIP_SLOT_BACKGROUND_FRAME = 23001;
inline constexpr int ITEM_EQUIP_SLOT_HEAD_FRAME = 23002;

// Typed as 64 bits, unlike the int constants around it, so comparisons and sums with it are done
// in 64 bits even when the other operand is an int.
inline constexpr int64_t BUY_BIG_HORN_MIN_WEALITH = 300000;

// Tournament fee types, sign-up modes, status and modes.
inline constexpr int MATCH_FEE_TYPE_WEALTH = host::MATCH_FEE_TYPE_WEALTH;
inline constexpr int MATCH_FEE_TYPE_ITEM = host::MATCH_FEE_TYPE_ITEM;
inline constexpr int MATCH_FEE_TYPE_UNACCEPT = host::MATCH_FEE_TYPE_UNACCEPT;
inline constexpr int MATCH_FEE_TYPE_CONTINUE = host::MATCH_FEE_TYPE_CONTINUE;
inline constexpr int MATCH_FEE_TYPE_DIAMOND = host::MATCH_FEE_TYPE_DIAMOND;

inline constexpr int MATCH_SIGN_MODE_NONE = host::MATCH_SIGN_MODE_NONE;
inline constexpr int MATCH_SIGN_MODE_TIMECTRL = host::MATCH_SIGN_MODE_TIMECTRL;
inline constexpr int MATCH_SIGN_MODE_MATCHERS = host::MATCH_SIGN_MODE_MATCHERS;

inline constexpr int MATCH_STATUS_STAGE_MASK = host::MATCH_STATUS_STAGE_MASK;
inline constexpr int MATCH_STATUS_STAGE_NOTOPEN = host::MATCH_STATUS_STAGE_NOTOPEN;
inline constexpr int MATCH_STATUS_STAGE_PREPARE = host::MATCH_STATUS_STAGE_PREPARE;
inline constexpr int MATCH_STATUS_STAGE_ACCEPTSIGN = host::MATCH_STATUS_STAGE_ACCEPTSIGN;
inline constexpr int MATCH_STATUS_STAGE_MATCHING = host::MATCH_STATUS_STAGE_MATCHING;
inline constexpr int MATCH_STATUS_STAGE_ENDING = host::MATCH_STATUS_STAGE_ENDING;
inline constexpr int MATCH_STATUS_PAUSED = host::MATCH_STATUS_PAUSED;

// The modes are fixed here, whereas the fee types, sign-up modes and status values above follow
// the host's header. Zero is NONE, so a mode that was only zero-initialised is not taken for a
// real one.
inline constexpr int MATCH_MODE_NONE = 0;
inline constexpr int MATCH_MODE_NORMAL = 1;
inline constexpr int MATCH_MODE_LOOP = 2;
inline constexpr int MATCH_MODE_ELITE = 3;
inline constexpr int MATCH_MODE_NEW_CHALLENGE = 4;

// Zero is NORMAL, so a zero-initialised method means the normal way in and cannot be told apart
// from an explicit choice of it.
inline constexpr int ENTER_ROOM_METHOD_NORMAL = 0;
inline constexpr int ENTER_ROOM_METHOD_DIRECT = 1;

// Switch-option bits of the host's configuration; each bit means what its readers make of it.
inline constexpr uint32_t SWITCH_OPT_COLLECTION_LOTTERY_SHOW = 1;
// Each option is the double of the one before, bits 0 to 25 without a gap, so one word carries any
// combination. Test with &, not ==: a word of 9 is 8 + 1, so 9 & 8 is non-zero and DIAMOND_HIDE is
// set, while 9 & 4 is 0 and RECOMMEND is not.
inline constexpr uint32_t SWITCH_OPT_PLAZA_MSG_BAR = 2;
inline constexpr uint32_t SWITCH_OPT_RECOMMEND = 4;
// Some names end in _HIDE and others in _SHOW, so neither a zero word nor a full one means that
// everything is on. Check the sense of each bit before choosing a default.
inline constexpr uint32_t SWITCH_OPT_DIAMOND_HIDE = 8;
inline constexpr uint32_t SWITCH_OPT_CHANNEL_HIDE = 16;
inline constexpr uint32_t SWITCH_OPT_FIRST_RECHARGE = 32;
inline constexpr uint32_t SWITCH_OPT_MORE_GAME = 64;
inline constexpr uint32_t SWITCH_OPT_3RD_LOGIN_PRESENT = 128;
inline constexpr uint32_t SWITCH_OPT_POPUP_HIDE = 256;
inline constexpr uint32_t SWITCH_OPT_EXCHANGE_HIDE = 512;
inline constexpr uint32_t SWITCH_OPT_ANTI_ADDITION_HIDE = 1024;
inline constexpr uint32_t SWITCH_OPT_BIND_PHONE_HIDE = 2048;
inline constexpr uint32_t SWITCH_OPT_MDF_PW_UPGRADE_ACC_HIDE = 4096;
inline constexpr uint32_t SWITCH_OPT_VERSION_BTN_HIDE = 8192;
inline constexpr uint32_t SWITCH_OPT_SWITCHACCOUNT_HIDE = 16384;
inline constexpr uint32_t SWITCH_OPT_RENAMW_HIDE = 32768;
// From this bit on the options lie above the low 16 bits, so the word must not pass through a
// 16-bit type: 65536 would become 0.
inline constexpr uint32_t SWITCH_OPT_MOBILE_LOGIN = 65536;
inline constexpr uint32_t SWITCH_OPT_GAME_BOX_HALL_HIDE = 131072;
inline constexpr uint32_t SWTICH_OPT_SIGN_IN = 262144;
inline constexpr uint32_t SWITCH_OPT_MONTHCARD_BTN_SHOW = 524288;
inline constexpr uint32_t SWITCH_OPT_GAME_BOX_SHARE_HIDE = 1048576;
inline constexpr uint32_t SWITCH_OPT_FIRST_GUEST_LOGIN_TIP_HIDE = 2097152;
inline constexpr uint32_t SWITCH_OPT_REPLACE_ORDER_SHOW = 4194304;
inline constexpr uint32_t SWITCH_OPT_NOVICE_BOOT = 8388608;
inline constexpr uint32_t SWITCH_OPT_RELIEF_WEALTH = 16777216;
// The highest bit in use, number 25. The next option would be 67108864, and bits 26 to 31 are
// still unused in this list.
inline constexpr uint32_t SWITCH_OPT_GUIDE_FLOW = 33554432;

// Actions of a guide page button.
inline constexpr int GUIDE_BTN_CLICK_EVENT_CLOSE = 0;
// The action before this one, CLOSE, is 0, so an action defaulting to 0 means closing and not "do
// nothing". A new action needs a number above 5.
inline constexpr int GUIDE_BTN_CLICK_EVENT_NEXT_PAGE = 1;
inline constexpr int GUIDE_BTN_CLICK_EVENT_PREVIOUS_PAGE = 2;
inline constexpr int GUIDE_BTN_CLICK_EVENT_LOAD_SCRIPT_SRC = 3;
inline constexpr int GUIDE_BTN_CLICK_APP_URL = 4;
inline constexpr int GUIDE_BTN_CLICK_GOTO_URL = 5;

// Tournament sign-up and quit results.
inline constexpr int SIGN_MATCH_ERR_SUCCESS = host::SIGN_MATCH_ERR_SUCCESS;
// Success is one value of this list, so compare a result with SIGN_MATCH_ERR_SUCCESS by name
// instead of testing it for zero.
inline constexpr int SIGN_MATCH_ERR_PREPARE = host::SIGN_MATCH_ERR_PREPARE;
inline constexpr int SIGN_MATCH_ERR_MATCHING = host::SIGN_MATCH_ERR_MATCHING;
inline constexpr int SIGN_MATCH_ERR_NO_QUALIFICATION = host::SIGN_MATCH_ERR_NO_QUALIFICATION;
inline constexpr int SIGN_MATCH_ERR_WEALTH_LOCKED = host::SIGN_MATCH_ERR_WEALTH_LOCKED;
inline constexpr int SIGN_MATCH_ERR_WEALTH_NOT_ENOUGH = host::SIGN_MATCH_ERR_WEALTH_NOT_ENOUGH;
inline constexpr int SIGN_MATCH_ERR_ITEM_NOT_ENOUGH = host::SIGN_MATCH_ERR_ITEM_NOT_ENOUGH;
inline constexpr int SIGN_MATCH_ERR_HAS_NO_ITEM = host::SIGN_MATCH_ERR_HAS_NO_ITEM;
inline constexpr int SIGN_MATCH_ERR_ENDED = host::SIGN_MATCH_ERR_ENDED;
inline constexpr int SIGN_MATCH_ERR_NO_INSTANCE = host::SIGN_MATCH_ERR_NO_INSTANCE;
inline constexpr int SIGN_MATCH_ERR_CLIENT_MATCHER_FULL = host::SIGN_MATCH_ERR_CLIENT_MATCHER_FULL;
inline constexpr int SIGN_MATCH_ERR_CURR_IP_MATCHERS_FULL = host::SIGN_MATCH_ERR_CURR_IP_MATCHERS_FULL;
inline constexpr int SIGN_MATCH_ERR_DIAMOND_NOT_ENOUGH = host::SIGN_MATCH_ERR_DIAMOND_NOT_ENOUGH;

// A separate list from the sign-up results, although both are plain int and both have a SUCCESS
// and a MATCHING. Compare a result only with the list of the request it answers.
inline constexpr int QUIT_MATCH_ERR_SUCCESS = host::QUIT_MATCH_ERR_SUCCESS;
inline constexpr int QUIT_MATCH_ERR_NOT_ALLOW = host::QUIT_MATCH_ERR_NOT_ALLOW;
inline constexpr int QUIT_MATCH_ERR_MATCHING = host::QUIT_MATCH_ERR_MATCHING;

// Editions of the app (the host's app type).
inline constexpr int APP_CLIENT_NORMAL = host::APP_CLIENT_NORMAL;
// HallConfigMgr::isQDVClient and isBriskoClient compare the host's app type with this value and
// the next. A host that reports no type equals none of the three editions.
inline constexpr int APP_CLIENT_QDV = host::APP_CLIENT_QDV;
inline constexpr int APP_CLIENT_BRISKO = host::APP_CLIENT_BRISKO;

} // namespace hall::HallConstants
