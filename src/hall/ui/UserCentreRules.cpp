/*
 * Holds the decisions behind the user centre as free functions without state: which bag items are
 * listed and what using one does, how counts and times read, and how far achievements and their
 * boxes have come. Results depend on the arguments alone. The box functions belong together:
 * chooseBox() picks an index, and pointText() and pointRatio() must be given that choice with the
 * same list, because they index it unchecked.
 */
#include "hall/ui/UserCentreRules.h"

#include <algorithm>
#include <cstdio>

#include "hall/config/HallConstants.h"

namespace hall::UserCentreRules {

using namespace HallConstants;


// Counts the bytes that start a UTF-8 character, so 天a is four bytes but two characters.
size_t characterCount(std::string_view text)
{
    size_t count = 0;
    for (unsigned char c : text)
        count += (c & 0xC0) != 0x80; // continuation bytes belong to the character before
    return count;
}

// A negative value keeps its minus behind the slash: -5 becomes /-5.
std::string charmText(int64_t charm) { return charm < 0 ? "/" + std::to_string(charm) : std::to_string(charm); }

bool isListedInBag(const BagEntry& entry, bool renameHidden)
{
    if (entry.itemId == static_cast<uint32_t>(ITEM_RENAME_CARD) && renameHidden)
        return false;
    if (!entry.hasPrototype || !entry.onBag)
        return false;
    // A timed item stays listed at count 0 while it has time left; shownCount() then shows it as
    // 1.
    return entry.count != 0 || (entry.expiry != 0 && entry.remaining > 0);
}

int64_t shownCount(const BagEntry& entry)
{
    if (entry.count <= 0 && entry.expiry != 0 && entry.remaining > 0)
        return 1;
    return entry.count;
}

RemainingTime caculateDate(int64_t secondsLeft)
{
    constexpr int64_t kDay = 86400;
    // Expired times read as zero. 90061 seconds give 1天01时01分; leftover seconds are dropped, so
    // the last minute already reads 0天00时00分. Exactly one day still counts as kTimeLeft.
    const int64_t s = secondsLeft > 0 ? secondsLeft : 0;
    char text[64];
    std::snprintf(text, sizeof text, "%lld天%02lld时%02lld分", static_cast<long long>(s / kDay),
                  static_cast<long long>((s % kDay) / 3600), static_cast<long long>((s % 3600) / 60));
    return {text, secondsLeft < kDay ? kTimeRunningOut : kTimeLeft};
}

bool isGiftOrGameItem(uint32_t itemId)
{
    switch (static_cast<int>(itemId)) {
    case ITEM_DOUBLE_SCORE_CARD_1_HOUR:
    case ITEM_NEGATIVE_SCORE_ZERO:
    case ITEM_LIKE:
    case ITEM_EGG:
    case ITEM_FLOWER:
    case ITEM_BRICK:
    case ITEM_HEART:
    case ITEM_BOMB:
    case ITEM_CARD_NOTE_DEVICE_ONCE:
        return true;
    default:
        return false;
    }
}

ItemAction itemActionFor(uint32_t itemId, std::string_view scheme, uint32_t equipSlotId)
{
    // The order decides: a fixed item id wins over a scheme, and a scheme over an equip slot, so
    // ITEM_EGG leads to the main game even when it carries a scheme.
    if (itemId == static_cast<uint32_t>(ITEM_BIG_HORN))
        return ItemAction::BroadcastDialog;
    if (itemId == static_cast<uint32_t>(ITEM_RENAME_CARD))
        return ItemAction::RenameCard;
    if (isGiftOrGameItem(itemId))
        return ItemAction::MainGame;
    if (!scheme.empty())
        return ItemAction::AppUrl;
    if (equipSlotId != 0)
        return ItemAction::Equip;
    return ItemAction::CloseOnly;
}

StageCount stageCount(const Achievement& achievement)
{
    return {static_cast<int64_t>(achievement.UserFinishedChildIds.size()),
            static_cast<int64_t>(achievement.ChildAchievementIds.size())};
}

std::optional<int64_t> achievementIconId(const Achievement& achievement)
{
    const auto& finished = achievement.UserFinishedChildIds;
    const auto& stages = achievement.ChildAchievementIds;
    // The latest finished stage gives the icon: with 11 and 12 finished of 11, 12 and 13 it is 12.
    // With none finished it is 11, and without stages there is none.
    if (!finished.empty())
        return finished.back().value;
    if (!stages.empty())
        return stages.front().value;
    return std::nullopt;
}

BoxChoice chooseBox(const std::vector<AchievementBox>& boxes)
{
    BoxChoice choice;
    // The first unopened box in list order is current, whatever its points. Once all are opened,
    // current stays empty and fallbackPoints holds the last box's requirement.
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (!boxes[i].IsOpened) {
            choice.current = i;
            return choice;
        }
        choice.fallbackPoints = boxes[i].ReqPoint.orElse();
    }
    return choice; // every box opened: the last box's ReqPoint
}

std::string pointText(int64_t points, const std::vector<AchievementBox>& boxes, const BoxChoice& choice)
{
    const int64_t threshold = choice.current ? boxes[*choice.current].ReqPoint.orElse() : choice.fallbackPoints;
    // A dot separates the two numbers: 40 points towards 100 read 40.100.
    return std::to_string(points) + "." + std::to_string(threshold);
}

double pointRatio(int64_t points, const std::vector<AchievementBox>& boxes, const BoxChoice& choice)
{
    const int64_t threshold = choice.current ? boxes[*choice.current].ReqPoint.orElse() : 0;
    // Tested before the threshold, so no points give 0 even with every box opened. With points and
    // no box left the ratio is 1, and 150 of 100 is capped at 1.
    if (points <= 0)
        return 0;
    if (threshold == 0)
        return 1;
    return std::min(1.0, static_cast<double>(points) / static_cast<double>(threshold));
}

bool canClaim(const std::optional<AchievementBox>& box, int64_t points)
{
    // Reaching the requirement exactly is enough; no box means no claim.
    return box && !box->IsOpened && box->ReqPoint.orElse() <= points;
}

} // namespace hall::UserCentreRules
