// Text pairs of a plug-in call as a record of named values, for the call log.
#pragma once

#include "host/HostValue.h"
#include "host/StrStrMap.h"

namespace host {

inline HostValue pluginFields(const StrStrMap& map)
{
    HostValue::Fields fields;
    for (const auto& [k, v] : map)
        fields.emplace(k, HostValue(v));
    return HostValue(fields);
}

} // namespace host
