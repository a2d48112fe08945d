#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::LogLevel;

// Restores the console level and the sink whatever the test does.
struct ConsoleState {
    LogLevel level = engine::setConsoleLevel(LogLevel::Debug);
    engine::LogSink sink = engine::setLogSink(nullptr);
    ~ConsoleState()
    {
        engine::setConsoleLevel(level);
        engine::setLogSink(sink);
    }
};

TEST(LogLevelTest, SinksSeeEveryLineAndTheConsoleOnlyThoseAtItsLevel)
{
    struct Case {
        LogLevel console;
        std::string printed; // of the four lines below
    };
    const Case cases[] = {
        {LogLevel::Debug, "trace\nstarted\ncareful\nbroken\n"},
        {LogLevel::Info, "started\ncareful\nbroken\n"},
        {LogLevel::Warning, "careful\nbroken\n"},
        {LogLevel::Error, "broken\n"},
    };
    for (const Case& c : cases) {
        ConsoleState state;
        engine::setConsoleLevel(c.console);
        auto logFour = [] {
            engine::logLine("trace");
            engine::logFormatAt(LogLevel::Info, "%s", "started");
            engine::logWarning("careful");
            engine::logError("broken");
        };
        // Straight to standard output.
        testing::internal::CaptureStdout();
        logFour();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed) << int(c.console);

        // Through a sink that passes lines on: it is given all four, the console what its level shows.
        std::vector<std::string> seen;
        engine::setLogSink([&](std::string_view line) {
            seen.emplace_back(line);
            engine::writeConsoleLine(line);
        });
        testing::internal::CaptureStdout();
        logFour();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed) << int(c.console);
        EXPECT_EQ(seen, (std::vector<std::string>{"trace", "started", "careful", "broken"}));
    }
}

} // namespace
