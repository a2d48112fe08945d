/*
 * Turns interval text into a CountRange and tests counts against it. CountRange::parse splits the
 * text and hands each side, without its bracket, to bound, which tells an unbounded side from a
 * bad number. contains then looks at the flags before the numbers.
 */
#include "plugin/tmPluginLongSignIn/CountRange.h"

#include <charconv>
#include <string>

namespace plugin {

namespace {

constexpr std::string_view kMinusInfinity = "-∞";
constexpr std::string_view kPlusInfinity = "+∞";

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// The bound, or none when the text is unbounded (`infinity`) or no number (`bad`).
std::optional<double> bound(std::string_view text, std::string_view infinity, bool& bad)
{
    text = trimmed(text);
    if (text == infinity)
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text, so "5x" is bad, and so is "+5", because from_chars
    // takes no leading plus sign.
    bad = text.empty() || error != std::errc{} || end != text.data() + text.size();
    return value;
}

} // namespace

std::optional<CountRange> CountRange::parse(std::string_view text)
{
    text = trimmed(text);
    const size_t comma = text.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    std::string_view left = text.substr(0, comma);
    std::string_view right = text.substr(comma + 1);
    // Each side needs at least its bracket, since front, back and the cuts below must not meet an
    // empty view.
    if (left.empty() || right.empty())
        return std::nullopt;
    CountRange range;
    range.LeftIntervalOpen = left.front() == '(';
    range.RightIntervalOpen = right.back() == ')';
    bool badLow = false, badHigh = false;
    const auto low = bound(left.substr(1), kMinusInfinity, badLow);
    const auto high = bound(right.substr(0, right.size() - 1), kPlusInfinity, badHigh);
    if (badLow || badHigh)
        return std::nullopt;
    range.LeftInfinite = !low;
    // An unbounded side stores 0, which contains never compares.
    range.Left = low.value_or(0);
    range.RightInfinite = !high;
    range.Right = high.value_or(0);
    return range;
}

bool CountRange::contains(double count) const
{
    // With "[1,10)", 1 and 9.5 are inside and 10 is not.
    const bool aboveLeft = LeftInfinite || (LeftIntervalOpen ? Left < count : Left <= count);
    const bool belowRight = RightInfinite || (RightIntervalOpen ? count < Right : count <= Right);
    return aboveLeft && belowRight;
}

} // namespace plugin
