/*
 * Draws part of a sprite's texture according to a percentage, as a stretch of a bar or as a radial
 * sweep. The sprite is not a child; it only supplies the texture, the texture rectangle and the
 * initial content size.
 */
#include "engine/nodes/ProgressTimer.h"

#include "engine/render/Renderer.h"

#include <cmath>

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
    noteDrawChange();
    // std::clamp would let NaN through, so it is turned into 0 first.
    m_percentage = std::isnan(p) ? 0 : std::clamp(p, 0.0f, 100.0f);
}

NodePtr ProgressTimer::cloneSelf() const
{
    // The sprite is cloned as well, so the two timers do not share one.
    auto p = create(m_sprite ? std::static_pointer_cast<Sprite>(m_sprite->cloneSelf()) : nullptr);
    p->m_type = m_type;
    p->m_percentage = m_percentage;
    p->m_reverse = m_reverse;
    p->m_midpoint = m_midpoint;
    return p;
}

void ProgressTimer::draw(Renderer& renderer)
{
    if (!m_sprite || !m_sprite->getTexture() || m_percentage <= 0)
        return;
    const Texture2D& texture = *m_sprite->getTexture();
    const Rect rect = m_sprite->getTextureRect();
    const Size size = getContentSize();
    const float part = m_percentage / 100;
    if (m_type == Type::Bar) {
        const float mid = m_midpoint.x * size.width;
        // Width 200, midpoint x 0.25 and 50 percent give mid 50, from 25 and to 125. Both ends
        // reach the edges at 100 percent.
        const float from = mid - part * mid, to = mid + part * (size.width - mid);
        // Converts content units to texture units; the check avoids dividing by a zero width.
        const float k = size.width > 0 ? rect.size.width / size.width : 0;
        renderer.drawTexture(texture, {rect.origin.x + from * k, rect.origin.y, (to - from) * k, rect.size.height},
                             {from, 0, to - from, size.height});
        return;
    }
    const Bitmap* source = texture.bitmap();
    if (!source)
        return;
    // The swept part of the picture, cut out texel by texel, then drawn as a whole.
    const int w = int(rect.size.width), h = int(rect.size.height);
    Bitmap cut(w, h);
    const float sweep = 360 * part;
    // Bitmap rows run downwards while the midpoint's y runs upwards, hence the flip.
    const float mx = m_midpoint.x * float(w), my = (1 - m_midpoint.y) * float(h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float dx = float(x) + 0.5f - mx, up = my - (float(y) + 0.5f);
            // With the arguments in this order the angle is 0 straight up and 90 to the right, so
            // 25 percent keeps the upper right quarter about a centred midpoint. Negating dx
            // mirrors the sweep.
            float angle = std::atan2(m_reverse ? -dx : dx, up) * 57.29578f;
            if (angle < 0)
                angle += 360;
            if (angle < sweep)
                cut.set(x, y, source->at(int(rect.origin.x) + x, int(rect.origin.y) + y));
        }
    }
    auto piece = Texture2D::create("progress", {float(w), float(h)});
    piece->setBitmap(std::move(cut));
    renderer.drawTexture(*piece, {0, 0, float(w), float(h)}, {0, 0, size.width, size.height});
}

} // namespace engine
