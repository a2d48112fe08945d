/*
 * A table of settings is run through computeLayout, and the position and size that come back are
 * compared with values worked out by hand. Every row uses the same parent of 1000 by 500 and
 * varies the anchor, the node's own size and its old position. No nodes are involved, only plain
 * values in and out.
 */
#include "engine/base/LayoutSettings.h"

#include <gtest/gtest.h>

using namespace engine;
using H = LayoutSettings::HorizontalEdge;
using V = LayoutSettings::VerticalEdge;

TEST(LayoutSettings, PlacesByEdgeMarginPercentAndStretch)
{
    const Size parent{1000, 500};
    struct Case {
        const char* what;
        LayoutSettings s;
        Vec2 anchor;
        Size size;
        Vec2 pos;
        LayoutPlacement expected;
    };
    // Starts from default settings and applies the row's edit, so a row names only the fields it
    // changes.
    auto settings = [](auto&& edit) {
        LayoutSettings s;
        edit(s);
        return s;
    };
    // Positions are those of the anchor point, not of the corner. Left margin 10 with anchor 0.5
    // and width 100 gives x = 10 + 50 = 60; right margin 10 with anchor 0 gives 1000 - 10 - 100 =
    // 890. Where percent width meets the right edge, the width becomes 500 first and anchor 1 then
    // puts x at 1000.
    const Case cases[] = {
        {"nothing set keeps the node", {}, {0.5f, 0.5f}, {100, 50}, {3, 4}, {{3, 4}, {100, 50}}},
        {"left and bottom margins",
         settings([](auto& s) { s.horizontalEdge = H::Left; s.leftMargin = 10; s.verticalEdge = V::Bottom; s.bottomMargin = 20; }),
         {0.5f, 0.5f}, {100, 50}, {0, 0}, {{60, 45}, {100, 50}}},
        {"right and top margins",
         settings([](auto& s) { s.horizontalEdge = H::Right; s.rightMargin = 10; s.verticalEdge = V::Top; s.topMargin = 20; }),
         {0, 0}, {100, 50}, {0, 0}, {{890, 430}, {100, 50}}},
        {"centre", settings([](auto& s) { s.horizontalEdge = H::Center; s.verticalEdge = V::Center; }),
         {0.5f, 0.5f}, {100, 50}, {0, 0}, {{500, 250}, {100, 50}}},
        {"percent position wins over the edge",
         settings([](auto& s) { s.horizontalEdge = H::Left; s.positionPercentXEnabled = true; s.positionPercentX = 0.25f; }),
         {0, 0}, {100, 50}, {0, 7}, {{250, 7}, {100, 50}}},
        {"percent size, then the edge uses it",
         settings([](auto& s) { s.percentWidthEnabled = true; s.percentWidth = 0.5f; s.horizontalEdge = H::Right; }),
         {1, 0}, {100, 50}, {0, 0}, {{1000, 0}, {500, 50}}},
        {"stretch between margins",
         settings([](auto& s) { s.stretchWidthEnabled = true; s.leftMargin = 100; s.rightMargin = 50;
                                // What the margins leave over becomes the size: 1000 - 100 - 50 =
                                // 850 wide and 500 - 10 - 10 = 480 high. In the last row 1000 -
                                // 700 - 700 is negative, so the width is 0.
                                s.stretchHeightEnabled = true; s.topMargin = 10; s.bottomMargin = 10; }),
         {0, 0}, {1, 1}, {0, 0}, {{100, 10}, {850, 480}}},
        {"percent size beats stretch",
         settings([](auto& s) { s.stretchWidthEnabled = true; s.percentWidthEnabled = true; s.percentWidth = 0.1f; }),
         {0, 0}, {1, 1}, {5, 5}, {{5, 5}, {100, 1}}},
        {"margins wider than the parent give zero, not negative",
         settings([](auto& s) { s.stretchWidthEnabled = true; s.leftMargin = 700; s.rightMargin = 700; }),
         {0, 0}, {1, 1}, {0, 0}, {{700, 0}, {0, 1}}},
    };
    for (const Case& c : cases) {
        // The old size and position go in because an axis without a rule keeps them, as y = 7 does
        // in the percent position row.
        LayoutPlacement p = computeLayout(c.s, parent, c.anchor, c.size, c.pos);
        EXPECT_EQ(p.position, c.expected.position) << c.what;
        EXPECT_EQ(p.size, c.expected.size) << c.what;
    }
}
