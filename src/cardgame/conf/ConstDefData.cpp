/*
 * Turns a node's position, anchor and width into the x of its right edge, kept for each menu side
 * and compared only once both are set.
 */
#include "cardgame/conf/ConstDefData.h"

namespace TrelMoor::ConstDef {

float Data::rightEdge(engine::Vec2 worldPosition, engine::Vec2 anchor, engine::Size size)
{
    // With x 100, anchor 0.5 and width 80 the edge is 140; anchor 1 gives x itself.
    return worldPosition.x + (1.0f - anchor.x) * size.width;
}

void Data::setBtmMenuLeft(engine::Vec2 worldPosition, engine::Vec2 anchor, engine::Size size)
{
    m_btmMenuLeft = rightEdge(worldPosition, anchor, size);
}

void Data::setBtmMenuRight(engine::Vec2 worldPosition, engine::Vec2 anchor, engine::Size size)
{
    m_btmMenuRight = rightEdge(worldPosition, anchor, size);
}

bool Data::btmMenuEdgesOrdered() const
{
    return m_btmMenuLeft && m_btmMenuRight && *m_btmMenuLeft < *m_btmMenuRight;
}

} // namespace TrelMoor::ConstDef
