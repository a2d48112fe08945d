/*
 * Tracks registrations through weak pointers, so it keeps none of them alive. Clearing marks each
 * surviving slot inactive before forgetting it, which anyone still holding the slot can see.
 */
#include "cardgame/models/core/GameEventOwner.h"

#include <algorithm>

namespace TrelMoor {

void GameEventOwner::clear()
{
    for (const auto& weak : slots_)
        if (auto slot = weak.lock())
            slot->active = false;
    slots_.clear();
}

std::size_t GameEventOwner::size() const
{
    return size_t(std::count_if(slots_.begin(), slots_.end(), [](const auto& weak) {
        auto slot = weak.lock();
        return slot && slot->active;
    }));
}

void GameEventOwner::adopt(const std::shared_ptr<GameEventSlot>& slot)
{
    // Drops ended slots first, so the list doesn't grow with them.
    std::erase_if(slots_, [](const auto& weak) {
        auto held = weak.lock();
        return !held || !held->active;
    });
    slots_.push_back(slot);
}

} // namespace TrelMoor
