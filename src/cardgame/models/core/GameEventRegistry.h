// The table client's listeners by event id: several per event, each under an owner, called in
// registration order. An owner holds at most one listener per event; registering again replaces
// it. The registry knows ids and opaque records; the client's typed entry points pair each id
// with its record type.
#pragma once

#include "cardgame/models/core/GameEventOwner.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace TrelMoor {

class GameEventRegistry {
public:
    using Callback = std::function<void(const void* payload)>;

    void add(int eventId, const GameEventOwner& owner, Callback callback);
    void remove(const GameEventOwner& owner, int eventId);
    void remove(const GameEventOwner& owner);
    // The listeners in force for the id.
    std::size_t count(int eventId) const;

    // Hands each listener registered when the raise starts, and still registered when its turn
    // comes, to deliver (which calls it and deals with its failure). Listeners added meanwhile
    // wait for the next raise; ended ones are dropped once no raise is running.
    template <typename Deliver>
    void raise(int eventId, Deliver&& deliver)
    {
        auto it = m_slots.find(eventId);
        if (it == m_slots.end())
            return;
        const std::vector<std::shared_ptr<Slot>>& slots = it->second;
        {
            RaiseScope scope(m_raising);
            for (std::size_t i = 0, count = slots.size(); i < count; ++i) {
                std::shared_ptr<Slot> slot = slots[i]; // kept while it runs, whatever it ends
                if (slot->inForce())
                    deliver(slot->callback);
            }
        }
        prune(eventId);
    }

private:
    // Shared with a raise in progress, so ending one never destroys a function that is running.
    struct Slot {
        Callback callback;
        engine::Lifetime::Watch owner;
        bool removed = false;
        bool inForce() const { return !removed && owner.alive(); }
    };

    struct RaiseScope {
        explicit RaiseScope(int& depth) : m_depth(depth) { ++m_depth; }
        ~RaiseScope() { --m_depth; }
        int& m_depth;
    };

    void prune(int eventId);

    std::map<int, std::vector<std::shared_ptr<Slot>>> m_slots;
    int m_raising = 0; // raises running, nested ones included
};

} // namespace TrelMoor
