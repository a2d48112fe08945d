#pragma once
#include <functional>
#include <string_view>

namespace engine {

// The console log: one line per call, written to standard output unless a sink is set (tests
// capture lines; the host may route them to a debugger).
void logLine(std::string_view line);
// printf-style formatting, then logLine.
void logFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
// An empty function restores standard output.
void setLogSink(std::function<void(std::string_view)> sink);

} // namespace engine
