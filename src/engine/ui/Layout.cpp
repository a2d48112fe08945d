/*
 * Paints a panel's background and carries it over to copies. The setters store a colour or an
 * image, draw() stretches both over the whole content size, and copyWidgetState() hands them on
 * after the base state.
 */
#include "engine/ui/Layout.h"

#include "engine/render/Renderer.h"

namespace engine {

Layout::Layout() = default;

std::shared_ptr<Layout> Layout::create()
{
    return makeNode<Layout>();
}

void Layout::setBackGroundColor(Color3B c, uint8_t opacity)
{
    noteDrawChange();
    m_bgColor = Color4B{c.r, c.g, c.b, opacity};
}

void Layout::setBackGroundImage(const std::string& image, ImageRef::Source source)
{
    noteDrawChange();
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

void Layout::draw(Renderer& renderer)
{
    // The colour goes down first, so it shows through the transparent parts of an image.
    const Size s = getContentSize();
    if (m_bgColor)
        renderer.fillRect({0, 0, s.width, s.height}, *m_bgColor);
    if (!m_bgImage.empty())
        renderer.drawImage(m_bgImage, {0, 0, s.width, s.height}, getName());
}

} // namespace engine
