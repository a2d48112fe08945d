/*
 * Text helpers for the hall: they shorten amounts and names, split and URL-encode strings, build
 * and merge reward lists, and write dates. They keep no state of their own; the reward functions
 * change the caller's list, and the date functions take local time from the Director's wall clock.
 * Amounts pass from wealthConvertion through formatUnit to formatTenThousandths, which does the
 * rounding. Strings are handled as bytes, except that getShortName counts display widths.
 */
#include "hall/common/TextUtil.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>

#include "engine/base/Director.h"

namespace hall::TextUtil {

namespace {

constexpr int64_t kTenThousand = 10'000;

// value / 10^4 rounded half up to `decimals` places, as text; the whole part is returned too.
std::string formatTenThousandths(int64_t value, int decimals, int64_t& wholeOut)
{
    // The size of the last shown place. 12345 at two decimals gives (12345 + 50) / 100 = 123,
    // shown as "1.23"; at one decimal (12345 + 500) / 1000 = 12, shown as "1.2". The value must
    // not be negative, and any count but 1 is scaled as two places.
    const int64_t step = decimals == 1 ? 1000 : 100;
    const int64_t scaled = (value + step / 2) / step;
    const int64_t perUnit = decimals == 1 ? 10 : 100;
    // Taken after rounding, which can carry: 19999 at two decimals gives 200, so the whole part is
    // 2.
    wholeOut = scaled / perUnit;
    char buf[48];
    // The fraction is padded with zeros; 10500 has to read "1.05", not "1.5".
    std::snprintf(buf, sizeof buf, "%lld.%0*lld", static_cast<long long>(wholeOut), decimals,
                  static_cast<long long>(scaled % perUnit));
    return buf;
}

// The text for whole.frac (frac four digits): one decimal once the whole part has three
// digits or more, else two.
std::string formatUnit(int64_t whole, int64_t frac4, int64_t& roundedWhole)
{
    // Chosen before rounding, so 99 with 9999 becomes "100.00", while 100 with 0 becomes "100.0".
    const int decimals = whole >= 100 ? 1 : 2;
    return formatTenThousandths(whole * kTenThousand + frac4, decimals, roundedWhole);
}

// The bytes encodeUrl leaves as they are. It differs from isUnreserved in one character: '*' here,
// '~' there.
bool isFormSafe(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c == '.' || c == '_' || c == '-' || c == '*';
}

bool isUnreserved(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c == '.' || c == '_' || c == '-' || c == '~';
}

// Takes an unsigned char because the shift of a negative char would index outside kHex. Byte 0xE4
// becomes "%E4".
void appendPercent(std::string& out, unsigned char c)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += '%';
    out += kHex[c >> 4];
    out += kHex[c & 15];
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// `bytes` points into the text given to displayChars, so that text must outlive the list.
struct Utf8Char {
    std::string_view bytes;
    int width = 0;
};

// Characters of a UTF-8 text with their display widths; stray bytes are left out.
std::vector<Utf8Char> displayChars(std::string_view text)
{
    std::vector<Utf8Char> chars;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        size_t len = 0;
        // ASCII counts one column and every longer character two, whatever its real glyph width.
        int width = 2;
        if (c >= 1 && c <= 127) {
            len = 1;
            width = 1;
        } else if (c >= 0xC0 && c <= 0xDF) {
            len = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
        } else if (c >= 0xF0 && c <= 0xF7) {
            len = 4;
        }
        // A continuation byte without its lead, a zero byte or one from 0xF8 up is skipped alone,
        // and reading resumes at the next byte.
        if (len == 0) {
            ++i;
            continue;
        }
        // A character cut off at the end of the text takes the bytes that are left, so `i` never
        // passes the end.
        len = std::min(len, text.size() - i);
        chars.push_back({text.substr(i, len), width});
        i += len;
    }
    return chars;
}

} // namespace

std::string WealthDisplay::text() const
{
    if (const auto* amount = std::get_if<int64_t>(&value))
        return std::to_string(*amount);
    return std::get<std::string>(value);
}

