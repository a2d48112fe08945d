/*
 * Keeps thrown props in the order they were thrown, moving each from waiting for its cost to
 * waiting for its purchase.
 */
#include "cardgame/views/prop/PropState.h"

#include <algorithm>

namespace TrelMoor {

void PropState::addThrow(uint32_t propId, uint32_t targetUserId) { m_pending.push_back({propId, targetUserId, false}); }

bool PropState::answerCost(uint32_t propId)
{
    auto it = std::find_if(m_pending.begin(), m_pending.end(),
                           [propId](const PendingThrow& t) { return !t.costAnswered && t.propId == propId; });
    if (it == m_pending.end())
        return false;
    it->costAnswered = true;
    return true;
}

std::optional<PropState::PendingThrow> PropState::takeBought()
{
    // Throw order decides, not the order of the cost answers: if props 5 and 7 were thrown in turn
    // and both are answered, 5 comes out first.
    auto it = std::find_if(m_pending.begin(), m_pending.end(), [](const PendingThrow& t) { return t.costAnswered; });
    if (it == m_pending.end())
        return std::nullopt;
    PendingThrow bought = *it;
    m_pending.erase(it);
    return bought;
}

} // namespace TrelMoor
