/*
 * Runs a table of in-place replacements, covering text that grows, vanishes or stays the same, and
 * compares each result.
 */
#include "engine/base/TextReplace.h"

#include <gtest/gtest.h>

namespace {

TEST(TextReplace, EveryOccurrenceLeftToRightAndNeverTheReplacementAgain)
{
    struct Case {
        std::string text, from, to, expected;
    } cases[] = {
        {"$A$ and $A$", "$A$", "x", "x and x"},
        {"aaa", "a", "aa", "aaaaaa"},          // what comes in is not searched again
        {"abcabc", "abc", "", ""},
        {"keep", "", "x", "keep"},             // an empty pattern changes nothing
        {"$Game$", "$GameName$", "TrelMoor", "$Game$"},
    };
    for (auto& c : cases) {
        // The edit happens in place, so a copy keeps the table row intact.
        std::string text = c.text;
        engine::replaceAll(text, c.from, c.to);
        EXPECT_EQ(text, c.expected) << c.text << " / " << c.from;
    }
}

} // namespace
