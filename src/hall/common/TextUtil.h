// Formatting and parsing helpers of the hall's utility table that need neither host nor engine.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "hall/common/RewardEntry.h"

namespace hall::TextUtil {

// A wealth amount for display: below 10,000 the amount itself with unit -1; else a text in
// ten-thousands (unit 0) or hundred-millions (unit 1).
struct WealthDisplay {
    std::variant<int64_t, std::string> value;
    int unit = -1;

    std::string text() const;
    bool operator==(const WealthDisplay&) const = default;
};

WealthDisplay wealthConvertion(int64_t amount);

// The decimal digits of n, least significant first, and the length of its decimal text.
struct ResolvedNumber {
    std::vector<int> digits;
    int count = 0;
};
ResolvedNumber resolveNumber(int64_t n);

// A name shortened to a display width (ASCII counts 1, other characters 2), ending in "..".
std::string getShortName(std::string_view text, int maxWidth = 12);
std::string getShortName(std::string_view text, int maxWidth, int cutWidth);

// Pieces of text between plain separators.
std::vector<std::string> StringSplit(std::string_view text, std::string_view separator,
                                     bool keepEmpty = false, bool keepSeparators = false);

// Form encoding: letters, digits, ".", "_", "-", "*" stay, a space becomes "+", every other
// byte "%XX".
std::string encodeUrl(std::string_view text);
std::string decodeUrl(std::string_view text);

// Query-component encoding for addresses: RFC 3986 unreserved bytes stay, all others "%XX".
std::string encodeQueryValue(std::string_view text);

// key=value pairs joined by "&"; pairs with an empty key or value are skipped; "url" is decoded.
std::map<std::string, std::string> parseKeyValueString(std::string_view text);

// True when a game-tree node with these black-listed channels may show on this channel.
bool isGameTreeHide(std::string_view blackChannels, std::string_view channel);

double calProcessPercent(double value, double total);

std::string getAchievementImg(int64_t id);

void rewardConfig(RewardList& list, int64_t amount, std::string img, std::string name,
                  bool ignoreImg);
void mailRewardConfig(RewardList& list, int64_t amount, std::string img, std::string name,
                      bool ignoreImg, int type, int64_t id);

// The in-game limited-recharge window stored as "<unix start>_<bought flag>".
struct LimitRechargeState {
    int64_t start = 0;
    bool bought = false;
};
LimitRechargeState parseLimitRechargeSwitch(std::string_view stored);

// The once-a-day mark: the local date on the director's clock, "MM/DD/YY" whatever the
// process locale, compared for equality with a stored mark.
std::string dayMark();

// A Unix time as local time on the director's clock, in a strftime form ("%X", "%H:%M").
std::string localTimeText(int64_t unixSeconds, const char* format);

} // namespace hall::TextUtil
