/*
 * Keeps a flat list of running actions and steps each due one per update. The remove methods only
 * mark entries, and update erases the marked ones after its walk, so indices stay valid while
 * callbacks add or stop actions. The frame number set through beginFrame decides when a new entry
 * may start, so it has to advance before update for that entry to run.
 */
#include "engine/actions/ActionManager.h"

#include "engine/nodes/Node.h"

#include <algorithm>

namespace engine {

void ActionManager::addAction(ActionPtr action, Node& owner)
{
    if (!action)
        return;
    // Entries marked as removed are ignored, so an action stopped earlier in a frame can be added
    // again before its old entry is erased.
    bool alreadyRunning = std::ranges::any_of(m_entries, [&](const Entry& e) {
        return !e.removed && e.action == action;
    });
    if (alreadyRunning)
        return;
    m_entries.push_back({std::move(action), &owner, m_frame, false, false});
}

void ActionManager::removeAction(const Action* action)
{
    for (auto& e : m_entries)
        if (e.action.get() == action)
            e.removed = true;
}

void ActionManager::removeAllActionsFrom(const Node& owner)
{
    for (auto& e : m_entries)
        if (e.owner == &owner)
            e.removed = true;
}

void ActionManager::removeActionByTag(int tag, const Node& owner)
{
    for (auto& e : m_entries)
        if (!e.removed && e.owner == &owner && e.action->getTag() == tag) {
            e.removed = true;
            return;
        }
}

void ActionManager::removeAllActionsByTag(int tag, const Node& owner)
{
    for (auto& e : m_entries)
        if (e.owner == &owner && e.action->getTag() == tag)
            e.removed = true;
}

ActionPtr ActionManager::getActionByTag(int tag, const Node& owner) const
{
    for (auto& e : m_entries)
        if (!e.removed && e.owner == &owner && e.action->getTag() == tag)
            return e.action;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActions(const Node& owner) const
{
    return size_t(std::ranges::count_if(m_entries, [&](const Entry& e) { return !e.removed && e.owner == &owner; }));
}

size_t ActionManager::getNumberOfRunningActions() const
{
    return size_t(std::ranges::count_if(m_entries, [](const Entry& e) { return !e.removed; }));
}

void ActionManager::update(double dt)
{
    // Index walk over the entries of earlier frames: callbacks may add, stop or destroy.
    size_t count = m_entries.size();
    for (size_t i = 0; i < count && i < m_entries.size(); ++i)
        stepEntry(i, dt);
    std::erase_if(m_entries, [](const Entry& e) { return e.removed; });
}

void ActionManager::stepEntry(size_t index, double dt)
{
    Entry& e = m_entries[index];
    // The removed test comes first so that a dropped entry's owner pointer is not followed. An
    // action added in frame 7 is skipped while m_frame is 7 and first runs in frame 8.
    if (e.removed || e.startFrame >= m_frame || !e.owner->isRunning())
        return;
    // Keep the node and the action alive through callbacks that remove them. (Locked here, not
    // when added: an action may be run from the node's constructor.)
    auto keepOwner = e.owner->weak_from_this().lock();
    ActionPtr action = e.action;
    Node* owner = e.owner;
    if (!e.started) {
        // Set before the call, because startWithTarget may add actions, reallocate the vector and
        // leave e dangling.
        e.started = true;
        action->startWithTarget(owner);
    }
    action->step(dt);
    // The vector may have grown; look the entry up again.
    if (index >= m_entries.size())
        return;
    Entry& after = m_entries[index];
    if (!after.removed && action->isDone()) {
        // Marked before stop(), since a callback from there may move the entries.
        after.removed = true;
        action->stop();
    }
}

void ActionManager::clear() { m_entries.clear(); m_frame = 0; }

} // namespace engine
