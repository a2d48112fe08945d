// A gift count range of the gift file ("[1,10)", "(0,5]", "[10,+∞)", "(-∞,+∞)"): which image a
// gift shows for its count.
#pragma once

#include <optional>
#include <string_view>

namespace plugin {

struct CountRange {
    double Left = 0;
    bool LeftInfinite = false;
    bool LeftIntervalOpen = false;
    double Right = 0;
    bool RightInfinite = false;
    bool RightIntervalOpen = false;

    // Split at the first comma: the left part's first character is its bracket ("(" open,
    // anything else closed) and the rest its bound ("-∞": none); the right part's last character
    // is its bracket (")" open) and the rest its bound ("+∞": none). None for a text without a
    // comma or a bound that is no number.
    static std::optional<CountRange> parse(std::string_view text);

    bool contains(double count) const;
};

} // namespace plugin
