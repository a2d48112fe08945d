/*
 * Checks the rules behind the private-table list: row texts and backgrounds, the share record, the
 * game ids of a record query, overview paging and rebuilding, column positions and replay file
 * paths. Each test passes plain values to the rule functions and compares what comes back, so no
 * scene or host is started. OverviewPaging is the one rule object that carries state between
 * calls. The last test reads local times after resetting the shared director.
 */
#include "hall/ui/GameBoxListRules.h"

#include "hall/common/TextUtil.h"

#include "engine/base/Director.h"
#include "host/GameBoxInfo.h"
#include "host/HostEnums.h"

#include <gtest/gtest.h>

namespace hall {
namespace {

namespace R = GameBoxListRules;

TEST(GameBoxListRules, RowsAlternateBackgroundsByNumber)
{
    EXPECT_EQ(R::rowNumberText(1), "1.");
    // Odd numbers take item_bg_2 and even numbers item_bg_1, so row 7 looks like row 1.
    EXPECT_EQ(R::rowBackground(1), "images/GameBoxList3/item_bg_2.png");
    EXPECT_EQ(R::rowBackground(2), "images/GameBoxList3/item_bg_1.png");
    EXPECT_EQ(R::rowBackground(7), "images/GameBoxList3/item_bg_2.png");
    // Both occurrences of the mark are replaced, not just the first, and a text without the mark
    // comes back unchanged.
    EXPECT_EQ(R::withMark("等待中($count$/4) $count$", "$count$", "3"), "等待中(3/4) 3");
    EXPECT_EQ(R::withMark("no mark", "$count$", "3"), "no mark");
}

TEST(GameBoxListRules, AnUpdateCountsOnlyWithAMarkedField)
{
    host::GameBoxInfo box;
    EXPECT_FALSE(R::hasUpdateMask(box));
    box.updateMask = {host::UpdateDefine::USER_BOX_FIELD_PLAYER_COUNT};
    EXPECT_TRUE(R::hasUpdateMask(box));
    // A non-empty mask is not enough: a value past USER_BOX_END is passed over.
    box.updateMask = {host::UpdateDefine::USER_BOX_END + 3}; // no field of a table
    EXPECT_FALSE(R::hasUpdateMask(box));
}

TEST(GameBoxListRules, TheShareRecordLinksTheAppsGameAndTheTablesCode)
{
    // The fields are positional: 123456 ends up as boxid, 230 as gameid and 7 as appid, while X
    // and S go into the texts.
    R::ShareInput in{"X", 123456, "S", 230, 7, "https://share.test/", "/res/icon.png"};
    const auto record = R::boxShareRecord(in);
    EXPECT_EQ(record.at("title"), "Tm<X> 包厢号：【123456】<点击加入>");
    EXPECT_EQ(record.at("url"), "https://share.test/wx/wx_fx.html?gameid=230&appid=7&boxid=123456&command=entergamebox");
    EXPECT_EQ(record.at("text"), "Hi，我在玩X, 开了一个S场包厢，快来一起玩吧！");
    for (const char* key : {"site", "siteUrl", "titleUrl"})
        EXPECT_EQ(record.at(key), "https://share.test/") << key;
    EXPECT_EQ(record.at("imagePath"), "/res/icon.png");
    // A site configured without its closing slash still gives the page's address.
    in.site = "https://share.test";
    // rfind with start position 0 can match only at the very beginning, so a result of 0 means the
    // url has this prefix.
    EXPECT_EQ(R::boxShareRecord(in).at("url").rfind("https://share.test/wx/wx_fx.html?", 0), 0u);
}

TEST(GameBoxListRules, RecordGameIdsTakeTheOfferedGamesTheLobbyKnows)
{
    auto knows = [](int64_t id) { return id == 225 || id == 230; };
    EXPECT_EQ(R::recordGameIds(230, {230, 225}, knows), "230&225");
    // The first argument leads the result even when the offered list lacks it, and 999 is dropped
    // because the predicate refuses it. When 230 is offered too, as above, it still appears once.
    EXPECT_EQ(R::recordGameIds(230, {225, 999}, knows), "230&225");
    EXPECT_EQ(R::recordGameIds(230, {}, knows), "230");
}

TEST(GameBoxListRules, PagingShowsFiveMorePerLoadUpToTheRecords)
{
    R::OverviewPaging paging;
    auto rows = paging.rowsToAdd(12);
    EXPECT_EQ(rows, (std::vector<size_t>{11, 10, 9, 8, 7})); // row i shows record N - i + 1
    // The test plays the caller's part by setting `shown` to the rows already on screen. The next
    // load goes on below them: index 12 - 1 - 5 = 6 comes first.
    paging.shown = 5;
    ASSERT_TRUE(paging.canLoadMore(12));
    paging.growByOnePage();
    EXPECT_EQ(paging.rowsToAdd(12), (std::vector<size_t>{6, 5, 4, 3, 2}));
    paging.shown = 10;
    EXPECT_EQ(paging.jumpRow(), 4); // the row that was last before the load
    paging.growByOnePage();
    // Only two of the twelve records are left after ten rows, so the third load is short and
    // showCount ends at 12, not 15.
    EXPECT_EQ(paging.rowsToAdd(12), (std::vector<size_t>{1, 0}));
    EXPECT_EQ(paging.showCount, 12);
    paging.shown = 12;
    EXPECT_FALSE(paging.canLoadMore(12));

    R::OverviewPaging few;
    EXPECT_EQ(few.rowsToAdd(3), (std::vector<size_t>{2, 1, 0}));
    // With less than one page of records the jump row stays at 0 instead of turning negative.
    EXPECT_EQ(few.jumpRow(), 0);
}

TEST(GameBoxListRules, TheOverviewIsRebuiltOnANewStampOrANewCount)
{
    // A missing stamp is compared like a value of its own: getting a first stamp forces a rebuild
    // although the count stays at 3, and with no stamps at all the count decides.
    struct Case {
        const char* name;
        bool built;
        std::optional<int64_t> builtStamp, storedStamp;
        size_t builtCount, storedCount;
        bool rebuild;
    };
    const Case cases[] = {
        {"never built", false, std::nullopt, std::nullopt, 0, 0, true},
        {"same stamp and count", true, 5, 5, 12, 12, false},
        {"new stamp", true, 5, 9, 12, 14, true},
        {"records without a stamp", true, std::nullopt, std::nullopt, 3, 5, true},
        {"first stamp", true, std::nullopt, 5, 3, 3, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(R::overviewNeedsRebuild(c.built, c.builtStamp, c.storedStamp, c.builtCount, c.storedCount), c.rebuild)
            << c.name;
}

TEST(GameBoxListRules, ColumnsSpreadEvenly)
{
    // w = floor(1040 / 8) = 130
    EXPECT_FLOAT_EQ(R::overviewColumnX(1040, 4, 0), 130);
    // Column i lies at w * (2i + 1), here 130 * 7 = 910.
    EXPECT_FLOAT_EQ(R::overviewColumnX(1040, 4, 3), 910);
    // The round columns come out at nine tenths of that: 130 * 1 * 0.9 = 117, and for column 2 130
    // * 5 * 0.9 = 585.
    EXPECT_FLOAT_EQ(R::roundColumnX(1040, 4, 0), 117);
    EXPECT_FLOAT_EQ(R::roundColumnX(1040, 4, 2), 585);
    EXPECT_FLOAT_EQ(R::overviewColumnX(1000, 3, 1), 498); // floor(166.67) = 166
    // Zero columns must give 0 rather than a division by zero.
    EXPECT_FLOAT_EQ(R::overviewColumnX(1000, 0, 0), 0);
}

TEST(GameBoxListRules, ReplayPathsAreMadeOnlyFromPlainParts)
{
    EXPECT_EQ(R::replayFilePath("/w/", 230, "Ab_9-x"), "/w/GameReplay/230/Ab_9-x.qrv");
    EXPECT_EQ(R::replayFilePath("/w", 230, "k"), "/w/GameReplay/230/k.qrv");
    // A bad key yields no path at all, not a cleaned-up one. The last entry has 65 letters; 64 are
    // still accepted below, which fixes the length limit.
    for (const std::string& bad : std::vector<std::string>{"", "../../etc/passwd", "a/b", "a.b", "a b", "ключ", std::string(65, 'a')})
        EXPECT_EQ(R::replayFilePath("/w/", 230, bad), std::nullopt) << bad;
    EXPECT_TRUE(R::isSafeReplayKey(std::string(64, 'a')));
    // The game id has to be positive as well, since it names a directory in the path.
    EXPECT_EQ(R::replayFilePath("/w/", 0, "k"), std::nullopt);
    EXPECT_EQ(R::replayFilePath("/w/", -3, "k"), std::nullopt);
}

TEST(GameBoxListRules, TimesAreLocalOnTheDirectorsClock)
{
    engine::Director::instance().reset(); // UTC+8
    // 1767225600 is midnight UTC on 1 January 2026, hence 08:00:00 here; the 3661 seconds added
    // next are one hour, one minute and one second.
    EXPECT_EQ(TextUtil::localTimeText(1767225600, "%X"), "08:00:00");
    EXPECT_EQ(TextUtil::localTimeText(1767225600 + 3661, "%Y-%m-%d %X"), "2026-01-01 09:01:01");
}

} // namespace
} // namespace hall
