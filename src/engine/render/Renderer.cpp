/*
 * Walks a node tree and turns what each node draws into quads for drawQuad. The walk combines
 * transform, colour, opacity and clip on the way down and stores them in members just before
 * calling the node's draw, so the drawing helpers depend on that shared state. Images,
 * nine-slices, fills, placeholders and text all end in emit, where an observer may turn a quad
 * down.
 */
#include "engine/render/Renderer.h"

#include "engine/nodes/ImageRef.h"
#include "engine/nodes/Node.h"
#include "engine/render/TextMetrics.h"
#include "engine/nodes/Texture2D.h"
#include "engine/render/Font.h"
#include "engine/render/ShaderProgram.h"

#include <cmath>

namespace engine {

// The clip starts as the whole target and is only ever intersected or restored, so it cannot grow
// past the bitmap.
Renderer::Renderer(Bitmap& target, AffineTransform worldToPixels, DrawObserver* observer)
    : m_target(target), m_world(worldToPixels), m_clip{0, 0, target.width(), target.height()}, m_observer(observer)
{
}

AffineTransform Renderer::viewTransform(float targetHeight, float scale, Vec2 origin)
{
    // The negative y scale turns y-up into rows running down. With height 100, scale 2 and origin
    // (10, 5), the point (10, 5) lands on (0, 100), the bottom edge, and (10, 55) on (0, 0).
    return {scale, 0, 0, -scale, -origin.x * scale, targetHeight + origin.y * scale};
}

void Renderer::render(Node& node)
{
    // Rendering may start below the root, so the parent's world transform and displayed colour
    // stand in for the part of the walk that is skipped.
    Node* parent = node.getParent();
    const AffineTransform parentWorld = parent ? parent->nodeToWorldTransform() : AffineTransform::identity();
    Color3B color = Color3B::white();
    uint8_t opacity = 255;
    bool cascadeColor = false, cascadeOpacity = false;
    if (parent) {
        color = parent->getDisplayedColor();
        opacity = parent->getDisplayedOpacity();
        cascadeColor = parent->isCascadeColorEnabled();
        cascadeOpacity = parent->isCascadeOpacityEnabled();
    }
    visit(node, m_world * parentWorld, color, opacity, cascadeColor, cascadeOpacity);
}

void Renderer::visit(Node& node, const AffineTransform& parent, Color3B parentColor, uint8_t parentOpacity,
                     bool parentCascadesColor, bool parentCascadesOpacity)
{
    // A node refused here gets no leaveNode. Past this point there must be no early return,
    // because observers pair each accepted enterNode with one leaveNode.
    if (!node.isVisible() || (m_observer && !m_observer->enterNode(node)))
        return;
    const AffineTransform transform = parent * node.nodeToParentTransform();
    Color3B c = node.getColor();
    if (parentCascadesColor)
        c = {uint8_t(mul255(c.r, parentColor.r)), uint8_t(mul255(c.g, parentColor.g)), uint8_t(mul255(c.b, parentColor.b))};
    uint8_t o = node.getOpacity();
    if (parentCascadesOpacity)
        o = uint8_t(mul255(o, parentOpacity));

    // Kept by value so that this node's clip ends with its subtree and does not reach its
    // siblings.
    const PixelRect savedClip = m_clip;
    if (node.isClippingEnabled()) {
        const Size s = node.getContentSize();
        // The clip is an axis-aligned rectangle even for a rotated node. Its edges round to the
        // nearest pixel, so a span of 10.4 to 20.6 becomes 10 to 21.
        const Rect box = transform.applyToRect({0, 0, s.width, s.height});
        m_clip = m_clip.intersect({int(std::lround(box.minX())), int(std::lround(box.minY())),
                                   int(std::lround(box.maxX())), int(std::lround(box.maxY()))});
    }
    if (!m_clip.empty()) {
        const auto& children = node.getChildren();
        // One index serves both loops, which relies on the children being sorted by z: the first
        // loop stops at the first child whose z is not negative.
        size_t i = 0;
        for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
            visit(*children[i], transform, c, o, node.isCascadeColorEnabled(), node.isCascadeOpacityEnabled());
        // Set only after the lower children are visited, since their visits overwrite these
        // members; set earlier, draw would run with a child's transform and colour. The later
        // children get the local values instead.
        m_transform = transform;
        m_color = {c.r, c.g, c.b, o};
        node.draw(*this);
        for (; i < children.size(); ++i)
            visit(*children[i], transform, c, o, node.isCascadeColorEnabled(), node.isCascadeOpacityEnabled());
    }
    m_clip = savedClip;
    if (m_observer)
        m_observer->leaveNode(node);
}

void Renderer::emit(const QuadDraw& q, uint64_t content)
{
    // Returning false from quad lets an observer measure a frame without changing any pixel.
    if (!m_observer || m_observer->quad(q, content))
        drawQuad(m_target, q);
}

Color4B Renderer::modulate(Color4B s) const
{
    return {uint8_t(mul255(s.r, m_color.r)), uint8_t(mul255(s.g, m_color.g)), uint8_t(mul255(s.b, m_color.b)),
            uint8_t(mul255(s.a, m_color.a))};
}

float Renderer::pixelScale() const
{
    // The root of the determinant is the average scale of both axes, and abs drops the sign a y
    // flip gives it. Scales of 2 and -8 give 4.
    return std::sqrt(std::abs(m_transform.a * m_transform.d - m_transform.b * m_transform.c));
}

bool Renderer::drawTexture(const Texture2D& texture, Rect source, Rect local, bool flipX, bool flipY, BlendFunc blend,
                           const ShaderProgram* program)
{
    const Bitmap* bitmap = texture.bitmap();
    if (!bitmap)
        return false;
    QuadDraw q;
    // The quad holds a bare pointer, so the filtered bitmap must stay alive until emit returns.
    q.texture = program ? &program->filterTexture(*bitmap) : bitmap;
    // A program's filtered bitmap may not be opaque even if the texture is, so the faster path is
    // given up.
    q.opaqueTexture = !program && texture.isOpaque();
    q.source = source;
    q.size = local.size;
    // Quads start at (0, 0), so the offset to the local origin is applied first and the node's
    // transform after it.
    q.toPixels = m_transform * AffineTransform{1, 0, 0, 1, local.origin.x, local.origin.y};
    q.color = m_color;
    q.blend = blend;
    q.sampling = texture.isLinearFiltered() ? Sampling::Bilinear : Sampling::Nearest;
    q.flipX = flipX;
    q.flipY = flipY;
    q.effect = program ? program->fragmentEffect() : FragmentEffect::None;
    q.clip = m_clip;
    // The texture's key does not describe filtered pixels, so a program turns caching off; the
    // observer still gets a content value that combines both keys.
    q.cacheKey = program ? 0 : texture.contentKey();
    emit(q, texture.contentKey() ^ (program ? program->contentKey() : 0));
    return true;
}

void Renderer::drawImage(const ImageRef& image, Rect local, std::string_view label, const ShaderProgram* program)
{
    // A frame takes precedence over a plain texture. If the chosen one has no pixels, control
    // falls through to the placeholder, while an empty reference draws nothing.
    if (image.frame()) {
        const auto& frame = *image.frame();
        if (frame.getTexture() && drawTexture(*frame.getTexture(), frame.getRect(), local, false, false, {}, program))
            return;
    } else if (image.texture()) {
        const Size s = image.texture()->getContentSize();
        if (drawTexture(*image.texture(), {0, 0, s.width, s.height}, local, false, false, {}, program))
            return;
    }
    if (!image.empty())
        drawPlaceholder(label, local.size);
}

bool Renderer::drawNineSlice(const Texture2D& texture, Rect source, Rect caps, Size size, const ShaderProgram* program)
{
    if (!texture.bitmap() || size.width <= 0 || size.height <= 0)
        return false;
    const float sw = source.size.width, sh = source.size.height;
    if (caps.size.width <= 0 && caps.size.height <= 0 && caps.origin.x <= 0 && caps.origin.y <= 0)
        caps = {sw / 3, sh / 3, sw / 3, sh / 3};
    // Source columns and rows (texels, top-down), and the matching local spans (y up).
    const float left = std::clamp(caps.origin.x, 0.0f, sw), top = std::clamp(caps.origin.y, 0.0f, sh);
    // The caps rectangle is the stretchable centre, so the right and bottom insets are what
    // remains beyond it. A source 30 wide with a centre at 10, 5 wide, gives left 10 and right 15.
    // Clamping to what the left inset leaves keeps the columns from crossing.
    const float right = std::clamp(sw - caps.maxX(), 0.0f, sw - left), bottom = std::clamp(sh - caps.maxY(), 0.0f, sh - top);
    // Corners shrink together when the size is smaller than the caps.
    const float kx = left + right > size.width ? size.width / (left + right) : 1;
    // Each axis shrinks on its own: insets of 10 and 10 in a width of 15 give a factor of 0.75, so
    // the corners take 7.5 each and the middle vanishes.
    const float ky = top + bottom > size.height ? size.height / (top + bottom) : 1;
    const float srcX[4] = {0, left, sw - right, sw};
    const float srcY[4] = {0, top, sh - bottom, sh};
    const float dstX[4] = {0, left * kx, size.width - right * kx, size.width};
    // Runs from the top edge down to 0 because local y points up while source rows run down; this
    // pairs source row 0 with the top strip.
    const float dstTop[4] = {size.height, size.height - top * ky, bottom * ky, 0};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const Rect src{source.origin.x + srcX[col], source.origin.y + srcY[row], srcX[col + 1] - srcX[col],
                           srcY[row + 1] - srcY[row]};
            const Rect dst{dstX[col], dstTop[row + 1], dstX[col + 1] - dstX[col], dstTop[row] - dstTop[row + 1]};
            // Zero-sized pieces are normal, for example when the insets use up the whole size.
            if (src.size.width > 0 && src.size.height > 0 && dst.size.width > 0 && dst.size.height > 0)
                drawTexture(texture, src, dst, false, false, {}, program);
        }
    }
    return true;
}

