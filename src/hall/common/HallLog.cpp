#include "hall/common/HallLog.h"

#include <cstdio>
#include <utility>

namespace hall {

namespace {
HallLogSink& sink()
{
    static HallLogSink s = [](std::string_view line) {
        std::printf("%.*s\n", static_cast<int>(line.size()), line.data());
    };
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
