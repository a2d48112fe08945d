// The broadcast log's rules that need no screen: which log entries are listed, a row's line
// count and the horn text's one break, the length rule of a horn, the counter and the horn count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hall::PlazaMessageRules {

constexpr size_t kListed = 22;
constexpr size_t kBreakAfter = 70; // UTF-8 characters of a horn text shown on one line
constexpr int kMaxWeight = 91;
constexpr int64_t kMaxShownHorns = 99;

// The index of the first of n log entries that is listed: the newest 22.
size_t firstListed(size_t entries);
// The rows a text of single-line width `textWidth` takes in a text area `areaWidth` wide.
int lineCount(float textWidth, float areaWidth);
// A horn text longer than 70 characters gets one line break, before the character that holds
// its middle byte (floor(bytes / 2), counted from 1); shorter ones come back as they are.
std::string withHornBreak(std::string_view text);
// (bytes + characters) / 2: ASCII counts 1, a two-byte character 1.5, a three-byte one 2.
double weight(std::string_view text);
bool isTooLong(std::string_view text);
// What the counter shows after editing: floor((bytes + characters) / 4).
int64_t counterValue(std::string_view text);
// The buy button's count in its atlas: "." count "/" (at most 99); no horn ".0/".
std::string hornCountText(std::optional<int64_t> count);

} // namespace hall::PlazaMessageRules
