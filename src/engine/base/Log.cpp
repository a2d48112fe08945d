/*
 * Carries lines from the formatting helpers through logLine, which masks them and passes them to
 * the sink or, without one, to standard output. Sink, mask and console level are shared under one
 * mutex; the level of the line being delivered is kept per thread, so a sink can call
 * writeConsoleLine without passing it.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace engine {

namespace {
std::mutex g_logMutex;
LogSink& sink()
{
    // Allocated and never freed, so logging from static destructors still finds a live object.
    static auto* s = new LogSink;
    return *s;
}
LogMask& mask()
{
    static auto* m = new LogMask;
    return *m;
}
LogLevel g_consoleLevel = LogLevel::Debug;
// The level of the line a sink is being given on this thread.
thread_local LogLevel t_delivered = LogLevel::Info;

void writeOut(std::string_view line)
{
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

std::string formatted(const char* format, va_list args)
{
    // The measuring pass uses up its argument list, so it gets a copy and the writing pass keeps
    // the original.
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    // An empty result or a formatting error (negative count) gives an empty string.
    if (n > 0) {
        std::vector<char> buffer(size_t(n) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        text.assign(buffer.data(), size_t(n));
    }
    return text;
}
} // namespace

void logLine(std::string_view line, LogLevel level)
{
    LogSink out;
    LogMask masked;
    LogLevel shown;
    {
        // Copies are taken under the lock and called after it is released, so a mask or sink may
        // itself log or change the settings without deadlocking.
        std::lock_guard lock(g_logMutex);
        out = sink();
        masked = mask();
        shown = g_consoleLevel;
    }
    // Owns the masked text that line then points to, so it must outlive the sink call.
    std::string kept;
    if (masked) {
        kept = masked(line);
        line = kept;
    }
    if (out) {
        // The destructor puts the outer level back even if the sink throws, so a line logged from
        // inside a sink doesn't change the level of the one around it.
        struct Delivering {
            LogLevel outer;
            ~Delivering() { t_delivered = outer; }
        } delivering{std::exchange(t_delivered, level)};
        out(line);
        return;
    }
    if (level >= shown)
        writeOut(line);
}

void writeConsoleLine(std::string_view line)
{
    LogLevel shown;
    {
        std::lock_guard lock(g_logMutex);
        shown = g_consoleLevel;
    }
    if (t_delivered >= shown)
        writeOut(line);
}

void logFormat(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string text = formatted(format, args);
    va_end(args);
    logLine(text);
}

void logFormatAt(LogLevel level, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string text = formatted(format, args);
    va_end(args);
    logLine(text, level);
}

LogLevel setConsoleLevel(LogLevel level)
{
    std::lock_guard lock(g_logMutex);
    return std::exchange(g_consoleLevel, level);
}

LogSink setLogSink(LogSink s)
{
    std::lock_guard lock(g_logMutex);
    return std::exchange(sink(), std::move(s));
}

LogMask setLogMask(LogMask m)
{
    std::lock_guard lock(g_logMutex);
    return std::exchange(mask(), std::move(m));
}

} // namespace engine
