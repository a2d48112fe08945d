#pragma once
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

// Where a node is pinned inside its parent when a layout pass runs.
struct LayoutSettings {
    enum class HorizontalEdge { None, Left, Right, Center };
    enum class VerticalEdge { None, Top, Bottom, Center };

    // In the order the hall's copy helper transfers them.
    HorizontalEdge horizontalEdge = HorizontalEdge::None;
    VerticalEdge verticalEdge = VerticalEdge::None;
    float leftMargin = 0;
    float rightMargin = 0;
    float topMargin = 0;
    float bottomMargin = 0;
    bool positionPercentXEnabled = false;
    float positionPercentX = 0;
    bool positionPercentYEnabled = false;
    float positionPercentY = 0;
    bool stretchWidthEnabled = false;
    bool stretchHeightEnabled = false;
    float percentWidth = 0;
    bool percentWidthEnabled = false;
    float percentHeight = 0;
    bool percentHeightEnabled = false;

    bool operator==(const LayoutSettings&) const = default;
};

// The position (of the anchor point) and size a node takes in a parent of a given size.
struct LayoutPlacement {
    Vec2 position;
    Size size;
};

// Percents are fractions from 0 to 1. The size rule comes first (a percent size when
// enabled, else a stretch between the margins), then the position rule (a percent
// position when enabled, else the distance from the pinned edge).
LayoutPlacement computeLayout(const LayoutSettings& s, Size parent, Vec2 anchor, Size size, Vec2 position);

} // namespace engine
