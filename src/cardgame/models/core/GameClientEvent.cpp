/*
 * Builds a constant table from the header's event list and answers lookups by name or by id with a
 * linear scan, so an event added to TM_GAME_CLIENT_EVENTS is found here without further edits.
 */
#include "cardgame/models/core/GameClientEvent.h"

#include <algorithm>

namespace TrelMoor::GameClientEvent {

namespace {

// For id 6 the macro yields the pair "GAME_EVENT_OUT_CARD" and 6.
constexpr Entry kEntries[] = {
#define TM_GAME_EVENT_ENTRY(id, name, Payload) {"GAME_EVENT_" #name, id},
    TM_GAME_CLIENT_EVENTS(TM_GAME_EVENT_ENTRY)
#undef TM_GAME_EVENT_ENTRY
};

} // namespace

std::span<const Entry> all()
{
    return kEntries;
}

std::optional<int> idOf(std::string_view name)
{
    auto it = std::find_if(std::begin(kEntries), std::end(kEntries), [&](const Entry& e) { return e.name == name; });
    if (it == std::end(kEntries))
        return std::nullopt;
    return it->id;
}

std::string_view nameOf(int eventId)
{
    auto it = std::find_if(std::begin(kEntries), std::end(kEntries), [&](const Entry& e) { return e.id == eventId; });
    return it == std::end(kEntries) ? std::string_view() : it->name;
}

} // namespace TrelMoor::GameClientEvent
