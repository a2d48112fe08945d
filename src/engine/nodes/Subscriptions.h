// What a node registers with mechanisms outside the engine's dispatcher (the hall's hub, host
// objects, the card game's bus): each function runs only while the node is in the running scene,
// so it pauses while the node is detached, and every registration is owned by `owner()`, which
// ends with the node. So a screen writes no removals.
//
// One rule for a second registration: each registration claims a key (the mechanism and the
// event); a second claim of the same key is refused and logged, and the first one stays.
#pragma once

#include "engine/base/Lifetime.h"

#include <concepts>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class Node;

class Subscriptions {
public:
    explicit Subscriptions(Node& node) : m_node(node) {}
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;

    Node& node() const { return m_node; }
    // The owner to register under; ended by clear() and with the node.
    const Lifetime& owner() const { return *m_owner; }

    // Claims `key` for a registration: false, with one logged line, when it is claimed already.
    bool claim(std::string_view key);
    bool claimed(std::string_view key) const { return m_keys.contains(key); }

    // Ends every registration made so far (a dialog that closes before it leaves); later ones
    // are made as before.
    void clear();

    // Whether a registered function is heard now: the node is in the running scene.
    bool hears() const;

    // fn, called only while the registrations it was made under live and the node is running.
    template <class Fn>
    auto gate(Fn fn) const
    {
        return [subs = this, alive = m_owner->watch(), fn = std::move(fn)]<class... Args>(Args&&... args) -> void
            requires std::invocable<const Fn&, Args...>
        {
            if (alive.alive() && subs->hears())
                fn(std::forward<Args>(args)...);
        };
    }

private:
    Node& m_node;
    std::unique_ptr<Lifetime> m_owner = std::make_unique<Lifetime>();
    std::set<std::string, std::less<>> m_keys;
};

} // namespace engine
