// A host object that takes script handlers: one function per event id, a later registration
// replaces the earlier, UnregisterScriptHandler() drops all and UnregisterScriptHandler(id) one.
// Events are queued on the host and reach the handler registered when they are delivered.
#pragma once

#include "host/EventTable.h"
#include "host/HostValue.h"

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace host {

class Host;

using ScriptHandler = std::function<void(const HostArgs&)>;

class EventSource {
public:
    EventSource(Host& host, std::string object, std::span<const std::string_view> eventNames);
    virtual ~EventSource();
    EventSource(const EventSource&) = delete;
    EventSource& operator=(const EventSource&) = delete;

    // False (and nothing stored) for an id the object's table lacks.
    bool RegisterScriptHandler(int eventId, ScriptHandler fn);
    void UnregisterScriptHandler();
    void UnregisterScriptHandler(int eventId);
    const EventTable& EventType() const { return table_; }

    bool hasScriptHandler(int eventId) const;
    size_t scriptHandlerCount() const;
    const std::string& objectName() const { return object_; }

    // Host side: queues the event; the handler runs when the host's queue is pumped. Events
    // posted after the object is gone are dropped.
    bool post(std::string_view eventName, HostArgs args);
    bool post(int eventId, HostArgs args);

protected:
    Host& host() const { return host_; }

private:
    using Handlers = std::map<int, ScriptHandler>;

    Host& host_;
    std::string object_;
    EventTable table_;
    std::shared_ptr<Handlers> handlers_;
};

} // namespace host
