// What the player card and the props layer keep for the whole stay at the table, whichever card
// is open: the purchases of props thrown before they were held, the last own-item tap and friend
// request, and the hit count of each seat. Defined on the card game's loader, so a new start of
// the card game begins with none of it.
#pragma once

#include "cardgame/views/models/GameData.h"

#include <cstdint>
#include <deque>
#include <optional>

namespace TrelMoor {

class PropState {
public:
    static constexpr const char* kModuleName = "TrelMoor.views.prop.PropState";

    // A prop thrown while none was held: the server asks for its cost, then it is bought and
    // thrown at the player it was first thrown at.
    struct PendingThrow {
        uint32_t propId = 0;
        uint32_t targetUserId = 0;
        bool costAnswered = false;
    };

    void addThrow(uint32_t propId, uint32_t targetUserId);
    // The cost of a prop came: the oldest throw of that prop still waiting for its cost is now
    // waiting for its purchase. False when no throw waits for it.
    bool answerCost(uint32_t propId);
    // A purchase answer came: the oldest throw waiting for its purchase, taken off the list.
    std::optional<PendingThrow> takeBought();
    const std::deque<PendingThrow>& pending() const { return m_pending; }

    // Whole seconds of the wall clock; 0 until the first.
    int64_t lastItemTap = 0;
    int64_t lastFriendRequest = 0;

    // Hits on each seat view in a row (each within 5 seconds of the one before).
    Seats<int> hits;

private:
    std::deque<PendingThrow> m_pending;
};

} // namespace TrelMoor
