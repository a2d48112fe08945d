// Enumerations the table's views compare host values with. Whatever the host hands over (room
// score kinds, game-tree kinds, genders, user fields, kick reasons, tournament stages and results,
// message-box flags, lobby message kinds) comes from the host's header, so there is one definition.
#pragma once

#include "host/HostEnums.h"

#include <cstdint>

namespace TrelMoor {

using host::GenderType;
using host::GTIType;
using host::KickedOutTableReason;
using host::MatchingStageMode;
using host::MatchMode;
using host::ScoreType;
using host::UserMatchResult;
namespace UserGameFields = host::UserGameFields;
namespace MatchInstanceFields = host::MatchInstanceFields;

using host::MSGBOX_DEF_MASK;
using host::MSGBOX_DEFBUTTON1;
using host::MSGBOX_DEFBUTTON2;
using host::MSGBOX_NO_LAYER_COLOR;
using host::MSGBOX_RESULT_CANCEL;
using host::MSGBOX_RESULT_OK;
using host::MSGBOX_TYPE_MASK;
using host::MSGBOX_TYPE_OK;
using host::MSGBOX_TYPE_OK_CANCEL;

using host::GameDefine::MSG_TYPE_ACTIVITY;
using host::GameDefine::MSG_TYPE_GM;
using host::GameDefine::MSG_TYPE_HINT;
using host::GameDefine::MSG_TYPE_ITEM_USE;
using host::GameDefine::MSG_TYPE_SYSTEM;

using host::GameDefine::GT_NODE_OPT_AUTO_EXPAND;
using host::GameDefine::GT_NODE_OPT_FLAG_FAST_START;
using host::GameDefine::GT_NODE_OPT_FLAG_HIDE;
using host::GameDefine::GT_NODE_OPT_FLAG_HOT;
using host::GameDefine::GT_NODE_OPT_FLAG_MASK;
using host::GameDefine::GT_NODE_OPT_FLAG_NEW;
using host::GameDefine::GT_NODE_OPT_FLAG_NOT_REF_TOP;
using host::GameDefine::GT_NODE_OPT_FLAG_RECOMMEND;
using host::GameDefine::GT_NODE_OPT_FLAG_TOP;
using host::GameDefine::GT_NODE_OPT_SHOW_GAMEBOX;
using host::GameDefine::GT_NODE_OPT_SHOW_ONLINE;
using host::GameDefine::GT_NODE_OPT_TEXT_BOLD;
using host::GameDefine::GT_NODE_OPT_TEXT_COLOR;
using host::GameDefine::INVALID_GT_NODE_ID;

using host::GameDefine::CATEGORY_TYPE_ACTIVITY;
using host::GameDefine::CATEGORY_TYPE_DAILY;
using host::GameDefine::CATEGORY_TYPE_EVENT;
using host::GameDefine::CATEGORY_TYPE_UNKNOWN;

// The card game's own enumerations, which no host value is compared with.
enum class GameTeamJob : int32_t {
    GAMETEAM_JOB_MEMBER = 0,
    GAMETEAM_JOB_ELITE = 1,
    GAMETEAM_JOB_VICE_CAPTAIN = 8,
    GAMETEAM_JOB_CAPTAIN = 9,
};

enum class ClientType : int32_t {
    CLIENT_TYPE_UNKNOWN = 0,
    CLIENT_TYPE_PC = 1,
    CLIENT_TYPE_MOBILE = 2,
    CLIENT_TYPE_COUNT = 3,
};

enum class ChatType : int32_t {
    CHAT_TYPE_NORMAL = 0,
    CHAT_TYPE_GAMETEAM = 1,
    CHAT_TYPE_GAMEPARTY = 2,
    CHAT_TYPE_GM = 3,
};

inline constexpr int GAME_EXT_DATA_COUNT = 8;
inline constexpr int TABLE_GAME_DATA_COUNT = 4;
inline constexpr int USER_ACTIVITY_DATA_COUNT = 8;
inline constexpr int GAMEHUB_DATA_LONG_COUNT = 6;
inline constexpr int GAMEHUB_ADJUST_DATA_COUNT = 2;
inline constexpr int GAMETEAM_ACTIVITY_DATA_COUNT = 8;

enum class GameMode : int32_t {
    GAME_MODE_ROUND = 0,
    GAME_MODE_STANDALONE = 1,
};

enum class GameResultType : int32_t {
    GAME_RESULT_NONE = 0,
    GAME_RESULT_WIN = 1,
};

} // namespace TrelMoor
