#include "engine/render/Rasterizer.h"

#include "engine/render/QuadCache.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <pixman.h>

namespace engine {

namespace {

uint32_t factor(uint32_t f, uint32_t srcA, uint32_t dstC, uint32_t dstA)
{
    switch (f) {
    case BlendFunc::ZERO: return 0;
    case BlendFunc::ONE: return 255;
    case BlendFunc::SRC_ALPHA: return srcA;
    case BlendFunc::ONE_MINUS_SRC_ALPHA: return 255 - srcA;
    case BlendFunc::DST_ALPHA: return dstA;
    case BlendFunc::ONE_MINUS_DST_ALPHA: return 255 - dstA;
    case BlendFunc::DST_COLOR: return dstC;
    default: return 255; // an unknown factor acts as ONE
    }
}

enum class Mode { Normal, Copy, Generic };

Mode modeOf(BlendFunc b)
{
    if (b == BlendFunc::alphaPremultiplied())
        return Mode::Normal;
    if (b == BlendFunc::disable())
        return Mode::Copy;
    return Mode::Generic;
}

inline void put(uint8_t* d, uint32_t r, uint32_t g, uint32_t b, uint32_t a, Mode mode, BlendFunc blend)
{
    switch (mode) {
    case Mode::Normal:
        if (a == 255) {
            d[0] = uint8_t(r), d[1] = uint8_t(g), d[2] = uint8_t(b), d[3] = 255;
        } else if (a != 0) {
            const uint32_t k = 255 - a;
            d[0] = uint8_t(std::min<uint32_t>(255, r + mul255(d[0], k)));
            d[1] = uint8_t(std::min<uint32_t>(255, g + mul255(d[1], k)));
            d[2] = uint8_t(std::min<uint32_t>(255, b + mul255(d[2], k)));
            d[3] = uint8_t(std::min<uint32_t>(255, a + mul255(d[3], k)));
        }
        break;
    case Mode::Copy:
        d[0] = uint8_t(r), d[1] = uint8_t(g), d[2] = uint8_t(b), d[3] = uint8_t(a);
        break;
    case Mode::Generic: {
        Color4B c = blendPixel({uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(a)}, {d[0], d[1], d[2], d[3]}, blend);
        d[0] = c.r, d[1] = c.g, d[2] = c.b, d[3] = c.a;
        break;
    }
    }
}

// A run of pixels filled with one premultiplied colour, the same pixels put() gives one by one.
void fillRow(uint8_t* d, int count, uint32_t r, uint32_t g, uint32_t b, uint32_t a, Mode mode, BlendFunc blend)
{
    uint32_t* words = reinterpret_cast<uint32_t*>(d);
    if ((mode == Mode::Normal && a == 255) || mode == Mode::Copy) {
        std::fill_n(words, count, r | g << 8 | b << 16 | a << 24);
        return;
    }
    int i = 0;
#if defined(__SSE2__)
    if (mode == Mode::Normal && a != 0) {
        // c + mul255(d, 255 - a) in 16-bit lanes: d * k + 128 and its rounding stay below 2^16, and
        // packing saturates at 255 as put() clamps.
        const __m128i colour = _mm_set_epi16(short(a), short(b), short(g), short(r), short(a), short(b), short(g), short(r));
        const __m128i k = _mm_set1_epi16(short(255 - a)), half = _mm_set1_epi16(128);
        auto blend8 = [&](__m128i d16) {
            const __m128i t = _mm_add_epi16(_mm_mullo_epi16(d16, k), half);
            return _mm_add_epi16(colour, _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8));
        };
        for (; i + 4 <= count; i += 4) {
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(words + i));
            const __m128i lo = blend8(_mm_unpacklo_epi8(p, _mm_setzero_si128()));
            const __m128i hi = blend8(_mm_unpackhi_epi8(p, _mm_setzero_si128()));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(words + i), _mm_packus_epi16(lo, hi));
        }
    }
#endif
    for (d += i * 4; i < count; ++i, d += 4)
        put(d, r, g, b, a, mode, blend);
}

// The pixels of row `py` whose centres fall inside the quad: [first, last).
struct Span {
    int first, last;
};

