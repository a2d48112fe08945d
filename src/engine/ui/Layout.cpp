#include "engine/ui/Layout.h"

namespace engine {

Layout::Layout() = default;

std::shared_ptr<Layout> Layout::create()
{
    return makeNode<Layout>();
}

void Layout::setBackGroundColor(Color3B c, uint8_t opacity)
{
    m_bgColor = Color4B{c.r, c.g, c.b, opacity};
}

void Layout::setBackGroundImage(const std::string& image, ImageRef::Source source)
{
    m_bgImage = ImageRef::load(image, source);
}

void Layout::copyWidgetState(const Widget& from)
{
    Widget::copyWidgetState(from);
    const auto& l = static_cast<const Layout&>(from);
    m_bgColor = l.m_bgColor;
    m_bgImage = l.m_bgImage;
}

NodePtr Layout::cloneSelf() const
{
    return cloneWidgetAs<Layout>();
}

} // namespace engine
