/*
 * Passes values of several kinds to print with a collecting function installed and compares the
 * lines: text and numbers appear as written, other kinds by a type name, and a second argument is
 * dropped.
 */
#include "cardgame/Print.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace TrelMoor {
namespace {

TEST(Print, WritesTextAndNumbersAndNamesOtherKinds)
{
    std::vector<std::string> lines;
    auto previous = setPrintFunction([&](std::string_view line) { lines.emplace_back(line); });

    print("hello");
    print(std::string("two"), std::string("ignored"));
    print(42);
    print(-1.5);
    print(true);
    print(nullptr);
    print(std::map<int, int>{});
    print([] {});
    print(static_cast<const char*>(nullptr));
    // Put back before the comparison, as the lambda refers to the local lines.
    setPrintFunction(std::move(previous));

    const std::vector<std::string> expected = {"hello", "two", "42", "-1.5", "boolean", "nil", "table", "function", "nil"};
    EXPECT_EQ(lines, expected);
}

} // namespace
} // namespace TrelMoor
