// The mail box's and the broadcast log's rules without screens: time left, which mails are
// listed and counted, attachment cells, merged receive-all rewards; listed log entries, line
// counts, the horn text's break, the length rule and the horn count.
#include "hall/config/ClientString.h"
#include "hall/core/MailAnswers.h"
#include "hall/common/WebAnswer.h"
#include "hall/ui/MailRules.h"
#include "hall/ui/PlazaMessageRules.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace hall {
namespace {

// Appends the piece whole each time, so a multi-byte UTF-8 character is never split: 35 times "喇"
// is 35 characters but 105 bytes. With times at 0 the result is empty.
std::string repeated(std::string_view piece, size_t times)
{
    std::string out;
    for (size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

// Passed as the callback that supplies icon and name to attachmentCells and receivedRewards. The
// icon depends on the kind alone ("icon11"), while a given name wins over the built one, which
// would read "kind2:7" for kind 2 and param 7. An assertion on either field therefore shows which
// input reached the callback.
MailRules::Look lookOf(int kind, int64_t param, std::string_view name)
{
    return {"icon" + std::to_string(kind), name.empty() ? "kind" + std::to_string(kind) + ":" + std::to_string(param) : std::string(name)};
}

// The third argument decides two things: left out, the mail has no attachment at all; given, it
// has one whose Acquired mark is that value. So false means "still to receive", not "no
// attachment".
MailRecord mail(std::optional<int64_t> expire, std::optional<bool> readed, std::optional<bool> acquired = std::nullopt)
{
    MailRecord m;
    m.ExpireTime = expire;
    m.Readed = readed;
    if (acquired) {
        m.Attachment = MailAttachment{};
        m.Attachment->Type = 1;
        m.Attachment->Acquired = *acquired;
    }
    return m;
}

TEST(MailRulesTest, MailIdsReadAsTextAndMalformedEntriesAsDefaults)
{
    // Three kinds of damage in one list: a text where the expiry number belongs, a number where
    // the attachment object belongs, and an entry that is no object. Each entry still takes its
    // place in the result, hence the size of 3.
    const auto mails = MailAnswers::mailsOf(WebAnswer::decode(
        true, nlohmann::json::parse(R"([{"Id":12,"Readed":false,"ExpireTime":"soon"},{"Id":"a/b?c","Attachment":7},5])")));
    ASSERT_TRUE(mails);
    ASSERT_EQ(mails->size(), 3u);
    EXPECT_EQ((*mails)[0].Id, "12");
    EXPECT_EQ((*mails)[0].Readed, false);
    EXPECT_FALSE((*mails)[0].ExpireTime) << "a mistyped expiry counts as none";
    EXPECT_EQ((*mails)[1].Id, "a/b?c");
    EXPECT_FALSE((*mails)[1].Attachment);
    EXPECT_EQ((*mails)[2].Id, "");
    // No list at all differs from a list with bad entries: a body that is not an array gives
    // nothing, and so does a failed answer even though its body is an array.
    EXPECT_FALSE(MailAnswers::mailsOf(WebAnswer::decode(true, nlohmann::json::object())));
    EXPECT_FALSE(MailAnswers::mailsOf(WebAnswer::decode(false, nlohmann::json::array())));
}

TEST(MailRulesTest, TimeLeftIsDaysAboveOneDayElseRedHoursRoundedUp)
{
    // The switch lies just above 86400 seconds: 86401 is already two days, rounded up, while
    // exactly 86400 is 24 hours in red. Hours round up too, so 3601 seconds read as 2 hours and
    // 3000 as 1.
    struct Case {
        int64_t left;
        const char* text;
        bool red;
    } const cases[] = {{90000, "2天后删除", false}, {86401, "2天后删除", false}, {86400, "24小时后删除", true},
                       {3000, "1小时后删除", true}, {3601, "2小时后删除", true}};
    for (const Case& c : cases) {
        // The expiry comes first and the current time second. A current time other than zero makes
        // sure that the difference is what gets formatted.
        const auto left = MailRules::timeLeft(1000 + c.left, 1000);
        EXPECT_EQ(left.text, c.text) << c.left;
        EXPECT_EQ(left.red, c.red) << c.left;
    }
}

TEST(MailRulesTest, OnlyMailsWithAFutureExpiryAreListedAndOnlyUnopenedOnesCount)
{
    const int64_t now = 5000;
    // The first three are dropped: no expiry, an expiry equal to now, and one already past. The
    // other four keep their order, so kept[1] is the read mail with its attachment open, kept[2]
    // the one already received and kept[3] the one without a read mark.
    std::vector<MailRecord> mails{mail(std::nullopt, false), mail(now, false), mail(now - 1, false),
                                  mail(now + 1, false),      mail(now + 9, true, false), mail(now + 9, true, true),
                                  mail(now + 9, std::nullopt)};
    const auto kept = MailRules::keptMails(mails, now);
    ASSERT_EQ(kept.size(), 4u);
    // Counting and looks follow different rules: kept[1] does not look read, yet it is not
    // counted, because it has been opened.
    EXPECT_EQ(MailRules::unreadCount(kept), 2) << "the unopened one and the one without a read mark";
    EXPECT_FALSE(MailRules::looksRead(kept[1])) << "read, with its attachment still to receive";
    EXPECT_TRUE(MailRules::looksRead(kept[2]));
    EXPECT_TRUE(MailRules::looksRead(mail(1, true)));
}

TEST(MailRulesTest, AttachmentCellsFollowTheTypeAndOnlyItemsOpenTheInfoPanel)
{
    MailAttachment item;
    item.Type = 1;
    item.Item = MailItem{201, 3};
    // A type 1 attachment becomes one cell of kind 2, with the item's id carried over as infoItem.
    auto cells = MailRules::attachmentCells(item, lookOf);
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0].kind, 2);
    EXPECT_EQ(cells[0].amount, 3);
    EXPECT_EQ(cells[0].infoItem, 201);

    MailAttachment package;
    package.Type = 2;
    package.Package = MailPackage{{{11, 0, "钻石", 5}, {2, 7, "", 1}, {12, 900, "话费", 1}, {0, 0, "", 25000}}};
    cells = MailRules::attachmentCells(package, lookOf);
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[0].icon, "icon11");
    EXPECT_EQ(cells[0].infoItem, 0) << "diamonds open no info panel";
    EXPECT_EQ(cells[1].infoItem, 7);
    EXPECT_EQ(cells[2].infoItem, 0);
    EXPECT_EQ(cells[2].name, "话费");

