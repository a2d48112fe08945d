#pragma once
#include "engine/base/Log.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// Takes the engine's one log sink while it lives and keeps the lines; the sink before it is back
// afterwards.
class LogCapture {
public:
    LogCapture() : m_previous(engine::setLogSink([this](std::string_view line) { lines.emplace_back(line); })) {}
    ~LogCapture() { engine::setLogSink(std::move(m_previous)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Lines that contain `text`.
    size_t count(std::string_view text) const
    {
        return static_cast<size_t>(
            std::ranges::count_if(lines, [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }

    std::vector<std::string> lines;

private:
    engine::LogSink m_previous;
};

} // namespace testsupport
