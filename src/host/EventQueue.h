// The one queue through which every host answer and event reaches the client. Nothing is
// delivered inside the call that causes it: entries wait here until the main loop (or a test)
// pumps the queue, and each runs to its end before the next starts.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>

namespace host {

class EventQueue {
public:
    static constexpr size_t kDefaultStepLimit = 10000;

    void post(std::string label, std::function<void()> deliver);
    // Delivers queued entries in order, also those queued while pumping, up to `limit` of them
    // (a guard against event storms); returns how many ran.
    size_t pump(size_t limit = kDefaultStepLimit);
    // Delivers only the first entry; false when empty.
    bool deliverOne();

    size_t pending() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    // Labels of the waiting entries, oldest first (for tests and diagnostics).
    std::deque<std::string> pendingLabels() const;
    void clear() { entries_.clear(); }
    bool delivering() const { return delivering_; }

private:
    struct Entry {
        std::string label;
        std::function<void()> deliver;
    };
    std::deque<Entry> entries_;
    bool delivering_ = false;
};

} // namespace host
