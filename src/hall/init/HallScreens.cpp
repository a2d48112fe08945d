/*
 * Turns a screen into its engine node, null when it has none.
 */
#include "hall/init/HallScreens.h"

#include "engine/nodes/Node.h"

namespace hall {

std::shared_ptr<engine::Node> nodeOf(const std::shared_ptr<Screen>& screen)
{
    return std::dynamic_pointer_cast<engine::Node>(screen);
}

} // namespace hall
