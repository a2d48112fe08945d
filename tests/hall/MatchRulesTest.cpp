/*
 * Checks the rules behind the tournament screens as plain functions: list order, fee, date and
 * condition texts, button pictures, reward parsing and looks, scrolling of reward rows, countdown
 * digits and the resting place of the countdown panel. Most tests run a table of inputs and
 * expected results through one function, with no hall or host needed. The one piece of shared
 * state is the engine's Director, whose clock and time zone are reset before each test because the
 * date texts depend on them.
 */
#include "hall/ui/MatchRules.h"

#include "engine/base/Director.h"
#include "hall/config/ClientString.h"
#include "hall/config/HallConstants.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace hall {
namespace {

namespace M = MatchRules;
namespace C = HallConstants;

// Times in these tests are whole seconds, so adding this moves a schedule to the same hour of the
// next day.
constexpr int64_t kDay = 86400;
constexpr int64_t kNoon = 1767240000; // 2026-01-01 12:00 at UTC+8

class MatchRulesTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::instance().reset(); } // the manual clock, UTC+8
};

// The key is compared by category first, lower numbers in front. Within a category, tournaments
// that start by number of entrants come before timed ones, and among timed ones the later start
// comes first, so noon + 60 precedes noon.
TEST_F(MatchRulesTest, TheListOrder)
{
    struct Entry {
        const char* name;
        M::SortKey key;
    };
    // Given in this order; expected after the sort below.
    const std::vector<Entry> given = {
        {"timed early", {5, false, kNoon}},
        {"matchers a", {5, true, 0}},
        {"other category", {9, false, kNoon + 99}},
        {"timed late", {5, false, kNoon + 60}},
        {"matchers b", {5, true, kNoon + 500}},
        {"signed at login", {-1, false, 0}},
        {"timed late twin", {5, false, kNoon + 60}},
    };
    std::vector<Entry> sorted = given;
    // The sort is stable, so equal keys keep their given order. That is how the test sees that
    // start times are ignored between the two "matchers" entries: b has the later time but stays
    // behind a.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) { return M::sortsBefore(a.key, b.key); });
    std::vector<std::string> names;
    for (const auto& e : sorted)
        names.emplace_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"signed at login", "matchers a", "matchers b", "timed late",
                                               "timed late twin", "timed early", "other category"}));
    // Irreflexive and asymmetric on every pair: a strict weak order.
    for (const auto& a : given) {
        EXPECT_FALSE(M::sortsBefore(a.key, a.key)) << a.name;
        for (const auto& b : given)
            EXPECT_FALSE(M::sortsBefore(a.key, b.key) && M::sortsBefore(b.key, a.key)) << a.name << " " << b.name;
    }
}

// A zero value means free for wealth, diamond and item fees, and so does an unknown type whatever
// its value. An item fee shows its count and name, so value 7 with count 1 gives a text that
// begins with 1. If the item's name is not known there is no text at all.
TEST_F(MatchRulesTest, FeeTexts)
{
    struct Case {
        int type;
        int64_t value;
        uint32_t count;
        const char* itemName; // null: no such prototype
        const char* text;     // null: the text is left as it was
    };
    const std::string ge(ClientString::STRING_CHN_GE), free(ClientString::STRING_MATCH_FREE);
    const std::string wealth = "500" + std::string(ClientString::STRING_SCORE_TYPE_WEALTH);
    const std::string item = "1" + ge + "参赛券";
    const std::string diamond = "20" + std::string(ClientString::STRING_SCORE_TYPE_DIAMOND);
    // The table holds plain pointers into the strings above, so those must stay alive and
    // unchanged while it is in use.
    const Case cases[] = {
        {C::MATCH_FEE_TYPE_WEALTH, 500, 0, nullptr, wealth.c_str()},
        {C::MATCH_FEE_TYPE_WEALTH, 0, 0, nullptr, free.c_str()},
        {C::MATCH_FEE_TYPE_ITEM, 7, 1, "参赛券", item.c_str()},
        {C::MATCH_FEE_TYPE_ITEM, 7, 1, nullptr, nullptr},
        {C::MATCH_FEE_TYPE_ITEM, 0, 1, "参赛券", free.c_str()},
        {C::MATCH_FEE_TYPE_UNACCEPT, 0, 0, nullptr, ClientString::STRING_MATCH_FEE_TYPE_UNACCEPT.data()},
        {C::MATCH_FEE_TYPE_CONTINUE, 3, 0, nullptr, ClientString::STRING_MATCH_FEE_TYPE_CONTINUE.data()},
        {C::MATCH_FEE_TYPE_DIAMOND, 20, 0, nullptr, diamond.c_str()},
        {C::MATCH_FEE_TYPE_DIAMOND, 0, 0, nullptr, free.c_str()},
        {0, 100, 0, nullptr, free.c_str()},
        {42, 100, 0, nullptr, free.c_str()},
    };
    for (const Case& c : cases) {
        M::Fee fee;
        fee.type = c.type;
        fee.value = c.value;
        fee.count = c.count;
        // Left unset when there is no prototype, which is a different case from an empty name.
        if (c.itemName)
            fee.itemName = c.itemName;
        const auto text = M::feeText(fee);
        if (c.text)
            EXPECT_EQ(text, std::string(c.text)) << c.type << "/" << c.value;
        else
            EXPECT_EQ(text, std::nullopt) << c.type << "/" << c.value;
    }
}

