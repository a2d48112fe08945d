// A change set of the user's profile attributes (USER_ATTR_*), sent with SendModifyProfile.
#pragma once

#include "host/HostRecord.h"

#include <cstdint>
#include <map>

namespace host {

class PropertyData : public HostRecord {
public:
    void SetPropertyUint32(int attrId, uint32_t value) { values_[attrId] = value; }
    bool HasProperty(int attrId) const { return values_.count(attrId) > 0; }
    uint32_t GetPropertyUint32(int attrId) const
    {
        auto it = values_.find(attrId);
        return it == values_.end() ? 0 : it->second;
    }
    const std::map<int, uint32_t>& values() const { return values_; }

    std::string_view recordKind() const override { return "PropertyData"; }

private:
    std::map<int, uint32_t> values_;
};

} // namespace host
