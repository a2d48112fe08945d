/*
 * Splits UTF-8 text into glyphs, a code point with the bytes it came from, and works out widths,
 * wrapped lines and block sizes from them. Measuring, wrapping, counting and decode() share the
 * one decoder glyphs(), so a malformed byte counts the same in all of them. Wrapping and
 * lineWidth() share advance(), so they agree on widths. Nothing is cached: the shared Font is
 * asked anew, and results change once it is loaded.
 */
#include "engine/render/TextMetrics.h"

#include "engine/render/Font.h"

#include <utf8.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct Glyph {
    char32_t code;
    // Points into the text given to glyphs(), which must outlive the glyph.
    std::string_view bytes;
};

std::vector<Glyph> glyphs(std::string_view s)
{
    std::vector<Glyph> out;
    out.reserve(s.size());
    auto it = s.begin();
    while (it != s.end()) {
        auto start = it;
        char32_t c;
        try {
            c = utf8::next(it, s.end());
        } catch (const utf8::exception&) {
            // A malformed byte stands for itself: 0xFF becomes code 255, and decoding resumes at
            // the next byte. Such a code is at least 0x80, so wrapping treats it as non-ASCII.
            c = static_cast<unsigned char>(*start);
            it = start + 1;
        }
        out.push_back({c, std::string_view(&*start, static_cast<size_t>(it - start))});
    }
    return out;
}

bool isBlank(char32_t c) { return c == ' ' || c == '\t'; }

void trimTrailingBlanks(std::string& line)
{
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
        line.pop_back();
}

// Greedy wrap of one paragraph (no "\n" inside).
void wrapParagraph(const std::vector<Glyph>& g, float fontSize, float maxWidth, std::vector<std::string>& out)
{
    std::string line;
    float width = 0;
    size_t i = 0;
    while (i < g.size()) {
        // The next unbreakable piece: a run of ASCII non-blank characters, or one other character.
        size_t end = i + 1;
        if (g[i].code < 0x80 && !isBlank(g[i].code))
            while (end < g.size() && g[end].code < 0x80 && !isBlank(g[end].code))
                ++end;
        float pieceWidth = 0;
        for (size_t k = i; k < end; ++k)
            pieceWidth += TextMetrics::advance(g[k].code, fontSize);

        bool blank = isBlank(g[i].code);
        // A blank never starts a new line: past the edge it stays and is trimmed later. Without a
        // font, at size 20 and maxWidth 50, "ab cde" has used 30 when "cde" needs 30 more, so "ab"
        // goes out and "cde" begins the next line.
        if (width + pieceWidth > maxWidth && width > 0 && !blank) {
            trimTrailingBlanks(line);
            out.push_back(std::move(line));
            line.clear();
            width = 0;
        }
        if (blank && width == 0 && !out.empty()) { // no blank at the start of a wrapped line
            i = end;
            continue;
        }
        if (pieceWidth > maxWidth && width == 0) {
            // A word wider than the line is cut between characters.
            for (size_t k = i; k < end; ++k) {
                float a = TextMetrics::advance(g[k].code, fontSize);
                // Testing width > 0 gives a character wider than the whole line a line of its own,
                // with no empty line before it.
                if (width + a > maxWidth && width > 0) {
                    out.push_back(std::move(line));
                    line.clear();
                    width = 0;
                }
                line.append(g[k].bytes);
                width += a;
            }
        } else {
            for (size_t k = i; k < end; ++k)
                line.append(g[k].bytes);
            width += pieceWidth;
        }
        i = end;
    }
    trimTrailingBlanks(line);
    // Reached for an empty paragraph too, which so yields one empty line.
    out.push_back(std::move(line));
}

} // namespace

float TextMetrics::advance(char32_t c, float fontSize)
{
    const Font& font = Font::instance();
    if (font.isLoaded())
        return font.advance(c) * fontSize;
    return c < 0x80 ? fontSize * 0.5f : fontSize;
}

float TextMetrics::lineHeight(float fontSize)
{
    const Font& font = Font::instance();
    if (font.isLoaded())
        return std::ceil((font.ascender() + font.descender() + font.lineGap()) * fontSize);
    return fontSize + 2;
}

float TextMetrics::ascent(float fontSize)
{
    const Font& font = Font::instance();
    // Half the line gap goes above the text; the other half is left below the descender.
    if (font.isLoaded())
        return (font.ascender() + font.lineGap() / 2) * fontSize;
    return fontSize;
}

float TextMetrics::lineWidth(std::string_view utf8, float fontSize)
{
    float w = 0;
    for (const Glyph& g : glyphs(utf8))
        w += advance(g.code, fontSize);
    return w;
}

std::vector<std::string> TextMetrics::wrapLines(std::string_view utf8, float fontSize, float maxWidth)
{
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        // A trailing "\n" gives one more, empty line: start then equals the size, where find() and
        // substr() are still valid.
        size_t nl = utf8.find('\n', start);
        std::string_view para = utf8.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (maxWidth > 0)
            wrapParagraph(glyphs(para), fontSize, maxWidth, out);
        else
            out.emplace_back(para);
        if (nl == std::string_view::npos)
            break;
        start = nl + 1;
    }
    return out;
}

Size TextMetrics::measure(std::string_view utf8, float fontSize, float maxWidth)
{
    std::vector<std::string> lines = wrapLines(utf8, fontSize, maxWidth);
    float width = 0;
    for (const std::string& l : lines)
        width = std::max(width, lineWidth(l, fontSize));
    return {width, static_cast<float>(lines.size()) * lineHeight(fontSize)};
}

std::vector<char32_t> TextMetrics::decode(std::string_view utf8)
{
    std::vector<char32_t> out;
    for (const Glyph& g : glyphs(utf8))
        out.push_back(g.code);
    return out;
}

std::string_view TextMetrics::encode(char32_t c, char* buffer)
{
    // unchecked::append() does not test its input, so surrogates and values above 0x10FFFF become
    // U+FFFD first. The returned view lies in the caller's buffer and has no terminating zero.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = 0xFFFD;
    char* end = utf8::unchecked::append(c, buffer);
    return {buffer, static_cast<size_t>(end - buffer)};
}

size_t TextMetrics::characterCount(std::string_view utf8)
{
    return glyphs(utf8).size();
}

} // namespace engine
