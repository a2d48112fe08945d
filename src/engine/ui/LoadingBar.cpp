#include "engine/ui/LoadingBar.h"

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
    m_image = ImageRef::load(image, source);
    updateNaturalSize();
}

void LoadingBar::setPercent(float percent)
{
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

} // namespace engine
