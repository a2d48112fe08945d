// Chooses the table's between-deals panel by the kind of room and makes it by module name, so a
// panel built later drops in: audition rooms, then private tables, tournaments, tables the server
// seats players at, and free-seating tables, the first that holds.
#pragma once

#include "engine/nodes/Node.h"

#include <string_view>

namespace TrelMoor {

class Loader;

class ReadyPanelFactory {
public:
    static constexpr const char* kModuleName = "TrelMoor.views.ReadyPanelFactory";

    struct Room {
        bool audition = false;     // the running room's score type
        bool privateTable = false; // the room has the private-table option
        bool match = false;        // the store's score type
        bool autoMatch = false;    // the room seats the players itself
    };
    // The module of the panel for a room.
    static std::string_view panelFor(const Room& room);

    // The panel for the running room; null (logged) when its module is not defined.
    static engine::NodePtr create(Loader& loader);
};

} // namespace TrelMoor
