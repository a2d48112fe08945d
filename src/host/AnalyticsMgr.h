// Fire-and-forget analytics events.
#pragma once

#include "host/StrStrMap.h"

#include <string>

namespace host {

class AnalyticsMgr {
public:
    virtual ~AnalyticsMgr() = default;
    virtual void LogEvent(const std::string& name, const std::string& label, int value) = 0;
    // `values` may be null.
    virtual void LogEvent(const std::string& name, const StrStrMap* values, const std::string& label, int value) = 0;
};

} // namespace host
