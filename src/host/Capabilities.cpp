/*
 * Keeps the set of switched-off (object, name) pairs; a pair not in it counts as on, and one
 * enable undoes any number of disables.
 */
#include "host/Capabilities.h"

namespace host {

void Capabilities::disable(std::string_view object, std::string_view name)
{
    off_.emplace(std::string(object), std::string(name));
}

void Capabilities::enable(std::string_view object, std::string_view name)
{
    off_.erase(std::pair<std::string, std::string>(object, name));
}

bool Capabilities::has(std::string_view object, std::string_view name) const
{
    return off_.find(std::pair<std::string, std::string>(object, name)) == off_.end();
}

} // namespace host
