// What the player sees of one widget: the scene drawn at full size over the green table, and
// counts of the kinds of pixels inside a widget's box (its sign, its title, its colour).
#pragma once

#include "engine/base/Director.h"
#include "engine/base/Rect.h"
#include "engine/nodes/Node.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Widget.h"
#include "support/ScenePicture.h"

#include <algorithm>
#include <cmath>

namespace TrelMoor::testing {

using testsupport::lightMask;
using testsupport::pixelMask;

inline engine::Bitmap fullSizePicture(engine::Node& root)
{
    return testsupport::fullSizePicture(root, {20, 90, 50, 255});
}

struct PixelCounts {
    int total = 0;
    int red = 0;      // a red suit sign
    int dark = 0;     // a black sign or a dark title
    int light = 0;    // a white title or digit
    int coloured = 0; // any pixel that is not a shade of grey

    double colouredShare() const { return total ? double(coloured) / total : 0; }
};

// Pixels inside a world rectangle, `inset` points in from each edge (to skip frames).
inline PixelCounts countPixels(const engine::Bitmap& picture, engine::Rect world, float inset = 4)
{
    PixelCounts n;
    const int h = picture.height();
    const int x0 = std::max(0, int(std::ceil(world.minX() + inset)));
    const int x1 = std::min(picture.width(), int(world.maxX() - inset));
    const int y0 = std::max(0, int(std::ceil(h - world.maxY() + inset)));
    const int y1 = std::min(h, int(h - world.minY() - inset));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const auto c = picture.at(x, y);
            const int hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
            ++n.total;
            n.red += c.r > 150 && c.g < 90 && c.b < 90;
            n.dark += hi < 90;
            n.light += lo > 215;
            n.coloured += hi - lo > 20;
        }
    return n;
}

// The widget as the player sees it with the scene around it, enabled or disabled.
inline PixelCounts looksOf(engine::Node& root, engine::Widget& widget, bool enabled)
{
    widget.setEnabled(enabled);
    return countPixels(fullSizePicture(root), widget.getWorldBoundingBox());
}

// Two boxes share some area (touching edges do not count).
inline bool overlaps(const engine::Rect& a, const engine::Rect& b)
{
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

} // namespace TrelMoor::testing
