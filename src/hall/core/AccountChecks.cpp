/*
 * Tests account input by running checks in a fixed order and returning at the first failure, so
 * that order decides which message a player sees. The functions keep no state; the number and
 * password checks share their helpers, and lengths count UTF-8 characters, not bytes.
 */
#include "hall/core/AccountChecks.h"

#include <algorithm>
#include <charconv>

#include "hall/config/ClientString.h"

namespace hall::AccountChecks {

namespace {
constexpr size_t kMobileNumberLength = 11;
} // namespace

size_t utf8Length(std::string_view text)
{
    // Counts each byte except the continuation bytes, whose top bits are 10: the two bytes C3 A9
    // count as one character. Malformed text is not detected.
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::optional<std::string_view> mobileNumberError(std::string_view number)
{
    if (number.empty())
        return ClientString::STRING_USER_INFO_PHONE_EMPTY;
    if (utf8Length(number) != kMobileNumberLength)
        return ClientString::STRING_WRONG_MOBILE_NUMBER;
    // After this test each character is a single ASCII byte, so a number that passes is exactly 11
    // bytes long.
    if (!std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return ClientString::STRING_MOBILE_NUMBER_MUST_INT;
    return std::nullopt;
}

std::optional<int64_t> mobileNumberValue(std::string_view number)
{
    if (mobileNumberError(number))
        return std::nullopt;
    int64_t value = 0;
    // The result needs no check: only digits are left, and the largest value, 99999999999, fits in
    // 64 bits. Leading zeros are lost.
    std::from_chars(number.data(), number.data() + number.size(), value);
    return value;
}

namespace {

constexpr size_t kMinPassword = 6;
constexpr size_t kMaxPassword = 18;

} // namespace

bool isPasswordText(std::string_view password)
{
    // An empty text passes, so both callers test for emptiness first.
    return std::all_of(password.begin(), password.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

std::optional<std::string_view> passwordChangeError(std::string_view oldPassword, std::string_view newPassword,
                                                    std::string_view repeated)
{
    if (oldPassword.empty())
        return ClientString::STRING_ENTER_OLD_PWD;
    if (newPassword.empty())
        return ClientString::STRING_ENTER_NEW_PWD;
    if (repeated.empty())
        return ClientString::STRING_ENTER_NEW_PWD_AGAIN;
    if (newPassword == oldPassword)
        return ClientString::STRING_NEW_OLD_PWD_MUST_NOT_SAME;
    // Length comes before the character test: six CJK characters pass here and are then refused
    // for their characters.
    const size_t length = utf8Length(newPassword);
    if (length < kMinPassword || length > kMaxPassword)
        return ClientString::STRING_PWD_LENGTH_RANGE;
    if (!isPasswordText(newPassword))
        return ClientString::STRING_WRONG_PWD_CHAR;
    if (repeated != newPassword)
        return ClientString::STRING_TWO_PWD_NOT_SAME;
    return std::nullopt;
}

std::optional<std::string_view> upgradeError(std::string_view number, std::string_view code, std::string_view password)
{
    if (number.empty() || code.empty() || password.empty())
        return ClientString::STRING_ENTER_REGISTER_INFO;
    if (auto error = mobileNumberError(number))
        return error;
    if (!isPasswordText(password))
        return ClientString::STRING_WRONG_PWD_CHAR;
    return std::nullopt;
}

// "ab" with one three-byte ideograph has 5 bytes and 3 characters, giving a width of 4.
double nicknameWidth(std::string_view name) { return double(name.size() + utf8Length(name)) / 2; }

std::optional<std::string_view> nicknameError(std::string_view name)
{
    for (char c : name) {
        // Without the cast, the bytes of a multi-byte character could be negative where char is
        // signed, and would be refused as control characters.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == ' ')
            return ClientString::MODIFY_NICKNAME_ERR_HAS_INVALID_CHAR;
    }
    // Exactly 14 is still accepted, such as seven ideographs or fourteen ASCII letters. An empty
    // name passes too.
    if (nicknameWidth(name) > kMaxNicknameWidth)
        return ClientString::MODIFY_NICKNAME_ERR_TOO_LONG;
    return std::nullopt;
}

} // namespace hall::AccountChecks