    MailAttachment other;
    // An unhandled type and a missing attachment both end in an empty list, so a caller needs no
    // check beforehand.
    other.Type = 3;
    EXPECT_TRUE(MailRules::attachmentCells(other, lookOf).empty());
    EXPECT_TRUE(MailRules::attachmentCells(std::nullopt, lookOf).empty());
}

TEST(MailRulesTest, ReceivedRewardsMergeOneKindAndItemsOfOneId)
{
    MailReceivedGroups groups;
    // Traced through: the two entries of kind 0 add up to 100 + 50 = 150, kind 11 stays at 2, and
    // item 5 gets 1 from the package group plus 2 from the item group. Item 6 comes last, as
    // rewards keep the order in which they first appear.
    groups.PackageItemsGroup = {{0, 0, "", 100}, {0, 0, "", 50}, {11, 0, "", 2}, {2, 5, "", 1}};
    groups.ItemsGroup = {{5, 2}, {6, 1}};
    const RewardList rewards = MailRules::receivedRewards(groups, lookOf);
    ASSERT_EQ(rewards.size(), 4u);
    EXPECT_EQ(rewards[0].wealth, 150);
    EXPECT_EQ(rewards[1].wealth, 2);
    EXPECT_EQ(rewards[2].wealth, 3) << "item 5 from both groups";
    EXPECT_EQ(rewards[3].id, 6);
    EXPECT_TRUE(MailRules::receivedRewards({}, lookOf).empty());
}

