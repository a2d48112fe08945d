/*
 * Passes each logged event to the host as a call and then appends it to the event list, whatever
 * the host answers.
 */
#include "host/fake/FakeAnalyticsMgr.h"

#include "host/fake/Host.h"

namespace host {

void FakeAnalyticsMgr::LogEvent(const std::string& name, const std::string& label, int value)
{
    host_.call("AnalyticsMgr", "LogEvent", {name, label, value});
    events.push_back(AnalyticsEvent{name, std::nullopt, label, value});
}

void FakeAnalyticsMgr::LogEvent(const std::string& name, const StrStrMap* values, const std::string& label, int value)
{
    HostValue::Fields fields;
    if (values != nullptr)
        for (const auto& [k, v] : *values)
            fields.emplace(k, HostValue(v));
    // A null map goes out as an empty HostValue and is stored as nullopt, so it stays distinct
    // from a map without entries.
    host_.call("AnalyticsMgr", "LogEvent", {name, values ? HostValue(fields) : HostValue(), label, value});
    events.push_back(AnalyticsEvent{name, values ? std::optional<StrStrMap>(*values) : std::nullopt, label, value});
}

} // namespace host