// Narrows `s` to the pixels where value + slope * px lies in [0, limit).
void clampSpan(Span& s, double value, double slope, double limit)
{
    if (slope == 0) {
        if (!(value >= 0 && value < limit))
            s.last = s.first;
        return;
    }
    double lo, hi; // px in [lo, hi) as reals
    if (slope > 0) {
        lo = -value / slope;
        hi = (limit - value) / slope;
    } else {
        lo = (limit - value) / slope;
        hi = -value / slope;
    }
    // A nearly flat slope puts the bounds far outside any int; narrow in doubles, convert after.
    double a = std::ceil(lo - 1e-9);
    double b = std::ceil(hi - 1e-9);
    if (std::isnan(a) || std::isnan(b)) {
        s.last = s.first;
        return;
    }
    if (a > s.first)
        s.first = a >= s.last ? s.last : int(a);
    if (b < s.last)
        s.last = b <= s.first ? s.first : int(b);
}

constexpr uint32_t kLow = 0x00FF00FF;

// Two channels at a time: the red/blue and green/alpha halves of a pixel, scaled by k/256.
inline uint32_t scale(uint32_t p, uint32_t k)
{
    const uint32_t rb = ((p & kLow) * k >> 8) & kLow;
    const uint32_t ga = (((p >> 8) & kLow) * k >> 8) & kLow;
    return rb | (ga << 8);
}

inline uint32_t lerp(uint32_t a, uint32_t b, uint32_t w) // w in 0..256
{
    const uint32_t rb = (((a & kLow) * (256 - w) + (b & kLow) * w) >> 8) & kLow;
    const uint32_t ga = ((((a >> 8) & kLow) * (256 - w) + ((b >> 8) & kLow) * w) >> 8) & kLow;
    return rb | (ga << 8);
}

// Premultiplied source over the destination.
inline void over(uint32_t* d, uint32_t s)
{
    const uint32_t a = s >> 24;
    if (a == 255) {
        *d = s;
    } else if (a != 0) {
        // k / 256 never exceeds (255 - a) / 255, so with every channel at most the alpha
        // (premultiplied) no half overflows.
        const uint32_t k = 256 - (a + (a >> 7));
        const uint32_t rb = (s & kLow) + (((*d & kLow) * k >> 8) & kLow);
        const uint32_t ga = ((s >> 8) & kLow) + ((((*d >> 8) & kLow) * k >> 8) & kLow);
        *d = (rb & kLow) | ((ga & kLow) << 8);
    }
}

inline void scaledOver(uint32_t* d, uint32_t s, uint32_t k)
{
    if (k != 256)
        s = scale(s, k);
    over(d, s);
}

#if defined(__SSE2__)
// Four pixels at a time. Every step computes the same integers as the scalar helpers above
// (16-bit lanes hold each product exactly), so both paths give identical pixels.
namespace simd {

inline __m128i widenLo(__m128i p) { return _mm_unpacklo_epi8(p, _mm_setzero_si128()); }
inline __m128i widenHi(__m128i p) { return _mm_unpackhi_epi8(p, _mm_setzero_si128()); }

// Each pixel's weight in its four lanes, for two pixels.
inline __m128i weights(uint32_t w0, uint32_t w1)
{
    constexpr uint64_t kSpread = 0x0001000100010001ull;
    return _mm_set_epi64x(int64_t(w1 * kSpread), int64_t(w0 * kSpread));
}

inline __m128i scale(__m128i p16, __m128i k16) { return _mm_srli_epi16(_mm_mullo_epi16(p16, k16), 8); }

inline __m128i lerp(__m128i a16, __m128i b16, __m128i w16)
{
    const __m128i inv = _mm_sub_epi16(_mm_set1_epi16(256), w16);
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a16, inv), _mm_mullo_epi16(b16, w16)), 8);
}

inline __m128i over(__m128i s16, __m128i d16)
{
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);
    const __m128i k = _mm_sub_epi16(_mm_set1_epi16(256), _mm_add_epi16(a, _mm_srli_epi16(a, 7)));
    const __m128i r = _mm_add_epi16(s16, _mm_srli_epi16(_mm_mullo_epi16(d16, k), 8));
    return _mm_and_si128(r, _mm_set1_epi16(0xFF));
}

