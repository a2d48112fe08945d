/*
 * Works out where the prize wheel stops, whether a daily draw may start and how the winners list
 * scrolls, keeping no state between calls. The step from angleStep feeds slotAngle, whose angle
 * goes into stopPlan. dailyCheck judges a draw from the stored day and count, and afterDraw gives
 * the pair that follows it. The wrap of winListPlan is the offset tickerStep jumps back to.
 */
#include "hall/ui/LotteryRules.h"

#include <algorithm>
#include <cmath>

#include "hall/common/TextUtil.h"

namespace hall::LotteryRules {

std::vector<LotterySlot> sortSlots(std::vector<LotterySlot> slots)
{
    if (slots.empty())
        return slots;
    if (slots.front().SortId)
        std::ranges::stable_sort(slots, {}, [](const LotterySlot& s) { return s.SortId.value_or(0); });
    else
        std::ranges::stable_sort(slots, {}, &LotterySlot::ItemId);
    return slots;
}

int angleStep(size_t slotCount) { return slotCount == 0 ? 0 : int(360 / slotCount); }

int slotAngle(const LotterySlot& slot, size_t slotCount)
{
    const int64_t place = slot.SortId.value_or(slot.ItemId);
    return int(int64_t(angleStep(slotCount)) * (place - 1));
}

StopPlan stopPlan(double rotation, int angle)
{
    const int64_t r = int64_t(std::ceil(rotation));
    // The remainder keeps the sign of its left side, so a wheel that has turned far goes negative:
    // r = 1000 and angle 0 give -280, then d = 80, and 1080 is three full turns.
    int64_t d = (360 - r + 360 - angle) % 360;
    if (d < 0)
        d += 360;
    // With d = 270, s is 330 and the total 1080 + 990 = 2070, five turns and 270 degrees. A d that
    // is not a multiple of 3 loses 1 or 2 degrees here.
    return {int(d), int((720 + d) / 3)};
}

std::string today(std::optional<int64_t> serverTime, std::optional<int64_t> signInToday, int64_t deviceNow)
{
    return TextUtil::localTimeText(serverTime ? *serverTime : signInToday ? *signInToday : deviceNow, "%Y%m%d");
}

DailyRefusal dailyCheck(const std::string& storedDay, int64_t storedCount, const std::string& today, int64_t maxCount,
                        int64_t chances)
{
    const int64_t count = storedDay == today ? storedCount : 0;
    // The cap is tested first, so Capped wins when no chance is left either.
    if (count >= maxCount)
        return DailyRefusal::Capped;
    if (chances < 1)
        return DailyRefusal::NoChance;
    return DailyRefusal::None;
}

DailyCount afterDraw(const std::string& storedDay, int64_t storedCount, const std::string& today)
{
    if (storedDay != today)
        return {today, 1, true};
    return {storedDay, storedCount + 1, false};
}

std::optional<std::pair<int, int64_t>> guideKey(const std::vector<LotteryGift>& gifts)
{
    if (gifts.empty())
        return std::nullopt;
    const LotteryGift& gift = gifts.front();
    switch (gift.Type) {
    case 2: return std::pair<int, int64_t>{4, 0};
    case 1: return std::pair<int, int64_t>{2, gift.Id};
    case 6: return std::pair<int, int64_t>{12, gift.Id};
    default: return std::nullopt;
    }
}

WinListPlan winListPlan(size_t records, float rowHeight, float margin, float viewHeight)
{
    // The count is unsigned, so records - 1 below would wrap to a huge number at 0.
    if (records == 0)
        return {};
    const float height = float(records) * rowHeight + float(records - 1) * margin;
    const bool twice = height > viewHeight;
    return {twice ? 2 * records : records, height, twice ? 2 * height : -height, -height};
}

float tickerStep(float offset, bool tallerThanView, float wrap)
{
    if (offset < 0)
        return offset + 1;
    return tallerThanView ? wrap : offset;
}

} // namespace hall::LotteryRules
