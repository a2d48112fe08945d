/*
 * Shows a share of an image by cropping it rather than squeezing it. The setters store image,
 * percent and direction and note a draw change; draw() then cuts the source rectangle and the
 * target rectangle by the same fraction.
 */
#include "engine/ui/LoadingBar.h"

#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

LoadingBar::LoadingBar()
{
    setAnchorPoint({0.5f, 0.5f});
    ignoreContentAdaptWithSize(true);
}

std::shared_ptr<LoadingBar> LoadingBar::create()
{
    return makeNode<LoadingBar>();
}

std::shared_ptr<LoadingBar> LoadingBar::create(const std::string& image, float percent)
{
    auto b = create();
    b->loadTexture(image);
    b->setPercent(percent);
    return b;
}

void LoadingBar::loadTexture(const std::string& image, ImageRef::Source source)
{
    noteDrawChange();
    m_image = ImageRef::load(image, source);
    updateNaturalSize();
}

void LoadingBar::setPercent(float percent)
{
    noteDrawChange();
    // NaN is handled first because std::clamp would let it through.
    m_percent = std::isnan(percent) ? 0 : std::clamp(percent, 0.0f, 100.0f);
}

void LoadingBar::copyWidgetState(const Widget& from)
{
    Widget::copyWidgetState(from);
    const auto& b = static_cast<const LoadingBar&>(from);
    m_image = b.m_image;
    m_percent = b.m_percent;
    m_direction = b.m_direction;
}

NodePtr LoadingBar::cloneSelf() const
{
    return cloneWidgetAs<LoadingBar>();
}

void LoadingBar::draw(Renderer& renderer)
{
    const Size s = getContentSize();
    const float part = m_percent / 100.0f;
    if (part <= 0)
        return;
    const TexturePtr& texture = m_image.frame() ? m_image.frame()->getTexture() : m_image.texture();
    Rect source = m_image.frame() ? m_image.frame()->getRect()
                                  : Rect{{0, 0}, texture ? texture->getContentSize() : Size{}};
    // At 25 percent, a source 200 wide loses 150 and keeps 50, drawn 25 wide in a bar of 100. For
    // Direction::Right the source starts 150 further in and the target at x = 75, so the right end
    // of the image stays in place.
    const float shownWidth = s.width * part;
    const float cut = source.size.width * (1 - part);
    source.size.width -= cut;
    Rect local{0, 0, shownWidth, s.height};
    if (m_direction == Direction::Right) {
        source.origin.x += cut;
        local.origin.x = s.width - shownWidth;
    }
    // The placeholder appears only when an image was set but could not be drawn; a bar without an
    // image draws nothing.
    if (!texture || !renderer.drawTexture(*texture, source, local))
        if (!m_image.empty())
            renderer.drawPlaceholder(getName(), s);
}

} // namespace engine
