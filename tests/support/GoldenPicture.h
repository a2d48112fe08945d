// Compares a picture with a stored PNG, channel by channel within a tolerance; with
// TM_UPDATE_GOLDEN set it first writes the picture as the new stored one (after a deliberate
// change of look).
#pragma once
#include "engine/base/Director.h"
#include "engine/render/Image.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace testsupport {

// The node's tree at half the window's size, over a background.
inline engine::Image halfSizePicture(engine::Node& root, engine::Color4B background)
{
    const auto size = engine::Director::instance().getWinSize();
    const int w = int(size.width / 2), h = int(size.height / 2);
    engine::Bitmap picture(w, h, background);
    engine::Renderer(picture, engine::Renderer::viewTransform(float(h), 0.5f)).render(root);
    return picture.toImage();
}

inline void expectLooksLikeGolden(const engine::Image& picture, const std::string& golden, int tolerance,
                                  size_t maxChannelsOff)
{
    if (std::getenv("TM_UPDATE_GOLDEN")) {
        ASSERT_TRUE(picture.savePng(golden, false)) << golden;
    }
    std::ifstream in(golden, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    auto expected = engine::Image::fromPng(bytes, engine::Image::Detail::Pixels);
    ASSERT_TRUE(expected) << golden;
    ASSERT_EQ(expected->width(), picture.width()) << golden;
    ASSERT_EQ(expected->height(), picture.height()) << golden;
    size_t off = 0;
    for (size_t i = 0; i < picture.rgba().size(); ++i)
        off += std::abs(int(picture.rgba()[i]) - int(expected->rgba()[i])) > tolerance;
    EXPECT_LE(off, maxChannelsOff) << golden << ": channels off by more than " << tolerance;
}

} // namespace testsupport
