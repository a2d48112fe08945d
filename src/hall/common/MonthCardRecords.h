// The month card's web answers as records: the card a player holds with its daily reward, the
// cards on sale, and what a collect paid out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hall/common/WebRecord.h"

namespace hall {

struct MonthCardGift {
    int ItemType = -1;
    int64_t ItemParam = 0;
    std::string ItemName;
    int64_t ItemNum = 0;

    static constexpr auto fields()
    {
        return std::tuple{webField("ItemType", &MonthCardGift::ItemType), webField("ItemParam", &MonthCardGift::ItemParam),
                          webField("ItemName", &MonthCardGift::ItemName), webField("ItemNum", &MonthCardGift::ItemNum)};
    }
};

struct MonthCardPackage {
    std::vector<MonthCardGift> Items;

    static constexpr auto fields() { return std::tuple{webField("Items", &MonthCardPackage::Items)}; }
};

// A card, held or on sale (the list's entries carry the price and the recharge id too).
struct MonthCardInfo {
    std::string Name;
    int64_t Wealth = 0;
    int64_t DailyReturnWealth = 0;
    double Price = 0;
    int64_t RechargeId = 0;
    MonthCardPackage GivePackage;

    static constexpr auto fields()
    {
        return std::tuple{webField("Name", &MonthCardInfo::Name),
                          webField("Wealth", &MonthCardInfo::Wealth),
                          webField("DailyReturnWealth", &MonthCardInfo::DailyReturnWealth),
                          webField("Price", &MonthCardInfo::Price),
                          webField("RechargeId", &MonthCardInfo::RechargeId),
                          webField("GivePackage", &MonthCardInfo::GivePackage)};
    }
};

// GET /v2/UserRechargeData/MonthCard: no MonthCard when the player holds none.
struct MonthCardStateAnswer {
    std::optional<MonthCardInfo> MonthCard;
    bool HasReceived = false;
    int64_t Days = 0;

    static constexpr auto fields()
    {
        return std::tuple{webField("MonthCard", &MonthCardStateAnswer::MonthCard),
                          webField("HasReceived", &MonthCardStateAnswer::HasReceived),
                          webField("Days", &MonthCardStateAnswer::Days)};
    }
};

// POST /v2/UserRechargeData/MonthCard: today's reward.
struct MonthCardReceiveAnswer {
    int64_t DailyWealth = 0;
    std::optional<MonthCardInfo> MonthCard;
    int64_t Days = 0;

    static constexpr auto fields()
    {
        return std::tuple{webField("DailyWealth", &MonthCardReceiveAnswer::DailyWealth),
                          webField("MonthCard", &MonthCardReceiveAnswer::MonthCard),
                          webField("Days", &MonthCardReceiveAnswer::Days)};
    }
};

// GET /v2/UserRechargeData/MonthCardList.
struct MonthCardListAnswer {
    std::optional<std::vector<MonthCardInfo>> MonthCardItem;

    static constexpr auto fields() { return std::tuple{webField("MonthCardItem", &MonthCardListAnswer::MonthCardItem)}; }
};

} // namespace hall