void Renderer::drawNineSlice(const ImageRef& image, Rect caps, Size size, std::string_view label,
                             const ShaderProgram* program)
{
    bool drawn = false;
    if (image.frame() && image.frame()->getTexture())
        drawn = drawNineSlice(*image.frame()->getTexture(), image.frame()->getRect(), caps, size, program);
    else if (image.texture())
        drawn = drawNineSlice(*image.texture(), {{0, 0}, image.texture()->getContentSize()}, caps, size, program);
    if (!drawn && !image.empty())
        drawPlaceholder(label, size);
}

void Renderer::fillRect(Rect local, Color4B straight, BlendFunc blend)
{
    QuadDraw q;
    q.size = local.size;
    q.toPixels = m_transform * AffineTransform{1, 0, 0, 1, local.origin.x, local.origin.y};
    q.color = modulate(straight);
    q.blend = blend;
    q.clip = m_clip;
    // No texture is sampled, so a content value of 0 is enough: the colour is part of the quad
    // itself.
    emit(q, 0);
}

void Renderer::drawPlaceholder(std::string_view label, Size size)
{
    if (size.width <= 0 || size.height <= 0)
        return;
    // A steady colour per name, so the same missing picture looks the same everywhere.
    uint32_t h = 2166136261u;
    for (char ch : label)
        h = (h ^ uint8_t(ch)) * 16777619u;
    // Masking to 7 bits and adding 64 keeps each channel within 64 to 191, so the white outline
    // and label stand out.
    const Color4B fill{uint8_t(64 + (h & 0x7F)), uint8_t(64 + ((h >> 8) & 0x7F)), uint8_t(64 + ((h >> 16) & 0x7F)), 160};
    fillRect({0, 0, size.width, size.height}, fill);
    // At least one local unit and about one target pixel: a scale of 0.5 gives 2 units, a scale of
    // 4 gives 1. The 0.01 floor avoids dividing by zero.
    const float line = std::max(1.0f, 1 / std::max(pixelScale(), 0.01f));
    const Color4B edge{255, 255, 255, 200};
    fillRect({0, 0, size.width, line}, edge);
    fillRect({0, size.height - line, size.width, line}, edge);
    fillRect({0, 0, line, size.height}, edge);
    fillRect({size.width - line, 0, line, size.height}, edge);
    if (!label.empty()) {
        const float fontSize = std::clamp(size.height * 0.5f, 6.0f, 14.0f);
        drawText(label, fontSize, {255, 255, 255, 255}, {0, 0, size.width, size.height * 0.5f + fontSize * 0.6f}, 1);
    }
}

