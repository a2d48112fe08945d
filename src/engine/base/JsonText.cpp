/*
 * Takes outside JSON text to typed values. Parsing first scans the raw characters for depth and
 * only then hands the text to nlohmann; either refusal comes back as a discarded value. The
 * readers then accept a value of whatever type, answering a fallback or 0 when it doesn't fit.
 */
#include "engine/base/JsonText.h"

#include "engine/base/IntegerRange.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

int jsonNestingDepth(std::string_view text, int limit, bool skipComments)
{
    int depth = 0;
    int deepest = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            // Stepping over the character after a backslash keeps an escaped quote from ending the
            // string, so brackets in "a\"[" aren't counted.
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\')
                    ++i;
        } else if (skipComments && c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            i = text.find('\n', i);
            if (i == std::string_view::npos)
                break;
        } else if (skipComments && c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            i = text.find("*/", i + 2);
            if (i == std::string_view::npos)
                break;
            // Moves onto the closing slash; otherwise that slash and one right after it would read
            // as a line comment.
            ++i;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit)
                return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Unmatched closers leave the depth at 0, so they can't hide later nesting.
            --depth;
        }
    }
    return deepest;
}

size_t jsonArraySize(const nlohmann::json& value) { return value.is_array() ? value.size() : 0; }

int64_t jsonInteger(const nlohmann::json& value, int64_t fallback, int64_t min, int64_t max)
{
    // Must come before the signed test, which nlohmann also answers true for unsigned numbers: one
    // above the int64_t maximum would wrap negative. With a range of 0 to 100, 250 gives 100.
    if (value.is_number_unsigned()) {
        const uint64_t v = value.get<uint64_t>();
        if (max < 0 || v > static_cast<uint64_t>(max))
            return max;
        return std::max(static_cast<int64_t>(v), min);
    }
    if (value.is_number_integer())
        return std::clamp(value.get<int64_t>(), min, max);
    if (!value.is_number_float())
        return fallback;
    return clampedInteger(value.get<double>(), fallback, min, max);
}

nlohmann::json parseJsonText(std::string_view text, std::string* error, JsonTextOptions options)
{
    if (jsonNestingDepth(text, options.maxDepth, options.ignoreComments) > options.maxDepth) {
        if (error)
            *error = "nested deeper than " + std::to_string(options.maxDepth) + " levels";
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
    nlohmann::json value = nlohmann::json::parse(text.begin(), text.end(), nullptr, false, options.ignoreComments);
    if (value.is_discarded() && error)
        *error = "not valid JSON";
    return value;
}

} // namespace engine
