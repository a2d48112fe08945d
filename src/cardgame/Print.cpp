/*
 * Keeps one replaceable target for text and one for errors; with no error hook set, a message and
 * then its non-empty trace go through printText(), so a replaced print function receives errors
 * too.
 */
#include "cardgame/Print.h"

#include "engine/base/Log.h"

#include <cstdio>

namespace TrelMoor {

namespace {

PrintFunction& printTarget()
{
    static PrintFunction fn;
    return fn;
}

ErrorTraceHook& traceTarget()
{
    static ErrorTraceHook fn;
    return fn;
}

} // namespace

PrintFunction setPrintFunction(PrintFunction fn)
{
    return std::exchange(printTarget(), std::move(fn));
}

ErrorTraceHook setErrorTraceHook(ErrorTraceHook fn)
{
    return std::exchange(traceTarget(), std::move(fn));
}

void printText(std::string_view text)
{
    if (auto& fn = printTarget())
        fn(text);
    else
        engine::logLine(text);
}

void errorTrace(std::string_view message, std::string_view trace)
{
    if (auto& fn = traceTarget()) {
        fn(message, trace);
        return;
    }
    printText(message);
    if (!trace.empty())
        printText(trace);
}

std::string numberText(double value)
{
    // The longest finite result, such as -1.2345678901234e-308, has 21 characters and fits.
    // Fourteen digits turn 3.0 into 3 and 0.1 + 0.2 into 0.3.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.14g", value);
    return buf;
}

} // namespace TrelMoor
