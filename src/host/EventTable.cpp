/*
 * Maps event names to their positions and back, hiding those the capabilities lack. A hidden name
 * keeps its number: with the second of three names switched off, the third still has id 2.
 */
#include "host/EventTable.h"

#include "host/Capabilities.h"

namespace host {

std::optional<int> EventTable::id(std::string_view name) const
{
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name)
            return capabilities_->has(object_, name) ? std::optional<int>(static_cast<int>(i)) : std::nullopt;
    return std::nullopt;
}

std::string_view EventTable::name(int id) const
{
    return contains(id) ? names_[static_cast<size_t>(id)] : std::string_view{};
}

bool EventTable::contains(int id) const
{
    return id >= 0 && static_cast<size_t>(id) < names_.size() && capabilities_->has(object_, names_[static_cast<size_t>(id)]);
}

} // namespace host
