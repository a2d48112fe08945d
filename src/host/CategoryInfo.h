// The category record behind a category node of the game tree.
#pragma once

#include "host/HostEnums.h"
#include "host/HostRecord.h"

#include <cstdint>

namespace host {

class CategoryInfo : public HostRecord {
public:
    uint32_t id = 0;
    int32_t type = GameDefine::CATEGORY_TYPE_UNKNOWN;

    int32_t GetType() const { return type; }
    uint32_t GetID() const { return id; }

    std::string_view recordKind() const override { return "CategoryInfo"; }
};

} // namespace host
