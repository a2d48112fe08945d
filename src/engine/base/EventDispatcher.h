#pragma once
#include "engine/base/EventListener.h"

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;

// Delivers touches, keys and custom events to listeners tied to nodes, front-most node first
// (the reverse of the draw order over the whole running scene; a node's own listeners in the
// order they were added). A listener hears only while its node is in the running scene, is
// dropped when the node dies, and one added during a dispatch misses that dispatch.
class EventDispatcher {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // --- registration ---
    void addListener(std::shared_ptr<EventListener> listener, Node& owner);
    std::shared_ptr<EventListenerCustom> addCustomListener(std::string name, Node& owner,
                                                           std::function<void(EventCustom&)> fn);
    void removeListener(const std::shared_ptr<EventListener>& listener);
    void removeListener(EventListener* listener);
    void removeListenersFor(const Node& owner);
    void removeCustomListeners(std::string_view name);
    // Only the owner's listeners of that event; other nodes' listeners of it stay.
    void removeCustomListeners(const Node& owner, std::string_view name);
    // Every listener of every kind: custom, touch and keyboard.
    void removeAllListeners();
    size_t listenerCount() const { return m_all.size(); }
    // Drops every listener and the touch in progress, calling nobody (tests).
    void reset();

    // --- custom events ---
    // Synchronous and re-entrant; there is no stopping it. The payload is shared by reference.
    void dispatchCustom(const std::string& name, std::any payload = {});
    void dispatchEvent(EventCustom& event);

    // --- touches (one at a time; scene coordinates) ---
    void touchBegan(Vec2 location);
    void touchMoved(Vec2 location);
    void touchEnded(Vec2 location);
    void touchCancelled();
    // Began, then ended at the same place.
    void tap(Vec2 location);
    bool isTouchActive() const { return m_touch.has_value(); }

    // --- keys ---
    void keyPressed(KeyCode key);
    void keyReleased(KeyCode key);
    // Pressed, then released.
    void pressKey(KeyCode key);

private:
    using ListenerPtr = std::shared_ptr<EventListener>;

    std::vector<ListenerPtr> listenersInOrder(EventListener::Kind kind) const;
    std::vector<ListenerPtr> customListenersInOrder(const std::string& name) const;
    void sortFrontFirst(std::vector<ListenerPtr>& list) const;
    void refreshVisitOrder() const;
    static bool canHear(const EventListener& l);
    void sendToClaimers(void (*call)(EventListenerTouch&, Touch&, Event&));
    void dispatchKey(KeyCode key, bool pressed);
    void unregister(EventListener& l);

    std::vector<ListenerPtr> m_all;
    std::unordered_map<std::string, std::vector<ListenerPtr>> m_custom;
    std::unordered_map<const Node*, std::vector<ListenerPtr>> m_byOwner;
    uint64_t m_nextSerial = 1;

    std::optional<Touch> m_touch;
    std::vector<std::weak_ptr<EventListenerTouch>> m_claimers;
    int m_nextTouchId = 0;

    mutable std::unordered_map<const Node*, uint64_t> m_visitOrder;
    mutable uint64_t m_visitGeneration = ~uint64_t(0);
    mutable const Node* m_visitRoot = nullptr;
};

} // namespace engine
