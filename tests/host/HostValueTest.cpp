// Reading host values: the kinds that convert, and a read of another kind that gives the default
// and says so in the log (kinds only, never the value).
#include "engine/base/Log.h"
#include "host/ClientPacket.h"
#include "host/HostValue.h"
#include "host/RoomUser.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace host {
namespace {

// Reads HostValue objects with the engine log redirected into `logged`, so that a test can check
// both the value a read returns and what it writes to the log. One test walks a table of value,
// reader and expected outcome; the other takes typed records out of a HostArgs list by position.
// The sink only appends, so `logged` has to be cleared before each read whose lines are to be
// counted.
class HostValueReads : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The sink receives a string_view, so the line is copied into a string that outlives the
        // call.
        engine::setLogSink([this](std::string_view line) { logged.emplace_back(line); });
    }
    // The sink installed above captures `this`; replacing it here keeps a later log line from
    // writing into a destroyed fixture.
    void TearDown() override { engine::setLogSink({}); }

    std::vector<std::string> logged;
};

TEST_F(HostValueReads, ConvertingKindsReadSilentlyAndOthersGiveTheDefaultWithALogLine)
{
    auto user = std::make_shared<RoomUser>();
    // One row: `value` goes through `read`, which turns whatever it gets into text so that
    // integers, numbers, Booleans and records can share one table and one comparison.
    struct Case {
        const char* what;
        HostValue value;
        std::function<std::string(const HostValue&)> read;
        std::string expected;
        const char* logLine; // nullptr: nothing logged
    };
    auto asInt = [](const HostValue& v) { return std::to_string(v.toInt()); };
    // std::to_string prints a double with six decimals, so 3 is expected as "3.000000".
    auto asNumber = [](const HostValue& v) { return std::to_string(v.toNumber()); };
    auto asBool = [](const HostValue& v) { return std::string(v.toBool() ? "true" : "false"); };
    auto asText = [](const HostValue& v) { return v.toText(); };
    auto listSize = [](const HostValue& v) { return std::to_string(v.toList().size()); };
    // Two reads in a row: the lookup by name, then toText on its result. For a list the lookup
    // logs one line and the toText that follows must stay silent, since exactly one line is
    // expected.
    auto field = [](const HostValue& v) { return v["name"].toText(); };
    auto record = [](const HostValue& v) { return std::string(v.toObject() ? "record" : "no record"); };
    // The number rows mark the edges of int64_t. Fractions are cut towards zero (2.75 gives 2,
    // -2.75 gives -2). 2^63 is one above the maximum, so it is clamped and logged, while -2^63 is
    // exactly the minimum and converts silently. Infinity gives 0, not the nearest limit. None
    // reads as the default without a log line for each reader tried here.
    const Case cases[] = {
        {"integer as integer", 42, asInt, "42", nullptr},
        {"Boolean as integer", true, asInt, "1", nullptr},
        {"number as integer", 2.75, asInt, "2", nullptr},
        {"infinite number as integer", std::numeric_limits<double>::infinity(), asInt, "0",
            "host value: a number read as an integer (the number is not finite); the default is used"},
        {"number past the top as integer", 1e300, asInt, std::to_string(std::numeric_limits<int64_t>::max()),
            "host value: a number read as an integer (the number is out of range); the nearest integer is used"},
        {"2^63 as integer", 9223372036854775808.0, asInt, std::to_string(std::numeric_limits<int64_t>::max()),
            "host value: a number read as an integer (the number is out of range); the nearest integer is used"},
        {"number past the bottom as integer", -1e19, asInt, std::to_string(std::numeric_limits<int64_t>::min()),
            "host value: a number read as an integer (the number is out of range); the nearest integer is used"},
        {"-2^63 as integer", -9223372036854775808.0, asInt, std::to_string(std::numeric_limits<int64_t>::min()),
            nullptr},
        {"negative fraction as integer", -2.75, asInt, "-2", nullptr},
        {"text as integer", "secret-1234", asInt, "0", "host value: text read as an integer; the default is used"},
        {"list as integer", HostValue::list({1}), asInt, "0", "host value: a list read as an integer; the default is used"},
        {"none as integer", HostValue(), asInt, "0", nullptr},
        {"integer as number", 3, asNumber, "3.000000", nullptr},
        {"text as number", "3", asNumber, "0.000000", "host value: text read as a number; the default is used"},
        {"integer as Boolean", 0, asBool, "false", nullptr},
        {"record as Boolean", user, asBool, "true", nullptr},
        {"none as Boolean", HostValue(), asBool, "false", nullptr},
        {"text as Boolean", "true", asBool, "false", "host value: text read as a Boolean; the default is used"},
        {"integer as text", 7, asText, "7", nullptr},
        {"Boolean as text", false, asText, "", "host value: a Boolean read as text; the default is used"},
        {"record as text", user, asText, "", "host value: a record read as text; the default is used"},
        {"none as text", HostValue(), asText, "", nullptr},
        {"named values as list", HostValue::fields({{"a", 1}}), listSize, "0",
            "host value: named values read as a list; the default is used"},
        {"list as named values", HostValue::list({1}), field, "",
            "host value: a list read as named values; the default is used"},
        {"absent name", HostValue::fields({{"other", 1}}), field, "", nullptr},
        {"integer as record", 5, record, "no record", "host value: an integer read as a record; the default is used"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        logged.clear();
        EXPECT_EQ(c.read(c.value), c.expected);
        if (c.logLine) {
            // The assertion guards logged[0] below; when it fails it ends the whole test, so later
            // rows are not run.
            ASSERT_EQ(logged.size(), 1u);
            EXPECT_EQ(logged[0], c.logLine);
        } else {
            // The streamed front() is evaluated only if the expectation fails, that is when
            // `logged` has an element, so an empty vector is not touched.
            EXPECT_TRUE(logged.empty()) << logged.front();
        }
    }
}

TEST_F(HostValueReads, ARecordOfAnotherTypeIsNoneAndLogged)
{
    // Position 0 holds a record of the wrong type, 1 holds none and 2 holds the type asked for.
    HostArgs args{std::make_shared<RoomUser>(), HostValue(), std::make_shared<ClientPacket>(uint16_t(3), std::vector<uint8_t>{})};
    EXPECT_FALSE(args.obj<ClientPacket>(0));
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0], "host value: a RoomUser record read as a record of another type");

    // Drops the mismatch line, so the final check covers just the reads below: none, a position
    // past the end and a matching record must all be silent.
    logged.clear();
    EXPECT_FALSE(args.obj<ClientPacket>(1)); // absent
    EXPECT_FALSE(args.obj<ClientPacket>(7)); // past the end
    EXPECT_TRUE(args.obj<ClientPacket>(2));
    EXPECT_EQ(args.i(9), 0);
    EXPECT_TRUE(logged.empty());
}

} // namespace
} // namespace host
