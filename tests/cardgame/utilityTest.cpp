/*
 * Checks the free helpers for names, levels, times, numbers, addresses, paths and JSON tables
 * against fixed expected results. Most tests walk a local table of inputs and compare each result
 * with its expected value, printing the input when they differ, so a new case is one more table
 * row. The table helpers are checked step by step instead, because cloning and clearing change
 * their arguments, and failed clones report through a replaceable global print function.
 */
#include "cardgame/models/utility.h"

#include <nlohmann/json.hpp>
#include "cardgame/Print.h"

#include <gtest/gtest.h>

namespace TrelMoor {
namespace {

using namespace utility;

TEST(utility, GetShortNameByWidth)
{
    struct Case {
        std::string name;
        int maxWidth;
        std::optional<int> keep;
        std::string expected;
    };
    const std::string han = "雀岚拖拉机手";  // six three-byte characters, width 12
    // A name that fits maxWidth comes back whole; a longer one is cut once the kept width reaches
    // the limit, then gets two dots. With keep 9, four Han characters make 8, so a fifth is taken
    // and the kept part is 10 wide. The stray-byte literals are split in two because a hex escape
    // would otherwise swallow the following b, c, d, e and f as digits.
    const Case cases[] = {
        {"abcdefghij", 8, std::nullopt, "abcde.."},
        {"abcdefgh", 8, std::nullopt, "abcdefgh"},
        {han, 8, std::nullopt, "雀岚拖.."},
        {"雀岚拖拉", 8, std::nullopt, "雀岚拖拉"},
        {"ab！cdefgh", 8, std::nullopt, "ab！c.."},  // full-width mark: width 2, kept
        {"ab\xC3\xA9", 8, std::nullopt, "ab\xC3\xA9"},
        {han, 12, 9, han},
        {han + "x", 12, 9, "雀岚拖拉机.."},
        {"abcdefghijklmno", 14, 11, "abcdefghijk.."},
        {"", 8, std::nullopt, ""},
        {"a\x80\x80" "bcdefgh", 8, std::nullopt, "a\x80\x80" "bcdefgh"},  // stray bytes neither count nor stay
        {"a\x80" "bcdefghij", 8, std::nullopt, "abcde.."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetShortName(c.name, c.maxWidth, c.keep), c.expected) << c.name;
}

TEST(utility, makeLevelStrInBothModes)
{
    struct Case {
        int level;
        bool continueMode;
        const char* expected;
    };
    // Levels 10 to 13 are one character each, the code of '0' plus the level, so 10 gives ':' and
    // 13 gives '='. Level 14 gives "1". From 15 the face repeats every 13 levels behind a prefix,
    // 15 being "10" then "2"; continue mode drops the prefix.
    for (Case c : {Case{2, false, "2"}, Case{10, false, ":"}, Case{13, false, "="}, Case{14, false, "1"},
                   Case{11, false, ";"}, Case{12, false, "<"}, Case{15, false, "102"}, Case{27, false, "101"},
                   Case{28, false, "1102"}, Case{15, true, "2"}, Case{27, true, "1"}, Case{1, false, "1"}})
        EXPECT_EQ(makeLevelStr(c.level, c.continueMode), c.expected) << c.level;
}

TEST(utility, formatTimeStringBoundaries)
{
    struct Case {
        int64_t seconds;
        const char* expected;
    };
    // A unit is used only when the time is strictly above it, so 3600 is still 60 minutes and 3601
    // is an hour. Past a day the rest goes straight to minutes: 93601 leaves 7201 seconds, hence
    // 120 minutes. Zero and below mean permanent, while 1 to 60 seconds give an empty string.
    for (Case c : {Case{61, "1分钟"}, Case{3600, "60分钟"}, Case{3601, "1小时"}, Case{7260, "2小时"},
                   Case{7261, "2小时1分钟"}, Case{86400, "24小时"}, Case{90000, "1天60分钟"},
                   Case{86401 + 7200, "1天120分钟"}, Case{30, ""}, Case{60, ""}, Case{0, "永久"}, Case{-5, "永久"}})
        EXPECT_EQ(formatTimeString(c.seconds), c.expected) << c.seconds;
}

TEST(utility, NumbersAddressesAndPaths)
{
    EXPECT_EQ(convertAlatsNumber(25), ".25");
    EXPECT_EQ(convertAlatsNumber(-25), "/25");
    EXPECT_EQ(convertAlatsNumber(0), ".0");
    // The magnitude of INT64_MIN does not fit in int64_t, so the sign cannot be dropped by plain
    // negation.
    EXPECT_EQ(convertAlatsNumber(INT64_MIN), "/9223372036854775808");

    struct Num {
        double n;
        const char* expected;
    };
    // Scaled values are cut, not rounded: 15009999 is 1500.9999 ten-thousands and shows 1500.
    // Negative numbers stay unscaled.
    for (Num c : {Num{9999, "9999"}, Num{12345, "1.2万"}, Num{15000000, "1500万"}, Num{15009999, "1500万"},
                  Num{123456789, "1.2亿"}, Num{10000, "1.0万"}, Num{-50000, "-50000"}, Num{99.5, "99.5"}})
        EXPECT_EQ(getShortNum(c.n), c.expected) << c.n;

    // 16909060 is 0x01020304, so the highest byte is printed first.
    EXPECT_EQ(convertClientIpToString(16909060), "1.2.3.4");
    EXPECT_EQ(convertClientIpToString(16909060, true), "1.***.***.4");
    EXPECT_EQ(convertClientIpToString(0xFFFFFFFF), "255.255.255.255");

    struct Path {
        const char* path;
        const char* name;
        const char* ext;
    };
    // An extension needs text before the last dot and only letters or digits after it; otherwise
    // the whole path is the name and the extension is empty.
    for (Path c : {Path{"a/b.c.png", "a/b.c", "png"}, Path{".png", ".png", ""}, Path{"name.tar_gz", "name.tar_gz", ""},
                   Path{"file", "file", ""}, Path{"file.", "file.", ""}, Path{"x.7z", "x", "7z"}}) {
        EXPECT_EQ(getFileName(c.path), c.name) << c.path;
        EXPECT_EQ(getExtension(c.path), c.ext) << c.path;
    }

    // Positions count from one: the last slash has index 3 and the result is 4.
    EXPECT_EQ(rfind("a/b/c", "/"), 4u);
    EXPECT_EQ(rfind("aaa", "aa"), 2u);  // searches resume after each match
    EXPECT_EQ(rfind("abc", "x"), std::nullopt);
    EXPECT_EQ(rfind("abc", ""), std::nullopt);
}

TEST(utility, TableHelpers)
{
    nlohmann::json source = {{"a", 1}, {"b", {{"c", {1, 2, 3}}}}};
    nlohmann::json destination = {{"old", true}};
    ASSERT_TRUE(cloneTable(&destination, &source));
    EXPECT_EQ(destination, source);
    // Changing the source after the clone shows that the copy shares no nested array with it.
    source["b"]["c"][0] = 9;
    EXPECT_EQ(destination["b"]["c"][0], 1) << "nested tables are copies";
    EXPECT_EQ(getTableLen(destination), 2u);
    clearTable(destination);
    EXPECT_EQ(getTableLen(destination), 0u);

    std::vector<std::string> lines;
    // The lambda holds a reference to lines, so the previous printer must be put back before this
    // test returns. The checks in between are EXPECTs, which do not return early and skip that.
    auto previous = setPrintFunction([&](std::string_view l) { lines.emplace_back(l); });
    nlohmann::json text = "x";
    nlohmann::json kept = {{"k", 1}};
    EXPECT_FALSE(cloneTable(&kept, nullptr));
    EXPECT_FALSE(cloneTable(nullptr, &source));
    EXPECT_FALSE(cloneTable(&kept, &text));
    setPrintFunction(std::move(previous));
    // A refused clone leaves the destination as it was.
    EXPECT_EQ(kept, (nlohmann::json{{"k", 1}}));
    const std::vector<std::string> expected = {"utility.cloneTable出错,源table不能为nil",
                                               "utility.cloneTable出错,目标table不能为nil",
                                               "utility.cloneTable出错,目标table和源table不为table类型"};
    EXPECT_EQ(lines, expected);
}

} // namespace
} // namespace TrelMoor
