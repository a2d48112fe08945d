#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

using LogSink = std::function<void(std::string_view)>;
using LogMask = std::function<std::string(std::string_view)>;

// The console log: one line per call, written to standard output unless a sink is set (tests
// capture lines; the host may route them to a debugger). Every line of every layer comes here,
// and passes the mask before any sink sees it.
void logLine(std::string_view line);
// printf-style formatting, then logLine.
void logFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
// An empty function restores standard output. Returns the sink it replaces.
LogSink setLogSink(LogSink sink);
// The one masking step (the host's blots out secrets); an empty function passes lines unchanged.
// Returns the mask it replaces.
LogMask setLogMask(LogMask mask);

} // namespace engine
