// The long sign-in's web answers and the day reward they carry, as records.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "hall/common/LongSignInRecords.h"
#include "hall/common/WebRecord.h"

namespace plugin {

using hall::webField;

using SignInGift = hall::LongSignInGift;
using SignInReward = hall::LongSignInReward;
using SignInState = hall::LongSignInState;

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
