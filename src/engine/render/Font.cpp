/*
 * Loads one FreeType face in the singleton's constructor, then measures and renders characters
 * from it through two caches. If loading fails, m_face stays null: advance gives 0, glyph gives
 * null and the other metrics keep their initial values. Advances are divided by the face's units
 * per em, so one cached value serves all sizes, while pictures are cached per character and pixel
 * size.
 */
#include "engine/render/Font.h"

#include <ft2build.h>
// By name rather than FreeType's macros, so the layering check can read every include.
#include <freetype/freetype.h>
#include <freetype/ftadvanc.h>

#include <cstdlib>
#include <filesystem>

namespace engine {

namespace {

FT_Face face(void* f) { return static_cast<FT_Face>(f); }

// The font is a setting: TM_FONT_FILE, else the first of the Chinese faces the set-up installs.
std::string fontPath()
{
    // A non-empty setting is used without a check that the file exists, so a wrong path leaves no
    // font loaded instead of falling back to the list.
    if (const char* env = std::getenv("TM_FONT_FILE"); env && *env)
        return env;
    for (const char* p : {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc"})
        if (std::filesystem::exists(p))
            return p;
    return {};
}

constexpr size_t kMaxCachedGlyphs = 8192;

} // namespace

Font& Font::instance()
{
    static Font font;
    return font;
}

Font::Font()
{
    load();
}

Font::~Font()
{
    m_glyphs.clear();
    // The face belongs to the library, so it must be released first.
    if (m_face)
        FT_Done_Face(face(m_face));
    if (m_library)
        FT_Done_FreeType(static_cast<FT_Library>(m_library));
}

void Font::load()
{
    m_path = fontPath();
    if (m_path.empty())
        return;
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0)
        return;
    m_library = lib;
    FT_Face f = nullptr;
    // A face with no units per em is turned down, because every metric is divided by that number.
    if (FT_New_Face(lib, m_path.c_str(), 0, &f) != 0 || !f->units_per_EM) {
        if (f)
            FT_Done_Face(f);
        return;
    }
    m_face = f;
    const float em = f->units_per_EM;
    m_ascender = f->ascender / em;
    // FreeType counts below the baseline as negative. With 1000 units per em, ascender 800,
    // descender -200 and height 1100 become 0.8, 0.2 and a line gap of 0.1.
    m_descender = -f->descender / em;
    m_lineGap = std::max(0.0f, f->height / em - m_ascender - m_descender);
}

float Font::advance(char32_t c) const
{
    if (!m_face)
        return 0;
    if (auto it = m_advances.find(c); it != m_advances.end())
        return it->second;
    FT_Face f = face(m_face);
    float a = 0;
    FT_UInt index = FT_Get_Char_Index(f, c);
    FT_Fixed units = 0;
    if (FT_Get_Advance(f, index, FT_LOAD_NO_SCALE, &units) == 0)
        a = float(units) / float(f->units_per_EM);
    m_advances.emplace(c, a);
    return a;
}

const Font::Glyph* Font::glyph(char32_t c, int pixelSize)
{
    if (!m_face || pixelSize <= 0 || pixelSize > 512)
        return nullptr;
    const uint64_t key = (uint64_t(pixelSize) << 32) | c;
    if (auto it = m_glyphs.find(key); it != m_glyphs.end())
        return it->second->bitmap.empty() ? nullptr : it->second.get();
    // A full cache is emptied whole, which frees every Glyph, so a returned pointer must not be
    // kept across later calls.
    if (m_glyphs.size() >= kMaxCachedGlyphs)
        m_glyphs.clear();
    FT_Face f = face(m_face);
    auto g = std::make_unique<Glyph>();
    if (FT_Set_Pixel_Sizes(f, 0, FT_UInt(pixelSize)) == 0 &&
        FT_Load_Char(f, c, FT_LOAD_RENDER | FT_LOAD_NO_HINTING | FT_LOAD_TARGET_NORMAL) == 0) {
        const FT_Bitmap& bm = f->glyph->bitmap;
        if (bm.pixel_mode == FT_PIXEL_MODE_GRAY && bm.width > 0 && bm.rows > 0) {
            g->bitmap = Bitmap(int(bm.width), int(bm.rows));
            for (int y = 0; y < int(bm.rows); ++y) {
                // FreeType's rows lie pitch bytes apart, which can be more than the width.
                const uint8_t* src = bm.buffer + y * bm.pitch;
                uint8_t* dst = g->bitmap.row(y);
                for (int x = 0; x < int(bm.width); ++x)
                    dst[x * 4] = dst[x * 4 + 1] = dst[x * 4 + 2] = dst[x * 4 + 3] = src[x];
            }
            g->left = f->glyph->bitmap_left;
            g->top = f->glyph->bitmap_top;
        }
    }
    // Blanks and failed renders are cached as empty pictures, so they are not tried again at each
    // call.
    const Glyph* out = g->bitmap.empty() ? nullptr : g.get();
    m_glyphs.emplace(key, std::move(g));
    return out;
}

} // namespace engine
