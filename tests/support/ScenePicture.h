// What the player sees: a scene drawn at the window's full size, and which pixels inside a
// widget's box are of one kind (the letters of a title, the sign of a suit).
#pragma once

#include "engine/base/Director.h"
#include "engine/base/Rect.h"
#include "engine/nodes/Node.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <vector>

namespace testsupport {

inline engine::Bitmap fullSizePicture(engine::Node& root, engine::Color4B background)
{
    const auto size = engine::Director::instance().getWinSize();
    engine::Bitmap picture(int(size.width), int(size.height), background);
    engine::Renderer(picture, engine::Renderer::viewTransform(size.height, 1.0f)).render(root);
    return picture;
}

// For each pixel inside a world box, `inset` points in from each edge (to skip frames), row by
// row from the bottom: whether it is of the kind `is` asks for.
template <typename Is>
std::vector<bool> pixelMask(const engine::Bitmap& picture, engine::Rect world, int inset, Is is)
{
    std::vector<bool> mask;
    for (int y = int(world.minY()) + inset; y < int(world.maxY()) - inset; ++y)
        for (int x = int(world.minX()) + inset; x < int(world.maxX()) - inset; ++x)
            mask.push_back(is(picture.at(x, picture.height() - 1 - y)));
    return mask;
}

// White letters and digits.
inline bool isLight(engine::Color4B px) { return std::min({px.r, px.g, px.b}) > 215; }

inline std::vector<bool> lightMask(const engine::Bitmap& picture, engine::Rect world, int inset)
{
    return pixelMask(picture, world, inset, isLight);
}

} // namespace testsupport
