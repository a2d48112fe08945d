// The auction house's rules as pure functions: the order code found in a pasted text, the marks
// of one of the player's auctions, the price texts, the sell dialog's count and price, and the
// share text that carries a new auction's code.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hall {
struct AuctionOrder;
}

namespace hall::AuctionRules {

inline constexpr int64_t kMaxSellCount = 99; // the count box takes two digits
inline constexpr int64_t kStartPrice = 100000;
inline constexpr int kCountDigits = 2;
inline constexpr int kPriceDigits = 10;

// The code after the first "->" that is followed at once by ASCII letters and then digits (what
// follows the digits is ignored); none without one.
std::optional<std::string> pastedCode(std::string_view text);

// What a row of my auctions shows, with `now` the device time in seconds and `me` the player.
struct Marks {
    bool selling = false;
    bool overdue = false;
    bool sold = false;     // the player sold it
    bool purchase = false; // the player bought it
    bool details = false;
    bool revoke = false;
    bool operator==(const Marks&) const = default;
};
Marks marksOf(const AuctionOrder& order, int64_t now, int64_t me);

// A row's price: the converted amount with "万" or "亿" after it.
std::string rowPriceText(int64_t amount);

// A text of decimal digits as a number; none for anything else (empty, signs, other characters).
std::optional<int64_t> digits(std::string_view text);
// The count typed into the sell dialog: nothing, no number or 0 gives 1, more than the player
// holds gives what they hold.
int64_t typedCount(std::string_view text, int64_t held);
// The largest count that may be put up of `held` items.
inline int64_t countLimit(int64_t held) { return held < kMaxSellCount ? held : kMaxSellCount; }
// The step a price button adds (tags 11, 12, 13); none for another tag.
std::optional<int64_t> priceStep(int tag);

// The share text: `pattern` with every "$GameName$" and "$OrderNumber$" filled in.
std::string shareText(std::string pattern, std::string_view gameName, std::string_view code);

} // namespace hall::AuctionRules
