// Every call the client made on a host object, in order, for tests to inspect.
#pragma once

#include "host/HostValue.h"

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace host {

struct CallRecord {
    uint64_t sequence = 0;
    std::string object;
    std::string operation;
    HostArgs args;
};

class CallLog {
public:
    // Oldest entries are dropped beyond the capacity, so a long run does not grow without end.
    // Tests keep many; the program, which reads none, keeps few (setCapacity).
    static constexpr size_t kCapacity = 200000;
    void setCapacity(size_t capacity);
    size_t capacity() const { return capacity_; }

    const CallRecord& add(std::string_view object, std::string_view operation, HostArgs args);
    std::vector<const CallRecord*> calls(std::string_view object, std::string_view operation) const;
    const CallRecord* last(std::string_view object, std::string_view operation) const;
    size_t count(std::string_view object, std::string_view operation) const;
    const std::deque<CallRecord>& all() const { return records_; }
    // The names "Object.operation" of every call, in order (a compact view for ordering tests).
    std::vector<std::string> sequence(std::string_view object = {}) const;
    void clear() { records_.clear(); }

private:
    std::deque<CallRecord> records_;
    uint64_t next_ = 1;
    size_t capacity_ = kCapacity;
};

} // namespace host
