// The long sign-in's web answers and the day reward they carry, as records.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hall/common/WebRecord.h"

namespace plugin {

using hall::webField;

// One gift of a day's reward or of a sign-in's grant.
struct SignInGift {
    int64_t Type = 0;
    int64_t ItemId = 0;
    int64_t Count = 0;

    static constexpr auto fields()
    {
        return std::tuple{webField("Type", &SignInGift::Type), webField("ItemId", &SignInGift::ItemId),
                          webField("Count", &SignInGift::Count)};
    }
};

// One day's reward: the day number (1 to 28) and its gifts.
struct SignInReward {
    int64_t Param = 0;
    int64_t TriggerType = 0;
    std::vector<SignInGift> Gifts;

    int64_t getParam() const { return Param; }
    const std::vector<SignInGift>& getGifts() const { return Gifts; }
    std::optional<SignInGift> getFirstGift() const
    {
        return Gifts.empty() ? std::nullopt : std::optional<SignInGift>(Gifts.front());
    }

    static constexpr auto fields()
    {
        return std::tuple{webField("Param", &SignInReward::Param), webField("TriggerType", &SignInReward::TriggerType),
                          webField("Gifts", &SignInReward::Gifts)};
    }
};

// The state answer (GET), and the cache kept of it.
struct SignInState {
    bool IsSuccess = false;
    std::string Message;
    std::optional<double> requestTime; // the local clock when it was asked; cache only
    std::vector<int64_t> SignInDates;  // the days signed in this cycle, oldest first
    int64_t Today = 0;                 // the server's time at the request
    int64_t TotalSignInTimes = 0;
    std::vector<SignInReward> Rewards;

    static constexpr auto fields()
    {
        return std::tuple{webField("IsSuccess", &SignInState::IsSuccess), webField("Message", &SignInState::Message),
                          webField("requestTime", &SignInState::requestTime),
                          webField("SignInDates", &SignInState::SignInDates), webField("Today", &SignInState::Today),
                          webField("TotalSignInTimes", &SignInState::TotalSignInTimes),
                          webField("Rewards", &SignInState::Rewards)};
    }
};

struct SignInGrant {
    std::vector<SignInGift> Gifts;

    static constexpr auto fields() { return std::tuple{webField("Gifts", &SignInGrant::Gifts)}; }
};

// The sign-in answer (POST).
struct SignInDoAnswer {
    bool IsSuccess = false;
    std::string Message;
    std::optional<std::vector<SignInGrant>> HasGivenReward;

    static constexpr auto fields()
    {
        return std::tuple{webField("IsSuccess", &SignInDoAnswer::IsSuccess), webField("Message", &SignInDoAnswer::Message),
                          webField("HasGivenReward", &SignInDoAnswer::HasGivenReward)};
    }
};

} // namespace plugin
