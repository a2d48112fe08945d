#include "host/EventSource.h"

#include "host/EventPayloads.h"
#include "host/Host.h"

namespace host {

EventSource::EventSource(Host& host, std::string object, std::span<const std::string_view> eventNames)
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
    bool replaced = handlers_->count(eventId) > 0;
    (*handlers_)[eventId] = std::move(fn);
    host_.log(std::string(replaced ? "replaced" : "registered") + " handler " + object_ + "." +
              std::string(table_.name(eventId)));
    return true;
}

void EventSource::UnregisterScriptHandler()
{
    handlers_->clear();
    host_.log("unregistered all handlers of " + object_);
}

void EventSource::UnregisterScriptHandler(int eventId)
{
    if (handlers_->erase(eventId) > 0)
        host_.log("unregistered handler " + object_ + "." + std::string(table_.name(eventId)));
}

bool EventSource::hasScriptHandler(int eventId) const { return handlers_->count(eventId) > 0; }
size_t EventSource::scriptHandlerCount() const { return handlers_->size(); }

bool EventSource::post(std::string_view eventName, HostArgs args)
{
    auto id = table_.id(eventName);
    if (!id) {
        host_.log("no event " + std::string(eventName) + " on " + object_);
        return false;
    }
    return post(*id, std::move(args));
}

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
    host_.log("queued " + label + host_.describeEvent(object_, table_.name(eventId), args));
    std::weak_ptr<Handlers> weak = handlers_;
    host_.queue().post(label, [weak, eventId, args = std::move(args)] {
        auto handlers = weak.lock();
        if (!handlers)
            return;
        auto it = handlers->find(eventId);
        if (it == handlers->end())
            return;
        // A copy: the handler may replace or drop itself while it runs.
        ScriptHandler fn = it->second;
        fn(args);
    });
    return true;
}

} // namespace host
