// The hall's secrets that outlive a run (the guest serial, the mobile login token) in the
// platform's protected credential storage, never in the user defaults. A value an older build
// left in the user defaults under the same key moves to the storage the first time it is read.
#pragma once

#include <string>
#include <string_view>

namespace hall::ProtectedStore {

inline constexpr std::string_view KEY_MOBILE_TOKEN = "mobile-token";

// "" when nothing is kept.
std::string read(std::string_view key);
// An empty value erases the key.
void write(std::string_view key, const std::string& value);

} // namespace hall::ProtectedStore
