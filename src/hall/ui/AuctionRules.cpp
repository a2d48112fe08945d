/*
 * Turns auction data and typed or pasted text into the values the dialogs show and send. The
 * functions keep no state, so a result depends on the arguments alone, and unusable text gives an
 * empty optional or a fallback instead of an error.
 */
#include "hall/ui/AuctionRules.h"

#include <charconv>

#include "engine/base/TextReplace.h"
#include "hall/common/AuctionRecords.h"
#include "hall/common/TextUtil.h"
#include "hall/config/HallConstants.h"

namespace hall::AuctionRules {

namespace {

// Plain ASCII ranges do not depend on the locale, as std::isalpha does.
bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The code at the start of `text`: letters, then digits; empty when it is not there.
std::string_view codeAt(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && isLetter(text[i]))
        ++i;
    const size_t letters = i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    return letters > 0 && i > letters ? text.substr(0, i) : std::string_view{};
}

} // namespace

std::optional<std::string> pastedCode(std::string_view text)
{
    constexpr std::string_view kArrow = "->";
    // An arrow without a code after it is skipped and the search goes on: in "a-> b->AB12!" the
    // space rules out the first arrow, and the second gives AB12.
    for (size_t at = text.find(kArrow); at != std::string_view::npos; at = text.find(kArrow, at + 1))
        if (auto code = codeAt(text.substr(at + kArrow.size())); !code.empty())
            return std::string(code);
    return std::nullopt;
}

Marks marksOf(const AuctionOrder& order, int64_t now, int64_t me)
{
    const int status = order.AuctionStatus;
    const bool selling = status == HallConstants::AUCTION_ITEM_STATE_SELLING;
    const bool sold = status == HallConstants::AUCTION_ITEM_STATE_SOLD;
    Marks marks;
    marks.selling = selling && now < order.ExpireTime;
    // The clock matters only for an auction in the selling state: with ExpireTime 1500 it is
    // selling at 1000 and overdue at 2000. A cancelled one is overdue at any time.
    marks.overdue = status == HallConstants::AUCTION_ITEM_STATE_CANCEL || (selling && order.ExpireTime < now);
    marks.sold = sold && order.AuctioneerId == me;
    marks.purchase = sold && order.DealerId == me;
    marks.details = sold;
    marks.revoke = marks.selling;
    return marks;
}

std::string rowPriceText(int64_t amount)
{
    const TextUtil::WealthDisplay shown = TextUtil::wealthConvertion(amount);
    switch (shown.unit) {
    case 0: return shown.text() + "万";
    case 1: return shown.text() + "亿";
    default: return shown.text();
    }
}

std::optional<int64_t> digits(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    for (char c : text)
        if (!isDigit(c))
            return std::nullopt;
    int64_t value = 0;
    // A text of digits can still be too large for int64_t; from_chars then reports an error and
    // the result is none.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

int64_t typedCount(std::string_view text, int64_t held)
{
    // With 5 held, "12" gives 5, "3" gives 3, and "0" or "x" gives 1.
    const int64_t count = digits(text).value_or(0);
    if (count <= 0)
        return 1;
    return count > held ? held : count;
}

std::optional<int64_t> priceStep(int tag)
{
    switch (tag) {
    case 11: return 500000;
    case 12: return 1000000;
    case 13: return 5000000;
    default: return std::nullopt;
    }
}

std::string shareText(std::string pattern, std::string_view gameName, std::string_view code)
{
    engine::replaceAll(pattern, "$GameName$", gameName);
    engine::replaceAll(pattern, "$OrderNumber$", code);
    return pattern;
}

} // namespace hall::AuctionRules
