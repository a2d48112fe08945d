// Sub-command ids of the table protocol, shared with the table server.
#pragma once

#include <cstdint>

namespace TrelMoor::GameOpcode {

// Client to server.
inline constexpr uint16_t SUB_C_CALL_CARD = 1;
// The ids from here to 108 run without a gap only inside their own block, and each value is
// written out by hand, so removing or inserting a line never shifts its neighbours. The table
// server relies on the same numbers, so an id can be changed only on both sides at once.
inline constexpr uint16_t SUB_C_HIDE_CARDS = 2;
inline constexpr uint16_t SUB_C_OUT_CARD = 3;
// Requests and their answers share a name stem but not a number: this one is 4 and SUB_S_TRUSTEE
// is 108, so no fixed offset converts one into the other.
inline constexpr uint16_t SUB_C_TRUSTEE = 4;
inline constexpr uint16_t SUB_C_SIGNALCARD = 5;
inline constexpr uint16_t SUB_C_CONTINUE_GAME = 6;
inline constexpr uint16_t SUB_C_SELECT_CARDS = 7;
inline constexpr uint16_t SUB_C_SET_GAME_PARAMS = 8;
inline constexpr uint16_t SUB_C_CALL_PLAYER = 9;
inline constexpr uint16_t SUB_C_MODIFY_PUNISH_SCORE = 10;
inline constexpr uint16_t SUB_C_PAUSE_BEFOR_GAME_END = 11;
inline constexpr uint16_t SUB_C_PAUSE_INPLAYING = 12;
inline constexpr uint16_t SUB_C_LOADLAYOUT = 13;
inline constexpr uint16_t SUB_C_SELECTLAYOUT = 14;
inline constexpr uint16_t SUB_C_GIVEUPLAYOUT = 15;
inline constexpr uint16_t SUB_C_DELAY = 16;
inline constexpr uint16_t SUB_C_CHAODI = 17;
inline constexpr uint16_t SUB_C_SHORT_MSG = 18;
inline constexpr uint16_t SUB_C_DOUBLE_TIMES = 19;
inline constexpr uint16_t SUB_C_BUY_DOUBLE_CARD = 20;
// Numbering jumps from 20 to 50 here. A new id must avoid values used in the other blocks too,
// because all of them share one uint16_t space.
inline constexpr uint16_t SUB_C_MODIFYCARD = 50;
inline constexpr uint16_t SUB_C_USE_TOOL = 51;

// Server to client.
inline constexpr uint16_t SUB_S_GAME_START = 100;
inline constexpr uint16_t SUB_S_DISPATCH_CARDS = 101;
inline constexpr uint16_t SUB_S_CALL_CARD = 102;
inline constexpr uint16_t SUB_S_HIDE_CARDS = 103;
inline constexpr uint16_t SUB_S_GAME_PLAY = 104;
inline constexpr uint16_t SUB_S_OUT_CARD = 105;
// This error carries both the tried and the played cards and the next chair, while
// SUB_S_OUT_CARD_ERROR (130) has a single card list and no next chair.
inline constexpr uint16_t SUB_S_THROW_CARDS_ERROR = 106;
inline constexpr uint16_t SUB_S_GAME_END = 107;
inline constexpr uint16_t SUB_S_TRUSTEE = 108;
// 109 and 110 are unassigned in this list, so 111 follows 108 directly.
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
// The per-chair result of doubling. The similar name SUB_S_DOUBLE_TIME_TIMES (142) has another
// body: a switch, a time and a minimum amount of money.
inline constexpr uint16_t SUB_S_DOUBLE_TIMES_RESULT = 136;
inline constexpr uint16_t SUB_S_DOUBLE_TIMES_SINGLE = 137;
inline constexpr uint16_t SUB_S_START_DOUBLE_TIMES = 138;
inline constexpr uint16_t SUB_S_ASK_DOUBLE_MONEY_CARD = 139;
inline constexpr uint16_t SUB_S_DOUBLE_CARD_RESULT = 140;
inline constexpr uint16_t SUB_S_LIMIT_PRESENT = 141;
inline constexpr uint16_t SUB_S_DOUBLE_TIME_TIMES = 142;
inline constexpr uint16_t SUB_S_RETURN_DOUBLE_MONEY = 143;
inline constexpr uint16_t SUB_S_ROOM_CONFI_INFO = 144;
inline constexpr uint16_t SUB_S_LEVEL_BANK_INFO = 145;
inline constexpr uint16_t SUB_S_BAOPEI_INFO = 146;
inline constexpr uint16_t SUB_S_DELEGATE_RATE = 147;
// The server range resumes at 205 because 200 to 204 belong to the two-way ids below.
inline constexpr uint16_t SUB_S_USE_TOOL = 205;
inline constexpr uint16_t SUB_S_ALL_USE_TOOL = 206;
inline constexpr uint16_t SUB_S_USER_MONEY_BROKEN = 207;
inline constexpr uint16_t SUB_S_TOTAL_ROUND_SCORE = 208;
inline constexpr uint16_t SUB_S_NEXT_OUTCARD_TIME = 209;

// Both ways; neither handled nor sent.
inline constexpr uint16_t SUB_CS_GM_SIGNALCARD = 200;
// These values sit between the server ids 147 and 205, so a range check such as "100 and above"
// does not separate server messages from two-way ones.
inline constexpr uint16_t SUB_CS_GM_MODIFYTIME = 201;
inline constexpr uint16_t SUB_CS_REQUESTLOOKON = 202;
inline constexpr uint16_t SUB_CS_JUDGESHOWCARD = 203;
inline constexpr uint16_t SUB_CS_GM_MODIFYPREFIXNAME = 204;

} // namespace TrelMoor::GameOpcode
