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
    static auto* s = new LogSink;
    return *s;
}
LogMask& mask()
{
    static auto* m = new LogMask;
    return *m;
}
} // namespace

void logLine(std::string_view line)
{
    LogSink out;
    LogMask masked;
    {
        std::lock_guard lock(g_logMutex);
        out = sink();
        masked = mask();
    }
    std::string kept;
    if (masked) {
        kept = masked(line);
        line = kept;
    }
    if (out) {
        out(line);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void logFormat(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (n > 0) {
        std::vector<char> buffer(size_t(n) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        text.assign(buffer.data(), size_t(n));
    }
    va_end(args);
    logLine(text);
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
