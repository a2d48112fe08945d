// The daily tasks' rules without a screen: row order, reward looks, the reward lists of claims,
// the activity bar's steps, the boxes reached and the go address.
#include "hall/ui/TaskRules.h"

#include "hall/config/ClientString.h"

#include <gtest/gtest.h>

namespace hall {
namespace {

namespace R = TaskRules;
// The status that rowOrder takes as accepted. Unrewarded quests at 0 or 1 sort as in progress,
// those at 2 as claimable.
constexpr int64_t kAccepted = 1;

// A category of 0 leaves Category unset. The defaults thus describe a quest that rowOrder lists,
// and a case names just what differs.
QuestRecord quest(std::string title, int64_t status, bool rewarded, int64_t category = 0, int64_t type = 1)
{
    QuestRecord q;
    q.Title = std::move(title);
    q.Status = status;
    q.Rewarded = rewarded;
    q.QuestType = type;
    if (category)
        q.Category = QuestCategory{category};
    return q;
}

// Derives the look from the id alone, so expected pictures and names can be written down without
// an item table.
R::ItemLook items(int64_t id) { return {"items/img/" + std::to_string(id) + ".png", "物品" + std::to_string(id)}; }

TEST(TaskRulesTest, RowsGoClaimableThenInProgressThenClaimed)
{
    // Two entries must drop out: the one in category 3 and the one of type 7. Within a group the
    // later input comes first, so D stands before B and E before A.
    const std::vector<QuestRecord> quests{quest("A", 1, false), quest("B", 2, false), quest("C", 2, true),
                                          quest("D", 2, false), quest("E", 0, false), quest("other", 2, false, 3),
                                          quest("box", 2, false, 0, 7)};
    std::vector<std::string> titles;
    for (const QuestRecord* q : R::rowOrder(quests, kAccepted))
        titles.push_back(q->Title);
    EXPECT_EQ(titles, (std::vector<std::string>{"D", "B", "E", "A", "C"}));
}

TEST(TaskRulesTest, RewardLooksByKind)
{
    // Kinds 0, 4, 11 and 13 take the amount from the second field, and the 9 in the third must be
    // ignored. Kind 2 reads an item id and then a count, so {2, 7, 3} is three of item 7. Kind 12
    // gets the default picture with its third field, 4.
    const std::vector<std::pair<QuestReward, R::RewardLook>> cases{
        {{0, 500, 9}, {"images/Task3/wealth.png", 500}},   {{2, 7, 3}, {"items/img/7.png", 3}},
        {{4, 20, 9}, {"images/Task3/ticket.png", 20}},     {{11, 6, 9}, {"images/Task3/diamond.png", 6}},
        {{13, 15, 9}, {"images/Task3/star.png", 15}},      {{12, 99, 4}, {"images/Package3/default.png", 4}},
    };
    for (const auto& [reward, look] : cases)
        EXPECT_EQ(R::rewardLook(reward, items), look) << reward.PackageType;
    QuestRecord q;
    EXPECT_FALSE(R::activityBadge(q));
    // Of two entries of kind 13 the badge shows the later one, 8, not the first and not the sum.
    q.Package = QuestPackage{{{13, 5, 0}, {0, 100, 0}, {13, 8, 0}}};
    EXPECT_EQ(R::activityBadge(q), 8);
}

TEST(TaskRulesTest, ClaimAndClaimAllRewardLists)
{
    ClaimAnswer one;
    one.WealthCount = 100;
    one.DiamondCount = 2;
    one.TicketCount = 3;
    one.ActiveScore = 10;
    one.Items = {{5, 2}};
    std::vector<std::string> names;
    for (const RewardEntry& r : R::claimRewards(one, items))
        names.push_back(r.name);
    // A single claim lists diamonds first and items last.
    EXPECT_EQ(names, (std::vector<std::string>{std::string(ClientString::STRING_SCORE_TYPE_DIAMOND),
                                               std::string(ClientString::STRING_SCORE_TYPE_WEALTH),
                                               std::string(ClientString::STRING_SCORE_TYPE_TICKET),
                                               std::string(ClientString::STRING_SCORE_TYPE_ACTIVITYSCORE), "物品5"}));

    ClaimAnswer two;
    two.WealthCount = 50;
    two.Items = {{5, 2}, {6, 1}};
    // Claiming together merges equal rewards: 100 + 50 wealth, 2 + 2 of item 5. Wealth now comes
    // before diamonds, and item counts also travel in the wealth field.
    const RewardList all = R::claimAllRewards({one, two}, items);
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(all[0].name, ClientString::STRING_SCORE_TYPE_WEALTH);
    EXPECT_EQ(all[0].wealth, 150);
    EXPECT_EQ(all[1].name, ClientString::STRING_SCORE_TYPE_DIAMOND);
    EXPECT_EQ(all[4].name, "物品5");
    EXPECT_EQ(all[4].wealth, 4);
    EXPECT_EQ(all[4].img, "items/img/5.png");
    EXPECT_EQ(all[5].wealth, 1);
    // Zero amounts make no entry.
    EXPECT_TRUE(R::claimAllRewards({ClaimAnswer{}}, items).empty());
}

TEST(TaskRulesTest, BarTargetStepsAndReachedBoxes)
{
    EXPECT_FLOAT_EQ(R::barTarget(45, 150), 0.3f);
    EXPECT_FLOAT_EQ(R::barTarget(-5, 150), 0);
    EXPECT_FLOAT_EQ(R::barTarget(400, 150), 1);
    // A distance shorter than one step of 0.05 is covered in a single jump.
    EXPECT_EQ(R::barSteps(0, 0.02f), (std::vector<float>{0.02f}));
    const auto up = R::barSteps(0, 0.3f);
    ASSERT_EQ(up.size(), 6u);
    EXPECT_NEAR(up[0], 0.05f, 1e-6);
    EXPECT_FLOAT_EQ(up.back(), 0.3f);
    // The distance of 0.13 holds two steps of 0.05, so the second takes up the remainder and goes
    // from 0.45 straight to 0.37.
    const auto down = R::barSteps(0.504f, 0.37f); // read as 0.5
    ASSERT_EQ(down.size(), 2u);
    EXPECT_NEAR(down[0], 0.45f, 1e-6);
    EXPECT_FLOAT_EQ(down[1], 0.37f);
    EXPECT_EQ(R::barSteps(0.3f, 0.3f).size(), 1u);

    const std::vector<int64_t> thresholds{30, 60, 90, 120, 150};
    EXPECT_EQ(R::reachedCount(45, thresholds), 1);
    EXPECT_EQ(R::reachedCount(150, thresholds), 5);
    // A threshold counts once it is equalled, as 150 is above, yet 0 points do not reach a
    // threshold of 0.
    EXPECT_EQ(R::reachedCount(0, {0, 10}), 0);
    EXPECT_EQ(R::reachedCount(10, {}), 0);
}

TEST(TaskRulesTest, GoAddressTakesTheQuestIdAsAQueryField)
{
    // The id is joined with & if the address already has a query, otherwise with ?. An empty
    // address counts as absent.
    const std::vector<std::pair<std::optional<std::string>, std::optional<std::string>>> cases{
        {"tmgame://goto_game?gameid=230", "tmgame://goto_game?gameid=230&questId=42"},
        {"tmgame://goto_shop", "tmgame://goto_shop?questId=42"},
        {"", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& [url, expected] : cases)
        EXPECT_EQ(R::goAddress(url, 42), expected) << url.value_or("(none)");
    EXPECT_FLOAT_EQ(R::tipWidth(2, 40), 340);
    EXPECT_FLOAT_EQ(R::tipShift(4, 340), 340);
    EXPECT_FLOAT_EQ(R::tipShift(2, 340), 50);
}

} // namespace
} // namespace hall
