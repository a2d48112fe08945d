// The analytics ids of this card game's room kinds, which the hall's generic code does not
// define, with the room key text ("RoomType=<type>&PlayMethod=<method>") each kind is found by.
// RoomType 1-4: novice, primary, intermediate, advanced; PlayMethod 1-7: standard, fried, no
// shuffle, continuity, 510K, random, three against one. The two fried no-shuffle ids have no
// room kind.
#pragma once

#include <span>
#include <string_view>

namespace plugin {

struct RoomAnalyticsId {
    std::string_view constant; // the name the room list logs
    std::string_view id;       // what the analytics service receives under that name
    std::string_view roomKey;  // empty: no room kind leads to it
};

#define ROOM_ANALYTICS_IDS(X)                                                                                    \
    X(ANALYTICS_EVENT_ID_NOVICE_ROOM, "gameline2_hall_novice", "RoomType=1&PlayMethod=1")                        \
    X(ANALYTICS_EVENT_ID_PRIMARY_ROOM, "gameline2_hall_primary", "RoomType=2&PlayMethod=1")                      \
    X(ANALYTICS_EVENT_ID_INTERMEDIATE_ROOM, "gameline2_hall_intermediate", "RoomType=3&PlayMethod=1")            \
    X(ANALYTICS_EVENT_ID_ADVANCE_ROOM, "gameline2_hall_advance", "RoomType=4&PlayMethod=1")                      \
    X(ANALYTICS_EVENT_ID_NOSHUFFLE_ROOM, "gameline2_hall_noshuffle", "RoomType=3&PlayMethod=3")                  \
    X(ANALYTICS_EVENT_ID_NOSHUFFLE_MASTER_ROOM, "gameline2_hall_noshuffle_master", "RoomType=4&PlayMethod=3")    \
    X(ANALYTICS_EVENT_ID_CONTINUITY_NOVICE_ROOM, "gameline2_hall_continuity_novice", "RoomType=1&PlayMethod=4")  \
    X(ANALYTICS_EVENT_ID_CONTINUITY_PRIMARY_ROOM, "gameline2_hall_continuity_primary", "RoomType=2&PlayMethod=4") \
    X(ANALYTICS_EVENT_ID_510K_ROOM, "gameline2_hall_510k", "RoomType=2&PlayMethod=5")                            \
    X(ANALYTICS_EVENT_ID_RANDOM_ROOM, "gameline2_hall_random", "RoomType=2&PlayMethod=6")                        \
    X(ANALYTICS_EVENT_ID_FRIED_NOVICE_ROOM, "gameline2_hall_fried_novice", "RoomType=1&PlayMethod=2")            \
    X(ANALYTICS_EVENT_ID_FRIED_PRIMARY_ROOM, "gameline2_hall_fried_primary", "RoomType=2&PlayMethod=2")          \
    X(ANALYTICS_EVENT_ID_FRIED_INTERMEDIATE_ROOM, "gameline2_hall_fried_intermediate", "RoomType=3&PlayMethod=2") \
    X(ANALYTICS_EVENT_ID_FRIED_NOSHUFFLE_ROOM, "gameline2_hall_fried_noshuffle", "")                             \
    X(ANALYTICS_EVENT_ID_FRIED_NOSHUFFLE_MASTER_ROOM, "gameline2_hall_fried_noshuffle_master", "")               \
    X(ANALYTICS_EVENT_ID_3V1_NOVICE_ROOM, "gameline2_hall_3v1_novice", "RoomType=1&PlayMethod=7")                \
    X(ANALYTICS_EVENT_ID_3V1_PRIMARY_ROOM, "gameline2_hall_3v1_primary", "RoomType=2&PlayMethod=7")              \
    X(ANALYTICS_EVENT_ID_3V1_INTERMEDIATE_ROOM, "gameline2_hall_3v1_intermediate", "RoomType=3&PlayMethod=7")    \
    X(ANALYTICS_EVENT_ID_3V1_ADVANCE_ROOM, "gameline2_hall_3v1_advance", "RoomType=4&PlayMethod=7")

#define ROOM_ANALYTICS_CONSTANT(constant, id, key) inline constexpr std::string_view constant = id;
ROOM_ANALYTICS_IDS(ROOM_ANALYTICS_CONSTANT)
#undef ROOM_ANALYTICS_CONSTANT

// Every room analytics id, in table order.
std::span<const RoomAnalyticsId> roomAnalyticsIds();

} // namespace plugin
