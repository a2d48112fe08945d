/*
 * Turns quest records and claim answers into what the tasks dialog shows, without touching a
 * widget. The functions keep no state between calls: the accepted status and the item lookup are
 * passed in, so results depend on the arguments alone. Quest states feed the row order, rewards
 * become icons with amounts or pop-up entries, and the score becomes a bar fraction, its animation
 * steps and a count of boxes.
 */
#include "hall/ui/TaskRules.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "hall/config/ClientString.h"

namespace hall::TaskRules {

namespace {

// The part of the whole bar that one step moves, five percent; the time between steps is set by
// the caller.
constexpr float kStep = 0.05f;

struct KindLook {
    int64_t type;
    const char* icon;
    bool amountInParam1;
};
// These kinds carry their amount in Param1. For the item kind Param1 is the item's id and Param2
// the count, and unlisted kinds also show Param2.
constexpr KindLook kKinds[] = {
    {0, "images/Task3/wealth.png", true},
    {4, "images/Task3/ticket.png", true},
    {11, "images/Task3/diamond.png", true},
    {13, "images/Task3/star.png", true},
};
constexpr int64_t kItemKind = 2;
constexpr int64_t kActivityKind = 13;
constexpr const char* kDefaultPicture = "images/Package3/default.png";

constexpr const char* kDiamondIcon = "images/Task3/diamond.png";
constexpr const char* kWealthIcon = "images/Task3/wealth.png";
constexpr const char* kTicketIcon = "images/Task3/ticket.png";
constexpr const char* kStarIcon = "images/Task3/star.png";

void addIfAny(RewardList& list, int64_t amount, const char* icon, std::string_view name)
{
    if (amount <= 0)
        return;
    RewardEntry entry;
    entry.wealth = amount;
    entry.img = icon;
    entry.name = std::string(name);
    list.push_back(std::move(entry));
}

void addItem(RewardList& list, int64_t id, int64_t count, const ItemLookup& items)
{
    // Calling an empty std::function would throw, so a missing lookup gets the default look.
    // Unlike addIfAny, this adds an entry even for a count of 0.
    const ItemLook look = items ? items(id) : ItemLook{kDefaultPicture, std::string(ClientString::STRING_SCORE_TYPE_REWARD)};
    RewardEntry entry;
    entry.wealth = count;
    entry.img = look.picture;
    entry.name = look.name;
    list.push_back(std::move(entry));
}

} // namespace

QuestState stateOf(const QuestRecord& quest, int64_t accepted)
{
    // Status is tested first, so a Rewarded flag on an unfinished quest has no effect.
    if (quest.Status <= accepted)
        return QuestState::InProgress;
    return quest.Rewarded ? QuestState::Claimed : QuestState::Claimable;
}

std::vector<const QuestRecord*> rowOrder(const std::vector<QuestRecord>& quests, int64_t accepted)
{
    std::vector<const QuestRecord*> rows;
    // Marks where the claimable rows end. Quests 1 in progress, 2 claimable, 3 claimed, 4
    // claimable and 5 in progress come out as 4, 2, 5, 1, 3. The pointers refer to the caller's
    // vector, which has to outlive them unchanged.
    size_t claimable = 0;
    for (const QuestRecord& quest : quests) {
        if (quest.isActivity() || quest.categoryId() != 0)
            continue;
        switch (stateOf(quest, accepted)) {
        case QuestState::Claimable:
            rows.insert(rows.begin(), &quest);
            ++claimable;
            break;
        case QuestState::InProgress: rows.insert(rows.begin() + std::ptrdiff_t(claimable), &quest); break;
        case QuestState::Claimed: rows.push_back(&quest); break;
        }
    }
    return rows;
}

RewardLook rewardLook(const QuestReward& reward, const ItemLookup& items)
{
    for (const KindLook& kind : kKinds)
        if (kind.type == reward.PackageType)
            return {kind.icon, reward.Param1};
    if (reward.PackageType == kItemKind)
        return {items ? items(reward.Param1).picture : std::string(kDefaultPicture), reward.Param2};
    return {kDefaultPicture, reward.Param2};
}

std::optional<int64_t> activityBadge(const QuestRecord& quest)
{
    std::optional<int64_t> badge;
    for (const QuestReward& reward : quest.rewards())
        if (reward.PackageType == kActivityKind)
            badge = reward.Param1;
    return badge;
}

RewardList claimRewards(const ClaimAnswer& claim, const ItemLookup& items)
{
    RewardList list;
    addIfAny(list, claim.DiamondCount, kDiamondIcon, ClientString::STRING_SCORE_TYPE_DIAMOND);
    addIfAny(list, claim.WealthCount, kWealthIcon, ClientString::STRING_SCORE_TYPE_WEALTH);
    addIfAny(list, claim.TicketCount, kTicketIcon, ClientString::STRING_SCORE_TYPE_TICKET);
    addIfAny(list, claim.ActiveScore, kStarIcon, ClientString::STRING_SCORE_TYPE_ACTIVITYSCORE);
    for (const ClaimedItem& item : claim.Items)
        addItem(list, item.ItemId, item.ItemCount, items);
    return list;
}

RewardList claimAllRewards(const std::vector<ClaimAnswer>& claims, const ItemLookup& items)
{
    ClaimAnswer sum;
    // The map would list items by id, so the order first met is kept here. Item 9 once, item 4
    // twice and item 9 three times give 9 with 4, then 4 with 2.
    std::vector<int64_t> order;
    std::map<int64_t, int64_t> counts;
    for (const ClaimAnswer& claim : claims) {
        sum.WealthCount += claim.WealthCount;
        sum.DiamondCount += claim.DiamondCount;
        sum.TicketCount += claim.TicketCount;
        sum.ActiveScore += claim.ActiveScore;
        for (const ClaimedItem& item : claim.Items) {
            if (!counts.contains(item.ItemId))
                order.push_back(item.ItemId);
            counts[item.ItemId] += item.ItemCount;
        }
    }
    RewardList list;
    addIfAny(list, sum.WealthCount, kWealthIcon, ClientString::STRING_SCORE_TYPE_WEALTH);
    addIfAny(list, sum.DiamondCount, kDiamondIcon, ClientString::STRING_SCORE_TYPE_DIAMOND);
    addIfAny(list, sum.TicketCount, kTicketIcon, ClientString::STRING_SCORE_TYPE_TICKET);
    addIfAny(list, sum.ActiveScore, kStarIcon, ClientString::STRING_SCORE_TYPE_ACTIVITYSCORE);
    for (int64_t id : order)
        addItem(list, id, counts[id], items);
    return list;
}

float barTarget(int64_t score, int64_t maximum)
{
    // Also guards the division. A score of 75 of 150 gives 0.5, and 200 of 150 is capped at 1.
    if (score <= 0 || maximum <= 0)
        return 0;
    return std::min(1.0f, float(double(score) / double(maximum)));
}

std::vector<float> barSteps(float current, float target)
{
    float value = std::round(current * 100) / 100;
    // The small addition keeps float error from losing a step when the distance is a whole number
    // of steps. At least one step is returned, even when the bar is already at the target.
    const int count = std::max(1, int(std::fabs(value - target) / kStep + 1e-4f));
    std::vector<float> steps;
    for (int i = 0; i < count; ++i) {
        // The final step lands exactly on the target and takes up the remainder: from 0 to 0.12
        // there are two steps, 0.05 and 0.12.
        if (i + 1 == count || std::fabs(value - target) <= kStep)
            value = target;
        else
            value += value < target ? kStep : -kStep;
        steps.push_back(value);
    }
    return steps;
}

int reachedCount(int64_t score, const std::vector<int64_t>& thresholds)
{
    // A threshold equal to the score counts as reached, but a score of 0 reaches none, not even a
    // threshold of 0.
    if (score <= 0)
        return 0;
    return int(std::count_if(thresholds.begin(), thresholds.end(), [score](int64_t t) { return t <= score; }));
}

std::optional<std::string> goAddress(const std::optional<std::string>& doQuestUrl, int64_t questId)
{
    if (!doQuestUrl || doQuestUrl->empty())
        return std::nullopt;
    // For quest 12, an address without a query gets ?questId=12, and one that already has a
    // question mark gets &questId=12.
    const char* joint = doQuestUrl->find('?') == std::string::npos ? "?questId=" : "&questId=";
    return *doQuestUrl + joint + std::to_string(questId);
}

// Each entry takes 150, and one tip height is added as margin: two entries at height 80 give 380.
float tipWidth(size_t entries, float height) { return 150.0f * float(entries) + height; }

// For boxes 4 and 5 the tip is moved left by its whole width, so it extends away from the bar's
// far end.
float tipShift(int box, float width) { return box >= 4 ? width : 50.0f; }

} // namespace hall::TaskRules
