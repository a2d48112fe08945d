// Placing a node beside another of the same parent: an icon after a name, the rest of a line
// after a text whose width changes.
#pragma once

namespace engine {
class Node;
}

namespace hall {

// Puts `node` `gap` points after the right edge of `before`, centred on its height.
void placeAfter(engine::Node& node, const engine::Node& before, float gap);

} // namespace hall