// Four premultiplied pixels over the destination; clear ones leave it as it is.
inline void over4(uint32_t* dst, __m128i lo16, __m128i hi16)
{
    const __m128i s = _mm_packus_epi16(lo16, hi16);
    const __m128i alpha = _mm_and_si128(s, _mm_set1_epi32(int(0xFF000000u)));
    const __m128i clear = _mm_cmpeq_epi32(alpha, _mm_setzero_si128());
    if (_mm_movemask_epi8(clear) == 0xFFFF)
        return;
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_set1_epi32(int(0xFF000000u)))) == 0xFFFF) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), s);
        return;
    }
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
    const __m128i r = _mm_packus_epi16(over(lo16, widenLo(d)), over(hi16, widenHi(d)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, r)));
}

// Four texels scaled by k/256 (256 leaves them) and drawn over the destination.
inline void scaledOver4(uint32_t* dst, __m128i s, uint32_t k)
{
    __m128i lo = widenLo(s), hi = widenHi(s);
    if (k != 256) {
        const __m128i k16 = _mm_set1_epi16(short(k));
        lo = scale(lo, k16), hi = scale(hi, k16);
    }
    over4(dst, lo, hi);
}

} // namespace simd
#endif

// One row of the common case in fixed point: texel steps per pixel, nearest or bilinear,
// an opacity k/256, and the normal blend. Pixels are little-endian RGBA words.
// (u, v) are the texel coordinates `skip` pixels before d[0], where the quad's row starts; steps
// from there are whole fixed-point ones, so a row's pixels do not depend on where it is cut.
void fastRow(uint32_t* d, int count, int skip, const Bitmap& tex, double u, double v, double du, double dv,
             Sampling sampling, int sx0, int sx1, int sy0, int sy1, uint32_t k, bool opaque)
{
    const int width = tex.width();
    const uint32_t* base = reinterpret_cast<const uint32_t*>(tex.data().data());
    int i = 0;
    if (sampling == Sampling::Nearest && dv == 0 && (du == 1 || du == -1)) {
        // One texel per pixel along a texture row: a straight run.
        const int iy = std::clamp(int(std::floor(v)), sy0, sy1);
        const uint32_t* row = base + size_t(iy) * size_t(width);
        const int step = du > 0 ? 1 : -1;
        const int ix = int(std::floor(u)) + skip * step;
        if (opaque && k == 256 && step == 1 && ix >= sx0 && ix + count - 1 <= sx1) {
            std::memcpy(d, row + ix, size_t(count) * 4);
            return;
        }
#if defined(__SSE2__)
        if (step == 1) {
            // Whole groups of four where no texel needs clamping.
            const int from = std::clamp(sx0 - ix, 0, count), to = std::clamp(sx1 - ix + 1, from, count);
            for (; i < from; ++i)
                scaledOver(d + i, row[std::clamp(ix + i, sx0, sx1)], k);
            for (; i + 4 <= to; i += 4)
                simd::scaledOver4(d + i, _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + ix + i)), k);
        }
#endif
        for (; i < count; ++i)
            scaledOver(d + i, row[std::clamp(ix + i * step, sx0, sx1)], k);
        return;
    }
    if (sampling == Sampling::Nearest) {
        const int64_t su = int64_t(std::llround(du * 65536)), sv = int64_t(std::llround(dv * 65536));
        int64_t fu = int64_t(std::floor(u * 65536)) + skip * su, fv = int64_t(std::floor(v * 65536)) + skip * sv;
        auto texel = [&] {
            const int ix = std::clamp(int(fu >> 16), sx0, sx1), iy = std::clamp(int(fv >> 16), sy0, sy1);
            fu += su, fv += sv;
            return base[size_t(iy) * size_t(width) + size_t(ix)];
        };
#if defined(__SSE2__)
        for (; i + 4 <= count; i += 4) {
            const uint32_t t0 = texel(), t1 = texel(), t2 = texel(), t3 = texel();
            simd::scaledOver4(d + i, _mm_set_epi32(int(t3), int(t2), int(t1), int(t0)), k);
        }
#endif
        for (; i < count; ++i)
            scaledOver(d + i, texel(), k);
        return;
    }
    const int64_t su = int64_t(std::llround(du * 65536)), sv = int64_t(std::llround(dv * 65536));
    int64_t fu = int64_t(std::floor((u - 0.5) * 65536)) + skip * su;
    int64_t fv = int64_t(std::floor((v - 0.5) * 65536)) + skip * sv;
    // The four texels around the next sample and the weights between them.
    struct Taps {
        uint32_t p00, p01, p10, p11, wx, wy;
    };
    auto taps = [&] {
        const int x = int(fu >> 16), y = int(fv >> 16);
        const uint32_t wx = uint32_t((fu >> 8) & 0xFF), wy = uint32_t((fv >> 8) & 0xFF);
        fu += su, fv += sv;
        const int x0 = std::clamp(x, sx0, sx1), x1 = std::clamp(x + 1, sx0, sx1);
        const int y0 = std::clamp(y, sy0, sy1), y1 = std::clamp(y + 1, sy0, sy1);
        const uint32_t* r0 = base + size_t(y0) * size_t(width);
        const uint32_t* r1 = base + size_t(y1) * size_t(width);
        return Taps{r0[x0], r0[x1], r1[x0], r1[x1], wx, wy};
    };
