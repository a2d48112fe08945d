// A host object that takes script handlers: one function per event id, a later registration
// replaces the earlier (logged), UnregisterScriptHandler() drops all and UnregisterScriptHandler(id)
// one. The script handler belongs to the object itself. Anyone else listens with subscribe(): several
// owned listeners per id, each ending with its owner. Events are queued on the host and reach the
// handler and the listeners present when they are delivered.
#pragma once

#include "engine/base/Lifetime.h"
#include "host/EventTable.h"
#include "host/HostValue.h"

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class HostRuntime;

using ScriptHandler = std::function<void(const HostArgs&)>;

class EventSource {
public:
    EventSource(HostRuntime& host, std::string object, std::span<const std::string_view> eventNames);
    virtual ~EventSource();
    EventSource(const EventSource&) = delete;
    EventSource& operator=(const EventSource&) = delete;

    // False (and nothing stored) for an id the object's table lacks.
    bool RegisterScriptHandler(int eventId, ScriptHandler fn);
    void UnregisterScriptHandler();
    void UnregisterScriptHandler(int eventId);
    const EventTable& EventType() const { return table_; }

    // Adds a listener called after the script handler, in subscription order, until the owner
    // ends or unsubscribes. False (and nothing stored) for an unknown id; a second subscription of
    // the same owner and id is ignored and logged.
    bool subscribe(int eventId, const engine::Lifetime& owner, ScriptHandler fn);
    void unsubscribe(const engine::Lifetime& owner);
    size_t subscriberCount(int eventId) const;

    bool hasScriptHandler(int eventId) const;
    size_t scriptHandlerCount() const;
    const std::string& objectName() const { return object_; }

    // Host side: queues the event; the handler runs when the host's queue is pumped. Events
    // posted after the object is gone are dropped.
    bool post(std::string_view eventName, HostArgs args);
    bool post(int eventId, HostArgs args);

protected:
    HostRuntime& host() const { return host_; }

private:
    struct Listener {
        engine::Lifetime::Watch owner;
        std::shared_ptr<const ScriptHandler> fn;
    };
    struct Handlers {
        std::map<int, ScriptHandler> script;
        std::map<int, std::vector<Listener>> listeners;
    };

    HostRuntime& host_;
    std::string object_;
    EventTable table_;
    std::shared_ptr<Handlers> handlers_;
};

// A screen's listen() of a host object's event: heard while the screen is running, ended with it.
template <class Subscriptions, class Fn>
bool subscribe(EventSource& source, int eventId, Subscriptions& subscriptions, Fn fn)
{
    if (!subscriptions.claim(source.objectName() + "." + std::string(source.EventType().name(eventId))))
        return false;
    return source.subscribe(eventId, subscriptions.owner(), subscriptions.gate(std::move(fn)));
}

} // namespace host
