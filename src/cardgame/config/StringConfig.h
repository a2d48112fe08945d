// The card game's UI texts: key to text, or key to a map of texts by number.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace TrelMoor {

// The string table: plain texts by key, and numbered lists and maps (SIT_DOWN_RESULT,
// CHAT_STRING_MALE, ...) by key and number, so negative, zero- and one-based numbers all look up
// the same way.
struct GameStringTable {
    std::map<std::string, std::string, std::less<>> texts;
    std::map<std::string, std::map<int, std::string>, std::less<>> numbered;

    // Every text of the table, plain and numbered, for edits in place.
    void forEachText(const std::function<void(std::string&)>& edit);
};

class StringConfig {
public:
    StringConfig();

    // The text under a key, or "" when the key is missing or holds no text.
    std::string text(std::string_view key) const;
    // The text of entry `index` of a numbered list or map, or "".
    std::string text(std::string_view key, int index) const;

    GameStringTable GameString;
};

} // namespace TrelMoor
