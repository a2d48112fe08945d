/*
 * Keeps a text widget's size in step with its text, font size and wrap width. Changes to the text
 * or font size end in refreshSize(), which either takes the measured size or applies the text area
 * again.
 */
#include "engine/ui/Text.h"

#include "engine/render/Renderer.h"

#include "engine/render/TextMetrics.h"

namespace engine {

Text::Text()
{
    setAnchorPoint({0.5f, 0.5f});
    ignoreContentAdaptWithSize(true);
}

std::shared_ptr<Text> Text::create()
{
    return makeNode<Text>();
}

std::shared_ptr<Text> Text::create(const std::string& text, const std::string& font, float size)
{
    auto t = create();
    // Set directly, so that setString() measures once with the final font size.
    t->m_font = font;
    t->m_fontSize = size;
    t->setString(text);
    return t;
}

void Text::setString(const std::string& text)
{
    noteDrawChange();
    m_text = text;
    refreshSize();
}

size_t Text::getStringLength() const
{
    return TextMetrics::characterCount(m_text);
}

void Text::setFontSize(float size)
{
    noteDrawChange();
    m_fontSize = size;
    refreshSize();
}

void Text::setTextAreaSize(Size area)
{
    noteDrawChange();
    // Must come before setContentSize(), which grows the height only when natural size is off.
    ignoreContentAdaptWithSize(false);
    setContentSize(area);
}

Size Text::getAutoRenderSize() const
{
    float wrap = isIgnoreContentAdaptWithSize() ? 0 : getCustomSize().width;
    return TextMetrics::measure(m_text, m_fontSize, wrap);
}

void Text::setContentSize(Size s)
{
    // The base call comes first because getAutoRenderSize() wraps at the custom width. The Node
    // call then sets only the actual size, so the area keeps its zero height and later texts are
    // measured afresh. An area of 200 by 0 whose text wraps to 72 high gets a content size of 200
    // by 72.
    if (!isIgnoreContentAdaptWithSize() && s.height <= 0 && s.width > 0) {
        // An area with no height grows to fit the wrapped text.
        Widget::setContentSize(s);
        Node::setContentSize({s.width, getAutoRenderSize().height});
        return;
    }
    Widget::setContentSize(s);
}

void Text::refreshSize()
{
    if (isIgnoreContentAdaptWithSize())
        updateNaturalSize();
    else
        setContentSize(getCustomSize());
}

void Text::copyWidgetState(const Widget& from)
{
    Widget::copyWidgetState(from);
    const auto& t = static_cast<const Text&>(from);
    m_text = t.m_text;
    m_font = t.m_font;
    m_fontSize = t.m_fontSize;
    m_textColor = t.m_textColor;
}

NodePtr Text::cloneSelf() const
{
    return cloneWidgetAs<Text>();
}

void Text::draw(Renderer& renderer)
{
    const Size s = getContentSize();
    const float wrap = isIgnoreContentAdaptWithSize() ? 0 : getTextAreaSize().width;
    renderer.drawText(m_text, m_fontSize, m_textColor, {0, 0, s.width, s.height}, 0, wrap);
}

} // namespace engine
