/*
 * Works out how the sign-in tiles look, how a sign-in changes the record and how much a reward is
 * worth, without touching nodes or the network. viewOf reads the record and configuration and
 * returns a fresh view, while recordSignIn changes the record in place. The dialog calls
 * recordSignIn after a successful sign-in and then viewOf again to show the result.
 */
#include "hall/ui/SignInRules.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "hall/common/TextUtil.h"

namespace hall::SignInRules {

namespace {

constexpr const char* kDone = "images/Signin3/item_bg1.png";
constexpr const char* kToday = "images/Signin3/item_bg2.png";

std::string dateText(int64_t seconds) { return TextUtil::localTimeText(seconds, "%Y%m%d"); }

} // namespace

SignInView viewOf(const SignInRecord& record, const SignInConfig& config, int64_t now)
{
    SignInView view;
    const size_t rewards = record.Rewards.size();
    for (size_t i = 0; i < size_t(kTiles); ++i) {
        TileLook& tile = view.tiles[i];
        const size_t n = i + 1;
        // A configured entry wins; the reward's name from the record is a fallback for the day
        // text alone.
        if (i < config.SignInDisplayInfo.size()) {
            const SignInTileInfo& info = config.SignInDisplayInfo[i];
            tile.day = info.day;
            tile.reward = info.reward;
            tile.image = info.image;
        } else if (n < std::min<size_t>(kTiles, rewards) && !record.Rewards[i].Name.empty()) {
            tile.day = record.Rewards[i].Name;
        }
    }
    // Days are compared as local date text, so two times on the same calendar day match whatever
    // the hour. The given clock time stands in when the record has no Today.
    view.today = dateText(record.Today.value_or(now));
    if (!record.SignInDates.empty()) {
        view.last = dateText(record.SignInDates.back());
        view.signedToday = *view.last == view.today;
    }
    // The clamp keeps the tile index in range: a count of 7 with five tiles gives 5, and a
    // negative count gives 0.
    const int run = int(std::clamp<int64_t>(record.ContSignInTimes, 0, kTiles));
    for (int i = 0; i < run; ++i) {
        view.tiles[size_t(i)].background = kDone;
        view.tiles[size_t(i)].signedMark = true;
        view.tiles[size_t(i)].dimmed = true;
    }
    if (run < kTiles)
        view.tiles[size_t(run)].background = view.signedToday ? kToday : kDone;
    // A full run has just marked the last tile in the loop above. Here that tile follows today's
    // state instead, so it stays unmarked and bright until today's sign-in is in.
    if (record.ContSignInTimes >= kTiles) {
        TileLook& last = view.tiles[kTiles - 1];
        last.signedMark = view.signedToday;
        last.dimmed = view.signedToday;
        last.day = "5/";
    }
    return view;
}

void recordSignIn(SignInRecord& record)
{
    const int64_t today = record.Today.value_or(0);
    if (record.SignInDates.empty()) {
        record.SignInDates.push_back(today);
        ++record.TotalSignInTimes;
        ++record.ContSignInTimes;
        ++record.MaxContSignInTimes;
        return;
    }
    // A repeat with the same Today value as the last entry changes nothing, so it isn't counted
    // twice.
    const int64_t last = record.SignInDates.back();
    if (last == today)
        return;
    record.SignInDates.push_back(today);
    ++record.TotalSignInTimes;
    record.ContSignInTimes = today - last < kDay ? record.ContSignInTimes + 1 : 1;
}

// Picks the reward of the current run day, held at the last one: with five rewards and a count of
// 7, the fifth is used. No rewards or a count of zero or less gives no amount.
std::optional<int64_t> rewardAmount(const SignInDoAnswer& answer)
{
    const auto& given = answer.HasGivenReward;
    const int64_t k = std::min<int64_t>(answer.ContSignInTimes, int64_t(given.size()));
    if (given.empty() || k <= 0)
        return std::nullopt;
    // Joins all the digits in the name, so "1,000 coins" reads as 1000. A name without digits, or
    // a number too large for int64_t, gives no amount.
    std::string digits;
    for (char c : given[size_t(k - 1)].Name)
        if (std::isdigit(static_cast<unsigned char>(c)))
            digits += c;
    int64_t amount = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), amount);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return amount;
}

} // namespace hall::SignInRules
