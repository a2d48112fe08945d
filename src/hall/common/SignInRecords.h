// The five-day sign-in's records: the shared sign-in record of the store (the state answer, and
// the long sign-in's own state beside it), the answer of a sign-in, and the tiles of
// "signin/signin.json".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hall/common/LongSignInRecords.h"
#include "hall/common/WebRecord.h"

namespace hall {

struct SignInReward {
    std::string Name;

    static constexpr auto fields() { return std::tuple{webField("Name", &SignInReward::Name)}; }
};

struct SignInRecord {
    std::optional<int64_t> Today; // the server's time when the record was fetched
    std::vector<int64_t> SignInDates; // oldest first
    std::vector<SignInReward> Rewards;
    int64_t ContSignInTimes = 0;
    int64_t TotalSignInTimes = 0;
    int64_t MaxContSignInTimes = 0;
    std::optional<LongSignInState> ex; // the long sign-in's state, kept by its page
    bool answered = false;             // a state answer is kept (set where it arrives)

    // Nothing kept: no state answer, and no long sign-in state either.
    bool isEmpty() const { return !answered && !ex; }

    static constexpr auto fields()
    {
        return std::tuple{webField("Today", &SignInRecord::Today), webField("ex", &SignInRecord::ex),
                          webField("SignInDates", &SignInRecord::SignInDates),
                          webField("Rewards", &SignInRecord::Rewards),
                          webField("ContSignInTimes", &SignInRecord::ContSignInTimes),
                          webField("TotalSignInTimes", &SignInRecord::TotalSignInTimes),
                          webField("MaxContSignInTimes", &SignInRecord::MaxContSignInTimes)};
    }
};

struct SignInDoAnswer {
    bool IsSuccess = false;
    std::string Message;
    int64_t ContSignInTimes = 0;
    std::vector<SignInReward> HasGivenReward;

    static constexpr auto fields()
    {
        return std::tuple{webField("IsSuccess", &SignInDoAnswer::IsSuccess),
                          webField("Message", &SignInDoAnswer::Message),
                          webField("ContSignInTimes", &SignInDoAnswer::ContSignInTimes),
                          webField("HasGivenReward", &SignInDoAnswer::HasGivenReward)};
    }
};

struct SignInTileInfo {
    std::string day;
    std::string reward;
    std::string image;

    static constexpr auto fields()
    {
        return std::tuple{webField("day", &SignInTileInfo::day), webField("reward", &SignInTileInfo::reward),
                          webField("image", &SignInTileInfo::image)};
    }
};

struct SignInConfig {
    std::string classId; // text or number in the file
    std::vector<SignInTileInfo> SignInDisplayInfo;
};

} // namespace hall
