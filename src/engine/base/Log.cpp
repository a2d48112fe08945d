#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

namespace {
std::mutex g_logMutex;
std::function<void(std::string_view)>& sink()
{
    static auto* s = new std::function<void(std::string_view)>;
    return *s;
}
} // namespace

void logLine(std::string_view line)
{
    std::function<void(std::string_view)> out;
    {
        std::lock_guard lock(g_logMutex);
        out = sink();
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

void setLogSink(std::function<void(std::string_view)> s)
{
    std::lock_guard lock(g_logMutex);
    sink() = std::move(s);
}

} // namespace engine
