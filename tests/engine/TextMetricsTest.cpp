#include "engine/render/TextMetrics.h"
#include "engine/render/Font.h"

#include <gtest/gtest.h>

using namespace engine;

// Metrics come from the system font: widths are the sum of the font's advances, scaled by the
// size; Chinese characters are one em wide; a line is the font's line height.
TEST(TextMetrics, WidthsAndHeightsComeFromTheFont)
{
    ASSERT_TRUE(Font::instance().isLoaded()) << "no Chinese font installed (scripts/setup.sh)";
    const float a = TextMetrics::advance('a', 20);
    EXPECT_GT(a, 5);
    EXPECT_LT(a, 20);
    EXPECT_FLOAT_EQ(TextMetrics::lineWidth("abcd", 20),
                    a + TextMetrics::advance('b', 20) + TextMetrics::advance('c', 20) + TextMetrics::advance('d', 20));
    EXPECT_FLOAT_EQ(TextMetrics::advance('a', 40), 2 * a); // unhinted: scales with the size
    EXPECT_FLOAT_EQ(TextMetrics::lineWidth("\xE4\xBD\xA0\xE5\xA5\xBD", 20), 40); // two CJK characters
    EXPECT_FLOAT_EQ(TextMetrics::lineWidth("a\xE4\xBD\xA0", 28), TextMetrics::advance('a', 28) + 28);
    const float line = TextMetrics::lineHeight(20);
    EXPECT_GE(line, 20);
    EXPECT_LE(line, 30);
    EXPECT_GT(TextMetrics::ascent(20), 10);
    EXPECT_LT(TextMetrics::ascent(20), line);
    EXPECT_EQ(TextMetrics::measure("ab\ncdef", 20), (Size{TextMetrics::lineWidth("cdef", 20), 2 * line}));
    EXPECT_EQ(TextMetrics::measure("", 20), (Size{0, line}));
}

TEST(TextMetrics, InvalidBytesCountAsOneCharacterEach)
{
    EXPECT_EQ(TextMetrics::characterCount("a\xFF\xC3"), 3u);
    EXPECT_EQ(TextMetrics::characterCount("\xC3\xA9t\xC3\xA9"), 3u);
}

TEST(TextMetrics, WrapsAtBlanksAndAnywhereInCjk)
{
    const float hello = TextMetrics::lineWidth("hello", 20);
    const float world = TextMetrics::lineWidth("world foo", 20);
    EXPECT_EQ(TextMetrics::wrapLines("hello world foo", 20, world + 1),
              (std::vector<std::string>{"hello", "world foo"}));
    const std::string cjk = "\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89"; // three characters, 20 px each
    EXPECT_EQ(TextMetrics::wrapLines(cjk, 20, 45),
              (std::vector<std::string>{"\xE4\xB8\x80\xE4\xBA\x8C", "\xE4\xB8\x89"}));
    // A word wider than the line is cut between characters.
    const float three = TextMetrics::lineWidth("abc", 20);
    const auto cut = TextMetrics::wrapLines("abcdefgh", 20, three + 0.5f);
    ASSERT_GE(cut.size(), 3u);
    EXPECT_EQ(cut[0], "abc");
    std::string joined;
    for (const auto& l : cut) {
        EXPECT_LE(TextMetrics::lineWidth(l, 20), three + 0.5f);
        joined += l;
    }
    EXPECT_EQ(joined, "abcdefgh");
    EXPECT_EQ(TextMetrics::measure("hello world foo", 20, world + 1),
              (Size{std::max(hello, world), 2 * TextMetrics::lineHeight(20)}));
}
