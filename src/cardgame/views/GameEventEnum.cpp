/*
 * Implements the parts of the event bus that do not depend on a payload type: the table of ids,
 * the watcher list, failure reporting and bulk removal. Watchers sit in one shared list of weak
 * pointers, each owned by its Watch, and notifyWatchers walks a copy of that list.
 */
#include "cardgame/views/GameEventEnum.h"

#include "cardgame/Print.h"

#include "engine/base/Director.h"
#include "engine/base/ListenerFailure.h"

#include <algorithm>
#include <array>
#include <vector>

namespace TrelMoor {

namespace GameEvents {
namespace {
// The list macro expands to one Entry per event, so the table follows the event declarations
// without separate upkeep.
#define TM_BUS_EVENT_ENTRY(key, text, Payload) Entry{#key, text},
constexpr std::array kEntries{TM_GAME_EVENTS(TM_BUS_EVENT_ENTRY)};
#undef TM_BUS_EVENT_ENTRY
} // namespace

std::span<const Entry> all() { return kEntries; }
} // namespace GameEvents

namespace GameEventEnum {
namespace {
using WatchFn = std::function<void(const Posted&)>;

std::vector<std::weak_ptr<WatchFn>>& watchers()
{
    static std::vector<std::weak_ptr<WatchFn>> list;
    return list;
}
} // namespace

void reportFailure(std::string_view id, std::string_view what)
{
    const std::string message = "bus listener of " + std::string(id) + " failed: " + std::string(what);
    print(message);
    engine::reportListenerFailure(message);
}

Watch::Watch(std::function<void(const Posted&)> fn)
    : m_fn(std::make_shared<WatchFn>(std::move(fn)))
{
    watchers().push_back(m_fn);
}

Watch::~Watch()
{
    // m_fn is still alive here, so its own entry has not expired and must be matched by pointer.
    std::erase_if(watchers(), [this](const std::weak_ptr<WatchFn>& w) { return w.expired() || w.lock() == m_fn; });
}

bool hasWatchers() { return !watchers().empty(); }

void notifyWatchers(std::string_view id, const std::function<std::any()>& copy, const void* address)
{
    // A copy, so a watcher may create or destroy a Watch while being called. One destroyed midway
    // is skipped when its lock fails; one added midway first sees the next post.
    auto snapshot = watchers();
    Posted posted{std::string(id), copy(), address};
    for (auto& weak : snapshot)
        if (auto fn = weak.lock())
            (*fn)(posted);
}

engine::EventDispatcher& dispatcher() { return engine::Director::instance().getEventDispatcher(); }

} // namespace GameEventEnum

void removeEvent(engine::Node* node)
{
    if (!node)
        return;
    // Goes through the known bus ids, so the node's touch and keyboard listeners stay.
    for (const auto& entry : GameEvents::all())
        GameEventEnum::dispatcher().removeCustomListeners(*node, entry.id);
}

void removeAllEvent() { GameEventEnum::dispatcher().removeAllListeners(); }

} // namespace TrelMoor
