#include "hall/common/HallLog.h"

#include <utility>

#include "engine/base/Log.h"

namespace hall {

namespace {
HallLogSink& sink()
{
    static HallLogSink s = [](std::string_view line) { engine::logLine(line); };
    return s;
}
} // namespace

void hallLog(std::string_view line)
{
    if (sink())
        sink()(line);
}

HallLogSink setHallLogSink(HallLogSink next)
{
    return std::exchange(sink(), std::move(next));
}

} // namespace hall
