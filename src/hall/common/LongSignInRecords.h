// The long sign-in's state answer and its day rewards as records. The hall store keeps the state
// in its sign-in record, so that it outlives the long sign-in's page.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hall/common/WebRecord.h"

namespace hall {

// One gift of a day's reward or of a sign-in's grant.
struct LongSignInGift {
    int64_t Type = 0;
    int64_t ItemId = 0;
    int64_t Count = 0;

    static constexpr auto fields()
    {
        return std::tuple{webField("Type", &LongSignInGift::Type), webField("ItemId", &LongSignInGift::ItemId),
                          webField("Count", &LongSignInGift::Count)};
    }
};

// One day's reward: the day number (1 to 28) and its gifts.
struct LongSignInReward {
    int64_t Param = 0;
    int64_t TriggerType = 0;
    std::vector<LongSignInGift> Gifts;

    int64_t getParam() const { return Param; }
    const std::vector<LongSignInGift>& getGifts() const { return Gifts; }
    std::optional<LongSignInGift> getFirstGift() const
    {
        return Gifts.empty() ? std::nullopt : std::optional<LongSignInGift>(Gifts.front());
    }

    static constexpr auto fields()
    {
        return std::tuple{webField("Param", &LongSignInReward::Param), webField("TriggerType", &LongSignInReward::TriggerType),
                          webField("Gifts", &LongSignInReward::Gifts)};
    }
};

// The state answer (GET), and the cache kept of it.
struct LongSignInState {
    bool IsSuccess = false;
    std::string Message;
    std::optional<double> requestTime; // the local clock when it was asked; cache only
    std::vector<int64_t> SignInDates;  // the days signed in this cycle, oldest first
    int64_t Today = 0;                 // the server's time at the request
    int64_t TotalSignInTimes = 0;
    std::vector<LongSignInReward> Rewards;

    static constexpr auto fields()
    {
        return std::tuple{webField("IsSuccess", &LongSignInState::IsSuccess), webField("Message", &LongSignInState::Message),
                          webField("requestTime", &LongSignInState::requestTime),
                          webField("SignInDates", &LongSignInState::SignInDates), webField("Today", &LongSignInState::Today),
                          webField("TotalSignInTimes", &LongSignInState::TotalSignInTimes),
                          webField("Rewards", &LongSignInState::Rewards)};
    }
};

} // namespace hall
