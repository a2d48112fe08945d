/*
 * Carries out the effects of the instant actions on their target node or through a stored
 * function; without target or function nothing happens.
 */
#include "engine/actions/InstantActions.h"

#include "engine/nodes/Node.h"

namespace engine {

void CallFunc::execute()
{
    if (m_fn) {
        auto fn = m_fn; // the call may end this action
        fn();
    }
}

void RemoveSelf::execute()
{
    if (m_target)
        m_target->removeFromParent(m_cleanup);
}

void Show::execute()
{
    if (m_target)
        m_target->setVisible(true);
}

void Hide::execute()
{
    if (m_target)
        m_target->setVisible(false);
}

} // namespace engine
