/*
 * Sends printed text to a debugger or the console, and to a log file when one is set. The
 * constructor settles the log path first and then installs two hooks, which share one output
 * object; error traces go back through print and so take the same route as ordinary lines.
 */
#include "cardgame/views/Debug.h"

#include "cardgame/Print.h"

#include "engine/platform/FileUtils.h"
#include "engine/base/Log.h"

#include "host/HostObjects.h"

#include <fstream>

namespace TrelMoor {

struct Debug::Output {
    Settings settings;
    std::string logPath;

    void line(std::string_view text) const
    {
        // The debugger and the console are alternatives, but the log file gets the line in both
        // cases.
        if (!settings.debuggerOutput || !settings.debuggerOutput(text))
            engine::logLine(text);
        appendToLog(text);
    }

    void appendToLog(std::string_view text) const
    {
        if (logPath.empty())
            return;
        // Opened and closed for each line, so the text is flushed at once and no handle stays open
        // in between.
        std::ofstream file(logPath, std::ios::app | std::ios::binary);
        file << text << '\n';
    }

    void errorTrace(std::string_view message, std::string_view trace) const
    {
        const std::string dashes(40, '-');
        const std::string error = std::string(ErrorPrefix) + std::string(message) + "\n";
        // Through print, so the lines reach the log file as well.
        printText(dashes);
        printText(error);
        if (!trace.empty())
            printText(trace);
        printText(dashes);
    }
};

Debug::Settings Debug::hostSettings()
{
    Settings s;
    s.writableDir = engine::FileUtils::instance().getWritablePath();
    s.userId = host::theMyself().GetId();
    s.debuggerOutput = [](std::string_view line) { return host::theProcessHooks().debuggerOutput(std::string(line)); };
    return s;
}

Debug::Debug()
    : Debug(Settings{})
{
}

Debug::Debug(Settings settings)
    : _output(std::make_shared<Output>())
{
    _output->settings = std::move(settings);
    const Settings& s = _output->settings;
    if (s.logSwitch > 0) {
        std::string dir = s.writableDir;
        // Avoids a double slash: "/data/" with user 7 gives "/data/7.log".
        if (!dir.empty() && dir.back() == '/')
            dir.pop_back();
        _output->logPath = dir + "/" + std::to_string(s.userId) + ".log";
        std::ofstream(_output->logPath, std::ios::trunc);  // each load starts an empty log
    }

    // The hooks own the output through this pointer, so it outlives the Debug object that made it.
    std::shared_ptr<const Output> out = _output;
    setPrintFunction([out](std::string_view text) { out->line(text); });
    setErrorTraceHook([out](std::string_view message, std::string_view trace) { out->errorTrace(message, trace); });
}

std::string Debug::logFilePath() const { return _output->logPath; }

} // namespace TrelMoor