TEST_F(MatchRulesTest, DateAndConditionTexts)
{
    struct Case {
        const char* name;
        // In order: start, end, stage, mode, sign-up mode and number of entrants. With a start
        // time the date comes from comparing its day with today's. Without one the stage decides,
        // and a sign-up stage with no end, like a loop tournament under way, reads as all day.
        M::Schedule s;
        int64_t today;
        std::optional<std::string> date;
        std::string condition;
    };
    // Noon less three and a half hours: 12:00 - 3:00 - 0:30 = 08:30.
    const int64_t morning = kNoon - 3 * 3600 - 30 * 60; // 08:30
    // When the start depends on entrants, this text takes the place of the clock time while the
    // date is still shown.
    const std::string matchers = "满32人开赛";
    const Case cases[] = {
        {"today by the lobby", {morning, {}, C::MATCH_STATUS_STAGE_ACCEPTSIGN, 1, 0, 0}, kNoon, "今天", "08:30"},
        {"tomorrow", {morning + kDay, {}, C::MATCH_STATUS_STAGE_ACCEPTSIGN, 1, 0, 0}, kNoon, "01月02日", "08:30"},
        {"lobby a day later", {morning, {}, C::MATCH_STATUS_STAGE_ACCEPTSIGN, 1, 0, 0}, kNoon + kDay, "01月01日", "08:30"},
        {"all day", {{}, {}, C::MATCH_STATUS_STAGE_ACCEPTSIGN, 1, 0, 0}, kNoon, "全天", ""},
        {"loop under way", {{}, {}, C::MATCH_STATUS_STAGE_MATCHING, C::MATCH_MODE_LOOP, 0, 0}, kNoon, "全天", ""},
        {"sign-up with an end", {{}, kNoon, C::MATCH_STATUS_STAGE_ACCEPTSIGN, 1, 0, 0}, kNoon,
         std::string(ClientString::STRING_MATCH_ACCEPT_SIGN), ""},
        {"not open", {{}, {}, C::MATCH_STATUS_STAGE_NOTOPEN, 1, 0, 0}, kNoon, std::string(ClientString::STRING_MATCH_NOT_OPEN), ""},
        {"prepare", {{}, {}, C::MATCH_STATUS_STAGE_PREPARE, 1, 0, 0}, kNoon, std::string(ClientString::STRING_MATCH_PREPARE), ""},
        {"under way", {{}, {}, C::MATCH_STATUS_STAGE_MATCHING, 1, 0, 0}, kNoon, std::string(ClientString::STRING_MATCH_MATCHING), ""},
        {"paused", {{}, {}, C::MATCH_STATUS_PAUSED, 1, 0, 0}, kNoon, std::string(ClientString::STRING_MATCH_PAUSED), ""},
        {"ending", {{}, {}, C::MATCH_STATUS_STAGE_ENDING, 1, 0, 0}, kNoon, std::string(ClientString::STRING_MATCH_ENDING), ""},
        {"unknown stage", {{}, {}, 77, 1, 0, 0}, kNoon, std::nullopt, ""},
        {"by entrants", {morning, {}, C::MATCH_STATUS_STAGE_ACCEPTSIGN, 1, C::MATCH_SIGN_MODE_MATCHERS, 32}, kNoon, "今天", matchers},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(M::dateText(c.s, c.today), c.date) << c.name;
        EXPECT_EQ(M::conditionText(c.s), c.condition) << c.name;
    }
    // The text must be a whole number other than zero. Digits followed by something else are
    // turned down as a whole and not read as 12.
    EXPECT_EQ(M::presentTime("0"), std::nullopt);
    EXPECT_EQ(M::presentTime(""), std::nullopt);
    EXPECT_EQ(M::presentTime("12x"), std::nullopt);
    EXPECT_EQ(M::presentTime("1767240000"), kNoon);
}

