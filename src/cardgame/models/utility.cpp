/*
 * Stateless helpers that turn levels, durations, amounts and addresses into display text, split
 * file names, and clear, measure or copy JSON tables. Bad input gives a quiet fallback, such as an
 * empty string, an empty optional or false, rather than an exception thrown on purpose. Both path
 * functions rely on one dot finder, so they agree on where an extension starts, and the table
 * functions share one test for object or array.
 */
#include "cardgame/models/utility.h"

#include <nlohmann/json.hpp>

#include "cardgame/Print.h"

#include "hall/common/TextUtil.h"

#include <cstdio>

namespace TrelMoor::utility {

namespace {

// Floored modulo and division, so levels below 1 still map onto ace to king.
int floorMod(int a, int b) { return ((a % b) + b) % b; }
// Taking the floored remainder off first makes the division exact, so it rounds down: floorDiv(-1,
// 13) is (-1 - 12) / 13 = -1, where plain division gives 0.
int floorDiv(int a, int b) { return (a - floorMod(a, b)) / b; }

// Only the last dot counts. A slash after it fails the letter and digit test, so "dir.d/file" has
// no extension, while "a.tar.gz" has "gz".
std::optional<std::size_t> extensionDot(std::string_view path)
{
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == path.size())
        return std::nullopt;
    for (char c : path.substr(dot + 1)) {
        const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!alnum)
            return std::nullopt;
    }
    return dot;
}

bool isTable(const nlohmann::json& value) { return value.is_object() || value.is_array(); }

} // namespace

std::string GetShortName(std::string_view name, int maxWidth, std::optional<int> keepWidth)
{
    // The hall shortens names by the same widths.
    return hall::TextUtil::getShortName(name, maxWidth, keepWidth.value_or(maxWidth - 3));
}

std::string makeLevelStr(int level, bool continueMode)
{
    // The ace ends a round of 13, which is why the two lines subtract different amounts. Level 14
    // has rank 1 and no finished round, giving "1"; level 15 has rank 2 and one round, giving
    // "102"; level 28 gives "1102".
    const int rank = floorMod(level - 1, 13) + 1;
    const int cycles = continueMode ? 0 : floorDiv(level - 2, 13);
    std::string digits;
    if (cycles > 0) {
        digits.append(static_cast<std::size_t>(cycles), '1');
        digits += '0';
    }
    digits += static_cast<char>('0' + rank);
    return digits;
}

std::string formatTimeString(int64_t seconds)
{
    if (seconds <= 0)
        return "永久";
    std::string out;
    if (seconds > 86400) {
        out += std::to_string(seconds / 86400) + "天";
        seconds %= 86400;
    } else if (seconds > 3600) {
        out += std::to_string(seconds / 3600) + "小时";
        seconds %= 3600;
    }
    // Leftover seconds are dropped: 7325 gives 2 hours, then 125 seconds remain and give 2
    // minutes.
    if (seconds > 60)
        out += std::to_string(seconds / 60) + "分钟";
    return out;
}

std::string convertAlatsNumber(int64_t number)
{
    if (number >= 0)
        return "." + std::to_string(number);
    // Negated as unsigned, so the lowest value has a text too.
    return "/" + std::to_string(0 - static_cast<uint64_t>(number));
}

std::string getShortNum(double number)
{
    char buf[64];
    if (number < 10000)
        return numberText(number);
    // The middle range truncates to whole units while the outer two round to one decimal: 12345
    // gives "1.2万", 12345678 gives "1234万" and 123456789 gives "1.2亿".
    if (number < 10000000)
        std::snprintf(buf, sizeof buf, "%.1f万", number / 10000);
    else if (number < 100000000)
        std::snprintf(buf, sizeof buf, "%lld万", static_cast<long long>(number / 10000));
    else
        std::snprintf(buf, sizeof buf, "%.1f亿", number / 100000000);
    return buf;
}

std::string convertClientIpToString(uint32_t address, bool masked)
{
    const auto byte = [address](int shift) { return std::to_string((address >> shift) & 0xFF); };
    if (masked)
        return byte(24) + ".***.***." + byte(0);
    return byte(24) + "." + byte(16) + "." + byte(8) + "." + byte(0);
}

std::string getFileName(std::string_view path)
{
    const auto dot = extensionDot(path);
    return std::string(dot ? path.substr(0, *dot) : path);
}

std::string getExtension(std::string_view path)
{
    const auto dot = extensionDot(path);
    return dot ? std::string(path.substr(*dot + 1)) : std::string();
}

std::optional<std::size_t> rfind(std::string_view text, std::string_view pattern)
{
    // An empty pattern matches without moving the search on, so the loop below would not end.
    if (pattern.empty())
        return std::nullopt;
    std::optional<std::size_t> last;
    for (std::size_t from = 0;;) {
        const std::size_t at = text.find(pattern, from);
        if (at == std::string_view::npos)
            return last;
        // The zero-based index just past a match equals its 1-based end. Matches do not overlap:
        // "aa" in "aaa" gives 2.
        from = at + pattern.size();
        last = from;
    }
}

void clearTable(nlohmann::json& table)
{
    // The JSON library's clear would also reset a number or string to its empty value, so plain
    // values are kept out.
    if (isTable(table))
        table.clear();
}

std::size_t getTableLen(const nlohmann::json& table)
{
    // The library reports size 1 for a plain value; here it counts as 0.
    return isTable(table) ? table.size() : 0;
}

bool cloneTable(nlohmann::json* destination, const nlohmann::json* source)
{
    if (!source || source->is_null()) {
        print("utility.cloneTable出错,源table不能为nil");
        return false;
    }
    if (!destination || destination->is_null()) {
        print("utility.cloneTable出错,目标table不能为nil");
        return false;
    }
    // An object may replace an array and the other way round; both only have to be tables.
    if (!isTable(*source) || !isTable(*destination)) {
        print("utility.cloneTable出错,目标table和源table不为table类型");
        return false;
    }
    *destination = *source;
    return true;
}

} // namespace TrelMoor::utility
