#include "hall/common/NodePlacement.h"

#include "engine/nodes/Node.h"

namespace hall {

void placeAfter(engine::Node& node, const engine::Node& before, float gap)
{
    const engine::Rect box = before.getBoundingBox();
    const engine::Rect own = node.getBoundingBox();
    const engine::Vec2 at = node.getPosition();
    // Keep the node's own anchor: move its box, not its anchor point.
    node.setPosition(at.x + (box.maxX() + gap - own.minX()), at.y + (box.midY() - own.midY()));
}

} // namespace hall
