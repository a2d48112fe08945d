// The stand-in's analytics: keeps the logged events for tests.
#pragma once

#include "host/AnalyticsMgr.h"

#include <optional>
#include <vector>

namespace host {

class Host;

struct AnalyticsEvent {
    std::string name;
    // nullopt when the event was logged without a map or with a null one; an empty map stays an
    // empty map.
    std::optional<StrStrMap> values;
    std::string label;
    int value = 0;
};

class FakeAnalyticsMgr final : public AnalyticsMgr {
public:
    explicit FakeAnalyticsMgr(Host& host) : host_(host) {}

    void LogEvent(const std::string& name, const std::string& label, int value) override;
    void LogEvent(const std::string& name, const StrStrMap* values, const std::string& label, int value) override;

    // In call order; both overloads append and neither clears it.
    std::vector<AnalyticsEvent> events;

private:
    // Not owned; it must outlive this object.
    Host& host_;
};

} // namespace host