#if defined(__SSE2__)
    const __m128i k16 = _mm_set1_epi16(short(k));
    for (; i + 4 <= count; i += 4) {
        const Taps a = taps(), b = taps(), c = taps(), e = taps();
        auto gather = [&](uint32_t Taps::*p) { return _mm_set_epi32(int(e.*p), int(c.*p), int(b.*p), int(a.*p)); };
        const __m128i q00 = gather(&Taps::p00), q01 = gather(&Taps::p01);
        const __m128i q10 = gather(&Taps::p10), q11 = gather(&Taps::p11);
        auto sample = [&](__m128i (*widen)(__m128i), const Taps& t0, const Taps& t1) {
            const __m128i wx = simd::weights(t0.wx, t1.wx), wy = simd::weights(t0.wy, t1.wy);
            __m128i s = simd::lerp(simd::lerp(widen(q00), widen(q01), wx), simd::lerp(widen(q10), widen(q11), wx), wy);
            return k != 256 ? simd::scale(s, k16) : s;
        };
        simd::over4(d + i, sample(simd::widenLo, a, b), sample(simd::widenHi, c, e));
    }
#endif
    for (; i < count; ++i) {
        const Taps t = taps();
        scaledOver(d + i, lerp(lerp(t.p00, t.p01, t.wx), lerp(t.p10, t.p11, t.wx), t.wy), k);
    }
}

constexpr int64_t kPixmanMinPixels = 256;

// Pixels -> texels of a quad: (u, v) = (m0 x + m1 y + m2, m3 x + m4 y + m5) at pixel centres.
struct TexelMap {
    double m[6];
};

// Pixels being drawn: the bitmap holds the target's pixels from (x0, y0) on, so a quad can be
// drawn into a picture of its own box with the very pixels it gets on the whole target.
struct Target {
    Bitmap& bitmap;
    int x0 = 0, y0 = 0;
    PixelRect bounds() const { return {x0, y0, x0 + bitmap.width(), y0 + bitmap.height()}; }
    uint8_t* at(int x, int y) const { return bitmap.row(y - y0) + (x - x0) * 4; }
};

