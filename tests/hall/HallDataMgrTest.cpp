#include "hall/mgrs/HallDataMgr.h"

#include <gtest/gtest.h>

namespace hall {
namespace {

// Daemons come with the tournament rooms; the store only holds them, so a stand-in pointer that
// owns something else is enough here.
std::shared_ptr<MatchRoomDaemon> daemonStandIn()
{
    static int tag = 0;
    auto owner = std::make_shared<int>(++tag);
    return {owner, reinterpret_cast<MatchRoomDaemon*>(owner.get())};
}

TEST(HallDataMgr, CleanResetsSessionFieldsAndKeepsPerRunOnes)
{
    HallDataMgr store;
    store.mailCount = 5;
    store.BankWealth = 900;
    store.readingInvite = true;
    store.mobilePhone = "138";
    store.lastRoundLog = 12;
    store.extra.isEnterGuideScene = true;
    store.achievementBoxReward = nlohmann::json::array({1});
    store.autoEnterGameBox = true;
    store.replaceOrder = {{"RechargeId", "3"}};
    store.hallMainGame.push_back(nullptr);

    store.clean();
    EXPECT_EQ(store.mailCount, 0);
    EXPECT_EQ(store.BankWealth, 0);
    EXPECT_FALSE(store.readingInvite);
    EXPECT_FALSE(store.mobilePhone);
    EXPECT_FALSE(store.lastRoundLog);
    EXPECT_FALSE(store.extra.isEnterGuideScene);
    EXPECT_TRUE(store.achievementBoxReward.empty());
    EXPECT_TRUE(store.hallMainGame.empty());
    EXPECT_EQ(store.autoEnterGameBox, true);
    EXPECT_EQ(store.replaceOrder["RechargeId"], "3");
}

TEST(HallDataMgr, OneDaemonPerRoomAndCleanDropsThem)
{
    HallDataMgr store;
    auto first = daemonStandIn();
    store.addMatchRoomDaemon(7, first);
    store.addMatchRoomDaemon(7, daemonStandIn());
    store.addMatchRoomDaemon(8, nullptr);
    ASSERT_EQ(store.matchRoomDaemonList.size(), 1u);
    EXPECT_EQ(store.matchRoomDaemonMap.at(7), first);
    store.clean();
    EXPECT_TRUE(store.matchRoomDaemonList.empty());
    EXPECT_TRUE(store.matchRoomDaemonMap.empty());
    EXPECT_EQ(first.use_count(), 1); // only dropped, still alive with its owner
}

} // namespace
} // namespace hall