// The mode counts only while a tournament is under way: loop mode still offers sign-up, normal
// mode shows the matched picture whether or not the player signed up. At the prepare and ending
// stages the sign-up picture is expected even for a signed-up player.
TEST_F(MatchRulesTest, ButtonPicturesByStageModeAndSignUp)
{
    struct Case {
        int stage, mode;
        bool signedUp;
        const char* picture;
    };
    const Case cases[] = {
        {C::MATCH_STATUS_STAGE_ACCEPTSIGN, 1, false, M::kSignPicture},
        {C::MATCH_STATUS_STAGE_ACCEPTSIGN, 1, true, M::kSignedPicture},
        {C::MATCH_STATUS_STAGE_MATCHING, C::MATCH_MODE_LOOP, false, M::kSignPicture},
        {C::MATCH_STATUS_STAGE_MATCHING, C::MATCH_MODE_LOOP, true, M::kSignedPicture},
        {C::MATCH_STATUS_STAGE_MATCHING, C::MATCH_MODE_NORMAL, true, M::kMatchedPicture},
        {C::MATCH_STATUS_STAGE_MATCHING, C::MATCH_MODE_NORMAL, false, M::kMatchedPicture},
        {C::MATCH_STATUS_STAGE_PREPARE, 1, true, M::kSignPicture},
        {C::MATCH_STATUS_STAGE_ENDING, C::MATCH_MODE_LOOP, true, M::kSignPicture},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(M::signPicture(c.stage, c.mode, c.signedUp), c.picture) << c.stage << " " << c.mode << " " << c.signedUp;
}

// Each line that is not blank gives a row: the first word is the place and the following ones are
// rewards. The amount is what stands outside the brackets, before or after the tag, so
// "3x<diamond>" gives tag "diamond" and amount "3x". Double spaces add no empty reward, and a line
// with just a place is kept.
TEST_F(MatchRulesTest, RewardTextsParse)
{
    auto rows = M::parseRewardText("P <wealth>5000 <ticket>2\n\n第2名  <card12>1 3x<diamond>\nlonely\n");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].place, "P");
    ASSERT_EQ(rows[0].rewards.size(), 2u);
    EXPECT_EQ(rows[0].rewards[0].tag, "wealth");
    EXPECT_EQ(rows[0].rewards[0].amount, "5000");
    EXPECT_EQ(rows[0].rewards[1].tag, "ticket");
    EXPECT_EQ(rows[0].rewards[1].amount, "2");
    EXPECT_EQ(rows[1].place, "第2名");
    ASSERT_EQ(rows[1].rewards.size(), 2u);
    EXPECT_EQ(rows[1].rewards[0].tag, "card12");
    EXPECT_EQ(rows[1].rewards[1].tag, "diamond");
    EXPECT_EQ(rows[1].rewards[1].amount, "3x");
    EXPECT_EQ(rows[2].place, "lonely");
    EXPECT_TRUE(rows[2].rewards.empty());

    // Bad input: no tag the pattern accepts, so no picture path is made from it.
    for (const char* text : {"P <../../x>1", "P <12ab>3", "P <wealth5"}) {
        // The reward is kept with an empty tag and not dropped, and RewardLooks shows that such a
        // reward is drawn as text without a picture.
        auto bad = M::parseRewardText(text);
        ASSERT_EQ(bad.size(), 1u) << text;
        ASSERT_EQ(bad[0].rewards.size(), 1u) << text;
        EXPECT_EQ(bad[0].rewards[0].tag, "") << text;
    }
    EXPECT_TRUE(M::parseRewardText("").empty());
    EXPECT_TRUE(M::parseRewardText("\n \n").empty());
}