// A quad of the normal blend through pixman, on the pixels of `rows` (one box per pixel row, or
// one box for all). Alpha sits in the top byte in both byte orders and over treats red and blue
// alike, so RGBA words pass as pixman's ARGB.
bool composite(const Target& target, const Bitmap& tex, const std::vector<pixman_box32_t>& rows, const TexelMap& map,
               Sampling sampling, int sx0, int sy0, int sx1, int sy1, uint32_t alpha, bool opaque)
{
    const int sw = sx1 - sx0 + 1, sh = sy1 - sy0 + 1;
    auto* texels = reinterpret_cast<uint32_t*>(const_cast<uint8_t*>(tex.row(sy0))) + sx0;
    pixman_image_t* src = pixman_image_create_bits(opaque ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8, sw, sh, texels,
                                                   tex.width() * 4);
    Bitmap& out = target.bitmap;
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, out.width(), out.height(),
                                                   reinterpret_cast<uint32_t*>(out.row(0)), out.width() * 4);
    pixman_image_t* mask = nullptr;
    if (alpha != 255) {
        const pixman_color_t c{0, 0, 0, uint16_t(alpha * 257)};
        mask = pixman_image_create_solid_fill(&c);
    }
    const bool made = src && dst && (alpha == 255 || mask);
    // A texel per pixel on whole-pixel offsets needs no transform: pixman's plain blends are its fastest.
    auto whole = [](double v) { return std::abs(v - std::round(v)) < 1e-6; };
    const bool shifted = sampling == Sampling::Nearest && map.m[0] == 1 && map.m[1] == 0 && map.m[3] == 0 &&
                         map.m[4] == 1 && whole(map.m[2]) && whole(map.m[5]);
    if (made) {
        if (!shifted) {
            pixman_transform_t t;
            pixman_transform_init_identity(&t);
            t.matrix[0][0] = pixman_double_to_fixed(map.m[0]);
            t.matrix[0][1] = pixman_double_to_fixed(map.m[1]);
            t.matrix[0][2] = pixman_double_to_fixed(map.m[2] - sx0);
            t.matrix[1][0] = pixman_double_to_fixed(map.m[3]);
            t.matrix[1][1] = pixman_double_to_fixed(map.m[4]);
            t.matrix[1][2] = pixman_double_to_fixed(map.m[5] - sy0);
            pixman_image_set_transform(src, &t);
        }
        pixman_image_set_repeat(src, PIXMAN_REPEAT_PAD);
        pixman_image_set_filter(src, sampling == Sampling::Nearest ? PIXMAN_FILTER_NEAREST : PIXMAN_FILTER_BILINEAR,
                                nullptr, 0);
        pixman_box32_t all = rows.front();
        if (rows.size() > 1) {
            std::vector<pixman_box32_t> local(rows);
            for (pixman_box32_t& r : local) {
                all = {std::min(all.x1, r.x1), std::min(all.y1, r.y1), std::max(all.x2, r.x2), std::max(all.y2, r.y2)};
                r = {r.x1 - target.x0, r.y1 - target.y0, r.x2 - target.x0, r.y2 - target.y0};
            }
            pixman_region32_t region;
            pixman_region32_init_rects(&region, local.data(), int(local.size()));
            pixman_image_set_clip_region32(dst, &region);
            pixman_region32_fini(&region);
        }
        // The source is sampled where the pixel lies on the whole target.
        const int ox = shifted ? int(std::round(map.m[2])) - sx0 : 0;
        const int oy = shifted ? int(std::round(map.m[5])) - sy0 : 0;
        pixman_image_composite32(PIXMAN_OP_OVER, src, mask, dst, all.x1 + ox, all.y1 + oy, 0, 0, all.x1 - target.x0,
                                 all.y1 - target.y0, all.x2 - all.x1, all.y2 - all.y1);
    }
    for (pixman_image_t* image : {src, dst, mask})
        if (image)
            pixman_image_unref(image);
    return made;
}

} // namespace

Color4B blendPixel(Color4B s, Color4B d, BlendFunc blend)
{
    auto channel = [&](uint32_t sc, uint32_t dc) {
        uint32_t v = mul255(sc, factor(blend.src, s.a, dc, d.a)) + mul255(dc, factor(blend.dst, s.a, dc, d.a));
        return uint8_t(std::min<uint32_t>(255, v));
    };
    return {channel(s.r, d.r), channel(s.g, d.g), channel(s.b, d.b), channel(s.a, d.a)};
}

namespace {

// The pixels whose centres may fall inside the quad, before any clip.
PixelRect quadBox(const QuadDraw& q)
{
    const Rect box = q.toPixels.applyToRect({0, 0, q.size.width, q.size.height});
    return {int(std::floor(box.minX())), int(std::floor(box.minY())), int(std::ceil(box.maxX())),
            int(std::ceil(box.maxY()))};
}

} // namespace

PixelRect quadPixels(const QuadDraw& q, int width, int height)
{
    if (q.size.width <= 0 || q.size.height <= 0)
        return {};
    return quadBox(q).intersect(PixelRect{0, 0, width, height}.intersect(q.clip));
}

