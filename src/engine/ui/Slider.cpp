/*
 * Turns the horizontal place of a touch into a whole number from 0 to m_max and draws the bar
 * filled up to it. The touch handlers go through percentAt() and setPercent() before they call
 * send(), so a listener reads the new value. Setting the percent from code takes the same clamp
 * but raises no event.
 */
#include "engine/ui/Slider.h"

#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/base/Touch.h"

#include <algorithm>
#include <cmath>

namespace engine {

Slider::Slider()
{
    setAnchorPoint({0.5f, 0.5f});
    ignoreContentAdaptWithSize(true);
    setTouchEnabled(true);
}

std::shared_ptr<Slider> Slider::create()
{
    return makeNode<Slider>();
}

void Slider::loadBarTexture(const std::string& image, ImageRef::Source source)
{
    noteDrawChange();
    m_bar = ImageRef::load(image, source);
    // The bar image alone gives the natural size, so the other two loaders don't update it.
    updateNaturalSize();
}

void Slider::loadProgressBarTexture(const std::string& image, ImageRef::Source source)
{
    noteDrawChange();
    m_progress = ImageRef::load(image, source);
}

void Slider::loadSlidBallTextures(const std::string& normal, const std::string&, const std::string&,
                                  ImageRef::Source source)
{
    noteDrawChange();
    m_ball = ImageRef::load(normal, source);
}

void Slider::setPercent(int percent)
{
    noteDrawChange();
    m_percent = std::clamp(percent, 0, m_max);
}

int Slider::percentAt(Vec2 world) const
{
    float width = getContentSize().width;
    // Without a width there is nothing to divide by, so the present percent stands.
    if (width <= 0)
        return m_percent;
    float x = convertToNodeSpace(world).x;
    // On a bar 200 wide with a maximum of 40, a touch at x = 50 gives 0.25 * 40 = 10. Touches
    // beyond the ends count as the ends.
    return static_cast<int>(std::lround(std::clamp(x / width, 0.0f, 1.0f) * static_cast<float>(m_max)));
}

void Slider::send(EventType type)
{
    if (m_onEvent) {
        auto cb = m_onEvent;
        cb(*this, type);
    }
}

bool Slider::onTouchBegan(Touch& touch)
{
    if (!Widget::onTouchBegan(touch))
        return false;
    setPercent(percentAt(touch.getLocation()));
    send(EventType::SlideBallDown);
    send(EventType::PercentChanged);
    return true;
}

void Slider::onTouchMoved(Touch& touch)
{
    int before = m_percent;
    setPercent(percentAt(touch.getLocation()));
    Widget::onTouchMoved(touch);
    // Small moves often round to the same percent, and those raise nothing.
    if (m_percent != before)
        send(EventType::PercentChanged);
}

void Slider::onTouchEnded(Touch& touch)
{
    Widget::onTouchEnded(touch);
    send(EventType::SlideBallUp);
}

void Slider::onTouchCancelled(Touch& touch)
{
    Widget::onTouchCancelled(touch);
    send(EventType::SlideBallCancel);
}

void Slider::copyWidgetState(const Widget& from)
{
    Widget::copyWidgetState(from);
    const auto& s = static_cast<const Slider&>(from);
    m_bar = s.m_bar;
    m_progress = s.m_progress;
    m_ball = s.m_ball;
    m_percent = s.m_percent;
    m_max = s.m_max;
}

NodePtr Slider::cloneSelf() const
{
    return cloneWidgetAs<Slider>();
}

void Slider::draw(Renderer& renderer)
{
    const Size s = getContentSize();
    renderer.drawImage(m_bar, {0, 0, s.width, s.height}, getName());
    // The clamp matters after setMaxPercent() lowers the maximum below the current percent, which
    // it leaves as it is.
    const float part = m_max > 0 ? std::clamp(float(m_percent) / float(m_max), 0.0f, 1.0f) : 0;
    if (m_progress.isFound() && part > 0) {
        const Size p = m_progress.size();
        // The source is cut by the same share as the target, so the picture is uncovered rather
        // than squeezed. At a quarter, the left quarter of the image fills the left quarter of the
        // bar.
        if (m_progress.texture())
            renderer.drawTexture(*m_progress.texture(), {0, 0, p.width * part, p.height}, {0, 0, s.width * part, s.height});
        else
            renderer.drawImage(m_progress, {0, 0, s.width * part, s.height}, {});
    }
    if (m_ball.isFound()) {
        const Size b = m_ball.size();
        // The ball's centre sits at the end of the filled part, so half of it overhangs the bar at
        // 0 and at the maximum.
        renderer.drawImage(m_ball, {s.width * part - b.width / 2, (s.height - b.height) / 2, b.width, b.height}, {});
    }
}

} // namespace engine
