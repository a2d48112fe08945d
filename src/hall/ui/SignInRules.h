// The five-day sign-in's rules that need no screen: how the tiles look for a record, how a
// sign-in updates the record, and which reward a sign-in answer shows.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "hall/common/SignInRecords.h"

namespace hall::SignInRules {

constexpr int kTiles = 5;
constexpr int64_t kDay = 86400;

struct TileLook {
    std::optional<std::string> day;    // none: the laid-out label
    std::optional<std::string> reward; // none: the laid-out text
    std::optional<std::string> image;  // none: the laid-out picture
    std::optional<std::string> background;
    bool signedMark = false;
    bool dimmed = false;
};

struct SignInView {
    std::array<TileLook, kTiles> tiles;
    bool signedToday = false;
    std::string today;                // "%Y%m%d"
    std::optional<std::string> last;  // the last sign-in's, when there is one
};

// `now`: the device's time, for a record without Today.
SignInView viewOf(const SignInRecord& record, const SignInConfig& config, int64_t now);

// The record after a sign-in the server accepted. A sign-in a day or more after the last one
// starts a new run of one.
void recordSignIn(SignInRecord& record);

// The amount of the reward to show after a sign-in: the digits of the run's reward name; none
// when there is none to show.
std::optional<int64_t> rewardAmount(const SignInDoAnswer& answer);

} // namespace hall::SignInRules
