/*
 * Listeners end by being marked, not erased on the spot: removal sets a flag, and pruning erases
 * ended slots once no raise is walking the lists. Adding goes through removal first, which keeps
 * one listener per owner and event.
 */
#include "cardgame/models/core/GameEventRegistry.h"

#include <algorithm>

namespace TrelMoor {

void GameEventRegistry::add(int eventId, const GameEventOwner& owner, Callback callback)
{
    // The replacement joins at the back, so registering again also moves the owner to the end of
    // the calling order.
    remove(owner, eventId);
    auto slot = std::make_shared<Slot>();
    slot->callback = std::move(callback);
    slot->owner = owner.watch();
    m_slots[eventId].push_back(std::move(slot));
}

void GameEventRegistry::remove(const GameEventOwner& owner, int eventId)
{
    auto it = m_slots.find(eventId);
    if (it == m_slots.end())
        return;
    for (const auto& slot : it->second)
        if (slot->owner.watches(owner))
            slot->removed = true;
    prune(eventId);
}

void GameEventRegistry::remove(const GameEventOwner& owner)
{
    // Ids are copied first because remove can erase a map entry, which would invalidate the loop's
    // iterator.
    std::vector<int> ids;
    for (const auto& [id, slots] : m_slots)
        ids.push_back(id);
    for (int id : ids)
        remove(owner, id);
}

std::size_t GameEventRegistry::count(int eventId) const
{
    auto it = m_slots.find(eventId);
    if (it == m_slots.end())
        return 0;
    return size_t(std::count_if(it->second.begin(), it->second.end(), [](const auto& slot) { return slot->inForce(); }));
}

// While a raise runs the lists stay as they are, so its positions stay valid.
void GameEventRegistry::prune(int eventId)
{
    if (m_raising > 0)
        return;
    auto it = m_slots.find(eventId);
    if (it == m_slots.end())
        return;
    std::erase_if(it->second, [](const auto& slot) { return !slot->inForce(); });
    if (it->second.empty())
        m_slots.erase(it);
}

} // namespace TrelMoor
