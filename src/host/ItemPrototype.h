// An item kind of the lobby's catalogue (shop, bag, props).
#pragma once

#include "host/HostRecord.h"

#include <cstdint>
#include <string>

namespace host {

class ItemPrototype : public HostRecord {
public:
    uint32_t itemId = 0;
    std::string name;
    std::string intro;
    uint32_t imageId = 0;
    int64_t price = 0;   // in wealth; 0 = not for wealth
    int64_t zcPrice = 0;
    uint32_t mallid = 0; // 0 = a plain item
    bool onsale = false;
    int32_t hotFlag = 0;
    bool onBag = true;
    uint32_t equipSlotId = 0; // 0 = not wearable
    std::string scheme;

    std::string_view recordKind() const override { return "ItemPrototype"; }
};

} // namespace host
