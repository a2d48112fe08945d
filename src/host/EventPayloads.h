// How many values each host event carries, in the order its handlers read them. Host code and
// tests that inject events are checked against it, so a payload cannot drift from its readers.
#pragma once

#include <optional>
#include <string_view>
#include <utility>

namespace host {

// (fewest, most) values of object.eventName; none for an event it does not list.
std::optional<std::pair<size_t, size_t>> eventPayloadSize(std::string_view object, std::string_view eventName);

} // namespace host
