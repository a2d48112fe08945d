// The checks of what players type into the account dialogs, as pure functions: each gives the
// text key of the first test that fails, in the dialogs' order, or none when the input passes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace hall::AccountChecks {

// The number of UTF-8 characters of a text.
size_t utf8Length(std::string_view text);

// Empty, then not 11 characters (UTF-8 characters), then a character outside 0-9.
std::optional<std::string_view> mobileNumberError(std::string_view number);
// The number of a text that passed the test above; none otherwise.
std::optional<int64_t> mobileNumberValue(std::string_view number);

// The password change, in its seven tests: old, new and repeat given, the new one differing from
// the old, 6 to 18 characters (UTF-8 characters), only A-Z, a-z, 0-9 and '_', the repeat equal.
std::optional<std::string_view> passwordChangeError(std::string_view oldPassword, std::string_view newPassword,
                                                    std::string_view repeated);
// Only the ASCII letters, the digits and the underscore.
bool isPasswordText(std::string_view password);
// The guest upgrade: number, code and password given; the number test; the password's characters.
std::optional<std::string_view> upgradeError(std::string_view number, std::string_view code, std::string_view password);

// The width a nickname takes: (bytes + UTF-8 characters) / 2, so an ASCII character counts 1 and
// a CJK ideograph 2.
double nicknameWidth(std::string_view name);
// A control or white-space character, then a width above 14.
std::optional<std::string_view> nicknameError(std::string_view name);
inline constexpr double kMaxNicknameWidth = 14;

} // namespace hall::AccountChecks
