/*
 * Turns markup into a flat list of styled text elements, breaks them into lines and draws them
 * glyph by glyph. parseMarkup() yields the elements; each change to the list runs formatText(),
 * which rebuilds m_placed and m_lines from scratch; draw() only reads these. Placed glyphs refer
 * to elements and lines by index, so the three vectors must always change together.
 */
#include "engine/ui/RichText.h"

#include "engine/render/Renderer.h"

#include "engine/render/TextMetrics.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdlib>

namespace engine {

namespace {

// Accepts only # and six hex digits: #ff8000 gives 255, 128, 0, each cast keeping the low byte. On
// failure the output is mostly left alone, so the caller's inherited colour stands.
bool parseColour(const char* s, Color3B& out)
{
    if (!s || s[0] != '#' || std::char_traits<char>::length(s) != 7)
        return false;
    char* end = nullptr;
    unsigned long v = std::strtoul(s + 1, &end, 16);
    if (*end)
        return false;
    out = {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
    return true;
}

// Colour and size are passed down by value, so a font element affects only what is inside it.
// Elements with other names add no style, but their text is kept.
void collect(const pugi::xml_node& node, Color3B color, float size, std::vector<RichElementText>& out)
{
    for (pugi::xml_node n : node.children()) {
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
            out.push_back({0, color, 255, n.value(), {}, size});
        } else if (n.type() == pugi::node_element) {
            Color3B c = color;
            float s = size;
            if (std::string_view(n.name()) == "font") {
                parseColour(n.attribute("color").value(), c);
                if (auto a = n.attribute("size"); a && a.as_float() > 0)
                    s = a.as_float();
            } else if (std::string_view(n.name()) == "br") {
                out.push_back({0, color, 255, "\n", {}, size});
                continue;
            }
            collect(n, c, s, out);
        }
    }
}

} // namespace

RichText::RichText()
{
    setAnchorPoint({0.5f, 0.5f});
    ignoreContentAdaptWithSize(true);
}

std::shared_ptr<RichText> RichText::create()
{
    return makeNode<RichText>();
}

std::shared_ptr<RichText> RichText::createWithMarkup(const std::string& markup, Color3B color, float fontSize)
{
    auto r = create();
    for (auto& e : parseMarkup(markup, color, fontSize))
        r->pushBackElement(std::move(e));
    return r;
}

std::vector<RichElementText> RichText::parseMarkup(const std::string& markup, Color3B color, float fontSize)
{
    pugi::xml_document doc;
    // The added root lets the markup hold bare text and several elements side by side.
    std::string wrapped = "<r>" + markup + "</r>";
    // Whitespace between elements is kept, as it may be the space between two words. Markup that
    // fails to parse is shown as it was written.
    auto ok = doc.load_buffer(wrapped.data(), wrapped.size(), pugi::parse_default | pugi::parse_ws_pcdata);
    if (!ok)
        return {{0, color, 255, markup, {}, fontSize}};
    std::vector<RichElementText> out;
    collect(doc.child("r"), color, fontSize, out);
    return out;
}

void RichText::pushBackElement(RichElementText e)
{
    noteDrawChange();
    m_elements.push_back(std::move(e));
    formatText();
}

void RichText::insertElement(RichElementText e, size_t index)
{
    noteDrawChange();
    m_elements.insert(m_elements.begin() + static_cast<long>(std::min(index, m_elements.size())), std::move(e));
    formatText();
}

void RichText::removeElement(size_t index)
{
    noteDrawChange();
    if (index < m_elements.size())
        m_elements.erase(m_elements.begin() + static_cast<long>(index));
    formatText();
}

std::string RichText::getPlainText() const
{
    std::string s;
    for (const auto& e : m_elements)
        s += e.text;
    return s;
}

void RichText::formatText()
{
    noteDrawChange();
    // Zero means no wrapping; only line feeds then end a line.
    const float wrap = isIgnoreContentAdaptWithSize() ? 0 : getCustomSize().width;
    float lineWidth = 0, lineHeight = 0, widest = 0, height = 0;
    int lines = 0;
    m_placed.clear();
    m_lines.clear();
    float lineFont = 0;
    auto endLine = [&] {
        widest = std::max(widest, lineWidth);
        m_lines.push_back({height, lineHeight, lineFont});
        height += lineHeight + m_verticalSpace;
        ++lines;
        lineWidth = 0;
        lineHeight = 0;
        lineFont = 0;
    };
    for (size_t i = 0; i < m_elements.size(); ++i) {
        const auto& e = m_elements[i];
        for (char32_t c : TextMetrics::decode(e.text)) {
            if (c == '\n') {
                lineHeight = std::max(lineHeight, TextMetrics::lineHeight(e.fontSize));
                lineFont = std::max(lineFont, e.fontSize);
                endLine();
                continue;
            }
            float a = TextMetrics::advance(c, e.fontSize);
            // Breaks between characters, not words: at 95 of 100, an advance of 10 starts a new
            // line. The last test keeps a glyph wider than the limit from ending an empty line
            // first.
            if (wrap > 0 && lineWidth + a > wrap && lineWidth > 0)
                endLine();
            m_placed.push_back({c, lineWidth, lines, i});
            lineWidth += a;
            lineHeight = std::max(lineHeight, TextMetrics::lineHeight(e.fontSize));
            lineFont = std::max(lineFont, e.fontSize);
        }
    }
    // Closes the line still open. Empty text gets one line too, so the spacing removed below was
    // added before.
    if (lineWidth > 0 || lines == 0)
        endLine();
    height -= m_verticalSpace;
    m_laidOut = {wrap > 0 ? wrap : widest, height};
    if (isIgnoreContentAdaptWithSize())
        updateNaturalSize();
    else
        Node::setContentSize({wrap, height});
}

void RichText::draw(Renderer& renderer)
{
    const float top = getContentSize().height;
    for (const Placed& p : m_placed) {
        if (p.element >= m_elements.size() || size_t(p.line) >= m_lines.size())
            continue;
        const RichElementText& e = m_elements[p.element];
        const Line& line = m_lines[size_t(p.line)];
        // Lines are stored from the top down while y grows upwards. The ascent of the line's
        // largest font puts glyphs of mixed sizes on one baseline.
        const float baseline = top - line.top - TextMetrics::ascent(line.fontSize);
        char buffer[5] = {};
        const std::string_view glyph = TextMetrics::encode(p.c, buffer);
        renderer.drawTextLine(glyph, e.fontSize, {e.color.r, e.color.g, e.color.b, e.opacity}, {p.x, baseline});
    }
}

void RichText::copyWidgetState(const Widget& from)
{
    Widget::copyWidgetState(from);
    const auto& r = static_cast<const RichText&>(from);
    m_elements = r.m_elements;
    m_verticalSpace = r.m_verticalSpace;
    // The finished layout is copied along with the elements it indexes, so it fits them without
    // another formatText().
    m_laidOut = r.m_laidOut;
    m_placed = r.m_placed;
    m_lines = r.m_lines;
}

NodePtr RichText::cloneSelf() const
{
    return cloneWidgetAs<RichText>();
}

} // namespace engine
