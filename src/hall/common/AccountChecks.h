// The checks of what players type into the account dialogs, as pure functions: each gives the
// text key of the first test that fails, in the dialogs' order, or none when the input passes.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace hall::AccountChecks {

// Empty, then not 11 characters, then a character outside 0-9.
std::optional<std::string_view> mobileNumberError(std::string_view number);
// The number of a text that passed the test above; none otherwise.
std::optional<int64_t> mobileNumberValue(std::string_view number);

} // namespace hall::AccountChecks
