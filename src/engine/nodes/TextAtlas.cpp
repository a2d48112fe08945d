/*
 * Holds a text and the cell size of its character image, and reports the natural size as one cell
 * per character. Both setProperty() and setString() end by updating that size.
 */
#include "engine/nodes/TextAtlas.h"

#include "engine/nodes/TextMetrics.h"

namespace engine {

TextAtlas::TextAtlas()
{
    setAnchorPoint({0.5f, 0.5f});
    ignoreContentAdaptWithSize(true);
}

std::shared_ptr<TextAtlas> TextAtlas::create()
{
    return makeNode<TextAtlas>();
}

std::shared_ptr<TextAtlas> TextAtlas::create(const std::string& text, const std::string& charMap, float itemWidth,
                                             float itemHeight, const std::string& startCharacter)
{
    auto a = create();
    a->setProperty(text, charMap, itemWidth, itemHeight, startCharacter);
    return a;
}

void TextAtlas::setProperty(const std::string& text, const std::string& charMap, float itemWidth, float itemHeight,
                            const std::string& startCharacter)
{
    m_charMap = charMap;
    m_itemWidth = itemWidth;
    m_itemHeight = itemHeight;
    m_start = startCharacter;
    // Comes last, because the natural size depends on the cell size set above.
    setString(text);
}

void TextAtlas::setString(const std::string& text)
{
    m_text = text;
    updateNaturalSize();
}

Size TextAtlas::getVirtualRendererSize() const
{
    // The text "1250" with cells of 20 x 30 gives 80 x 30. An empty text has width 0 but keeps the
    // cell height.
    return {static_cast<float>(TextMetrics::characterCount(m_text)) * m_itemWidth, m_itemHeight};
}

void TextAtlas::copyWidgetState(const Widget& from)
{
    Widget::copyWidgetState(from);
    // The cast is unchecked, so `from` must be a TextAtlas.
    const auto& a = static_cast<const TextAtlas&>(from);
    m_text = a.m_text;
    m_charMap = a.m_charMap;
    m_itemWidth = a.m_itemWidth;
    m_itemHeight = a.m_itemHeight;
    m_start = a.m_start;
}

NodePtr TextAtlas::cloneSelf() const
{
    // The shared clone helper makes the new widget; copyWidgetState() supplies the fields of this
    // class.
    return cloneWidgetAs<TextAtlas>();
}

} // namespace engine
