/*
 * Tests a typed number step by step and converts it only after every test has passed.
 */
#include "hall/common/AccountChecks.h"

#include <algorithm>
#include <charconv>

#include "hall/config/ClientString.h"

namespace hall::AccountChecks {

namespace {
constexpr size_t kMobileNumberLength = 11;
}

std::optional<std::string_view> mobileNumberError(std::string_view number)
{
    if (number.empty())
        return ClientString::STRING_USER_INFO_PHONE_EMPTY;
    // Counts bytes, so a full-width digit in UTF-8 counts as three.
    if (number.size() != kMobileNumberLength)
        return ClientString::STRING_WRONG_MOBILE_NUMBER;
    if (!std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return ClientString::STRING_MOBILE_NUMBER_MUST_INT;
    return std::nullopt;
}

std::optional<int64_t> mobileNumberValue(std::string_view number)
{
    if (mobileNumberError(number))
        return std::nullopt;
    int64_t value = 0;
    // Needs no error check: eleven digits give at most 99999999999, which fits. Leading zeros are
    // lost.
    std::from_chars(number.data(), number.data() + number.size(), value);
    return value;
}

} // namespace hall::AccountChecks
