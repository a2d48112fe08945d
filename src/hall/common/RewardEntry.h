// One reward of a reward list, as the reward pop-up shows it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hall {

struct RewardEntry {
    int64_t wealth = 0;  // the amount
    std::string img;     // icon path
    std::string name;    // display name
    bool ignoreImg = false;
    std::optional<int> type;   // reward type, for entries merged by mailRewardConfig
    std::optional<int64_t> id; // item or prize id, likewise
};

using RewardList = std::vector<RewardEntry>;

} // namespace hall
