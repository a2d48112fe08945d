/*
 * Follows printed lines and error traces through Debug to the console, an attached debugger or a
 * log file. Constructing a Debug replaces the process-wide print function and trace hook, so the
 * fixture saves both, captures the console through the engine's log sink, and puts everything back
 * afterwards.
 */
#include "cardgame/Print.h"
#include "cardgame/views/Debug.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace TrelMoor {
namespace {

class DebugTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The setters return what was installed before, which TearDown hands back; the empty value
        // gives each test the default output to start from.
        _print = setPrintFunction({});
        _hook = setErrorTraceHook({});
        engine::setLogSink([this](std::string_view l) { console.emplace_back(l); });
        std::filesystem::create_directories(dir);
    }
    void TearDown() override
    {
        // The sink writes to this fixture's console list, so it must go before the fixture does.
        engine::setLogSink({});
        setPrintFunction(std::move(_print));
        setErrorTraceHook(std::move(_hook));
        std::filesystem::remove_all(dir);
    }

    static std::string read(const std::filesystem::path& path)
    {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    static Debug::Settings settings(int logSwitch, std::string writableDir, uint32_t userId,
                                    std::function<bool(std::string_view)> debugger = {})
    {
        Debug::Settings s;
        s.logSwitch = logSwitch;
        s.writableDir = std::move(writableDir);
        s.userId = userId;
        s.debuggerOutput = std::move(debugger);
        return s;
    }

    std::vector<std::string> console;
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tm_debug_" + std::to_string(::getpid()));

private:
    PrintFunction _print;
    ErrorTraceHook _hook;
};

TEST_F(DebugTest, PrintsToTheConsoleOrTheDebuggerAndWritesNoFileWhenSwitchedOff)
{
    {
        Debug debug(settings(0, dir.string(), 42));
        print("one");
        EXPECT_EQ(debug.logFilePath(), "");
    }
    print(7);  // the replaced print stays after the module is gone
    EXPECT_EQ(console, (std::vector<std::string>{"one", "7"}));
    EXPECT_TRUE(std::filesystem::is_empty(dir));

    std::vector<std::string> debugger;
    bool attachedNow = true;
    Debug attached(settings(0, "", 0, [&](std::string_view l) {
        if (attachedNow)
            debugger.emplace_back(l);
        // The result says whether the debugger took the line: on true the console is skipped, so
        // "two" never reaches it, and on false "three" falls back to the console.
        return attachedNow;
    }));
    print("two");
    attachedNow = false;
    print("three");
    EXPECT_EQ(debugger, (std::vector<std::string>{"two"}));
    EXPECT_EQ(console, (std::vector<std::string>{"one", "7", "three"}));
}

TEST_F(DebugTest, ErrorTraceShowsABannerWithTheMessageAndTrace)
{
    Debug debug;
    errorTrace("bad table", "at GameApp");
    const std::string dashes(40, '-');
    EXPECT_EQ(console, (std::vector<std::string>{dashes, "[TrelMoor] error: bad table\n", "at GameApp", dashes}));
}

TEST_F(DebugTest, LogFileIsNamedByTheUserIdAndStartsEmpty)
{
    const auto path = dir / "10086.log";
    // The temporary stream closes at the end of the statement, so the old text is on disk before
    // Debug opens the same file.
    std::ofstream(path) << "old start\n";

    Debug debug(settings(1, dir.string() + "/", 10086));
    EXPECT_EQ(debug.logFilePath(), path.string());
    EXPECT_EQ(read(path), "");
    print("hello");
    errorTrace("boom");
    // Debug is still alive here, so lines must reach the file as they are printed, not when it
    // closes.
    const std::string log = read(path);
    EXPECT_EQ(log.rfind("hello\n", 0), 0u);
    EXPECT_NE(log.find("[TrelMoor] error: boom"), std::string::npos);
}

} // namespace
} // namespace TrelMoor
