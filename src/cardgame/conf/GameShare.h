// The table's numbers shared with the server: players, times, limits, phases, option bits,
// end reasons, call buttons, play types, logic colours and protocol versions.
#pragma once

#include <cstdint>

namespace TrelMoor::GameShare {

inline constexpr int GAME_ID = 230;
inline constexpr char GAME_NAME[] = "Trelmoor";
inline constexpr char GAME_NAME_CN[] = "雀岚";

inline constexpr int GAME_PLAYER = 4;
inline constexpr int TEAM_COUNT = 2;
inline constexpr uint16_t INVALID_CHAIR_ID = 65535;
inline constexpr uint16_t INVALID_VIEW_ID = 65535;

// Default times in seconds, until the table's messages give the real ones.
inline constexpr int TIME_WAIT_START = 30;
inline constexpr int TIME_WAIT_DISPATCHCARD = 12;
inline constexpr int TIME_WAIT_OUTCARD = 30;
inline constexpr int TIME_WAIT_FANZHU = 10;
inline constexpr int TIME_WAIT_HIDECARD = 60;
inline constexpr int TIME_WAIT_CHAODI = 30;
inline constexpr int TIME_WAIT_DOUBLE = 5;

inline constexpr int MAX_HAND_COUNT = 60;
inline constexpr int MAX_CALLCARD_COUNT = 8;
inline constexpr int MAX_SCORECARD_COUNT = 48;
inline constexpr int MAX_SIGNALCARD_COUNT = 9;
inline constexpr int MAX_SIGNALCARDTYPE_COUNT = 3;
inline constexpr int PACK_CELL_COUNT = 54;
inline constexpr int MAX_PACK_COUNT = 4;
inline constexpr int MAX_HIDE_CARD_COUNT = 10;
inline constexpr int MAX_HAND_CARD_COUNT_2 = 33;
inline constexpr int MAX_HAND_CARD_COUNT_3 = 48;
inline constexpr int MAX_TRACKOR_COUNT = 17;

// Table phases: the game scene ids of the host's game frame.
inline constexpr int GAME_SCENE_FREE = 0;
inline constexpr int GAME_SCENE_PLAYBEGIN = 100;
inline constexpr int GAME_SCENE_SENDCARDS = 101;
inline constexpr int GAME_SCENE_FANZHU = 102;
inline constexpr int GAME_SCENE_HIDECARD = 103;
inline constexpr int GAME_SCENE_PLAY = 104;
inline constexpr int GAME_SCENE_CHAODI = 105;
inline constexpr int GAME_SCENE_DOUBLE_TIMES = 106;

// Bits of the table's option word.
inline constexpr uint32_t GAME_OPT_SHOWBIGGESTFLAG = 1;
inline constexpr uint32_t GAME_OPT_FORBIDBMPINCLIPBOARD = 2;
inline constexpr uint32_t GAME_OPT_FORBIDTRUSTEE = 4;
inline constexpr uint32_t GAME_OPT_FORBIDCALLPLAYER = 8;
inline constexpr uint32_t GAME_OPT_FORBIDCONFERENCEDISMISSGAME = 16;
inline constexpr uint32_t GAME_OPT_TVLIVE_JUDGEHIDECARD = 32;
inline constexpr uint32_t GAME_OPT_HIDE_QRCODE = 64;
inline constexpr uint32_t GAME_OPT_SHOWFOURCARDVIEW = 128;
inline constexpr uint32_t GAME_OPT_ENABLESIGNALCARD = 256;
inline constexpr uint32_t GAME_OPT_ALLOWOUTCARDERROR = 512;
inline constexpr uint32_t GAME_OPT_FORBIDUSEINTERACTIVE = 1024;

// End reasons of a hand.
inline constexpr int GER_NORMAL = 0;
inline constexpr int GER_DISMISS = 1;
inline constexpr int GER_USER_LEFT = 2;

// Liability kinds.
inline constexpr int AFFORD_PAY_NONEXISTENCE = 0;
inline constexpr int AFFORD_PAY_TRUSTEE = 1;
inline constexpr int AFFORD_PAY_INTENTIONAL_THROW = 2;
inline constexpr int AFFORD_PAY_HIDE_BIG = 4;

// Call buttons; a suit button times 16 is that suit's colour code.
enum CallCardColor : uint8_t {
    CALL_CARD_COLOR_NULL = 0,
    CALL_CARD_COLOR_FANG_KUAI = 1,
    CALL_CARD_COLOR_MEI_HUA = 2,
    CALL_CARD_COLOR_HONG_TAO = 3,
    CALL_CARD_COLOR_HEI_TAO = 4,
    CALL_CARD_COLOR_BJOKER = 5,
    CALL_CARD_COLOR_RJOKER = 6,
};

// Play types (4 and 7 are not used).
inline constexpr int CARD_TYPE_NULL = 0;
inline constexpr int CARD_TYPE_SINGLE = 1;
inline constexpr int CARD_TYPE_SAME_2 = 2;
inline constexpr int CARD_TYPE_SAME_3 = 3;
inline constexpr int CARD_TYPE_TRACTOR_2 = 5;
inline constexpr int CARD_TYPE_TRACTOR_3 = 6;
inline constexpr int CARD_TYPE_THROW_CARD = 8;

// Step between the colour weights of the hand order.
inline constexpr int CARD_COLOR_SORT_WEIGHT = 40;

// Logic colours: a plain card's colour code / 16, or trump.
inline constexpr int LOGIC_CARD_COLOR_NULL = 0;
inline constexpr int LOGIC_CARD_COLOR_FANG_KUAI = 1;
inline constexpr int LOGIC_CARD_COLOR_MEI_HUA = 2;
inline constexpr int LOGIC_CARD_COLOR_HONG_TAO = 3;
inline constexpr int LOGIC_CARD_COLOR_HEI_TAO = 4;
inline constexpr int LOGIC_CARD_COLOR_MAIN = 5;

enum en_ProtocolVersion : uint16_t {
    MOBILE_PROTO_GAME_VER_0 = 1, // what this client sends in its frame-init request
    PC_PROTO_GAME_VER_0 = 100,
};

// Reasons of the room session's "matched to a new table" event.
inline constexpr int MATH_TABLE_AGAIN_REASON_NORMAL = 1;
inline constexpr int MATH_TABLE_AGAIN_REASON_CONTINUE = 2;

} // namespace TrelMoor::GameShare
