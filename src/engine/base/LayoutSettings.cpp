/*
 * Works out a node's size and anchor point inside its parent, purely from the arguments. Both axes
 * share the same two helpers, with left and bottom as the low side and right and top as the high
 * one.
 */
#include "engine/base/LayoutSettings.h"

#include <algorithm>

namespace engine {

namespace {

// Percent wins over stretch, and with neither the current size stays. Stretching in a parent of
// 100 with margins 30 and 20 gives 50; margins of 60 and 60 give 0, not -20.
float axisSize(float parent, float current, bool percentOn, float percent, bool stretchOn, float lowMargin,
               float highMargin)
{
    if (percentOn)
        return std::max(0.0f, parent * percent);
    if (stretchOn)
        return std::max(0.0f, parent - lowMargin - highMargin);
    return current;
}

enum class Pin { None, Low, High, Center };

float axisPosition(float parent, float current, float anchor, float size, Pin pin, bool stretched, float lowMargin,
                   float highMargin)
{
    if (pin == Pin::None && stretched)
        pin = Pin::Low; // a stretched node with no edge still sits between its margins
    switch (pin) {
    case Pin::Low:
        return lowMargin + anchor * size;
    case Pin::High:
        // With parent 200, margin 10, anchor 0.5 and size 40 this is 200 - 10 - 20 = 170, which
        // puts the far edge at 190.
        return parent - highMargin - (1 - anchor) * size;
    case Pin::Center:
        // The anchor point itself goes to the middle, whatever the margins and size.
        return parent / 2;
    case Pin::None:
        break;
    }
    return current;
}

Pin pinOf(LayoutSettings::HorizontalEdge e)
{
    using E = LayoutSettings::HorizontalEdge;
    return e == E::Left ? Pin::Low : e == E::Right ? Pin::High : e == E::Center ? Pin::Center : Pin::None;
}

Pin pinOf(LayoutSettings::VerticalEdge e)
{
    using E = LayoutSettings::VerticalEdge;
    return e == E::Bottom ? Pin::Low : e == E::Top ? Pin::High : e == E::Center ? Pin::Center : Pin::None;
}

} // namespace

LayoutPlacement computeLayout(const LayoutSettings& s, Size parent, Vec2 anchor, Size size, Vec2 position)
{
    LayoutPlacement out{position, size};
    // Sizes come first because the edge rules below measure from the new size, not the one passed
    // in.
    out.size.width = axisSize(parent.width, size.width, s.percentWidthEnabled, s.percentWidth,
                              s.stretchWidthEnabled, s.leftMargin, s.rightMargin);
    out.size.height = axisSize(parent.height, size.height, s.percentHeightEnabled, s.percentHeight,
                               s.stretchHeightEnabled, s.bottomMargin, s.topMargin);

    // A percent size overrides the stretch, so such an axis must not get the implied low pin and
    // keeps its position when no edge is set.
    bool stretchedX = s.stretchWidthEnabled && !s.percentWidthEnabled;
    bool stretchedY = s.stretchHeightEnabled && !s.percentHeightEnabled;
    // A percent position bypasses the edge, margins and anchor offset.
    out.position.x = s.positionPercentXEnabled
                         ? parent.width * s.positionPercentX
                         : axisPosition(parent.width, position.x, anchor.x, out.size.width, pinOf(s.horizontalEdge),
                                        stretchedX, s.leftMargin, s.rightMargin);
    out.position.y = s.positionPercentYEnabled
                         ? parent.height * s.positionPercentY
                         : axisPosition(parent.height, position.y, anchor.y, out.size.height, pinOf(s.verticalEdge),
                                        stretchedY, s.bottomMargin, s.topMargin);
    return out;
}

} // namespace engine
