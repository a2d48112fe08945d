// An item the logged-in user owns.
#pragma once

#include "host/HostRecord.h"

#include <cstdint>

namespace host {

class UserItem : public HostRecord {
public:
    uint32_t itemId = 0;
    uint32_t count = 0;
    int64_t timeExpired = 0; // host time; 0 = never
    uint32_t equipSlotId = 0; // the slot it is worn in; 0 = not worn

    std::string_view recordKind() const override { return "UserItem"; }
};

} // namespace host
