// The daily tasks dialog's rules that need no screen: quest states and the row order, what a
// reward shows, the reward lists of a claim and a claim-all, the activity bar's target and steps,
// the boxes reached, and the address a quest's go button passes on.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hall/common/QuestRecords.h"
#include "hall/common/RewardEntry.h"

namespace hall::TaskRules {

enum class QuestState { Claimable, InProgress, Claimed };
// Finished (a status above `accepted`) and not rewarded: claimable; finished and rewarded:
// claimed; anything else: in progress.
QuestState stateOf(const QuestRecord& quest, int64_t accepted);

// The listed quests (category 0 only) in row order: claimable ones first (later ones above
// earlier ones), then those in progress (likewise), then the claimed ones in the answer's order.
std::vector<const QuestRecord*> rowOrder(const std::vector<QuestRecord>& quests, int64_t accepted);

// An item's picture and name, as the dialog finds them (with its fallbacks).
struct ItemLook {
    std::string picture;
    std::string name;
};
using ItemLookup = std::function<ItemLook(int64_t itemId)>;

// What a quest reward shows: its icon and its amount.
struct RewardLook {
    std::string icon;
    int64_t amount = 0;
    bool operator==(const RewardLook&) const = default;
};
RewardLook rewardLook(const QuestReward& reward, const ItemLookup& items);
// The activity score a quest gives: the last reward of kind 13; none without one.
std::optional<int64_t> activityBadge(const QuestRecord& quest);

// The reward pop-up's list for one claim: diamonds, wealth, tickets, activity (each above 0),
// then the items in order.
RewardList claimRewards(const ClaimAnswer& claim, const ItemLookup& items);
// For a claim-all: the sums of wealth, diamonds, tickets and activity (each above 0), then one
// entry per item id, in the order first met, with its summed count.
RewardList claimAllRewards(const std::vector<ClaimAnswer>& claims, const ItemLookup& items);

// The bar's target for the day's score: score / maximum, from 0 to 1.
float barTarget(int64_t score, int64_t maximum);
// The fractions the bar takes, one per 0.05 s step, from `current` (read to two decimals) to
// `target`.
std::vector<float> barSteps(float current, float target);
// How many thresholds the score has reached (0 for a score of 0 or less).
int reachedCount(int64_t score, const std::vector<int64_t>& thresholds);

// The address a quest's go button passes on: the quest's own with its id appended as one more
// query field; none without an address.
std::optional<std::string> goAddress(const std::optional<std::string>& doQuestUrl, int64_t questId);

// The reward tip's width for `entries` entries, and its left edge's shift from box `box` (1-5).
float tipWidth(size_t entries, float height);
float tipShift(int box, float width);

} // namespace hall::TaskRules
