#pragma once
#include "engine/base/Color.h"
#include "engine/render/Image.h"

#include <cstdint>
#include <vector>

namespace engine {

// Pixels as the renderer works on them: RGBA with the colour premultiplied by alpha, rows
// top-down. Images from files are straight RGBA; they are converted on the way in and out.
class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, Color4B fill = {0, 0, 0, 0});

    static Bitmap fromImage(const Image& straight);
    Image toImage() const;
    // The same picture upside down.
    Bitmap flippedVertically() const;

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool empty() const { return m_width <= 0 || m_height <= 0; }
    uint8_t* row(int y) { return m_px.data() + static_cast<size_t>(y) * m_width * 4; }
    const uint8_t* row(int y) const { return m_px.data() + static_cast<size_t>(y) * m_width * 4; }
    Color4B at(int x, int y) const;
    void set(int x, int y, Color4B premultiplied);
    void fill(Color4B premultiplied);
    const std::vector<uint8_t>& data() const { return m_px; }
    std::vector<uint8_t>& data() { return m_px; }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_px;
};

// x * y / 255, rounded, for bytes.
constexpr uint32_t mul255(uint32_t x, uint32_t y)
{
    uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

constexpr Color4B premultiply(Color4B c)
{
    return {uint8_t(mul255(c.r, c.a)), uint8_t(mul255(c.g, c.a)), uint8_t(mul255(c.b, c.a)), c.a};
}

} // namespace engine
