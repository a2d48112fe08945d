/*
 * Computes the log's window, row heights, horn line break, length limit and displayed numbers from
 * plain values. The length rules share one sum of bytes and characters, so the limit and the
 * counter differ only in the divisor. Nothing here keeps state.
 */
#include "hall/ui/PlazaMessageRules.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextMetrics.h"

namespace hall::PlazaMessageRules {

namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

int64_t bytesAndCharacters(std::string_view text)
{
    return int64_t(text.size()) + int64_t(engine::TextMetrics::characterCount(text));
}

} // namespace

size_t firstListed(size_t entries) { return entries > kListed ? entries - kListed : 0; }

int lineCount(float textWidth, float areaWidth)
{
    if (areaWidth <= 0 || textWidth < areaWidth)
        return 1;
    // Width 250 in an area of 100 gives 3; an exact fit gives 1.
    return int(std::ceil(textWidth / areaWidth));
}

std::string withHornBreak(std::string_view text)
{
    if (engine::TextMetrics::characterCount(text) <= kBreakAfter)
        return std::string(text);
    // The byte floor(b / 2), counted from 1, is at index b / 2 - 1; break before its character.
    size_t at = text.size() / 2 - 1;
    // Stepping back keeps a UTF-8 character whole. For 72 three-byte characters, 216 bytes, the
    // start is 107, inside a character, and the break lands at 105.
    while (at > 0 && isContinuation(static_cast<unsigned char>(text[at])))
        --at;
    std::string out(text.substr(0, at));
    out += '\n';
    out += text.substr(at);
    return out;
}

double weight(std::string_view text) { return double(bytesAndCharacters(text)) / 2; }

// The limit itself passes: 91 ASCII characters weigh 91 and are accepted, 92 are not.
bool isTooLong(std::string_view text) { return weight(text) > kMaxWeight; }

int64_t counterValue(std::string_view text) { return bytesAndCharacters(text) / 4; }

std::string hornCountText(std::optional<int64_t> count)
{
    const int64_t shown = std::clamp<int64_t>(count.value_or(0), 0, kMaxShownHorns);
    return "." + std::to_string(shown) + "/";
}

} // namespace hall::PlazaMessageRules
