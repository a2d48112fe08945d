/*
 * Keeps a text node's content size in step with its text, font size and dimensions: each of those
 * setters marks the node for redrawing and then measures again.
 */
#include "engine/nodes/Label.h"

#include "engine/render/Renderer.h"

#include "engine/render/TextMetrics.h"

namespace engine {

Label::Label()
{
    setAnchorPoint({0.5f, 0.5f});
}

std::shared_ptr<Label> Label::createWithSystemFont(const std::string& text, const std::string& font, float size,
                                                   Size dimensions)
{
    auto l = makeNode<Label>();
    l->m_font = font;
    l->m_size = size;
    l->m_dimensions = dimensions;
    l->setString(text);
    return l;
}

void Label::setString(const std::string& text)
{
    noteDrawChange();
    m_text = text;
    refreshSize();
}

void Label::setSystemFontSize(float size)
{
    noteDrawChange();
    m_size = size;
    refreshSize();
}

void Label::setDimensions(float width, float height)
{
    noteDrawChange();
    m_dimensions = {width, height};
    refreshSize();
}

// Each axis is settled separately: dimensions of 200 by 0 with text measuring 180 by 48 give 200
// by 48.
void Label::refreshSize()
{
    Size natural = TextMetrics::measure(m_text, m_size, m_dimensions.width);
    setContentSize({m_dimensions.width > 0 ? m_dimensions.width : natural.width,
                    m_dimensions.height > 0 ? m_dimensions.height : natural.height});
}

NodePtr Label::cloneSelf() const
{
    // Fields are copied without measuring, since the content size is among the common properties
    // the cloner copies.
    auto l = makeNode<Label>();
    l->m_text = m_text;
    l->m_font = m_font;
    l->m_size = m_size;
    l->m_textColor = m_textColor;
    l->m_dimensions = m_dimensions;
    return l;
}

void Label::draw(Renderer& renderer)
{
    const Size s = getContentSize();
    // Passes the same wrap width that refreshSize measured with, so the drawn lines match the
    // node's size.
    renderer.drawText(m_text, m_size, m_textColor, {0, 0, s.width, s.height}, 0, m_dimensions.width);
}

} // namespace engine
