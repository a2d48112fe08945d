// The card game's event bus: the GameEvents ids and the four operations on them. Views and the
// table-state store talk through it instead of to each other. It stands on the engine's
// node-bound custom events: a listener hears only while its node is in the running scene and
// goes with the node; a dispatch calls the listeners found when it starts, front-most node
// first, and a post made by a listener is delivered completely before the outer one goes on.
//
// Each id is declared once with what it carries, so posting or hearing an id with another
// payload does not compile. A payload is handed to every listener by reference, never copied.
#pragma once

#include "cardgame/views/GameEventList.h"
#include "cardgame/views/GameEventPayloads.h"

#include "engine/base/EventDispatcher.h"
#include "engine/base/ListenerFailure.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Subscriptions.h"

#include <any>
#include <concepts>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace TrelMoor {

template <class Payload>
struct BusEvent {
    std::string_view id;
};

namespace GameEvents {
#define TM_DECLARE_BUS_EVENT(key, text, Payload) inline constexpr BusEvent<Payload> key{text};
TM_GAME_EVENTS(TM_DECLARE_BUS_EVENT)
#undef TM_DECLARE_BUS_EVENT

struct Entry {
    std::string_view key;
    std::string_view id;
};
// Every id with its key, in declaration order.
std::span<const Entry> all();
} // namespace GameEvents

namespace detail {
template <class P>
struct ListenerOf {
    using type = std::function<void(const P&)>;
};
template <>
struct ListenerOf<void> {
    using type = std::function<void()>;
};
} // namespace detail

template <class P>
using GameEventListener = typename detail::ListenerOf<P>::type;

namespace GameEventEnum {

// A listener that threw: logged, reported to the engine's listener-failure hook (tests make it
// fail the test), and the dispatch goes on.
void reportFailure(std::string_view id, std::string_view what);

// One post as a watcher sees it: the id, a copy of the payload (empty for none) and the address
// of the poster's own payload.
struct Posted {
    std::string id;
    std::any payload;
    const void* address = nullptr;

    template <class P>
    const P* as() const
    {
        return std::any_cast<P>(&payload);
    }
};

// While it lives, every post is shown to it before any listener hears the post.
class Watch {
public:
    explicit Watch(std::function<void(const Posted&)> fn);
    ~Watch();
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

private:
    std::shared_ptr<std::function<void(const Posted&)>> m_fn;
};

bool hasWatchers();
void notifyWatchers(std::string_view id, const std::function<std::any()>& copy, const void* address);

engine::EventDispatcher& dispatcher();

template <class P>
void call(std::string_view id, const GameEventListener<P>& fn, engine::EventCustom& event)
{
    const auto failure = engine::listenerFailureOf([&] {
        if constexpr (std::is_void_v<P>) {
            fn();
        } else if (auto* payload = event.userDataAs<const P*>(); payload && *payload) {
            fn(**payload);
        } else {
            reportFailure(id, "the event carries no payload of the declared kind");
        }
    });
    if (failure)
        reportFailure(id, *failure);
}

} // namespace GameEventEnum

// Registers a listener of the id on the node; the same id twice on one node gives two listeners.
template <class P>
std::shared_ptr<engine::EventListenerCustom> addEvent(const BusEvent<P>& event, engine::Node& owner,
                                                      GameEventListener<P> fn)
{
    std::string_view id = event.id;
    return GameEventEnum::dispatcher().addCustomListener(
        std::string(id), owner,
        [id, fn = std::move(fn)](engine::EventCustom& e) { GameEventEnum::call<P>(id, fn, e); });
}

// The same with a method of the owner node.
template <class P, class N, class Method>
    requires std::derived_from<N, engine::Node> && std::is_member_function_pointer_v<Method>
std::shared_ptr<engine::EventListenerCustom> addEvent(const BusEvent<P>& event, N& owner, Method method)
{
    if constexpr (std::is_void_v<P>)
        return addEvent(event, owner, GameEventListener<P>([&owner, method] { (owner.*method)(); }));
    else
        return addEvent(event, owner, GameEventListener<P>([&owner, method](const P& p) { (owner.*method)(p); }));
}

// A screen's listen() of a bus event: heard while the screen is running, ended with it (or by its
// stopListening()). The dispatcher's listener stays on the node until it goes, inert.
template <class P, class Fn>
bool subscribe(const BusEvent<P>& event, engine::Subscriptions& subscriptions, Fn fn)
{
    if (!subscriptions.claim("bus event " + std::string(event.id)))
        return false;
    addEvent(event, subscriptions.node(), GameEventListener<P>(subscriptions.gate(std::move(fn))));
    return true;
}

// Dispatches at once; returns when every active listener of the id has run.
inline void postEvent(const BusEvent<void>& event)
{
    if (GameEventEnum::hasWatchers())
        GameEventEnum::notifyWatchers(event.id, [] { return std::any(); }, nullptr);
    GameEventEnum::dispatcher().dispatchCustom(std::string(event.id));
}

template <class P>
    requires(!std::is_void_v<P>)
void postEvent(const BusEvent<P>& event, const std::type_identity_t<P>& payload)
{
    if (GameEventEnum::hasWatchers())
        GameEventEnum::notifyWatchers(event.id, [&payload] { return std::any(payload); }, &payload);
    GameEventEnum::dispatcher().dispatchCustom(std::string(event.id), std::any(&payload));
}

// Removes the node's listeners of that id only; other nodes' listeners of it stay.
template <class P>
void removeEvent(engine::Node* node, const BusEvent<P>& event)
{
    if (node)
        GameEventEnum::dispatcher().removeCustomListeners(*node, event.id);
}
// Removes every bus listener of the node; nothing without a node.
void removeEvent(engine::Node* node);

// Removes every listener of the engine's dispatcher: the bus's, and every touch and keyboard
// listener of every node too.
void removeAllEvent();

} // namespace TrelMoor
