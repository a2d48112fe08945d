/*
 * Draws a button from up to three images and a title. The loaders fill the image slots,
 * getShownImage() picks one from the enabled and highlighted state at the moment of drawing, and
 * draw() puts the title over it. No look is stored, so a change of state needs no image to be
 * swapped.
 */
#include "engine/ui/Button.h"

#include "engine/render/Renderer.h"
#include "engine/render/TextMetrics.h"

namespace engine {

Button::Button()
{
    setAnchorPoint({0.5f, 0.5f});
    ignoreContentAdaptWithSize(true);
    setTouchEnabled(true);
}

std::shared_ptr<Button> Button::create()
{
    return makeNode<Button>();
}

std::shared_ptr<Button> Button::create(const std::string& normal, const std::string& pressed,
                                       const std::string& disabled, ImageRef::Source source)
{
    auto b = create();
    b->loadTextures(normal, pressed, disabled, source);
    return b;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          ImageRef::Source source)
{
    noteDrawChange();
    loadTextureNormal(normal, source);
    loadTexturePressed(pressed, source);
    loadTextureDisabled(disabled, source);
}

void Button::loadTextureNormal(const std::string& image, ImageRef::Source source)
{
    noteDrawChange();
    m_normal = ImageRef::load(image, source);
    // Needed for this slot alone, because getVirtualRendererSize() reports the size of the normal
    // image.
    updateNaturalSize();
}

void Button::loadTexturePressed(const std::string& image, ImageRef::Source source)
{
    noteDrawChange();
    m_pressed = ImageRef::load(image, source);
}

void Button::loadTextureDisabled(const std::string& image, ImageRef::Source source)
{
    noteDrawChange();
    m_disabled = ImageRef::load(image, source);
}

const ImageRef& Button::getShownImage() const
{
    // Disabled goes before pressed. A state whose slot is empty falls through, so a button with
    // only a normal image shows it in every state.
    if (!isEnabled() && !m_disabled.empty())
        return m_disabled;
    if (isHighlighted() && !m_pressed.empty())
        return m_pressed;
    return m_normal;
}

void Button::setScale9Enabled(bool on)
{
    noteDrawChange();
    m_scale9 = on;
    // Nine-slice drawing stretches to the content size, so the two settings are kept opposite.
    // This overrides an earlier ignoreContentAdaptWithSize() call.
    ignoreContentAdaptWithSize(!on);
}

void Button::copyWidgetState(const Widget& from)
{
    Widget::copyWidgetState(from);
    // The cast is unchecked: `from` must be a Button.
    const auto& b = static_cast<const Button&>(from);
    m_normal = b.m_normal;
    m_pressed = b.m_pressed;
    m_disabled = b.m_disabled;
    m_title = b.m_title;
    m_titleFont = b.m_titleFont;
    m_titleSize = b.m_titleSize;
    m_titleColor = b.m_titleColor;
    m_scale9 = b.m_scale9;
}

NodePtr Button::cloneSelf() const
{
    return cloneWidgetAs<Button>();
}

void Button::draw(Renderer& renderer)
{
    const Size s = getContentSize();
    const ImageRef& shown = getShownImage();
    const std::string& label = getName().empty() ? shown.name() : getName();
    // In the plain case below, an image that was named but not found gives way to the normal one.
    if (m_scale9)
        renderer.drawNineSlice(shown, {}, s, m_title.empty() ? label : std::string());
    else
        renderer.drawImage(shown.isFound() ? shown : m_normal, {0, 0, s.width, s.height},
                           m_title.empty() ? label : std::string());
    if (!m_title.empty()) {
        const float lineHeight = TextMetrics::lineHeight(m_titleSize);
        const Color4B c{m_titleColor.r, m_titleColor.g, m_titleColor.b, 255};
        // The box ends half a line above the middle. At height 40 and line height 16 it ends at
        // 28, and a line filling its last 16 units runs from 12 to 28, which is centred.
        renderer.drawText(m_title, m_titleSize, c, {0, 0, s.width, (s.height + lineHeight) / 2}, 1);
    }
}

} // namespace engine