TEST(PlazaMessageRulesTest, TheNewestTwentyTwoEntriesAreListed)
{
    // The result is an unsigned index, so counts below 22 have to stop at 0 rather than wrap
    // around.
    EXPECT_EQ(PlazaMessageRules::firstListed(0), 0u);
    EXPECT_EQ(PlazaMessageRules::firstListed(21), 0u);
    EXPECT_EQ(PlazaMessageRules::firstListed(22), 0u);
    // 30 - 22 = 8, counted from zero, which makes the ninth entry the first one listed.
    EXPECT_EQ(PlazaMessageRules::firstListed(30), 8u) << "entries 9 to 30";
}

TEST(PlazaMessageRulesTest, LinesAreTheWidthRoundedUpOnceItFillsTheArea)
{
    // An empty text still takes one line, so a row never gets a height of zero lines.
    EXPECT_EQ(PlazaMessageRules::lineCount(0, 700), 1);
    EXPECT_EQ(PlazaMessageRules::lineCount(699, 700), 1);
    EXPECT_EQ(PlazaMessageRules::lineCount(700, 700), 1);
    EXPECT_EQ(PlazaMessageRules::lineCount(701, 700), 2);
    EXPECT_EQ(PlazaMessageRules::lineCount(2100, 700), 3);
}

TEST(PlazaMessageRulesTest, ALongHornTextBreaksOnceBetweenTwoWholeCharacters)
{
    // 71 ideographs are 213 bytes, and the break falls after 35 of them, at byte 105. With 70
    // ideographs, 210 bytes, the text stays in one piece.
    const std::string cjk71 = repeated("喇", 35) + repeated("叭", 36);
    EXPECT_EQ(PlazaMessageRules::withHornBreak(cjk71), repeated("喇", 35) + "\n" + repeated("叭", 36));
    const std::string cjk70 = repeated("喇", 70);
    EXPECT_EQ(PlazaMessageRules::withHornBreak(cjk70), cjk70);
    const std::string mixed = "a" + repeated("叭", 70); // 211 bytes: byte 105 is in the 35th ideograph
    // The break moves back to the start of the ideograph it would have cut: "a" and 34 ideographs
    // make 1 + 102 = 103 bytes before it.
    EXPECT_EQ(PlazaMessageRules::withHornBreak(mixed), "a" + repeated("叭", 34) + "\n" + repeated("叭", 36));
}

TEST(PlazaMessageRulesTest, TheLengthRuleWeighsBytesAndCharacters)
{
    struct Case {
        std::string text;
        // Adding bytes and characters puts the cases in line. Accepted are 91 letters (91 + 91 =
        // 182), 45 ideographs (135 + 45 = 180) and 60 "é" (120 + 60 = 180); refused are 92 letters
        // (184), 46 ideographs (184) and 61 "é" (122 + 61 = 183).
        bool tooLong;
    } const cases[] = {{repeated("a", 90), false}, {repeated("a", 91), false}, {repeated("a", 92), true},
                       {repeated("喇", 45), false}, {repeated("喇", 46), true}, {repeated("é", 60), false},
                       {repeated("é", 61), true}};
    for (const Case& c : cases)
        EXPECT_EQ(PlazaMessageRules::isTooLong(c.text), c.tooLong) << c.text.size();
    EXPECT_EQ(PlazaMessageRules::counterValue(repeated("喇", 45)), 45);
    // Three ASCII letters count as one, as much as a single ideograph, so the counter does not
    // show a number of characters.
    EXPECT_EQ(PlazaMessageRules::counterValue("abc"), 1);
}

TEST(PlazaMessageRulesTest, TheHornCountStopsAtNinetyNine)
{
    // An unknown count reads the same as zero, and the dot and slash stay around the digits in
    // either case.
    EXPECT_EQ(PlazaMessageRules::hornCountText(std::nullopt), ".0/");
    EXPECT_EQ(PlazaMessageRules::hornCountText(0), ".0/");
    EXPECT_EQ(PlazaMessageRules::hornCountText(7), ".7/");
    EXPECT_EQ(PlazaMessageRules::hornCountText(99), ".99/");
    EXPECT_EQ(PlazaMessageRules::hornCountText(120), ".99/");
}

} // namespace
} // namespace hall
