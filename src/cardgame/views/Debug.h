// The card game's print function and error-trace hook, with an optional per-user log file.
//
// Making a Debug points print and the error-trace hook at its output for the rest of the
// process; releasing the module leaves them in place.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace TrelMoor {

class Debug {
public:
    static constexpr std::string_view ErrorPrefix = "[TrelMoor] error: ";

    struct Settings {
        int logSwitch = 0;  // file logging only when greater than 0
        std::string writableDir;
        uint32_t userId = 0;  // the log file is named by the user id, never by the nickname
        // An attached debugger's output: true when it took the line, which otherwise goes to
        // the engine's console.
        std::function<bool(std::string_view)> debuggerOutput;
    };

    // Settings of this process: the engine's writable directory, the logged-in user's id and
    // the host's debugger output; the log switch stays off.
    static Settings hostSettings();

    Debug();
    explicit Debug(Settings settings);

    // The log file's path, or "" when file logging is off.
    std::string logFilePath() const;

private:
    struct Output;
    std::shared_ptr<Output> _output;
};

} // namespace TrelMoor
