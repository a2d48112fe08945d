// The one lifetime rule for callbacks: every registration is bound to an owner and ends with it.
// A Lifetime is the owner's side (a member of the screen or manager); a Watch, kept by whoever
// holds the callback, tells whether the owner still lives; an OwnedCallback is a function that
// does nothing once its owner has ended, however long the call was queued.
#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Lifetime {
public:
    class Watch {
    public:
        Watch() = default;
        bool alive() const { return m_alive && *m_alive; }
        // Whether both watch the same owner.
        bool watches(const Lifetime& owner) const { return m_alive == owner.m_alive; }

    private:
        friend class Lifetime;
        explicit Watch(std::shared_ptr<const bool> alive) : m_alive(std::move(alive)) {}
        std::shared_ptr<const bool> m_alive;
    };

    Lifetime() = default;
    ~Lifetime() { *m_alive = false; }
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    Watch watch() const { return Watch(m_alive); }

private:
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

template <typename Signature>
class OwnedCallback;

// Built only from an owner and a function, so a raw lambda capturing `this` cannot slip in.
template <typename... Args>
class OwnedCallback<void(Args...)> {
public:
    OwnedCallback() = default;
    template <typename Fn>
    OwnedCallback(const Lifetime& owner, Fn&& fn)
        : m_owner(owner.watch()), m_fn(std::forward<Fn>(fn))
    {
    }

    bool empty() const { return !m_fn; }
    // A function was given but its owner has ended.
    bool ownerGone() const { return m_fn && !m_owner.alive(); }
    explicit operator bool() const { return m_fn && m_owner.alive(); }

    // Calls the function while the owner lives; returns whether it was called.
    template <typename... CallArgs>
    bool operator()(CallArgs&&... args) const
    {
        if (!*this)
            return false;
        m_fn(std::forward<CallArgs>(args)...);
        return true;
    }

private:
    Lifetime::Watch m_owner;
    std::function<void(Args...)> m_fn;
};

} // namespace engine
