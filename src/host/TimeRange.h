// A span of host time written "YYYY-MM-DD HH:MM:SS~YYYY-MM-DD HH:MM:SS" in local time; either side
// may be empty for an open end. Both ends are inclusive.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace host {

class TimeRange {
public:
    TimeRange() = default;

    void Reset();
    // The second argument is accepted for the callers' sake and has no effect.
    bool Parse(std::string_view text, bool flag = false);
    bool IsValid() const { return valid_; }
    bool IsInRange(int64_t t) const;
    bool IsBeforeRange(int64_t t) const;
    bool IsAfterRange(int64_t t) const;

    std::optional<int64_t> begin() const { return begin_; }
    std::optional<int64_t> end() const { return end_; }

    // Local "YYYY-MM-DD HH:MM:SS" to host time; nullopt when the text is not such a time.
    static std::optional<int64_t> parseLocalTime(std::string_view text);

private:
    bool valid_ = false;
    std::optional<int64_t> begin_;
    std::optional<int64_t> end_;
};

} // namespace host
