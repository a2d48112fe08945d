#pragma once
#include "engine/render/Bitmap.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

// The one system font every text kind is measured and drawn with: a TrueType face that covers
// Chinese, read with FreeType. Metrics are the face's own, unhinted, so they scale with the
// font size; glyph pictures are rendered per pixel size and cached.
class Font {
public:
    struct Glyph {
        Bitmap bitmap; // white, the glyph's coverage as alpha (premultiplied)
        int left = 0;  // pen to the bitmap's left edge, pixels
        int top = 0;   // baseline to the bitmap's top edge, pixels (up)
    };

    static Font& instance();
    ~Font();

    // False when no font file could be read: text is then measured by fixed rules and not drawn.
    bool isLoaded() const { return m_face != nullptr; }
    const std::string& path() const { return m_path; }

    // In units of the font size.
    float advance(char32_t c) const;
    float ascender() const { return m_ascender; }
    float descender() const { return m_descender; } // below the baseline, positive
    float lineGap() const { return m_lineGap; }

    // Null for an empty glyph (a blank) or when no font is loaded.
    const Glyph* glyph(char32_t c, int pixelSize);

private:
    Font();
    void load();

    std::string m_path;
    void* m_library = nullptr;
    void* m_face = nullptr;
    float m_ascender = 0.8f;
    float m_descender = 0.2f;
    float m_lineGap = 0;
    mutable std::unordered_map<char32_t, float> m_advances;
    std::unordered_map<uint64_t, std::unique_ptr<Glyph>> m_glyphs;
};

} // namespace engine