void Renderer::drawTextLine(std::string_view utf8, float fontSize, Color4B color, Vec2 pen)
{
    Font& font = Font::instance();
    if (!font.isLoaded() || fontSize <= 0)
        return;
    const float scale = pixelScale();
    // A collapsed transform shows nothing and would make the division below fail.
    if (scale <= 0)
        return;
    // Glyphs are rasterised at their final pixel size and shrunk back to local units, so the
    // transform brings them to about one texel per pixel. Size 12 at scale 2 asks for 24.
    const int pixelSize = std::max(1, int(std::lround(fontSize * scale)));
    const float toLocal = 1 / scale;
    float x = pen.x;
    for (char32_t c : TextMetrics::decode(utf8)) {
        if (const Font::Glyph* g = font.glyph(c, pixelSize)) {
            const float w = float(g->bitmap.width()) * toLocal, h = float(g->bitmap.height()) * toLocal;
            // Glyph edges sit on whole pixels of the target, so text stays sharp.
            const Vec2 at = m_transform.apply({x + float(g->left) * toLocal, pen.y + float(g->top) * toLocal});
            const Vec2 snapped{std::round(at.x), std::round(at.y)};
            QuadDraw q;
            q.texture = &g->bitmap;
            q.source = {0, 0, float(g->bitmap.width()), float(g->bitmap.height())};
            q.size = {w, h};
            AffineTransform place = m_transform * AffineTransform{1, 0, 0, 1, x + float(g->left) * toLocal,
                                                                   pen.y + float(g->top) * toLocal - h};
            // The translation is already in target pixels, so the rounding shift is added
            // directly: a corner at 10.3 moves by -0.3.
            place.tx += snapped.x - at.x;
            place.ty += snapped.y - at.y;
            q.toPixels = place;
            q.color = modulate(color);
            q.sampling = Sampling::Bilinear;
            q.clip = m_clip;
            // The glyph's address stands for its pixels, which holds while the font keeps that
            // glyph unchanged in place.
            emit(q, uint64_t(reinterpret_cast<uintptr_t>(g)));
        }
        // Advancing by the unrounded font size keeps spacing independent of zoom, and a character
        // without a glyph still takes its space.
        x += TextMetrics::advance(c, fontSize);
    }
}

void Renderer::drawText(std::string_view utf8, float fontSize, Color4B color, Rect box, int hAlign, float maxWidth)
{
    const float lineHeight = TextMetrics::lineHeight(fontSize);
    const float ascent = TextMetrics::ascent(fontSize);
    float top = box.maxY();
    for (const std::string& line : TextMetrics::wrapLines(utf8, fontSize, maxWidth)) {
        float x = box.minX();
        if (hAlign != 0) {
            // This goes negative for a line wider than the box: 120 in 100 gives -20, so centred
            // text starts 10 left of the box. Wrapping follows maxWidth, not the box.
            const float free = box.size.width - TextMetrics::lineWidth(line, fontSize);
            x += hAlign == 1 ? free / 2 : free;
        }
        drawTextLine(line, fontSize, color, {x, top - ascent});
        top -= lineHeight;
    }
}

} // namespace engine
