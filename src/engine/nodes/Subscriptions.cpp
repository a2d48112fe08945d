/*
 * Tracks the claimed keys and the lifetime that gated functions check before running.
 */
#include "engine/nodes/Subscriptions.h"

#include "engine/base/Log.h"
#include "engine/nodes/Node.h"

namespace engine {

bool Subscriptions::claim(std::string_view key)
{
    if (m_keys.emplace(key).second)
        return true;
    logLine(m_node.getName() + ": a second listener for " + std::string(key) + " is ignored; the first stays");
    return false;
}

void Subscriptions::clear()
{
    // Replacing the lifetime ends the old one, and emptying the keys lets the same events be
    // claimed again.
    m_owner = std::make_unique<Lifetime>();
    m_keys.clear();
}

bool Subscriptions::hears() const { return m_node.isRunning(); }

} // namespace engine
