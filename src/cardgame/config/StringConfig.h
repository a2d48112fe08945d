// The card game's UI texts: key to text, or key to a map of texts by number.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace TrelMoor {

// Numbered lists and maps (SIT_DOWN_RESULT, CHAT_STRING_MALE, ...) are JSON objects keyed by
// the number's decimal text, so negative, zero- and one-based keys all look up the same way.
class StringConfig {
public:
    StringConfig();

    // The text under a key, or "" when the key is missing or holds no text.
    std::string text(std::string_view key) const;
    // The text of entry `index` of a numbered list or map, or "".
    std::string text(std::string_view key, int index) const;

    nlohmann::json GameString;
};

} // namespace TrelMoor
