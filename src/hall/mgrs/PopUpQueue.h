// The daily pop-up series after a lobby login: the entries of config/popup.json, shown one after
// another, each kind at most once a day. A screen it opens reports back through remove() when
// it closes, which shows the next entry.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include <functional>
#include <memory>
#include <optional>

#include "hall/config/ConfigIds.h"

namespace engine {
class Node;
}

namespace hall {

class HallConfigMgr;

class PopUpQueue {
public:
    using MakeScreen = std::function<std::shared_ptr<engine::Node>()>;
    struct Entry {
        std::string event;
        std::string src; // registry name of the screen; empty: the kind's own screen
    };

    // Empties the queue.
    void clear() { m_entries.clear(); }
    // Fills the queue from the sorted file list, when the host's pop-up switch is set.
    void build();
    // Shows the head when it is due, and moves past the entries that are not.
    void show();
    // Removes the finished entry (the first of that event; the head for none), then shows the
    // next. Stamps the finish date when the queue is or becomes empty.
    void remove(std::string_view event);

    const std::deque<Entry>& entries() const { return m_entries; }

private:
    enum class Step { Opened, Skip, Stop };
    using DateField = std::string HallConfigMgr::*;

    // The remove-then-show chain, as a loop: a long file may skip many entries in a row.
    void run(std::optional<std::string> finished);
    // Takes the entry out as remove() does; false when the queue was already empty.
    bool take(std::string_view event);
    Step showHead();
    Step openDaily(const Entry& entry, DateField date, ConfigStringValues id, const MakeScreen& builtIn);
    // Opens the entry's screen (its src, else the built-in one); stamp runs once it exists.
    static Step open(const Entry& entry, const MakeScreen& builtIn, const std::function<void()>& stamp);
    static void stampFinish();

    std::deque<Entry> m_entries; // taken from the front, one by one
};

} // namespace hall
