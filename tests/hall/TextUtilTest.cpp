/*
 * Checks the text helpers one by one: short amounts, shortened names, splitting, URL encoding,
 * key-value strings, reward lists and the day mark. Three helpers run from tables, where a struct
 * holds input and expected output and a parameterized test compares them; the rest are direct
 * calls that need no set-up or order. The last test differs, since it changes the shared director
 * and the locale of the whole process and has to put both back.
 */
#include "hall/common/TextUtil.h"
#include "engine/base/Director.h"

#include <clocale>

#include <gtest/gtest.h>

namespace hall {
namespace {

using TextUtil::WealthDisplay;

// The unit is -1 for a plain number, 0 for ten-thousands and 1 for hundred-millions. The text
// holds the figure without a unit sign.
struct WealthCase {
    int64_t amount;
    std::string text;
    int unit;
};

class WealthConvertionTest : public ::testing::TestWithParam<WealthCase> {};

TEST_P(WealthConvertionTest, FormatsAmountWithUnit)
{
    const auto& c = GetParam();
    const WealthDisplay shown = TextUtil::wealthConvertion(c.amount);
    EXPECT_EQ(shown.text(), c.text);
    EXPECT_EQ(shown.unit, c.unit);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WealthConvertionTest,
    ::testing::Values(WealthCase{0, "0", -1}, WealthCase{9'999, "9999", -1},
                      WealthCase{10'000, "1.00", 0}, WealthCase{12'345, "1.23", 0},
                      WealthCase{19'999, "2.00", 0}, WealthCase{1'000'000, "100.0", 0},
                      WealthCase{1'234'567, "123.5", 0}, WealthCase{9'999'999, "1000.0", 0},
                      // rounding up to 10000 ten-thousands moves to the next unit
                      WealthCase{99'999'999, "1.00", 1}, WealthCase{99'994'999, "9999.5", 0},
                      WealthCase{100'000'000, "1.00", 1}, WealthCase{123'456'789, "1.23", 1},
                      WealthCase{12'345'678'901, "123.5", 1}));

// Below ten thousand the variant holds the integer itself, so a caller can still calculate with it
// or draw its digits.
TEST(WealthConvertion, SmallAmountStaysANumber)
{
    const WealthDisplay shown = TextUtil::wealthConvertion(305);
    ASSERT_TRUE(std::holds_alternative<int64_t>(shown.value));
    EXPECT_EQ(std::get<int64_t>(shown.value), 305);
}

// The digits come out in reverse, so 305 gives 5, 0, 3 and a caller drawing from the left must
// walk the list backwards. Zero still yields one digit, not an empty list.
TEST(ResolveNumber, DigitsLeastSignificantFirst)
{
    const auto r = TextUtil::resolveNumber(305);
    EXPECT_EQ(r.digits, (std::vector<int>{5, 0, 3}));
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(TextUtil::resolveNumber(0).digits, std::vector<int>{0});
}

// Widths are display columns, not bytes: a Latin letter counts 1 and a Chinese character 2. A text
// up to maxWidth stays whole; a wider one is cut by cutWidth and gets two dots, which are not
// counted.
struct ShortNameCase {
    std::string text;
    int maxWidth;
    int cutWidth;
    std::string expected;
};

class ShortNameTest : public ::testing::TestWithParam<ShortNameCase> {};

TEST_P(ShortNameTest, ShortensToDisplayWidth)
{
    const auto& c = GetParam();
    EXPECT_EQ(TextUtil::getShortName(c.text, c.maxWidth, c.cutWidth), c.expected);
}

// The cut falls after the character that reaches or passes cutWidth. Seven Chinese characters are
// 14 wide and exceed 12; four of them make 8, still below 9, so a fifth is kept and the result is
// 10 wide before the dots.
INSTANTIATE_TEST_SUITE_P(
    Table, ShortNameTest,
    ::testing::Values(ShortNameCase{"abcdefghijklmn", 12, 9, "abcdefghi.."},
                      ShortNameCase{"abcdefghijkl", 12, 9, "abcdefghijkl"},
                      ShortNameCase{"一二三四五六七", 12, 9, "一二三四五.."},
                      ShortNameCase{"一二三四五六", 12, 9, "一二三四五六"},
                      // full-width punctuation (lead byte 0xEF) counts 2 and is kept
                      ShortNameCase{"ａｂｃｄｅｆｇ", 12, 9, "ａｂｃｄｅ.."},
                      ShortNameCase{"ab一二三四五六七", 14, 12, "ab一二三四五.."},
                      ShortNameCase{"", 12, 9, ""}));

TEST(ShortName, DefaultWidths)
{
    EXPECT_EQ(TextUtil::getShortName("abcdefghijklmn"), "abcdefghi..");
    // With just the maximum given, the cut width follows it: a limit of 10 keeps 7 letters, as 12
    // goes with 9.
    EXPECT_EQ(TextUtil::getShortName("abcdefghijklmn", 10), "abcdefg..");
}

// With keepSeparators the separators come back as pieces of their own, in their place between the
// others. With keepEmpty a gap between two separators, or after a trailing one, gives an empty
// piece.
struct SplitCase {
    std::string text;
    std::string sep;
    bool keepEmpty;
    bool keepSeparators;
    std::vector<std::string> pieces;
};

class StringSplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(StringSplitTest, SplitsAtPlainSeparator)
{
    const auto& c = GetParam();
    EXPECT_EQ(TextUtil::StringSplit(c.text, c.sep, c.keepEmpty, c.keepSeparators), c.pieces);
}

using Pieces = std::vector<std::string>;
// An empty separator matches nowhere and returns the text as one piece, instead of looping or
// splitting into characters. Empty text gives no piece when empty ones are dropped.
INSTANTIATE_TEST_SUITE_P(
    Table, StringSplitTest,
    ::testing::Values(SplitCase{"a,,b", ",", false, false, Pieces{"a", "b"}},
                      SplitCase{"a,,b", ",", true, false, Pieces{"a", "", "b"}},
                      SplitCase{"a,", ",", false, false, Pieces{"a"}},
                      SplitCase{"a,", ",", true, false, Pieces{"a", ""}},
                      SplitCase{"a,b", ",", false, true, Pieces{"a", ",", "b"}},
                      // pattern characters are plain text
                      SplitCase{"1.2.3", ".", false, false, Pieces{"1", "2", "3"}},
                      SplitCase{"a%sb", "%s", false, false, Pieces{"a", "b"}},
                      SplitCase{"x--y", "--", false, false, Pieces{"x", "y"}},
                      SplitCase{"abc", "", false, false, Pieces{"abc"}},
                      SplitCase{"", ",", false, false, Pieces{}}));

TEST(UrlEncoding, FormEncodingTable)
{
    // The two UTF-8 bytes of é are escaped separately, in upper-case hex.
    EXPECT_EQ(TextUtil::encodeUrl("a b/\xC3\xA9"), "a+b%2F%C3%A9");
    EXPECT_EQ(TextUtil::encodeUrl("A-z_0.9*"), "A-z_0.9*");
    EXPECT_EQ(TextUtil::encodeUrl("&Uid=1"), "%26Uid%3D1");
    // A real plus sign has to be escaped, because an unescaped one stands for a space and would be
    // decoded as such.
    EXPECT_EQ(TextUtil::encodeUrl("+"), "%2B");
}

TEST(UrlEncoding, DecodeIsInverseAndTolerant)
{
    for (const std::string s : {"a b/é", "&Uid=1", "100%", "x+y", ""})
        EXPECT_EQ(TextUtil::decodeUrl(TextUtil::encodeUrl(s)), s);
    // Hex digits are read in either case, although encoding writes capitals. An escape that is cut
    // short or not hex stays as it was, so a stray percent sign in a text survives.
    EXPECT_EQ(TextUtil::decodeUrl("%3d%3D"), "==");
    EXPECT_EQ(TextUtil::decodeUrl("50%"), "50%");
    EXPECT_EQ(TextUtil::decodeUrl("%zz%4"), "%zz%4");
}

TEST(UrlEncoding, QueryValueEncodesSpaceAsPercent)
{
    // Unlike the form encoding above, this one turns a space into %20, and the tilde stays plain.
    EXPECT_EQ(TextUtil::encodeQueryValue("a b&c=d~"), "a%20b%26c%3Dd~");
}

TEST(ParseKeyValueString, Table)
{
    using Map = std::map<std::string, std::string>;
    // A pair with an empty value is left out altogether, so a lookup cannot tell it from a missing
    // key.
    EXPECT_EQ(TextUtil::parseKeyValueString("a=1&b=&c=3"), (Map{{"a", "1"}, {"c", "3"}}));
    EXPECT_EQ(TextUtil::parseKeyValueString("url=x%3Dy"), (Map{{"url", "x=y"}}));
    // What follows a second equals sign is lost, so a value containing one has to arrive escaped,
    // as in the url case above.
    EXPECT_EQ(TextUtil::parseKeyValueString("a=b=c"), (Map{{"a", "b"}}));
    // The later of two equal keys wins.
    EXPECT_EQ(TextUtil::parseKeyValueString("a=1&a=2"), (Map{{"a", "2"}}));
    EXPECT_EQ(TextUtil::parseKeyValueString("=x&&k=v&"), (Map{{"k", "v"}}));
    // The escape stays here, while %3D under url was turned into an equals sign, so not every
    // value is fully decoded.
    EXPECT_EQ(TextUtil::parseKeyValueString("name=%41"), (Map{{"name", "%41"}}));
    EXPECT_TRUE(TextUtil::parseKeyValueString("").empty());
}

// The first argument lists the channels that show the tree and the second is the channel at hand.
// The tree is hidden when the channel does not occur in the list, hence also when the list is
// empty.
TEST(GameTreeHide, ChannelIsPlainText)
{
    EXPECT_TRUE(TextUtil::isGameTreeHide("", "release"));
    EXPECT_FALSE(TextUtil::isGameTreeHide("XiaoMi,release", "release"));
    EXPECT_TRUE(TextUtil::isGameTreeHide("XiaoMi", "release"));
    // "." is not a wildcard
    EXPECT_TRUE(TextUtil::isGameTreeHide("vivoXoppo", "vivo.oppo"));
    EXPECT_FALSE(TextUtil::isGameTreeHide("vivo.oppo", "vivo.oppo"));
}

TEST(ProcessPercent, Table)
{
    // With a total of 0 there is nothing to divide by: some progress counts as complete and none
    // as 0. Other results are held between 0 and 1.
    EXPECT_EQ(TextUtil::calProcessPercent(5, 0), 1);
    EXPECT_EQ(TextUtil::calProcessPercent(0, 0), 0);
    EXPECT_EQ(TextUtil::calProcessPercent(-1, 10), 0);
    EXPECT_DOUBLE_EQ(TextUtil::calProcessPercent(5, 10), 0.5);
    EXPECT_EQ(TextUtil::calProcessPercent(20, 10), 1);
}

// The last two arguments are type and id. Type 0 merges whatever the id, so 100 and 50 become 150
// despite ids 0 and 9. Types 2 and 12 merge on equal ids, so item 5 becomes 3 and prize 1 becomes
// 4. A merged entry keeps the place of its first arrival.
TEST(Rewards, MailRewardsMergeCurrenciesByTypeAndItemsAndPrizesById)
{
    RewardList list;
    TextUtil::mailRewardConfig(list, 100, "w.png", "wealth", false, 0, 0);
    TextUtil::mailRewardConfig(list, 50, "w.png", "wealth", false, 0, 9);
    TextUtil::mailRewardConfig(list, 1, "i5.png", "item5", false, 2, 5);
    TextUtil::mailRewardConfig(list, 1, "i6.png", "item6", false, 2, 6);
    TextUtil::mailRewardConfig(list, 2, "i5.png", "item5", false, 2, 5);
    TextUtil::mailRewardConfig(list, 1, "p1.png", "prize1", false, 12, 1);
    TextUtil::mailRewardConfig(list, 1, "p2.png", "prize2", false, 12, 2);
    TextUtil::mailRewardConfig(list, 3, "p1.png", "prize1", false, 12, 1);

    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0].wealth, 150);
    EXPECT_EQ(list[1].id, 5);
    EXPECT_EQ(list[1].wealth, 3);
    EXPECT_EQ(list[2].id, 6);
    EXPECT_EQ(list[2].wealth, 1);
    EXPECT_EQ(list[3].name, "prize1");
    EXPECT_EQ(list[3].wealth, 4);
    EXPECT_EQ(list[4].name, "prize2");
}

// In contrast to mailRewardConfig, equal rewards stay separate entries here, and type is left
// unset.
TEST(Rewards, RewardConfigAppends)
{
    RewardList list;
    TextUtil::rewardConfig(list, 10, "a.png", "A", true);
    TextUtil::rewardConfig(list, 10, "a.png", "A", false);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(list[0].ignoreImg);
    EXPECT_FALSE(list[0].type.has_value());
}

// The stored form is a start time, an underscore and a flag, where 1 means bought. A missing flag
// reads as not bought and an unreadable time as 0, so a damaged entry acts like an empty one.
TEST(LimitRecharge, ParsesStoredSwitch)
{
    EXPECT_EQ(TextUtil::parseLimitRechargeSwitch("").start, 0);
    EXPECT_FALSE(TextUtil::parseLimitRechargeSwitch("").bought);
    EXPECT_EQ(TextUtil::parseLimitRechargeSwitch("1700000000_0").start, 1700000000);
    EXPECT_FALSE(TextUtil::parseLimitRechargeSwitch("1700000000_0").bought);
    EXPECT_TRUE(TextUtil::parseLimitRechargeSwitch("1700000000_1").bought);
    EXPECT_FALSE(TextUtil::parseLimitRechargeSwitch("1700000000").bought);
    EXPECT_EQ(TextUtil::parseLimitRechargeSwitch("junk_x").start, 0);
}

TEST(Achievements, ImagePath)
{
    EXPECT_EQ(TextUtil::getAchievementImg(12), "achievement/icon/ac_12.png");
}

} // namespace
} // namespace hall

namespace hall {
namespace {

TEST(DayMark, FollowsTheDirectorsClockAndZoneWhateverTheLocale)
{
    auto& director = engine::Director::instance();
    director.reset();
    auto* clock = director.getManualWallClock();
    ASSERT_TRUE(clock);
    const char* before = std::setlocale(LC_TIME, nullptr);
    // Copied at once, because a later setlocale call may overwrite the string that the pointer
    // refers to.
    const std::string saved = before ? before : "C";
    for (const char* locale : {"C", "C.UTF-8", "POSIX"}) {
        // A locale that is not installed makes this call fail and leaves the current one in force,
        // which the expectations below tolerate.
        std::setlocale(LC_TIME, locale);
        clock->set(1772667000); // 2026-03-04 23:30 UTC
        // Eight hours on from 23:30 is 07:30 on the 5th, while five hours back is 18:30 still on
        // the 4th. One instant thus gives two day marks, and a helper that ignored the offset
        // would miss the first.
        clock->setUtcOffsetSeconds(8 * 3600);
        EXPECT_EQ(TextUtil::dayMark(), "03/05/26") << locale;
        clock->setUtcOffsetSeconds(-5 * 3600);
        EXPECT_EQ(TextUtil::dayMark(), "03/04/26") << locale;
    }
    std::setlocale(LC_TIME, saved.c_str());
    director.reset();
}

} // namespace
} // namespace hall
