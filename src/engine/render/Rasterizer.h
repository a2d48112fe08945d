#pragma once
#include "engine/base/AffineTransform.h"
#include "engine/base/BlendFunc.h"
#include "engine/base/Color.h"
#include "engine/render/Bitmap.h"

#include <algorithm>

namespace engine {

// A pixel rectangle, half open: [x0, x1) x [y0, y1).
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    PixelRect intersect(const PixelRect& o) const
    {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
};

enum class Sampling { Nearest, Bilinear };

// Per-fragment work a program adds after sampling and the vertex colour.
enum class FragmentEffect { None, Grey };

// One textured (or plain) quad. Its local space runs from (0, 0) to `size`, y up; `toPixels`
// maps it onto the target, whose y runs down. The texture is sampled inside `source`
// (texels, from the top-left corner), which never bleeds into its neighbours on a sheet.
struct QuadDraw {
    const Bitmap* texture = nullptr; // null: filled with the colour
    bool opaqueTexture = false;      // every texel has alpha 255 (lets plain copies go faster)
    Rect source;
    Size size;
    AffineTransform toPixels;
    Color4B color{255, 255, 255, 255}; // straight; alpha is the opacity
    BlendFunc blend;
    Sampling sampling = Sampling::Bilinear;
    bool flipX = false;
    bool flipY = false;
    FragmentEffect effect = FragmentEffect::None;
    PixelRect clip{0, 0, 1 << 30, 1 << 30};
    // Stands for the texture's pixels (0: unknown); a costly quad with one may be kept drawn.
    uint64_t cacheKey = 0;
};

// Every pixel a quad's drawing depends only on the quad and the pixel, never on the clip, so a
// region drawn again under a clip matches the whole picture drawn at once.
void drawQuad(Bitmap& target, const QuadDraw& quad);
// The pixels drawQuad may touch on a target of that size (none of them outside).
PixelRect quadPixels(const QuadDraw& quad, int width, int height);

// One pixel through a blend function (both premultiplied).
Color4B blendPixel(Color4B src, Color4B dst, BlendFunc blend);

} // namespace engine
