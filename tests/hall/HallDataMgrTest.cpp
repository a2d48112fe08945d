/*
 * A store is filled with non-default values and cleaned once, to pin which fields go back to their
 * defaults and which two, autoEnterGameBox and replaceOrder, survive.
 */
#include "hall/mgrs/HallDataMgr.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace hall {
namespace {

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
    store.replaceOrder = true;
    // A null entry is enough, because only the list's emptiness is checked.
    store.hallMainGame.push_back(nullptr);

    store.clean();
    EXPECT_EQ(store.mailCount, 0);
    EXPECT_EQ(store.BankWealth, 0);
    EXPECT_FALSE(store.readingInvite);
    EXPECT_FALSE(store.mobilePhone);
    EXPECT_FALSE(store.lastRoundLog);
    EXPECT_FALSE(store.extra.isEnterGuideScene);
    // The reward must still hold a value after clean, an empty one, since this check dereferences
    // it.
    EXPECT_TRUE(store.achievementBoxReward->empty());
    EXPECT_TRUE(store.hallMainGame.empty());
    EXPECT_EQ(store.autoEnterGameBox, true);
    EXPECT_TRUE(store.replaceOrder);
}

} // namespace
} // namespace hall
