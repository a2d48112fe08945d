// The user centre's page rules that need no screen: what the bag lists and what an item's use
// button does, the remaining-time text, the number texts, the achievement icon and the point
// box on show. The dialog asks these and draws the answers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"
#include "hall/common/AchievementRecords.h"

namespace hall::UserCentreRules {

// --- profile ---

// Characters of UTF-8 text (not bytes); a stray byte counts as one character.
size_t characterCount(std::string_view text);
// Nicknames longer than this many characters get the smaller font.
inline constexpr size_t kLongNickname = 7;
inline constexpr float kLongNicknameFontSize = 20;
// A negative charm reads "/" then its decimal text, sign included.
std::string charmText(int64_t charm);

// --- bag ---

struct BagEntry {
    uint32_t itemId = 0;
    int64_t count = 0;
    int64_t expiry = 0;    // seconds since 1970; 0 never expires
    int64_t remaining = 0; // expiry minus now
    bool hasPrototype = false;
    bool onBag = false;
};
// Whether the entry is listed: a known prototype shown in the bag, and either a count or time
// left on an item that expires. The rename card is left out when renaming is hidden.
bool isListedInBag(const BagEntry& entry, bool renameHidden);
// The count shown: the count, or 1 for an item whose count is gone while its time runs.
int64_t shownCount(const BagEntry& entry);

struct RemainingTime {
    std::string text;
    engine::Color3B colour;
    bool operator==(const RemainingTime&) const = default;
};
inline constexpr engine::Color3B kTimeRunningOut{255, 0, 0};
inline constexpr engine::Color3B kTimeLeft{162, 90, 44};
// "%d天%02d时%02d分" of the seconds left ("0天00时00分" at 0 or below): red below one whole day.
RemainingTime caculateDate(int64_t secondsLeft);

enum class ItemAction {
    BroadcastDialog, // the horn
    RenameCard,
    MainGame,        // gift and game items
    AppUrl,          // the prototype's scheme
    Equip,           // wear or take off
    CloseOnly,
};
// The first rule that fits wins: horn, rename card, the eight gift and game items, a scheme,
// an equip slot, anything else.
ItemAction itemActionFor(uint32_t itemId, std::string_view scheme, uint32_t equipSlotId);
bool isGiftOrGameItem(uint32_t itemId);

// --- achievements ---

// The stage whose icon stands for the achievement: the first stage while none is finished, else
// the latest finished one; none when the lists give none.
std::optional<int64_t> achievementIconId(const Achievement& achievement);
// Finished and total stage counts (missing lists count as empty).
struct StageCount {
    int64_t finished = 0;
    int64_t total = 0;
};
StageCount stageCount(const Achievement& achievement);
// More finished stages than this show the animation "animation/achievement_<finished>.csb".
inline constexpr int64_t kStillIconStages = 2;

struct BoxChoice {
    std::optional<size_t> current; // index of the first box not opened
    int64_t fallbackPoints = 0;    // ReqPoint of the last opened box before it (of the last box when all are opened)
};
// Walks the boxes in store order.
BoxChoice chooseBox(const std::vector<AchievementBox>& boxes);
// "<points>.<threshold>": the current box's ReqPoint, else the fallback.
std::string pointText(int64_t points, const std::vector<AchievementBox>& boxes, const BoxChoice& choice);
// The bar's ratio: points against the current box's ReqPoint, or against 0 without one.
double pointRatio(int64_t points, const std::vector<AchievementBox>& boxes, const BoxChoice& choice);
// A box can be claimed when it exists, is not opened and its ReqPoint is within the points.
bool canClaim(const std::optional<AchievementBox>& box, int64_t points);

} // namespace hall::UserCentreRules
