#include "engine/nodes/ProgressTimer.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::shared_ptr<ProgressTimer> ProgressTimer::create(SpritePtr sprite)
{
    auto p = makeNode<ProgressTimer>();
    p->setAnchorPoint({0.5f, 0.5f});
    p->m_sprite = std::move(sprite);
    if (p->m_sprite)
        p->setContentSize(p->m_sprite->getContentSize());
    return p;
}

void ProgressTimer::setPercentage(float p)
{
    m_percentage = std::isnan(p) ? 0 : std::clamp(p, 0.0f, 100.0f);
}

NodePtr ProgressTimer::cloneSelf() const
{
    auto p = create(m_sprite ? std::static_pointer_cast<Sprite>(m_sprite->cloneSelf()) : nullptr);
    p->m_type = m_type;
    p->m_percentage = m_percentage;
    p->m_reverse = m_reverse;
    p->m_midpoint = m_midpoint;
    return p;
}

} // namespace engine
