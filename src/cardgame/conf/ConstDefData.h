// The table views' shared store: positions and one widget that views which do not know each other
// pass along, and the edges of the bottom menu. One instance per start of the card game; a layer
// built later overwrites an entry.
#pragma once

#include "engine/nodes/Node.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

#include <array>
#include <optional>

namespace TrelMoor::ConstDef {

class Data {
public:
    // World position of the seat panel layer's multiplier text: target of the multiplier
    // animations (none until the seat panels publish it).
    std::optional<engine::Vec2> GAME_TIMES_POS;
    // The info bar's score position: where gains and losses play (none until the info bar
    // publishes it).
    std::optional<engine::Vec2> ADD_SUB_DATA_POS;
    // The four played-card areas, by seat view 1 to 4 (index 0 is view 1).
    std::array<engine::Vec2, 4> OUT_CARD_POS{};
    // The card table layer's hand-of-cards widget, held weakly: the layer owns it.
    engine::WeakNode HAND_CARD_VIEW;

    // Both setters store the right edge of the node given: x + (1 - anchor x) * width.
    void setBtmMenuLeft(engine::Vec2 worldPosition, engine::Vec2 anchor, engine::Size size);
    void setBtmMenuRight(engine::Vec2 worldPosition, engine::Vec2 anchor, engine::Size size);
    std::optional<float> getBtmMenuLeft() const { return m_btmMenuLeft; }
    std::optional<float> getBtmMenuRight() const { return m_btmMenuRight; }
    // Whether the bottom row may be rearranged: both edges are set and the left is the smaller.
    bool btmMenuEdgesOrdered() const;

private:
    static float rightEdge(engine::Vec2 worldPosition, engine::Vec2 anchor, engine::Size size);

    std::optional<float> m_btmMenuLeft;
    std::optional<float> m_btmMenuRight;
};

} // namespace TrelMoor::ConstDef
