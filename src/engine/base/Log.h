#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

using LogSink = std::function<void(std::string_view)>;
using LogMask = std::function<std::string(std::string_view)>;

// How much a line matters to the person running the program. Traces a developer reads are
// debug; what a player needs (start-up, log-in) is info.
enum class LogLevel { Debug, Info, Warning, Error };

// The console log: one line per call, written to standard output unless a sink is set (tests
// capture lines; the host may route them to a debugger). Every line of every layer comes here,
// and passes the mask before any sink sees it. A sink gets every line whatever its level; only
// standard output leaves out lines below the console level.
void logLine(std::string_view line, LogLevel level = LogLevel::Debug);
inline void logWarning(std::string_view line) { logLine(line, LogLevel::Warning); }
inline void logError(std::string_view line) { logLine(line, LogLevel::Error); }
// printf-style formatting, then logLine: a debug line, or one at the level given.
void logFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logFormatAt(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));
// The lowest level standard output shows (at first every line). Returns the one it replaces.
LogLevel setConsoleLevel(LogLevel level);
// For a sink that passes lines on to standard output: writes the line being delivered unless its
// level is below the console level.
void writeConsoleLine(std::string_view line);
// An empty function restores standard output. Returns the sink it replaces.
LogSink setLogSink(LogSink sink);
// The one masking step (the host's blots out secrets); an empty function passes lines unchanged.
// Returns the mask it replaces.
LogMask setLogMask(LogMask mask);

} // namespace engine
