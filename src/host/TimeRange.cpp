/*
 * Turns text of the form "begin~end" into two optional local times and tests moments against them.
 * Parse splits and trims the text, and parseLocalTime checks each side that isn't empty. The three
 * queries read the stored result and answer false until a parse has succeeded.
 */
#include "host/TimeRange.h"

#include <charconv>
#include <ctime>

namespace host {
namespace {

std::string_view trim(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

// Reads exactly width digits starting at text[at], and writes out only on success. The digits are
// checked first because from_chars would accept a minus sign and would stop quietly at a stray
// character.
bool number(std::string_view text, size_t at, size_t width, int& out)
{
    if (at + width > text.size())
        return false;
    for (size_t i = at; i < at + width; ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    std::from_chars(text.data() + at, text.data() + at + width, out);
    return true;
}

} // namespace

void TimeRange::Reset()
{
    valid_ = false;
    begin_.reset();
    end_.reset();
}

std::optional<int64_t> TimeRange::parseLocalTime(std::string_view text)
{
    // Exactly "YYYY-MM-DD HH:MM:SS".
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    int year, month, day, hour, minute, second;
    if (!number(text, 0, 4, year) || !number(text, 5, 2, month) || !number(text, 8, 2, day) ||
        !number(text, 11, 2, hour) || !number(text, 14, 2, minute) || !number(text, 17, 2, second))
        return std::nullopt;
    // There are no lower checks for the time of day, as number() can't yield a negative value. A
    // second of 60 passes, and mktime carries it over: 12:30:60 becomes 12:31:00.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60)
        return std::nullopt;
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // A negative value makes mktime work out for itself whether daylight saving time applies on
    // that date.
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    // mktime normalises 31 February into March; such a date is not a valid time.
    if (t == static_cast<std::time_t>(-1) || tm.tm_mday != day || tm.tm_mon != month - 1)
        return std::nullopt;
    return static_cast<int64_t>(t);
}

bool TimeRange::Parse(std::string_view text, bool /*flag*/)
{
    // Clears first, so a failed parse leaves an invalid range and not the previous one.
    Reset();
    size_t tilde = text.find('~');
    if (tilde == std::string_view::npos)
        return false;
    std::string_view left = trim(text.substr(0, tilde));
    std::string_view right = trim(text.substr(tilde + 1));
    std::optional<int64_t> b, e;
    // An empty side leaves its bound open: "~2024-01-31 23:59:59" has only an end, and "~" alone
    // is valid and contains every time.
    if (!left.empty() && !(b = parseLocalTime(left)))
        return false;
    if (!right.empty() && !(e = parseLocalTime(right)))
        return false;
    if (b && e && *b > *e)
        return false;
    begin_ = b;
    end_ = e;
    valid_ = true;
    return true;
}

// Both bounds belong to the range: for 100 to 200, 100 and 200 are inside, 99 is before and 201 is
// after.
bool TimeRange::IsBeforeRange(int64_t t) const { return valid_ && begin_ && t < *begin_; }
bool TimeRange::IsAfterRange(int64_t t) const { return valid_ && end_ && t > *end_; }
// The valid_ test is needed here, since an invalid range is neither before nor after any time and
// would otherwise contain them all.
bool TimeRange::IsInRange(int64_t t) const { return valid_ && !IsBeforeRange(t) && !IsAfterRange(t); }

} // namespace host