// Three tags have fixed pictures of their own. For a tag like "card12" the flag decides: when
// true, the path is built from the tag and the amount stays as it is; when false, there is no
// picture and a general reward word is added to the amount.
TEST_F(MatchRulesTest, RewardLooks)
{
    const std::string reward(ClientString::STRING_SCORE_TYPE_REWARD);
    EXPECT_EQ(M::rewardLook({"wealth", "5000"}, false).image, "images/Misc3/wealth_img.png");
    EXPECT_EQ(M::rewardLook({"ticket", "2"}, false).image, "images/Misc3/ticket_img.png");
    EXPECT_EQ(M::rewardLook({"diamond", "2"}, false).image, "images/Misc3/diamond_img.png");
    EXPECT_EQ(M::rewardLook({"", "a cup"}, false).image, std::nullopt);
    EXPECT_EQ(M::rewardLook({"", "a cup"}, false).amount, "a cup");
    EXPECT_EQ(M::rewardLook({"card12", "1"}, false).image, std::nullopt);
    EXPECT_EQ(M::rewardLook({"card12", "1"}, false).amount, "1" + reward);
    EXPECT_EQ(M::rewardLook({"card12", "1"}, true).image, "images/addin/package/card12.png");
    EXPECT_EQ(M::rewardLook({"card12", "1"}, true).amount, "1");
}

TEST_F(MatchRulesTest, RewardRowsScrollWhenTheyOverflowOrHoldThree)
{
    // list 400, template 100, margin 10
    EXPECT_FALSE(M::rewardMarquee(400, 100, 10, {40, 40}).scrolls);
    // Each reward takes the template's 100, its text width but at least 50, and a margin of 10.
    // Three of them make 480, less the last margin 470, so the row has to shift 70 to show its end
    // in a list of 400.
    auto three = M::rewardMarquee(400, 100, 10, {40, 40, 40});
    EXPECT_TRUE(three.scrolls);
    EXPECT_FLOAT_EQ(three.shift, (100 + 50 + 10) * 3 - 10 - 400);
    // One reward can overflow alone: 100 + 350 is 450, which is 50 more than the list.
    auto wide = M::rewardMarquee(400, 100, 10, {350});
    EXPECT_TRUE(wide.scrolls);
    EXPECT_FLOAT_EQ(wide.shift, 50);
    // Three rewards scroll even when they fit. 470 - 1000 gives a negative shift, so code that
    // uses the value must accept either sign.
    auto small = M::rewardMarquee(1000, 100, 10, {10, 10, 10});
    EXPECT_TRUE(small.scrolls);
    EXPECT_LT(small.shift, 0); // moves right first
}

// Minutes and seconds, each padded to two digits, with a dot between them. There is no hour part,
// so the minutes grow past 99 and 6000 seconds reads "100.00".
TEST_F(MatchRulesTest, TimerDigits)
{
    const std::pair<int64_t, const char*> cases[] = {{0, "00.00"}, {5, "00.05"}, {59, "00.59"}, {60, "01.00"},
                                                     {605, "10.05"}, {3599, "59.59"}, {6000, "100.00"}};
    for (auto [seconds, digits] : cases)
        EXPECT_EQ(M::timerDigits(seconds), digits) << seconds;
}

// The release point is judged by its share of the screen's width and height, and the panel goes to
// the nearest edge while its other coordinate is kept. The result is the panel's lower left
// corner, so the right edge is at 1364 - 120 = 1244 and the top at 768 - 60 = 708.
TEST_F(MatchRulesTest, TheTimerSnapsToTheNearestEdge)
{
    const engine::Size screen{1364, 768}, panel{120, 60};
    struct Case {
        engine::Vec2 release, corner;
    };
    const Case cases[] = {
        {{100, 300}, {0, 300}},          // left edge, y kept
        {{1300, 300}, {1244, 300}},      // right edge
        {{700, 700}, {700, 708}},        // top edge, x kept
        {{700, 40}, {700, 0}},           // bottom edge
        {{682, 384}, {682, 0}},          // the centre: a tie, bottom
        {{1364 * 0.75f, 768 * 0.75f}, {1023, 708}}, // equal ratios: top or bottom
    };
    for (const Case& c : cases) {
        const auto at = M::snapCorner(c.release, screen, panel);
        EXPECT_FLOAT_EQ(at.x, c.corner.x) << c.release.x << "," << c.release.y;
        EXPECT_FLOAT_EQ(at.y, c.corner.y) << c.release.x << "," << c.release.y;
    }
}

} // namespace
} // namespace hall
