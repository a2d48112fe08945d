// The tournament screens' rules that need no screen: the list's order, a row's texts and button
// picture, the reward text, the reward row's marquee, the floating timer's digits and where it
// snaps when released.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace hall::MatchRules {

// --- the list's order ---

struct SortKey {
    int64_t sort = 0;      // the room node's sort value; -1 for tournaments known from the login
    bool byMatchers = false; // sign mode MATCH_SIGN_MODE_MATCHERS
    int64_t validTime = 0; // seconds since 1970, 0 for none
};
// A strict weak order: smaller sort first; then matcher-count tournaments (equal among
// themselves); then, between two others, the later valid time first.
bool sortsBefore(const SortKey& a, const SortKey& b);

// --- a row ---

// A host time text ("0" or "" for none) as seconds.
std::optional<int64_t> presentTime(std::string_view text);

struct Fee {
    int type = 0;
    int64_t value = 0;
    uint32_t count = 0;
    std::optional<std::string> itemName; // the prototype's name when it exists (item fees)
};
// The fee text, or none to leave the row's text as it is (an item fee whose item is unknown).
std::optional<std::string> feeText(const Fee& fee);

struct Schedule {
    std::optional<int64_t> validTime;
    std::optional<int64_t> invalidTime;
    int stage = 0;
    int mode = 0;
    int signMode = 0;
    int64_t signValue = 0;
};
// The date or state text ("今天" when the valid day is the lobby's day), or none to leave it.
std::optional<std::string> dateText(const Schedule& s, int64_t today);
// The start time ("%H:%M") or the entry condition, or "".
std::string conditionText(const Schedule& s);

inline constexpr const char* kSignPicture = "images/Match3/sign_btn.png";
inline constexpr const char* kSignedPicture = "images/Match3/signed_btn.png";
inline constexpr const char* kMatchedPicture = "images/Match3/matched_btn.png";
// The sign-up button's picture on a row refresh.
const char* signPicture(int stage, int mode, bool signedUp);
// Whether the stage lets the player sign up (sign-up stage, or a loop tournament under way).
bool signUpOpen(int stage, int mode);

// --- rewards ---

struct RewardPiece {
    std::string tag;    // letters then digits, or "" for none
    std::string amount; // the piece without its tag
};
struct RewardRow {
    std::string place;
    std::vector<RewardPiece> rewards;
};
// Lines by "\n", pieces by " ", empty ones skipped; the first piece is the place.
std::vector<RewardRow> parseRewardText(std::string_view text);

struct RewardLook {
    std::optional<std::string> image; // none: the template's picture
    std::string amount;
};
// The icon and amount text of a piece; `packageExists` tells whether a package picture exists.
RewardLook rewardLook(const RewardPiece& piece, bool packageExists);
// The package picture of an item tag.
std::string packagePicture(std::string_view tag);

struct Marquee {
    bool scrolls = false;
    float shift = 0; // content width minus the list width
};
// A reward row scrolls when an item overflows the list or there are more than two items.
Marquee rewardMarquee(float listWidth, float templateWidth, float itemMargin, const std::vector<float>& labelWidths);

// --- the floating timer ---

// "00.ss" below a minute, else "mm.ss".
std::string timerDigits(int64_t seconds);
// The bottom-left corner the released timer snaps to.
engine::Vec2 snapCorner(engine::Vec2 release, engine::Size screen, engine::Size panel);

} // namespace hall::MatchRules
