/*
 * Draws a string as fixed-size cells cut from one image, choosing each cell by the character's
 * distance from the start character. The setters store the text and cell size and then update the
 * natural size, while the image itself is looked up in draw() and kept in m_map.
 */
#include "engine/ui/TextAtlas.h"

#include "engine/render/TextMetrics.h"
#include "engine/render/Renderer.h"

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
    noteDrawChange();
    m_charMap = charMap;
    m_itemWidth = itemWidth;
    m_itemHeight = itemHeight;
    m_start = startCharacter;
    // Comes last because the natural size it updates depends on the item width and height.
    setString(text);
}

void TextAtlas::setString(const std::string& text)
{
    noteDrawChange();
    m_text = text;
    updateNaturalSize();
}

Size TextAtlas::getVirtualRendererSize() const
{
    // Characters are counted, not bytes: five characters at an item width of 14 measure 70.
    return {static_cast<float>(TextMetrics::characterCount(m_text)) * m_itemWidth, m_itemHeight};
}

void TextAtlas::copyWidgetState(const Widget& from)
{
    Widget::copyWidgetState(from);
    const auto& a = static_cast<const TextAtlas&>(from);
    m_text = a.m_text;
    m_charMap = a.m_charMap;
    m_itemWidth = a.m_itemWidth;
    m_itemHeight = a.m_itemHeight;
    // m_map is not copied; the clone looks its image up on its first draw.
    m_start = a.m_start;
}

NodePtr TextAtlas::cloneSelf() const
{
    return cloneWidgetAs<TextAtlas>();
}

void TextAtlas::draw(Renderer& renderer)
{
    if (m_itemWidth <= 0 || m_itemHeight <= 0 || m_text.empty())
        return;
    // Looked up again while missing, so a map that turns up later is used.
    if (m_map.name() != m_charMap || !m_map.isFound())
        m_map = ImageRef::load(m_charMap);
    const TexturePtr& texture = m_map.texture();
    // Zero columns, from a missing image or one narrower than an item, must skip the division and
    // remainder below.
    const int columns = texture ? int(texture->getPixelsWide() / m_itemWidth) : 0;
    const std::vector<char32_t> start = TextMetrics::decode(m_start);
    const char32_t first = start.empty() ? U'.' : start.front();
    float x = 0;
    const float y = (getContentSize().height - m_itemHeight) / 2;
    for (char32_t c : TextMetrics::decode(m_text)) {
        // Cells run left to right, then down. With ten columns and "." (46) as start, "7" (55) has
        // index 9, the last cell of the first row, and "8" has index 10, the first of the second
        // row.
        const int index = int(c) - int(first);
        bool drawn = false;
        if (columns > 0 && index >= 0) {
            const Rect source{float(index % columns) * m_itemWidth, float(index / columns) * m_itemHeight, m_itemWidth,
                              m_itemHeight};
            // A cell reaching below the image is not drawn. With an image present this leaves a
            // gap, as x still advances.
            if (source.maxY() <= float(texture->getPixelsHigh()))
                drawn = renderer.drawTexture(*texture, source, {x, y, m_itemWidth, m_itemHeight});
        }
        if (!drawn && !texture)
            renderer.drawPlaceholder({}, {m_itemWidth, m_itemHeight});
        x += m_itemWidth;
    }
}

} // namespace engine
