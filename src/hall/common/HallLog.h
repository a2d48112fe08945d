// The hall's log lines. Secrets never reach it: callers log paths and ids, not keys.
#pragma once

#include <functional>
#include <string_view>

namespace hall {

using HallLogSink = std::function<void(std::string_view)>;

void hallLog(std::string_view line);
// Replaces where the lines go (the engine log by default); returns the previous sink.
HallLogSink setHallLogSink(HallLogSink sink);

} // namespace hall
