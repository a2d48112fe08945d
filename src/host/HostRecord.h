// Base of every host record an event can carry (users, rooms, packets, ...).
#pragma once

#include <string_view>

namespace host {

class HostRecord {
public:
    virtual ~HostRecord() = default;
    // The record's kind, as printed in logs (never its contents, which may hold secrets).
    virtual std::string_view recordKind() const = 0;
};

} // namespace host
