// Parsing JSON that comes from outside the program: web answers, files on disk, resources and
// layouts. nlohmann's parser takes any depth, but copying, comparing and dumping a value recurse,
// so text nested deeper than a small limit is refused before it is parsed.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace engine {

inline constexpr int kJsonMaxDepth = 64;

struct JsonTextOptions {
    int maxDepth = kJsonMaxDepth;
    bool ignoreComments = false;
};

// The value, or a discarded one (is_discarded()) for text that is not JSON or is nested deeper
// than the limit; `error` then says which, for the caller's one log line.
nlohmann::json parseJsonText(std::string_view text, std::string* error = nullptr, JsonTextOptions options = {});

// A number of outside JSON as an integer in [min, max]: fractions are cut off and numbers past
// either end stop there (a plain cast of 1e300 is undefined); anything but a number gives fallback.
int64_t jsonInteger(const nlohmann::json& value, int64_t fallback,
                    int64_t min = std::numeric_limits<int64_t>::min(),
                    int64_t max = std::numeric_limits<int64_t>::max());

// The number of elements of an array; 0 for anything else.
size_t jsonArraySize(const nlohmann::json& value);

// How deep arrays and objects nest ("[]" is 1), counted up to `limit` + 1; strings (and comments,
// when asked) are skipped.
int jsonNestingDepth(std::string_view text, int limit, bool skipComments = false);

} // namespace engine
