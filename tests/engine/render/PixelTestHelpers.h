/*
 * Gives tests small in-memory textures, a way to render a node tree into a bitmap, and a colour
 * comparison with some slack. A test paints textures, hangs them on nodes, draws the root and
 * compares single pixels. Node positions count from the bottom, while rows in paint functions and
 * bitmaps count from the top.
 */
#pragma once
#include "engine/base/Color.h"
#include "engine/render/Image.h"
#include "engine/nodes/Texture2D.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace pixeltest {

// A straight-RGBA texture made in memory, painted by `paint(x, y)` (y from the top).
inline std::shared_ptr<engine::Texture2D> texture(int w, int h, const std::function<engine::Color4B(int, int)>& paint,
                                                  bool linear = false)
{
    std::vector<uint8_t> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            engine::Color4B c = paint(x, y);
            px.insert(px.end(), {c.r, c.g, c.b, c.a});
        }
    // The name holds only the size, so two textures of equal size share it whatever their pixels
    // are.
    auto t = std::make_shared<engine::Texture2D>("test:" + std::to_string(w) + "x" + std::to_string(h),
                                                 engine::Image::fromPixels(w, h, std::move(px)));
    if (linear)
        t->setAntiAliasTexParameters();
    else
        t->setAliasTexParameters();
    return t;
}

inline std::shared_ptr<engine::Texture2D> solid(int w, int h, engine::Color4B c)
{
    return texture(w, h, [c](int, int) { return c; });
}

// Draws a node tree into a w x h bitmap, one pixel per point, origin at the lower left.
inline engine::Bitmap draw(engine::Node& root, int w, int h, engine::Color4B clear = {0, 0, 0, 0})
{
    // The clear colour comes in straight and is premultiplied here, so pixels read back must be
    // compared with premultiplied values.
    engine::Bitmap b(w, h, engine::premultiply(clear));
    engine::Renderer(b, engine::Renderer::viewTransform(float(h), 1)).render(root);
    return b;
}

// Each channel within `tolerance`.
inline ::testing::AssertionResult near(engine::Color4B actual, engine::Color4B expected, int tolerance = 1)
{
    // Channels are taken as int so the difference can go below zero: 127 against 128 gives -1,
    // within the default tolerance.
    auto off = [&](int a, int e) { return std::abs(a - e) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) || off(actual.a, expected.a))
        return ::testing::AssertionFailure() << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b)
                                             << "," << int(actual.a) << ") want (" << int(expected.r) << ","
                                             << int(expected.g) << "," << int(expected.b) << "," << int(expected.a) << ")";
    return ::testing::AssertionSuccess();
}

} // namespace pixeltest
