/*
 * Two tables of cases pin down how JSON text is parsed and how numbers are read from it. The first
 * sends bracket strings through parseJsonText and compares the outcome and, for failures, a piece
 * of the error text; the second parses with the JSON library directly and checks only the
 * conversion to a bounded integer. Options for a deeper limit and for comments are tried after the
 * first table.
 */
#include "engine/base/JsonText.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <string>

using namespace engine;
using nlohmann::json;

namespace {

// The openers come first and the closers after, so nested(3) gives "[[[]]]", which is valid JSON
// exactly as deep as the argument.
std::string nested(int depth, char open = '[', char close = ']')
{
    return std::string(depth, open) + std::string(depth, close);
}

TEST(JsonText, RefusesTextNestedPastTheLimit)
{
    struct Case {
        std::string text;
        bool parsed;
        const char* error;
    };
    // The first two rows stand on either side of the limit. The runs of 10000 and 100000 openers
    // are never closed, yet the expected error is about depth, so the depth check has to come
    // before any verdict on syntax.
    const Case cases[] = {
        {nested(kJsonMaxDepth), true, ""},
        {nested(kJsonMaxDepth + 1), false, "nested deeper than 64 levels"},
        {"{\"x\":" + std::string(10000, '['), false, "nested deeper"},
        {std::string(100000, '['), false, "nested deeper"},
        // Brackets inside strings, escaped quotes included, are text.
        {"[\"" + std::string(200, '[') + "\\\"" + std::string(200, '{') + "\"]", true, ""},
        {"{\"a\": [1, 2, {\"b\": null}]}", true, ""},
        {"{\"a\": ", false, "not valid JSON"},
        {"", false, "not valid JSON"},
    };
    for (const auto& c : cases) {
        // Cutting the trace to 40 characters keeps a failure readable when the input is 100000
        // characters long.
        SCOPED_TRACE(c.text.substr(0, 40));
        std::string error;
        const json value = parseJsonText(c.text, &error);
        EXPECT_EQ(!value.is_discarded(), c.parsed);
        if (!c.parsed) {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
    // Deeper text for a caller that allows it (layouts), and comments skipped when asked.
    EXPECT_FALSE(parseJsonText(nested(100), nullptr, {.maxDepth = 140}).is_discarded());
    // Each comment holds six brackets, so counting them would break the limit of 3; with comments
    // skipped only [1] remains, at depth 1.
    const std::string commented = "// [[[[[[\n/* {{{{{{ */ [1]";
    EXPECT_EQ(jsonNestingDepth(commented, 3, true), 1);
    EXPECT_FALSE(parseJsonText(commented, nullptr, {.maxDepth = 3, .ignoreComments = true}).is_discarded());
}

TEST(JsonText, IntegersStopAtTheEndsOfTheRange)
{
    constexpr int64_t lo = std::numeric_limits<int64_t>::min();
    constexpr int64_t hi = std::numeric_limits<int64_t>::max();
    struct Case {
        const char* text;
        int64_t min, max, expected;
    };
    // Fractions are cut towards zero, so -12.9 gives -12, and a number outside the range lands on
    // the nearer end. Anything that is not a number gives the fallback -1, even a string of
    // digits.
    const Case cases[] = {
        {"42", lo, hi, 42},
        {"-7", lo, hi, -7},
        {"12.9", lo, hi, 12},
        {"-12.9", lo, hi, -12},
        {"1e300", lo, hi, hi},
        {"-1e300", lo, hi, lo},
        {"9223372036854775808.0", lo, hi, hi},
        {"18446744073709551615", lo, hi, hi},
        {"1e300", 0, 255, 255},
        {"-3", 0, 255, 0},
        {"3000000000", std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
         std::numeric_limits<int>::max()},
        {"18446744073709551615", -10, -5, -5},
        {"\"12\"", lo, hi, -1},
        {"true", lo, hi, -1},
        {"null", lo, hi, -1},
        {"[1]", lo, hi, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(jsonInteger(json::parse(c.text), -1, c.min, c.max), c.expected) << c.text;
}

} // namespace
