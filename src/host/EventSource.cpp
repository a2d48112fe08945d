/*
 * Checks an object's events, queues them, and later hands each to the script handler and then to
 * the owned listeners. post puts a closure on the host's queue, and callbacks run only when that
 * queue is pumped. Handlers and listeners sit in one shared block that the closures hold weakly,
 * so an event that outlives its source finds nothing to call.
 */
#include "host/EventSource.h"

#include "engine/base/ListenerFailure.h"
#include "host/EventPayloads.h"
#include "host/HostRuntime.h"

#include <algorithm>

namespace host {

// object_ copies the string before table_ moves it away, which relies on object_ being declared
// first. The names are kept as a span, so their storage must outlive this object.
EventSource::EventSource(HostRuntime& host, std::string object, std::span<const std::string_view> eventNames)
    : host_(host), object_(object), table_(std::move(object), eventNames, host.capabilities()),
      handlers_(std::make_shared<Handlers>())
{
}

EventSource::~EventSource() = default;

bool EventSource::RegisterScriptHandler(int eventId, ScriptHandler fn)
{
    if (!table_.contains(eventId) || !fn) {
        host_.log("refused handler of " + object_ + " for unknown event id " + std::to_string(eventId));
        return false;
    }
    bool replaced = handlers_->script.count(eventId) > 0;
    handlers_->script[eventId] = std::move(fn);
    host_.log(std::string(replaced ? "replaced" : "registered") + " handler " + object_ + "." +
              std::string(table_.name(eventId)));
    return true;
}

void EventSource::UnregisterScriptHandler()
{
    handlers_->script.clear();
    host_.log("unregistered all handlers of " + object_);
}

void EventSource::UnregisterScriptHandler(int eventId)
{
    if (handlers_->script.erase(eventId) > 0)
        host_.log("unregistered handler " + object_ + "." + std::string(table_.name(eventId)));
}

bool EventSource::subscribe(int eventId, const engine::Lifetime& owner, ScriptHandler fn)
{
    if (!table_.contains(eventId) || !fn) {
        host_.log("refused listener of " + object_ + " for unknown event id " + std::to_string(eventId));
        return false;
    }
    auto& listeners = handlers_->listeners[eventId];
    // Entries of ended owners are cleared on each new subscription, so they do not pile up.
    std::erase_if(listeners, [](const Listener& l) { return !l.owner.alive(); });
    std::string label = object_ + "." + std::string(table_.name(eventId));
    if (std::ranges::any_of(listeners, [&](const Listener& l) { return l.owner.watches(owner); })) {
        host_.log("ignored a second listener of one owner for " + label);
        return false;
    }
    // Shared, so the copy of the list made at delivery copies pointers and not the functions.
    listeners.push_back({owner.watch(), std::make_shared<const ScriptHandler>(std::move(fn))});
    host_.log("subscribed listener " + label);
    return true;
}

void EventSource::unsubscribe(const engine::Lifetime& owner)
{
    // Covers all ids at once and also sweeps out entries whose owner has ended.
    for (auto& [id, listeners] : handlers_->listeners)
        std::erase_if(listeners, [&](const Listener& l) { return l.owner.watches(owner) || !l.owner.alive(); });
}

size_t EventSource::subscriberCount(int eventId) const
{
    auto it = handlers_->listeners.find(eventId);
    if (it == handlers_->listeners.end())
        return 0;
    return static_cast<size_t>(std::ranges::count_if(it->second, [](const Listener& l) { return l.owner.alive(); }));
}

bool EventSource::hasScriptHandler(int eventId) const { return handlers_->script.count(eventId) > 0; }
size_t EventSource::scriptHandlerCount() const { return handlers_->script.size(); }

bool EventSource::post(std::string_view eventName, HostArgs args)
{
    auto id = table_.id(eventName);
    // A name that is switched off has no id either, so its events end here.
    if (!id) {
        host_.log("no event " + std::string(eventName) + " on " + object_);
        return false;
    }
    return post(*id, std::move(args));
}

// True means queued, even when nobody is registered; who hears the event is settled at delivery.
bool EventSource::post(int eventId, HostArgs args)
{
    if (!table_.contains(eventId))
        return false;
    std::string label = object_ + "." + std::string(table_.name(eventId));
    auto size = eventPayloadSize(object_, table_.name(eventId));
    if (size && (args.size() < size->first || args.size() > size->second)) {
        host_.log("refused " + label + ": " + std::to_string(args.size()) + " values, its readers take " +
                  std::to_string(size->first) + (size->first == size->second ? "" : " to " + std::to_string(size->second)));
        return false;
    }
    // Must come before the closure below, which moves args away.
    host_.log("queued " + label + host_.describeEvent(object_, table_.name(eventId), args));
    std::weak_ptr<Handlers> weak = handlers_;
    // The closure refers to the host without owning it, so the host must outlive the pumping of
    // its queue.
    host_.queue().post(label, [weak, eventId, label, &host = host_, args = std::move(args)] {
        auto handlers = weak.lock();
        if (!handlers)
            return;
        // One failing callback must not keep the event from the others nor reach the host's pump.
        auto deliver = [&](std::string_view who, const ScriptHandler& fn) {
            if (auto failure = engine::listenerFailureOf([&] { fn(args); })) {
                std::string line = std::string(who) + " of " + label + " (event id " + std::to_string(eventId)
                    + ") failed: " + *failure;
                host.log(line);
                engine::reportListenerFailure(line);
            }
        };
        // Copies: a handler may replace or drop itself, or end an owner, while it runs.
        if (auto it = handlers->script.find(eventId); it != handlers->script.end()) {
            ScriptHandler fn = it->second;
            deliver("handler", fn);
        }
        // Looked up after the handler has run, so a listener it subscribes still gets this event.
        // One added by a listener waits for the next, because the loop runs over a copy.
        auto it = handlers->listeners.find(eventId);
        if (it == handlers->listeners.end())
            return;
        std::vector<Listener> listeners = it->second;
        // Tested right before each call, since an earlier callback may have ended this owner.
        for (const auto& l : listeners)
            if (l.owner.alive())
                deliver("listener", *l.fn);
    });
    return true;
}

} // namespace host
