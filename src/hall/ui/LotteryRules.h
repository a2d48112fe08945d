// The prize wheels' arithmetic, without the screen: the slot order and angles, the stop plan
// that lands the drawn slot under the pointer, "today" of the daily count and its decision, the
// item-guide key of a draw, and the winners list's start and loop positions.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "hall/common/LotteryRecords.h"

namespace hall::LotteryRules {

// By SortId when the first slot has one, else by ItemId; ties keep the file's order.
std::vector<LotterySlot> sortSlots(std::vector<LotterySlot> slots);
// floor(360 / n); 0 without slots.
int angleStep(size_t slotCount);
// The slot's angle from slot 1: step x (SortId - 1), or step x (ItemId - 1) without a SortId.
int slotAngle(const LotterySlot& slot, size_t slotCount);

struct StopPlan {
    int d = 0; // (360 - ceil(r) + 360 - a) mod 360
    int s = 0; // floor((720 + d) / 3): each of the three eased turns
    double total() const { return 3 * 360.0 + 3.0 * s; }
};
// From the wheel's accumulated rotation r (degrees) to the slot angle a.
StopPlan stopPlan(double rotation, int angle);

// "%Y%m%d" of the server time when known, else of the sign-in answer's Today, else of `deviceNow`.
std::string today(std::optional<int64_t> serverTime, std::optional<int64_t> signInToday, int64_t deviceNow);

enum class DailyRefusal { None, Capped, NoChance };
// A daily draw: the day's count is taken as 0 when the stored day is not today.
DailyRefusal dailyCheck(const std::string& storedDay, int64_t storedCount, const std::string& today, int64_t maxCount,
                        int64_t chances);

struct DailyCount {
    std::string day;
    int64_t count = 0;
    bool dayChanged = false;
};
// The stored day and count after a counted draw.
DailyCount afterDraw(const std::string& storedDay, int64_t storedCount, const std::string& today);

// The item guide's key (type, item id) for the draw's first gift package: 2 → {4, 0}, 1 → {2, Id},
// 6 → {12, Id}; none for any other type or no package.
std::optional<std::pair<int, int64_t>> guideKey(const std::vector<LotteryGift>& gifts);

struct WinListPlan {
    size_t rows = 0;     // records listed once, or twice when one copy is taller than the view
    float copyHeight = 0; // n x row height + (n - 1) x margin
    float start = 0;     // where the content starts: 2 x height when listed twice, else -height
    float wrap = 0;      // where a running list jumps back to: -height
    bool twice() const { return rows > 0 && start > 0; }
};
WinListPlan winListPlan(size_t records, float rowHeight, float margin, float viewHeight);

// One tick of the ticker: the content's new offset (rises 1 point below 0; jumps to the wrap
// position once at rest when the content is taller than the view; else stays).
float tickerStep(float offset, bool tallerThanView, float wrap);

} // namespace hall::LotteryRules
