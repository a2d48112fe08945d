// Enumerations the table's views compare host values with. The ones the hall also reads
// come from the host's header, so both sides share a single definition.
#pragma once

#include "host/HostEnums.h"

#include <cstdint>

namespace TrelMoor {

using host::GTIType;
using host::ScoreType;

enum class MessageType : int32_t {
    MSG_TYPE_SYSTEM = 0,
    MSG_TYPE_GM = 1,
    MSG_TYPE_HINT = 2,
    MSG_TYPE_ACTIVITY = 3,
    MSG_TYPE_ITEM_USE = 4,
};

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

enum class CategoryType : int32_t {
    CATEGORY_TYPE_UNKNOWN = 0,
    CATEGORY_TYPE_ACTIVITY = 1,
    CATEGORY_TYPE_EVENT = 2,
    CATEGORY_TYPE_DAILY = 3,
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
