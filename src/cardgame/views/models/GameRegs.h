// The store's name tables: for each event source, the event names the table binds and the
// store's handler of each. An event name is turned into the source's id through the source's
// own name table; a name that table lacks is skipped, so the table works without that event.
#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace host {
class EventTable;
}

namespace TrelMoor::GameRegs {

struct Name {
    std::string_view event;
    std::string_view handler;
};

struct Reg {
    int id = -1;
    std::string_view event;
    std::string_view handler;
};

// Room session: 16 names always, 6 more outside match rooms (in a match room the hall's
// tournament daemon owns those events and relays them as hall events).
std::span<const Name> roomSessionNames();
std::span<const Name> roomSessionNamesOutsideMatch();
std::span<const Name> gameFrameNames();
std::span<const Name> gameClientNames();
std::span<const Name> hallNames();

std::vector<Reg> RegRoomSession(bool isMatchRoom, const host::EventTable& roomSessionEvents);
std::vector<Reg> RegGameFrame(const host::EventTable& gameFrameEvents);
std::vector<Reg> RegGameClient();
std::vector<Reg> RegHall();

} // namespace TrelMoor::GameRegs
