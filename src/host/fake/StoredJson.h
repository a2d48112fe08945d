// The stand-in's own JSON files (saved accounts, credentials) are read with the limits of the
// client's readers: no deeper than its JSON depth limit and no larger than a web answer may be.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <optional>
#include <string>

namespace host {

inline constexpr size_t kMaxStoredJsonBytes = size_t(4) << 20;

// The file's JSON value. Nothing for a missing file (`why` empty) and for one that is too large,
// too deep or not JSON (`why` says which, for the caller's log line).
std::optional<nlohmann::json> readStoredJson(const std::string& path, std::string& why);

} // namespace host
