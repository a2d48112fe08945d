// Compares a picture with a stored PNG, channel by channel within a tolerance; with
// TM_UPDATE_GOLDEN set it first writes the picture as the new stored one (after a deliberate
// change of look).
#pragma once
#include "engine/nodes/Image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace testsupport {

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