WealthDisplay wealthConvertion(int64_t amount)
{
    if (amount < 0) {
        // INT64_MIN has no positive counterpart, so INT64_MAX stands in; the difference of 1 is
        // lost in the rounding.
        WealthDisplay positive = wealthConvertion(amount == INT64_MIN ? INT64_MAX : -amount);
        // A small amount stays a number with its sign: -500 keeps unit -1. -25000 comes back as
        // "2.50" and becomes "-2.50" with unit 0.
        if (positive.unit == -1)
            return {amount, -1};
        return {"-" + positive.text(), positive.unit};
    }
    const int64_t tenThousands = amount / kTenThousand;
    if (tenThousands == 0)
        return {amount, -1};

    const int64_t hundredMillions = tenThousands / kTenThousand;
    int64_t rounded = 0;
    // 123456789 splits into 1 and 2345 and gives "1.23" with unit 1. The digits below ten thousand
    // are dropped before the rounding.
    if (hundredMillions > 0)
        return {formatUnit(hundredMillions, tenThousands % kTenThousand, rounded), 1};

    std::string text = formatUnit(tenThousands, amount % kTenThousand, rounded);
    // 99,999,999 rounds to "10000.0", so it is shown as "1.00" of the next unit instead.
    if (rounded >= kTenThousand) // 9999.99995 ten-thousands is one hundred-million
        return {formatUnit(1, 0, rounded), 1};
    return {std::move(text), 0};
}

ResolvedNumber resolveNumber(int64_t n)
{
    std::string text = std::to_string(n);
    ResolvedNumber out;
    // The count includes a minus sign, the digits don't: -120 gives a count of 4 and the digits 0,
    // 2, 1, lowest first.
    out.count = static_cast<int>(text.size());
    for (auto it = text.rbegin(); it != text.rend(); ++it)
        if (*it >= '0' && *it <= '9')
            out.digits.push_back(*it - '0');
    return out;
}

std::string getShortName(std::string_view text, int maxWidth)
{
    // The 3 leaves room for the dots. At a width of 10 the cut is at 7; a two-column last
    // character may reach 8, and ".." makes it 10.
    return getShortName(text, maxWidth, maxWidth - 3);
}

std::string getShortName(std::string_view text, int maxWidth, int cutWidth)
{
    const auto chars = displayChars(text);
    int total = 0;
    for (const auto& ch : chars)
        total += ch.width;
    // Text that fits is returned untouched, including stray bytes that a shortened name would
    // lose.
    if (total <= maxWidth)
        return std::string(text);

    std::string out;
    int width = 0;
    for (const auto& ch : chars) {
        out += ch.bytes;
        width += ch.width;
        if (width >= cutWidth)
            break;
    }
    return out + "..";
}

std::vector<std::string> StringSplit(std::string_view text, std::string_view separator,
                                     bool keepEmpty, bool keepSeparators)
{
    std::vector<std::string> pieces;
    // An empty separator is found at 0 each time and removes nothing, so the loop below would not
    // end.
    if (separator.empty()) {
        if (!text.empty() || keepEmpty)
            pieces.emplace_back(text);
        return pieces;
    }
    while (true) {
        const size_t at = text.find(separator);
        if (at == std::string_view::npos) {
            if (!text.empty() || keepEmpty)
                pieces.emplace_back(text);
            return pieces;
        }
        // "a,,b" split at "," gives "a" and "b"; keepEmpty adds the empty piece between them, and
        // keepSeparators adds a "," for each one found.
        if (at > 0 || keepEmpty)
            pieces.emplace_back(text.substr(0, at));
        if (keepSeparators)
            pieces.emplace_back(separator);
        text.remove_prefix(at + separator.size());
    }
}

std::string encodeUrl(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        // Form encoding: "a b&c" becomes "a+b%26c". Use encodeQueryValue where a space has to be
        // "%20".
        if (c == ' ')
            out += '+';
        else if (isFormSafe(c))
            out += static_cast<char>(c);
        else
            appendPercent(out, c);
    }
    return out;
}

std::string decodeUrl(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
                   hexValue(text[i + 2]) >= 0) {
            // "%41" gives 4 * 16 + 1 = 65, the letter A. An incomplete or malformed escape such as
            // "%4" or "%zz" goes to the last branch and is kept as written.
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::string encodeQueryValue(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        // A space is not in this set, so it becomes "%20", and a '+' in the text becomes "%2B".
        if (isUnreserved(c))
            out += static_cast<char>(c);
        else
            appendPercent(out, c);
    }
    return out;
}

