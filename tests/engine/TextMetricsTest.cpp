#include "engine/nodes/TextMetrics.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(TextMetrics, AsciiIsHalfWidthOtherCharactersFullWidth)
{
    EXPECT_FLOAT_EQ(TextMetrics::lineWidth("abcd", 20), 40);
    EXPECT_FLOAT_EQ(TextMetrics::lineWidth("\xE4\xBD\xA0\xE5\xA5\xBD", 20), 40); // two CJK characters
    EXPECT_FLOAT_EQ(TextMetrics::lineWidth("a\xE4\xBD\xA0", 28), 42);
    EXPECT_FLOAT_EQ(TextMetrics::lineHeight(28), 30);
    EXPECT_EQ(TextMetrics::measure("ab\ncdef", 20), (Size{40, 44}));
    EXPECT_EQ(TextMetrics::measure("", 20), (Size{0, 22}));
}

TEST(TextMetrics, InvalidBytesCountAsOneCharacterEach)
{
    EXPECT_EQ(TextMetrics::characterCount("a\xFF\xC3"), 3u);
    EXPECT_EQ(TextMetrics::characterCount("\xC3\xA9t\xC3\xA9"), 3u);
}

TEST(TextMetrics, WrapsAtBlanksAndAnywhereInCjk)
{
    // 10 px per ASCII character at size 20.
    EXPECT_EQ(TextMetrics::wrapLines("hello world foo", 20, 100),
              (std::vector<std::string>{"hello", "world foo"}));
    const std::string cjk = "\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89"; // three characters, 20 px each
    EXPECT_EQ(TextMetrics::wrapLines(cjk, 20, 45),
              (std::vector<std::string>{"\xE4\xB8\x80\xE4\xBA\x8C", "\xE4\xB8\x89"}));
    // A word wider than the line is cut between characters.
    EXPECT_EQ(TextMetrics::wrapLines("abcdefgh", 20, 30), (std::vector<std::string>{"abc", "def", "gh"}));
    EXPECT_EQ(TextMetrics::measure("hello world foo", 20, 100), (Size{90, 44}));
}
