// Enumerations the host hands values of to the client before any card game is loaded.
// The hall, the card game and the host stand-in all include this one header.
#pragma once

#include <cstdint>

namespace host {

// Room score kinds, compared with the score type of a room.
enum class ScoreType : uint8_t {
    NORMAL = 0,
    PRACTICE = 1,
    WEALTH = 2,
    HAPPYBEAN = 3,
    MATCH = 4,
    AUDITION = 5,
    UNKNOWN = 255,
};

// Game-tree node kinds, compared with the type of a game-tree node.
enum class GTIType : uint8_t {
    GTI_UNKNOWN = 0,
    GTI_CATEGORY = 1,
    GTI_GAME = 2,
    GTI_STATION = 3,
    GTI_ROOM = 4,
    GTI_WEB = 5,
    GTI_WEBGAME = 6,
    GTI_WEBGAMESERVER = 7,
};

} // namespace host
