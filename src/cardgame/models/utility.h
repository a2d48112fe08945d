// The card game's small text and table helpers.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace TrelMoor::utility {

// The name, or its first characters followed by ".." when it is wider than maxWidth. ASCII
// characters count 1, multi-byte UTF-8 characters 2. keepWidth defaults to maxWidth - 3.
std::string GetShortName(std::string_view name, int maxWidth = 8, std::optional<int> keepWidth = std::nullopt);

// Level text for the level atlas font: ":" is 10, ";" the jack, "<" the queen, "=" the king.
std::string makeLevelStr(int level, bool continueMode = false);

// A duration in days, hours and minutes; "永久" for 0 or less.
std::string formatTimeString(int64_t seconds);

// Text for a signed digit atlas: "." draws the plus sign, "/" the minus sign.
std::string convertAlatsNumber(int64_t number);

// The number as it is below 10000, else in units of 万 or 亿.
std::string getShortNum(double number);

// Dotted address from the highest byte to the lowest; masked hides the middle two.
std::string convertClientIpToString(uint32_t address, bool masked = false);

// The path without its extension, and the extension without its dot ("" when there is none).
// An extension is one or more ASCII letters and digits after a dot that is not the first
// character.
std::string getFileName(std::string_view path);
std::string getExtension(std::string_view path);

// End position (1-based) of the last match of `pattern` in `text`, searching on just after
// each match; nothing when there is none or the pattern is empty.
std::optional<std::size_t> rfind(std::string_view text, std::string_view pattern);

// Table helpers over the card game's JSON tables.
void clearTable(nlohmann::json& table);
std::size_t getTableLen(const nlohmann::json& table);
// The destination becomes a deep copy of the source. Prints why and changes nothing when
// either is missing or not a table.
bool cloneTable(nlohmann::json* destination, const nlohmann::json* source);

} // namespace TrelMoor::utility
