#include "cardgame/models/core/GameEventRegistry.h"

#include <algorithm>

namespace TrelMoor {

void GameEventRegistry::add(int eventId, GameEventOwner& owner, Callback callback)
{
    remove(owner, eventId);
    auto slot = std::make_shared<GameEventSlot>();
    slot->callback = std::move(callback);
    slot->owner = &owner;
    slots_[eventId].push_back(slot);
    owner.adopt(slot);
}

void GameEventRegistry::remove(GameEventOwner& owner, int eventId)
{
    auto it = slots_.find(eventId);
    if (it == slots_.end())
        return;
    for (const auto& slot : it->second)
        if (slot->active && slot->owner == &owner)
            slot->active = false;
    prune(eventId);
}

std::size_t GameEventRegistry::count(int eventId) const
{
    auto it = slots_.find(eventId);
    if (it == slots_.end())
        return 0;
    return size_t(std::count_if(it->second.begin(), it->second.end(), [](const auto& slot) { return slot->active; }));
}

// A raise in progress holds its own copies, so dropping ended slots here never ends a call.
void GameEventRegistry::prune(int eventId)
{
    auto it = slots_.find(eventId);
    if (it == slots_.end())
        return;
    std::erase_if(it->second, [](const auto& slot) { return !slot->active; });
    if (it->second.empty())
        slots_.erase(it);
}

} // namespace TrelMoor
