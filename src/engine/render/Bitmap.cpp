/*
 * Holds premultiplied RGBA pixels and converts them from and to straight-alpha images. fromImage
 * multiplies each colour byte by its alpha and toImage divides it out again, so low alpha loses
 * colour precision and a round trip may change bytes. at and set check their bounds, while row
 * leaves that to its caller.
 */
#include "engine/render/Bitmap.h"

#include <algorithm>
#include <cstring>

namespace engine {

// The buffer size is computed from the clamped m_width and m_height, so both must stay declared
// before m_px.
Bitmap::Bitmap(int width, int height, Color4B fill)
    : m_width(std::max(0, width)), m_height(std::max(0, height)),
      m_px(static_cast<size_t>(m_width) * m_height * 4)
{
    this->fill(fill);
}

Bitmap Bitmap::fromImage(const Image& straight)
{
    Bitmap b;
    if (!straight.hasPixels())
        return b;
    b.m_width = straight.width();
    b.m_height = straight.height();
    b.m_px = straight.rgba();
    for (size_t i = 0; i + 3 < b.m_px.size(); i += 4) {
        uint32_t a = b.m_px[i + 3];
        if (a == 255)
            continue;
        for (int c = 0; c < 3; ++c)
            b.m_px[i + c] = uint8_t(mul255(b.m_px[i + c], a));
    }
    return b;
}

Image Bitmap::toImage() const
{
    std::vector<uint8_t> out = m_px;
    for (size_t i = 0; i + 3 < out.size(); i += 4) {
        uint32_t a = out[i + 3];
        if (a == 255)
            continue;
        // Divides with rounding: a stored 64 at alpha 128 gives (64 * 255 + 64) / 128 = 128. The
        // limit of 255 catches a colour larger than its alpha, and alpha 0 skips the division.
        for (int c = 0; c < 3; ++c)
            out[i + c] = a == 0 ? 0 : uint8_t(std::min<uint32_t>(255, (out[i + c] * 255u + a / 2) / a));
    }
    return Image::fromPixels(m_width, m_height, std::move(out));
}

Bitmap Bitmap::flippedVertically() const
{
    Bitmap b;
    b.m_width = m_width;
    b.m_height = m_height;
    b.m_px.resize(m_px.size());
    const size_t stride = static_cast<size_t>(m_width) * 4;
    for (int y = 0; y < m_height; ++y)
        std::copy_n(row(y), stride, b.row(m_height - 1 - y));
    return b;
}

Color4B Bitmap::at(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return {0, 0, 0, 0};
    const uint8_t* p = row(y) + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

void Bitmap::set(int x, int y, Color4B c)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    uint8_t* p = row(y) + x * 4;
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Bitmap::fill(Color4B c)
{
    if (m_px.empty())
        return;
    if (c.r == c.g && c.g == c.b && c.b == c.a) {
        std::fill(m_px.begin(), m_px.end(), c.r);
        return;
    }
    // Copying the bytes into the word keeps them in r, g, b, a order in memory on any byte order.
    const uint8_t one[4] = {c.r, c.g, c.b, c.a};
    uint32_t word;
    std::memcpy(&word, one, 4);
    std::vector<uint32_t> row(static_cast<size_t>(m_width), word);
    for (int y = 0; y < m_height; ++y)
        std::memcpy(this->row(y), row.data(), row.size() * 4);
}

} // namespace engine
