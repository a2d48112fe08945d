/*
 * Draws one image, plain or nine-sliced, to fill the widget's content size. Loading and the
 * nine-slice switch affect that size beforehand; drawing only reads it. Clones receive the image
 * settings through copyWidgetState().
 */
#include "engine/ui/ImageView.h"

#include "engine/render/Renderer.h"

namespace engine {

ImageView::ImageView()
{
    setAnchorPoint({0.5f, 0.5f});
    ignoreContentAdaptWithSize(true);
}

std::shared_ptr<ImageView> ImageView::create()
{
    return makeNode<ImageView>();
}

std::shared_ptr<ImageView> ImageView::create(const std::string& image, ImageRef::Source source)
{
    auto v = create();
    v->loadTexture(image, source);
    return v;
}

void ImageView::loadTexture(const std::string& image, ImageRef::Source source)
{
    noteDrawChange();
    m_image = ImageRef::load(image, source);
    // Must follow the assignment, since the natural size is read from m_image.
    updateNaturalSize();
}

void ImageView::setScale9Enabled(bool on)
{
    noteDrawChange();
    m_scale9 = on;
    // With nine-slice on, a 40x40 image can fill a set size of 300x80; off, the widget is 40x40
    // again.
    ignoreContentAdaptWithSize(!on);
}

void ImageView::copyWidgetState(const Widget& from)
{
    Widget::copyWidgetState(from);
    // The cast holds because cloneSelf() passes an ImageView as the source.
    const auto& v = static_cast<const ImageView&>(from);
    m_image = v.m_image;
    m_scale9 = v.m_scale9;
    m_capInsets = v.m_capInsets;
    m_shader = v.m_shader;
}

NodePtr ImageView::cloneSelf() const
{
    return cloneWidgetAs<ImageView>();
}

void ImageView::draw(Renderer& renderer)
{
    const Size s = getContentSize();
    const std::string& label = getName().empty() ? m_image.name() : getName();
    if (m_scale9)
        renderer.drawNineSlice(m_image, m_capInsets, s, label, m_shader.get());
    else
        renderer.drawImage(m_image, {0, 0, s.width, s.height}, label, m_shader.get());
}

} // namespace engine
