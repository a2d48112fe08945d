// Message kinds of recorded replay steps: the table protocol's server and shared sub-command ids.
#pragma once

#include <cstdint>

namespace TrelMoor::RePlayGameOpcode {

inline constexpr uint16_t SUB_S_GAME_START = 100;
inline constexpr uint16_t SUB_S_DISPATCH_CARDS = 101;
inline constexpr uint16_t SUB_S_CALL_CARD = 102;
inline constexpr uint16_t SUB_S_HIDE_CARDS = 103;
inline constexpr uint16_t SUB_S_GAME_PLAY = 104;
inline constexpr uint16_t SUB_S_OUT_CARD = 105;
inline constexpr uint16_t SUB_S_THROW_CARDS_ERROR = 106;
inline constexpr uint16_t SUB_S_GAME_END = 107;
inline constexpr uint16_t SUB_S_TRUSTEE = 108;
inline constexpr uint16_t SUB_S_TURN_END = 111;
inline constexpr uint16_t SUB_S_SYSTEM_CALL_CARD = 112;
inline constexpr uint16_t SUB_S_BEGIN_FANZHU = 113;
inline constexpr uint16_t SUB_S_SIGNALCARD = 114;
inline constexpr uint16_t SUB_S_CHANGEBANKCALLCARD = 115;
inline constexpr uint16_t SUB_S_SELECT_CARDS = 116;
inline constexpr uint16_t SUB_S_UPDATE_GAME_PARAMS = 117;
inline constexpr uint16_t SUB_S_CALL_PLAYER = 118;
inline constexpr uint16_t SUB_S_PUNISH_SCORE_CHANGED = 119;
inline constexpr uint16_t SUB_S_GAME_PAUSED = 120;
inline constexpr uint16_t SUB_S_GAME_CONTINUED = 121;
inline constexpr uint16_t SUB_S_ALLOWLOOKON = 122;
inline constexpr uint16_t SUB_S_TEAMTIMEOUT = 123;
inline constexpr uint16_t SUB_S_POPWEBDLG = 124;
inline constexpr uint16_t SUB_S_GAME_OPTION = 125;
inline constexpr uint16_t SUB_S_SET_JUDGE = 126;
inline constexpr uint16_t SUB_S_LAYOUTLIST = 127;
inline constexpr uint16_t SUB_S_SET_DELAY = 128;
inline constexpr uint16_t SUB_S_SCENE_HEAD = 129;
inline constexpr uint16_t SUB_S_OUT_CARD_ERROR = 130;
inline constexpr uint16_t SUB_S_AFFORD_PAY = 131;
inline constexpr uint16_t SUB_S_CUR_CHAODI_CHAIR = 132;
inline constexpr uint16_t SUB_S_PUT_HIDECARD = 133;
inline constexpr uint16_t SUB_S_CHAODI = 134;
inline constexpr uint16_t SUB_S_SHORT_MSG = 135;

inline constexpr uint16_t SUB_CS_GM_SIGNALCARD = 200;
inline constexpr uint16_t SUB_CS_GM_MODIFYTIME = 201;
inline constexpr uint16_t SUB_CS_REQUESTLOOKON = 202;
inline constexpr uint16_t SUB_CS_JUDGESHOWCARD = 203;
inline constexpr uint16_t SUB_CS_GM_MODIFYPREFIXNAME = 204;

} // namespace TrelMoor::RePlayGameOpcode
