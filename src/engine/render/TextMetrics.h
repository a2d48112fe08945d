#pragma once
#include "engine/base/Size.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The font metrics shared by every text kind, taken from the system font (Font) so that what is
// laid out is what is drawn. Without a font file: an ASCII character advances half the font
// size, any other character the full size, and a line is the font size plus 2 high.
// Wrapping breaks at blanks, or between any two characters of non-ASCII (CJK) text.
class TextMetrics {
public:
    static float advance(char32_t c, float fontSize);
    static float lineWidth(std::string_view utf8, float fontSize);
    static float lineHeight(float fontSize);
    // From the top of a line to its baseline.
    static float ascent(float fontSize);

    // Lines split at "\n", and wrapped at maxWidth when it is above 0.
    static std::vector<std::string> wrapLines(std::string_view utf8, float fontSize, float maxWidth);

    // The natural size: the widest line by the number of lines (at least one).
    static Size measure(std::string_view utf8, float fontSize, float maxWidth = 0);

    // Code points of UTF-8 text; a byte that is not valid UTF-8 counts as one character.
    static std::vector<char32_t> decode(std::string_view utf8);
    static size_t characterCount(std::string_view utf8);
    // One code point as UTF-8, written into `buffer` (at least 5 bytes).
    static std::string_view encode(char32_t c, char* buffer);
};

} // namespace engine
