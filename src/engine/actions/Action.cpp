/*
 * Turns elapsed time into progress for timed actions and lets instant ones execute once per start.
 */
#include "engine/actions/Action.h"

#include "engine/base/TimeEpsilon.h"

#include <algorithm>

namespace engine {

void ActionInterval::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    m_elapsed = 0;
}

void ActionInterval::step(double dt)
{
    m_elapsed += std::max(0.0, dt);
    // A zero duration goes straight to the end, which also avoids dividing by it.
    if (m_duration <= 0 || m_elapsed + kTimeEpsilon >= m_duration)
        update(1.0);
    else
        update(m_elapsed / m_duration);
}

bool ActionInterval::isDone() const { return m_elapsed + kTimeEpsilon >= m_duration; }

void ActionInstant::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_done = false;
}

void ActionInstant::update(double)
{
    if (m_done)
        return;
    // Set before execute, so an update made from inside it does not run it twice.
    m_done = true;
    execute();
}

} // namespace engine
