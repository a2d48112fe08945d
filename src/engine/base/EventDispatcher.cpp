/*
 * Keeps listeners tied to owner nodes and delivers custom events, keys and a single touch to them,
 * the node drawn last first. Each registered listener sits in m_all and in m_byOwner, and custom
 * ones also in m_custom by name; unregister() takes it out of all of them. A dispatch gathers the
 * listeners that can hear, sorts them, and walks that snapshot, testing each again before its
 * call, so callbacks may add and remove listeners. A touch is offered on touchBegan(), and its
 * later steps go only to the listeners that claimed it.
 */
#include "engine/base/EventDispatcher.h"

#include "engine/platform/Application.h"
#include "engine/base/Director.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"

#include <algorithm>

namespace engine {

// --- registration ---

void EventDispatcher::addListener(std::shared_ptr<EventListener> listener, Node& owner)
{
    // A listener has one owner at a time: adding it again is ignored until it has been removed.
    if (!listener || listener->m_registered)
        return;
    listener->m_owner = &owner;
    listener->m_registered = true;
    // The serial breaks ties between listeners of one node, so a listener removed and added again
    // goes behind its siblings.
    listener->m_serial = m_nextSerial++;
    m_all.push_back(listener);
    m_byOwner[&owner].push_back(listener);
    if (listener->getKind() == EventListener::Kind::Custom) {
        auto& custom = static_cast<EventListenerCustom&>(*listener);
        m_custom[custom.getEventName()].push_back(listener);
    }
}

std::shared_ptr<EventListenerCustom> EventDispatcher::addCustomListener(std::string name, Node& owner,
                                                                        std::function<void(EventCustom&)> fn)
{
    auto listener = std::make_shared<EventListenerCustom>(std::move(name), std::move(fn));
    addListener(listener, owner);
    return listener;
}

void EventDispatcher::unregister(EventListener& l)
{
    // Snapshots already being walked still hold the listener; this flag is what makes them skip
    // it.
    l.m_registered = false;
    auto same = [&](const ListenerPtr& p) { return p.get() == &l; };
    std::erase_if(m_all, same);
    if (auto it = m_byOwner.find(l.m_owner); it != m_byOwner.end()) {
        std::erase_if(it->second, same);
        // Empty lists are dropped, so the maps keep no entries for nodes or names without
        // listeners.
        if (it->second.empty())
            m_byOwner.erase(it);
    }
    if (l.getKind() == EventListener::Kind::Custom) {
        auto& name = static_cast<EventListenerCustom&>(l).getEventName();
        if (auto it = m_custom.find(name); it != m_custom.end()) {
            std::erase_if(it->second, same);
            if (it->second.empty())
                m_custom.erase(it);
        }
    }
}

void EventDispatcher::removeListener(const std::shared_ptr<EventListener>& listener) { removeListener(listener.get()); }

void EventDispatcher::removeListener(EventListener* listener)
{
    if (listener && listener->m_registered)
        unregister(*listener);
}

void EventDispatcher::removeListenersFor(const Node& owner)
{
    auto it = m_byOwner.find(&owner);
    if (it == m_byOwner.end())
        return;
    // A copy, because unregister() shrinks this very list and erases its map entry along with the
    // last listener.
    auto doomed = it->second;
    for (auto& l : doomed)
        unregister(*l);
}

void EventDispatcher::removeCustomListeners(std::string_view name)
{
    auto it = m_custom.find(std::string(name));
    if (it == m_custom.end())
        return;
    auto doomed = it->second;
    for (auto& l : doomed)
        unregister(*l);
}

void EventDispatcher::removeCustomListeners(const Node& owner, std::string_view name)
{
    auto it = m_byOwner.find(&owner);
    if (it == m_byOwner.end())
        return;
    // Matches are collected first, since unregistering inside the loop would change the list being
    // walked.
    std::vector<ListenerPtr> doomed;
    for (auto& l : it->second)
        if (l->getKind() == EventListener::Kind::Custom &&
            static_cast<const EventListenerCustom&>(*l).getEventName() == name)
            doomed.push_back(l);
    for (auto& l : doomed)
        unregister(*l);
}

void EventDispatcher::removeAllListeners()
{
    // Listeners held elsewhere must see that they are out: running snapshots then skip them, and
    // they can be added again.
    for (auto& l : m_all)
        l->m_registered = false;
    m_all.clear();
    m_custom.clear();
    m_byOwner.clear();
    m_claimers.clear();
}

void EventDispatcher::reset()
{
    removeAllListeners();
    // The touch is dropped without a call to onTouchCancelled, as its claimers are already gone.
    m_touch.reset();
    // With no root remembered, the next running scene gets a newly built order even if the tree
    // generation has not moved.
    m_visitRoot = nullptr;
    m_visitOrder.clear();
}

// --- order ---

void EventDispatcher::refreshVisitOrder() const
{
    auto scene = Director::instance().getRunningScene();
    const Node* root = scene.get();
    // The order is rebuilt only for another root or a new tree generation, so it relies on
    // Node::treeGeneration() changing whenever nodes are added, removed or reordered.
    if (root == m_visitRoot && Node::treeGeneration() == m_visitGeneration)
        return;
    m_visitRoot = root;
    m_visitGeneration = Node::treeGeneration();
    m_visitOrder.clear();
    if (!root)
        return;
    uint64_t next = 0;
    // Draw order: children behind (negative z), the node, then the rest.
    auto visit = [&](auto& self, const Node& n) -> void {
        // The children must be sorted by z, as the first loop ends at the first one that is not
        // negative. A root with child A at z -1 and B at z 0 numbers A 0, the root 1 and B 2.
        auto& children = n.getChildren();
        size_t i = 0;
        for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
            self(self, *children[i]);
        m_visitOrder[&n] = next++;
        for (; i < children.size(); ++i)
            self(self, *children[i]);
    };
    // A lambda cannot name itself, so it receives itself as an argument in order to recurse.
    visit(visit, *root);
}

void EventDispatcher::sortFrontFirst(std::vector<ListenerPtr>& list) const
{
    // With fewer than two listeners there is nothing to order, which saves walking the tree.
    if (list.size() < 2)
        return;
    refreshVisitOrder();
    struct Keyed {
        uint64_t order;
        uint64_t serial;
        ListenerPtr listener;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(list.size());
    for (auto& l : list) {
        auto it = m_visitOrder.find(l->m_owner);
        // Owners outside the running scene's tree get 0, the rearmost place. Each pointer is moved
        // out of the list here and put back in sorted order below.
        keyed.push_back({it == m_visitOrder.end() ? 0 : it->second, l->m_serial, std::move(l)});
    }
    std::ranges::sort(keyed, [](const Keyed& a, const Keyed& b) {
        // Higher visit numbers come first, then lower serials: listeners (order 2, serial 5), (0,
        // 1) and (2, 3) end up as serials 3, 5, 1. Serials are unique, so the result does not
        // depend on the sort being stable.
        return a.order != b.order ? a.order > b.order : a.serial < b.serial;
    });
    for (size_t i = 0; i < keyed.size(); ++i)
        list[i] = std::move(keyed[i].listener);
}

bool EventDispatcher::canHear(const EventListener& l)
{
    // m_registered has to be tested before the owner is touched: unregister() leaves m_owner as it
    // was, and the node may be gone by then.
    return l.m_registered && l.m_enabled && l.m_owner && l.m_owner->isRunning();
}

std::vector<EventDispatcher::ListenerPtr> EventDispatcher::listenersInOrder(EventListener::Kind kind) const
{
    std::vector<ListenerPtr> out;
    for (auto& l : m_all)
        if (l->getKind() == kind && canHear(*l))
            out.push_back(l);
    sortFrontFirst(out);
    return out;
}

std::vector<EventDispatcher::ListenerPtr> EventDispatcher::customListenersInOrder(const std::string& name) const
{
    std::vector<ListenerPtr> out;
    auto it = m_custom.find(name);
    if (it == m_custom.end())
        return out;
    for (auto& l : it->second)
        if (canHear(*l))
            out.push_back(l);
    sortFrontFirst(out);
    return out;
}

// --- custom events ---

void EventDispatcher::dispatchCustom(const std::string& name, std::any payload)
{
    EventCustom event(name, std::move(payload));
    dispatchEvent(event);
}

void EventDispatcher::dispatchEvent(EventCustom& event)
{
    // Listeners added during the dispatch are not in the snapshot and miss this event.
    auto snapshot = customListenersInOrder(event.getEventName());
    for (auto& l : snapshot) {
        // One removed, disabled or detached by an earlier listener is skipped.
        if (!canHear(*l))
            continue;
        // Holds the node for the length of the call, in case the callback drops the last other
        // reference to it. stopPropagation() is not consulted in this loop.
        auto keepOwner = l->m_owner->weak_from_this().lock();
        event.setCurrentTarget(l->m_owner);
        static_cast<EventListenerCustom&>(*l).call(event);
    }
}

// --- touches ---

void EventDispatcher::touchBegan(Vec2 location)
{
    // There is one touch at a time; a second press first cancels the current one, so its claimers
    // get an end to their gesture.
    if (m_touch)
        touchCancelled();
    m_touch.emplace(m_nextTouchId++, location);
    m_claimers.clear();
    auto snapshot = listenersInOrder(EventListener::Kind::Touch);
    for (auto& l : snapshot) {
        // A callback may end or cancel the touch, after which the remaining listeners are not
        // asked.
        if (!canHear(*l) || !m_touch)
            continue;
        auto touchListener = std::static_pointer_cast<EventListenerTouch>(l);
        auto keepOwner = l->m_owner->weak_from_this().lock();
        // A new event per listener, so a stop set by one that did not claim the touch is not
        // carried over to the next.
        Event event(Event::Type::Touch);
        event.setCurrentTarget(l->m_owner);
        // Without an onTouchBegan a listener cannot claim, and so hears nothing of the later moves
        // or the end.
        bool claimed = touchListener->onTouchBegan && touchListener->onTouchBegan(*m_touch, event);
        if (!claimed)
            continue;
        m_claimers.push_back(touchListener);
        // Swallowing or stopping blocks the listeners behind only when this one also claimed the
        // touch.
        if (touchListener->isSwallowTouches() || event.isStopped())
            break;
    }
}

void EventDispatcher::sendToClaimers(void (*call)(EventListenerTouch&, Touch&, Event&))
{
    // Walks a copy, since a callback may clear or refill m_claimers.
    auto claimers = m_claimers;
    for (auto& weak : claimers) {
        auto l = weak.lock();
        // m_enabled is not tested, so a listener disabled in the middle of a touch still gets the
        // rest of it.
        if (!l || !m_touch || !l->m_registered || !l->m_owner || !l->m_owner->isRunning())
            continue;
        auto keepOwner = l->m_owner->weak_from_this().lock();
        Event event(Event::Type::Touch);
        event.setCurrentTarget(l->m_owner);
        // The callback gets a copy because it may reset m_touch, which would leave a reference to
        // it dangling.
        Touch copy = *m_touch;
        call(*l, copy, event);
        if (event.isStopped())
            break;
    }
}

void EventDispatcher::touchMoved(Vec2 location)
{
    if (!m_touch)
        return;
    // Moved before sending, so the claimers see the new position.
    m_touch->moveTo(location);
    sendToClaimers([](EventListenerTouch& l, Touch& t, Event& e) {
        if (l.onTouchMoved)
            l.onTouchMoved(t, e);
    });
}

void EventDispatcher::touchEnded(Vec2 location)
{
    if (!m_touch)
        return;
    m_touch->moveTo(location);
    sendToClaimers([](EventListenerTouch& l, Touch& t, Event& e) {
        if (l.onTouchEnded)
            l.onTouchEnded(t, e);
    });
    // Cleared only after the claimers are told, because sendToClaimers() does nothing without a
    // touch.
    m_touch.reset();
    m_claimers.clear();
}

void EventDispatcher::touchCancelled()
{
    if (!m_touch)
        return;
    // A cancel brings no location; claimers see the last known one.
    sendToClaimers([](EventListenerTouch& l, Touch& t, Event& e) {
        if (l.onTouchCancelled)
            l.onTouchCancelled(t, e);
    });
    m_touch.reset();
    m_claimers.clear();
}

void EventDispatcher::tap(Vec2 location)
{
    touchBegan(location);
    touchEnded(location);
}

// --- keys ---

void EventDispatcher::dispatchKey(KeyCode key, bool pressed)
{
    // On desktop, Escape arrives as Back, so listeners made by listenBackKey() answer to it there.
    if (key == KeyCode::Escape && Application::instance().isDesktop())
        key = KeyCode::Back;
    auto snapshot = listenersInOrder(EventListener::Kind::Keyboard);
    // One event serves the whole walk, with only its current target changing; the first listener
    // to stop it ends the walk.
    Event event(Event::Type::Keyboard);
    for (auto& l : snapshot) {
        if (!canHear(*l))
            continue;
        auto& kl = static_cast<EventListenerKeyboard&>(*l);
        auto keepOwner = l->m_owner->weak_from_this().lock();
        event.setCurrentTarget(l->m_owner);
        auto& fn = pressed ? kl.onKeyPressed : kl.onKeyReleased;
        if (fn)
            fn(key, event);
        if (event.isStopped())
            break;
    }
}

void EventDispatcher::keyPressed(KeyCode key) { dispatchKey(key, true); }
void EventDispatcher::keyReleased(KeyCode key) { dispatchKey(key, false); }

void EventDispatcher::pressKey(KeyCode key)
{
    keyPressed(key);
    keyReleased(key);
}

} // namespace engine
