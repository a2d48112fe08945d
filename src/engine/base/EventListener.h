#pragma once
#include "engine/base/Event.h"
#include "engine/base/KeyCode.h"
#include "engine/base/Touch.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Node;

// A listener tied to a node: it hears only while the node is in the running scene and dies
// with the node. Listeners are called front-most node first (the draw order, reversed).
class EventListener {
public:
    enum class Kind { Touch, Keyboard, Custom };

    explicit EventListener(Kind kind) : m_kind(kind) {}
    virtual ~EventListener() = default;
    EventListener(const EventListener&) = delete;
    EventListener& operator=(const EventListener&) = delete;

    Kind getKind() const { return m_kind; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool on) { m_enabled = on; }
    Node* getOwner() const { return m_owner; }
    // Still registered with the dispatcher.
    bool isRegistered() const { return m_registered; }

private:
    friend class EventDispatcher;
    Kind m_kind;
    bool m_enabled = true;
    bool m_registered = false;
    Node* m_owner = nullptr;
    uint64_t m_serial = 0;
};

// One touch at a time. Began answers whether the listener claims the touch; moved, ended and
// cancelled reach only the claimers. A swallowing claimer keeps the touch from the listeners
// behind it.
class EventListenerTouch : public EventListener {
public:
    EventListenerTouch() : EventListener(Kind::Touch) {}
    static std::shared_ptr<EventListenerTouch> create() { return std::make_shared<EventListenerTouch>(); }

    std::function<bool(Touch&, Event&)> onTouchBegan;
    std::function<void(Touch&, Event&)> onTouchMoved;
    std::function<void(Touch&, Event&)> onTouchEnded;
    std::function<void(Touch&, Event&)> onTouchCancelled;

    bool isSwallowTouches() const { return m_swallow; }
    void setSwallowTouches(bool on) { m_swallow = on; }

private:
    bool m_swallow = false;
};

class EventListenerKeyboard : public EventListener {
public:
    EventListenerKeyboard() : EventListener(Kind::Keyboard) {}
    static std::shared_ptr<EventListenerKeyboard> create() { return std::make_shared<EventListenerKeyboard>(); }

    std::function<void(KeyCode, Event&)> onKeyPressed;
    std::function<void(KeyCode, Event&)> onKeyReleased;
};

class EventListenerCustom : public EventListener {
public:
    EventListenerCustom(std::string name, std::function<void(EventCustom&)> fn)
        : EventListener(Kind::Custom), m_name(std::move(name)), m_fn(std::move(fn))
    {
    }

    const std::string& getEventName() const { return m_name; }
    void call(EventCustom& e) const
    {
        if (m_fn)
            m_fn(e);
    }

private:
    std::string m_name;
    std::function<void(EventCustom&)> m_fn;
};

} // namespace engine