namespace {

// How a quad is drawn, worked out once from the quad alone.
struct Plan {
    PixelRect whole; // the pixels whose centres may fall inside the quad
    AffineTransform toLocal;
    double ku, kv, ou, ov; // local to texels, after the half-texel snap
    Sampling sampling;
    Mode mode;
    uint32_t mr, mg, mb, ca;
    bool plainColour;
    bool fast;      // the normal blend, no program, white or only an opacity
    bool viaPixman; // upright textured quads of some size go through pixman's SIMD compositing
    int sx0, sy0, sx1, sy1;
};

std::optional<Plan> planOf(const QuadDraw& q)
{
    if (q.size.width <= 0 || q.size.height <= 0)
        return std::nullopt;
    if (q.texture && (q.texture->empty() || q.source.size.width <= 0 || q.source.size.height <= 0))
        return std::nullopt;
    if (q.toPixels.a * q.toPixels.d - q.toPixels.b * q.toPixels.c == 0)
        return std::nullopt;
    if (q.color.a == 0 && modeOf(q.blend) == Mode::Normal)
        return std::nullopt; // a clear quad over the rest leaves every pixel as it is
    Plan p;
    p.whole = quadBox(q);
    p.toLocal = q.toPixels.inverse();
    const AffineTransform& toLocal = p.toLocal;
    // Local to texels (v runs down the texture while local y runs up).
    const double sw = q.source.size.width, sh = q.source.size.height;
    p.ku = (q.flipX ? -sw : sw) / q.size.width;
    p.ou = q.flipX ? q.source.origin.x + sw : q.source.origin.x;
    p.kv = (q.flipY ? sh : -sh) / q.size.height;
    p.ov = q.flipY ? q.source.origin.y : q.source.origin.y + sh;

    p.mode = modeOf(q.blend);
    p.ca = q.color.a;
    p.mr = mul255(q.color.r, p.ca), p.mg = mul255(q.color.g, p.ca), p.mb = mul255(q.color.b, p.ca);
    p.plainColour = p.mr == 255 && p.mg == 255 && p.mb == 255 && p.ca == 255;

    // Texel steps per pixel.
    const double dux = p.ku * toLocal.a, dvx = p.kv * toLocal.b;
    const double duy = p.ku * toLocal.c, dvy = p.kv * toLocal.d;
    p.sampling = q.sampling;
    if (q.texture && std::abs(std::abs(dux) - 1) < 1e-6 && std::abs(std::abs(dvy) - 1) < 1e-6 &&
        std::abs(dvx) < 1e-9 && std::abs(duy) < 1e-9) {
        // One texel per pixel: the picture is moved by less than half a pixel so that texel
        // centres meet pixel centres, and every texel shows as it is (sharp, and cheap).
        const Vec2 l = toLocal.apply({p.whole.x0 + 0.5f, p.whole.y0 + 0.5f});
        const double u = p.ou + p.ku * l.x, v = p.ov + p.kv * l.y;
        p.ou -= u - std::floor(u) - 0.5;
        p.ov -= v - std::floor(v) - 0.5;
        p.sampling = Sampling::Nearest;
    }
    p.sx0 = int(q.source.origin.x), p.sy0 = int(q.source.origin.y);
    p.sx1 = std::max(p.sx0, int(std::ceil(q.source.maxX())) - 1);
    p.sy1 = std::max(p.sy0, int(std::ceil(q.source.maxY())) - 1);
    p.fast = p.mode == Mode::Normal && q.effect == FragmentEffect::None &&
             (p.plainColour || (q.color.r == 255 && q.color.g == 255 && q.color.b == 255));
    // Rotated ones and small glyphs are faster here. Whether one goes to pixman depends on the
    // quad alone, never the clip.
    const bool wholeTexels = q.source.origin.x == float(p.sx0) && q.source.origin.y == float(p.sy0) &&
                             q.source.maxX() == float(p.sx1 + 1) && q.source.maxY() == float(p.sy1 + 1);
    p.viaPixman = p.fast && q.texture && q.toPixels.b == 0 && q.toPixels.c == 0 && wholeTexels &&
                  int64_t(p.whole.x1 - p.whole.x0) * (p.whole.y1 - p.whole.y0) >= kPixmanMinPixels;
    return p;
}

void draw(const Target& target, const QuadDraw& q, const Plan& p)
{
    const PixelRect& whole = p.whole;
    const PixelRect area = whole.intersect(target.bounds().intersect(q.clip));
    if (area.empty())
        return;
    const AffineTransform& toLocal = p.toLocal;
    const double ku = p.ku, kv = p.kv, ou2 = p.ou, ov2 = p.ov;
    const double dux = ku * toLocal.a, dvx = kv * toLocal.b;
    const Sampling sampling = p.sampling;
    const int sx0 = p.sx0, sy0 = p.sy0, sx1 = p.sx1, sy1 = p.sy1;
    const Mode mode = p.mode;
    const uint32_t ca = p.ca, mr = p.mr, mg = p.mg, mb = p.mb;
    const bool plainColour = p.plainColour, fast = p.fast;
    const Bitmap* tex = q.texture;
    if (p.viaPixman) {
        // The pixels whose centres fall inside the quad, row by row.
        std::vector<pixman_box32_t> rows;
        for (int py = area.y0; py < area.y1; ++py) {
            const double cy = py + 0.5;
            Span row{whole.x0, whole.x1};
            clampSpan(row, toLocal.a * 0.5 + toLocal.c * cy + toLocal.tx, toLocal.a, q.size.width);
            clampSpan(row, toLocal.b * 0.5 + toLocal.d * cy + toLocal.ty, toLocal.b, q.size.height);
            const int x0 = std::max(row.first, area.x0), x1 = std::min(row.last, area.x1);
            if (x0 >= x1)
                continue;
            if (!rows.empty() && rows.back().x1 == x0 && rows.back().x2 == x1 && rows.back().y2 == py)
                rows.back().y2 = py + 1; // an upright quad is one box
            else
                rows.push_back({x0, py, x1, py + 1});
        }
        if (rows.empty())
            return;
        const TexelMap map{{ku * toLocal.a, ku * toLocal.c, ou2 + ku * toLocal.tx, kv * toLocal.b, kv * toLocal.d,
                            ov2 + kv * toLocal.ty}};
        if (composite(target, *tex, rows, map, sampling, sx0, sy0, sx1, sy1, plainColour ? 255 : ca, q.opaqueTexture))
            return;
    }
    for (int py = area.y0; py < area.y1; ++py) {
        const double cy = py + 0.5;
        // Local coordinates at the centre of pixel 0 of this row, and their steps.
        const double lx0 = toLocal.a * 0.5 + toLocal.c * cy + toLocal.tx;
        const double ly0 = toLocal.b * 0.5 + toLocal.d * cy + toLocal.ty;
        // The quad's own row, then the part of it inside the clip.
        Span row{whole.x0, whole.x1};
        clampSpan(row, lx0, toLocal.a, q.size.width);
        clampSpan(row, ly0, toLocal.b, q.size.height);
        const Span span{std::max(row.first, area.x0), std::min(row.last, area.x1)};
        if (span.first >= span.last)
            continue;
        uint8_t* d = target.at(span.first, py);
        if (!tex) {
            fillRow(d, span.last - span.first, mr, mg, mb, ca, mode, q.blend);
            continue;
        }
        const double lx = lx0 + toLocal.a * row.first, ly = ly0 + toLocal.b * row.first;
        const double u0 = ou2 + ku * lx, v0 = ov2 + kv * ly;
        if (fast) {
            fastRow(reinterpret_cast<uint32_t*>(d), span.last - span.first, span.first - row.first, *tex, u0, v0, dux,
                    dvx, sampling, sx0, sx1, sy0, sy1, plainColour ? 256u : ca + (ca >> 7), q.opaqueTexture);
            continue;
        }
        for (int px = span.first; px < span.last; ++px, d += 4) {
            const double u = u0 + dux * (px - row.first), v = v0 + dvx * (px - row.first);
            uint32_t r, g, b, a;
            if (sampling == Sampling::Nearest) {
                const int ix = std::clamp(int(std::floor(u)), sx0, sx1);
                const int iy = std::clamp(int(std::floor(v)), sy0, sy1);
                const uint8_t* s = tex->row(iy) + ix * 4;
                r = s[0], g = s[1], b = s[2], a = s[3];
            } else {
                const double fu = u - 0.5, fv = v - 0.5;
                const double fl = std::floor(fu), fk = std::floor(fv);
                const uint32_t wx = uint32_t((fu - fl) * 256), wy = uint32_t((fv - fk) * 256);
                const int x0 = std::clamp(int(fl), sx0, sx1), x1 = std::clamp(int(fl) + 1, sx0, sx1);
                const int y0 = std::clamp(int(fk), sy0, sy1), y1 = std::clamp(int(fk) + 1, sy0, sy1);
                const uint8_t* r0 = tex->row(y0);
                const uint8_t* r1 = tex->row(y1);
                const uint8_t *p00 = r0 + x0 * 4, *p01 = r0 + x1 * 4, *p10 = r1 + x0 * 4, *p11 = r1 + x1 * 4;
                const uint32_t w00 = (256 - wx) * (256 - wy), w01 = wx * (256 - wy), w10 = (256 - wx) * wy,
                               w11 = wx * wy;
                auto mix = [&](int c) { return (p00[c] * w00 + p01[c] * w01 + p10[c] * w10 + p11[c] * w11 + 32768) >> 16; };
                r = mix(0), g = mix(1), b = mix(2), a = mix(3);
            }
            if (!plainColour) {
                r = mul255(r, mr), g = mul255(g, mg), b = mul255(b, mb), a = mul255(a, ca);
            }
            if (q.effect == FragmentEffect::Grey) {
                const uint32_t l = (r * 299 + g * 587 + b * 114 + 500) / 1000;
                r = g = b = std::min(l, a);
            }
            put(d, r, g, b, a, mode, q.blend);
        }
    }
}


// A quad is kept drawn when drawing it costs more than blending its picture: it is turned, scaled
// or filtered, and of some size.
constexpr int64_t kKeptMinPixels = 1024;

bool worthKeeping(const QuadDraw& q, const Plan& p)
{
    const int64_t pixels = int64_t(p.whole.x1 - p.whole.x0) * (p.whole.y1 - p.whole.y0);
    return q.cacheKey != 0 && q.texture && p.fast && pixels >= kKeptMinPixels &&
           size_t(pixels) * 4 <= QuadCache::instance().budget() / 4 &&
           (p.sampling == Sampling::Bilinear || q.toPixels.b != 0 || q.toPixels.c != 0);
}

// A kept picture over the target, blended as the quad itself would have been, so the pixels match.
void blendKept(const Target& target, const QuadCache::Picture& kept, const PixelRect& clip)
{
    const PixelRect area = kept.box.intersect(target.bounds().intersect(clip));
    if (area.empty())
        return;
    const Bitmap& px = kept.pixels;
    if (kept.viaPixman) {
        const TexelMap map{{1, 0, double(-kept.box.x0), 0, 1, double(-kept.box.y0)}};
        const std::vector<pixman_box32_t> rows{{area.x0, area.y0, area.x1, area.y1}};
        if (composite(target, px, rows, map, Sampling::Nearest, 0, 0, px.width() - 1, px.height() - 1, 255, false))
            return;
    }
    for (int py = area.y0; py < area.y1; ++py)
        fastRow(reinterpret_cast<uint32_t*>(target.at(area.x0, py)), area.x1 - area.x0, 0, px,
                area.x0 - kept.box.x0, py - kept.box.y0 + 0.5, 1, 0, Sampling::Nearest, 0, px.width() - 1, 0,
                px.height() - 1, 256, false);
}

} // namespace

void drawQuad(Bitmap& target, const QuadDraw& q)
{
    if (target.empty())
        return;
    const std::optional<Plan> p = planOf(q);
    if (!p)
        return;
    const Target whole{target};
    if (!worthKeeping(q, *p)) {
        draw(whole, q, *p);
        return;
    }
    if (p->whole.intersect(whole.bounds().intersect(q.clip)).empty())
        return;
    QuadCache& cache = QuadCache::instance();
    if (const QuadCache::Picture* kept = cache.find(q)) {
        blendKept(whole, *kept, q.clip);
        return;
    }
    if (!cache.seenBefore(q)) {
        draw(whole, q, *p);
        return;
    }
    QuadCache::Picture picture{Bitmap(p->whole.x1 - p->whole.x0, p->whole.y1 - p->whole.y0), p->whole, p->viaPixman};
    QuadDraw unclipped = q;
    unclipped.clip = p->whole;
    draw(Target{picture.pixels, p->whole.x0, p->whole.y0}, unclipped, *p);
    blendKept(whole, picture, q.clip);
    cache.keep(q, std::move(picture));
}

} // namespace engine
