/*
 * Tables of cases pin the rules that choose the hall's game tiles: how an id splits into kind and
 * icon, whether a node is shown, which entries go on the home page and which are left over, and
 * which image a tile uses. The functions are called with plain values and small node lists, so no
 * user interface is needed. In the list tests, M marks main entries and S marks sub entries,
 * numbered from 1 in their original order.
 */
#include "hall/ui/HallGameTreeRules.h"
#include "host/GameTreeNode.h"

#include <gtest/gtest.h>

namespace hall::GameTreeRules {
namespace {

// The cases fit a split at 100000000: a smaller id is a main icon and is its own icon id, while a
// larger one is a sub icon whose id is the remainder, so 100000007 gives 7 and 299999999 gives
// 99999999.
TEST(HallGameTreeRules, UiBehaveIdsSplitIntoMainOrSubAndIcon)
{
    struct Case {
        int64_t id;
        bool main;
        int64_t icon;
    };
    for (const Case& c : {Case{100000007, false, 7}, Case{7, true, 7}, Case{0, true, 0}, Case{299999999, false, 99999999}}) {
        EXPECT_EQ(isMainGameIcon(c.id), c.main) << c.id;
        EXPECT_EQ(getGameIconId(c.id), c.icon) << c.id;
    }
}

// Despite its name, isGameTreeHide returns true for a node that is shown. Both ends of a range are
// inclusive, so "100~500" admits 100 and 500 but not 99 or 501. A single number is a minimum.
// Without a readable lower bound the range does not restrict at all, so "~500" still shows at
// 1000000. The black list is separated by commas and hides the node when it names the current
// channel, here "release".
TEST(HallGameTreeRules, VisibilityByChannelAndWealthRange)
{
    struct Case {
        const char* range;
        const char* black;
        int64_t wealth;
        bool shown;
    };
    const Case cases[] = {
        {"100~500", "", 99, false},  {"100~500", "", 100, true}, {"100~500", "", 500, true},
        {"100~500", "", 501, false}, {"100~", "", 99, false},    {"100~", "", 1000000, true},
        {"100", "", 99, false},      {"100", "", 100, true},     {"~500", "", 1000000, true},
        {"", "", 0, true},           {"abc~500", "", 0, true},   {"", "huawei,release", 0, false},
        {"", "huawei", 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isGameTreeHide(parseWealthRange(c.range), c.black, "release", c.wealth), c.shown)
            << "'" << c.range << "' black '" << c.black << "' wealth " << c.wealth;
}

// Names count from 1, so nodes("M", 2) gives M1 and M2, and a count of 0 gives an empty list.
std::vector<NodePtr> nodes(const std::string& prefix, int n)
{
    std::vector<NodePtr> out;
    for (int i = 1; i <= n; ++i) {
        auto node = std::make_shared<host::GameTreeNode>();
        node->name = prefix + std::to_string(i);
        out.push_back(node);
    }
    return out;
}

std::vector<std::string> names(const std::vector<NodePtr>& list)
{
    std::vector<std::string> out;
    // A null entry becomes "-", so a gap shows in the comparison instead of crashing the test.
    for (const auto& n : list)
        out.push_back(n ? n->name : "-");
    return out;
}

// The home page takes three entries, or two when the flag is false, using main entries before sub
// entries; the result is what remains. With one main and four subs, three places use M1, S1 and S2
// and leave S3 and S4, while two places leave S2 as well.
TEST(HallGameTreeRules, RightGameListTakesTheHomeEntriesMainFirst)
{
    using V = std::vector<std::string>;
    struct Case {
        int mains, subs;
        bool three;
        V main, sub;
    };
    const Case cases[] = {
        {3, 1, true, {}, {"S1"}},           {2, 2, true, {}, {"S2"}},     {1, 4, true, {}, {"S3", "S4"}},
        {0, 4, true, {}, {"S4"}},           {4, 0, true, {"M4"}, {}},     {2, 1, false, {}, {"S1"}},
        {1, 4, false, {}, {"S2", "S3", "S4"}}, {0, 3, false, {}, {"S3"}},
    };
    for (const Case& c : cases) {
        EntryLists lists{nodes("M", c.mains), nodes("S", c.subs)};
        auto rest = getRightGameList(lists, c.three);
        EXPECT_EQ(names(rest.mainGame), c.main) << c.mains << "/" << c.subs << " three " << c.three;
        EXPECT_EQ(names(rest.subGame), c.sub) << c.mains << "/" << c.subs << " three " << c.three;
    }
}

// With the game box hidden, the home page has room for three entries. Otherwise the private tile
// takes the third place and only two fit, so three entries leave S2 over. The flag for more games
// is set exactly when something is left over.
TEST(HallGameTreeRules, HomeSplitBySwitchAndEntryCount)
{
    using V = std::vector<std::string>;
    struct Case {
        bool gameBoxHidden;
        int entries;
        bool secondShown, thirdEntry, moreGames;
        V rest;
    };
    const Case cases[] = {
        {true, 1, false, false, false, {}},   {true, 2, true, false, false, {}},
        {true, 3, true, true, false, {}},     {true, 4, true, true, true, {"S3"}},
        {true, 5, true, true, true, {"S3", "S4"}},
        {false, 1, false, false, false, {}},  {false, 2, true, false, false, {}},
        {false, 3, true, false, true, {"S2"}}, {false, 5, true, false, true, {"S2", "S3", "S4"}},
    };
    for (const Case& c : cases) {
        // The single main entry counts towards the total, so five entries are M1 and S1 to S4.
        EntryLists lists{nodes("M", 1), nodes("S", c.entries - 1)};
        auto split = splitHome(lists, c.gameBoxHidden);
        EXPECT_EQ(split.second != nullptr, c.secondShown) << c.entries;
        EXPECT_EQ(split.third != nullptr, c.thirdEntry) << c.entries << " hidden " << c.gameBoxHidden;
        EXPECT_EQ(split.privateTile, !c.gameBoxHidden);
        EXPECT_EQ(split.moreGames, c.moreGames) << c.entries << " hidden " << c.gameBoxHidden;
        EXPECT_EQ(names(split.rest.all()), c.rest) << c.entries << " hidden " << c.gameBoxHidden;
    }
    EntryLists lists{nodes("M", 1), nodes("S", 4)};
    auto split = splitHome(lists, true);
    EXPECT_EQ(names({split.first, split.second, split.third}), (V{"M1", "S1", "S2"}));
}

TEST(HallGameTreeRules, TileImagesByTileAndNodeKind)
{
    using host::GTIType;
    struct Case {
        Tile tile;
        Part part;
        TileNode node;
        std::optional<std::string> path;
    };
    // The fields are icon id, node type, game id, category type and category id. This node has
    // both an icon id and a game id, and the expected paths use 7 rather than 230, so the icon id
    // takes precedence.
    const TileNode icon{7, GTIType::GTI_GAME, 230, {}, {}};
    const TileNode game{0, GTIType::GTI_GAME, 230, {}, {}};
    // A match category uses fixed file names, so its id 9 appears in no path, unlike the daily
    // category below, which is found by that number.
    const TileNode match{0, GTIType::GTI_CATEGORY, 0, host::GameDefine::CATEGORY_TYPE_MATCH, 9};
    const TileNode category{0, GTIType::GTI_CATEGORY, 0, host::GameDefine::CATEGORY_TYPE_DAILY, 9};
    const TileNode bare{0, GTIType::GTI_CATEGORY, 0, {}, {}};
    const Case cases[] = {
        {Tile::HomeLarge, Part::Image, icon, "images/addin/gametree/uibehave/newMain/img/7.png"},
        {Tile::HomeLarge, Part::Title, game, "images/addin/game/logo/newMain/title/230.png"},
        {Tile::HomeLarge, Part::Image, match, "images/addin/category/newMain/img/match_main_img.png"},
        {Tile::HomeLarge, Part::Title, category, "images/addin/category/newMain/title/9.png"},
        {Tile::HomeThird, Part::Title, icon, "images/addin/gametree/uibehave/newSub/title/7.png"},
        {Tile::HomeThird, Part::Image, game, "images/addin/game/logo/newSub/img/230.png"},
        {Tile::HomeThird, Part::Title, match, "images/addin/category/newSub/title/match_sub_title.png"},
        {Tile::PageMain, Part::Image, icon, "images/addin/gametree/uibehave/main/7.png"},
        {Tile::PageMain, Part::Image, game, "images/addin/game/logo/main/230.png"},
        {Tile::PageMain, Part::Image, match, "images/addin/category/main/match_main_btn.png"},
        {Tile::PageSub, Part::Image, icon, "images/addin/gametree/uibehave/sub/7.png"},
        {Tile::PageSub, Part::Image, game, std::nullopt},
        {Tile::PageSub, Part::Image, match, "images/addin/category/main/match_sub_btn.png"},
        {Tile::PageSub, Part::Image, category, "images/addin/category/sub/9.png"},
        {Tile::PageMain, Part::Image, bare, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tileImage(c.tile, c.part, c.node), c.path) << c.path.value_or("none");
}

} // namespace
} // namespace hall::GameTreeRules