std::map<std::string, std::string> parseKeyValueString(std::string_view text)
{
    auto isPlain = [](char c) { return c != '&' && c != '='; };
    std::map<std::string, std::string> pairs;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t keyEnd = pos;
        while (keyEnd < text.size() && isPlain(text[keyEnd]))
            ++keyEnd;
        size_t valueEnd = keyEnd + 1;
        while (valueEnd < text.size() && isPlain(text[valueEnd]))
            ++valueEnd;
        // A pair needs a key, '=' and a value, none of them empty: "a=1&b=&c=3" gives a and c.
        // After a failed match the scan moves on by one character and tries again.
        const bool matched = keyEnd > pos && keyEnd < text.size() && text[keyEnd] == '=' &&
                             valueEnd > keyEnd + 1;
        if (!matched) {
            ++pos;
            continue;
        }
        std::string key(text.substr(pos, keyEnd - pos));
        std::string value(text.substr(keyEnd + 1, valueEnd - keyEnd - 1));
        // Only this key's value is decoded; the others stay as they came.
        if (key == "url")
            value = decodeUrl(value);
        // A repeated key keeps its last value.
        pairs[std::move(key)] = std::move(value);
        pos = valueEnd;
    }
    return pairs;
}

bool isGameTreeHide(std::string_view blackChannels, std::string_view channel)
{
    // Has to come before the search: an empty channel would be found at 0 and turn the answer to
    // false.
    if (blackChannels.empty() || channel.empty())
        return true;
    return blackChannels.find(channel) == std::string_view::npos;
}

double calProcessPercent(double value, double total)
{
    if (value <= 0)
        return 0;
    // A positive value against a total of 0 counts as complete, which also avoids the division; 0
    // of 0 has already returned 0 above.
    if (total == 0)
        return 1;
    return std::min(value / total, 1.0);
}

std::string getAchievementImg(int64_t id)
{
    return "achievement/icon/ac_" + std::to_string(id) + ".png";
}

void rewardConfig(RewardList& list, int64_t amount, std::string img, std::string name,
                  bool ignoreImg)
{
    // Without a type the entry never matches in mailRewardConfig, so later mail rewards are not
    // merged into it.
    list.push_back({amount, std::move(img), std::move(name), ignoreImg, std::nullopt, std::nullopt});
}

void mailRewardConfig(RewardList& list, int64_t amount, std::string img, std::string name,
                      bool ignoreImg, int type, int64_t id)
{
    // Items and prizes are distinct per id; every other type is one currency.
    const bool byId = type == 2 || type == 12;
    auto same = [&](const RewardEntry& e) { return e.type == type && (!byId || e.id == id); };
    if (auto it = std::ranges::find_if(list, same); it != list.end()) {
        // Just the amount grows; the first entry's image and name stay. Type 1 with 100 and then
        // 50 gives one entry of 150, while type 2 with ids 7 and 8 gives two entries.
        it->wealth += amount;
        return;
    }
    list.push_back({amount, std::move(img), std::move(name), ignoreImg, type, id});
}

LimitRechargeState parseLimitRechargeSwitch(std::string_view stored)
{
    auto number = [](std::string_view s) {
        int64_t v = 0;
        // `v` stays 0 when the text has no leading number or one too large; anything after the
        // digits is ignored.
        std::from_chars(s.data(), s.data() + s.size(), v);
        return v;
    };
    const size_t sep = stored.find('_');
    LimitRechargeState state;
    // Without a '_' the substring is the whole text. "1700_1" gives start 1700 and bought true;
    // "1700" gives the same start and leaves `bought` at its default.
    state.start = number(stored.substr(0, sep));
    if (sep != std::string_view::npos)
        state.bought = number(stored.substr(sep + 1)) != 0;
    return state;
}

std::string dayMark()
{
    const std::tm local = engine::Director::instance().getWallClock().localTime();
    char text[48];
    // tm_mon counts from 0 and tm_year from 1900, so month 2 prints as 03 and year 124 as 24.
    std::snprintf(text, sizeof text, "%02d/%02d/%02d", local.tm_mon + 1, local.tm_mday, local.tm_year % 100);
    return text;
}

std::string localTimeText(int64_t unixSeconds, const char* format)
{
    const std::tm local = engine::Director::instance().getWallClock().localTime(unixSeconds);
    char text[64];
    const size_t n = std::strftime(text, sizeof text, format, &local);
    // strftime returns 0 when the result does not fit in the buffer, whose content is then
    // undefined; building from `n` gives an empty string in that case.
    return std::string(text, n);
}

} // namespace hall::TextUtil
