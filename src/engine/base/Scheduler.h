#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Node;

// Timers of the main loop. Node timers pause while their node is out of the running scene
// and end with the node; global timers belong to no node.
//
// Timing rules:
// - a timer added in frame N is first counted in frame N+1 (a zero delay runs next frame);
// - the first call comes one interval (or the given delay) after scheduling, never at once;
// - a timer fires when its accumulated time reaches the interval and keeps the remainder, so the
//   k-th call happens at k x interval; a long frame may fire it several times;
// - the callback gets the time elapsed since its previous call (since scheduling for the first).
class Scheduler {
public:
    using Callback = std::function<void(double elapsed)>;
    using TimerId = uint64_t;
    static constexpr unsigned kForever = 0;

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Node timers, keyed by (node, key). Scheduling a key again replaces the old timer.
    // `times` is the number of calls (kForever: no end); `delay` < 0 means one interval.
    void schedule(Node& target, std::string key, Callback fn, double interval,
                  unsigned times = kForever, double delay = -1);
    void unschedule(const Node& target, std::string_view key);
    bool isScheduled(const Node& target, std::string_view key) const;
    void unscheduleAllFor(const Node& target);

    // Per-frame Node::update(dt) calls.
    void scheduleUpdate(Node& target);
    void unscheduleUpdate(const Node& target);
    bool isUpdateScheduled(const Node& target) const;

    // Global timers.
    TimerId scheduleGlobal(Callback fn, double interval, bool paused = false);
    TimerId scheduleGlobalOnce(Callback fn, double delay);
    void unscheduleGlobal(TimerId id);
    bool isGlobalScheduled(TimerId id) const;
    void pauseGlobal(TimerId id);
    void resumeGlobal(TimerId id);

    // Main-loop phases. `beginFrame` comes first in every frame: what is added from then on
    // belongs to this frame and first runs in the next one.
    void beginFrame(uint64_t frame) { m_frame = frame; }
    void runUpdates(double dt);
    void runTimers(double dt);

    void clear();
    size_t timerCount() const;
    // Seconds until a timer may be due (0 while per-frame updates run; timers of detached nodes
    // count too, as waking early is harmless); a large number when there is none.
    double secondsToNextTimer() const;

private:
    struct Timer;
    struct Update {
        Node* target = nullptr;
        uint64_t startFrame = 0;
        bool removed = false;
    };

    std::shared_ptr<Timer> makeTimer(Callback fn, double interval, unsigned times, double delay);
    void runTimerList(std::vector<std::shared_ptr<Timer>>& list, double dt, uint64_t frame);
    static void fireDue(Timer& t, double dt);
    Timer* findGlobal(TimerId id) const;

    std::vector<std::shared_ptr<Timer>> m_nodeTimers;
    std::vector<std::shared_ptr<Timer>> m_globalTimers;
    std::vector<Update> m_updates;
    uint64_t m_frame = 0;
    TimerId m_nextId = 1;
    bool m_updating = false;
};

// Cancels a global timer when it goes out of scope.
class GlobalTimer {
public:
    GlobalTimer() = default;
    GlobalTimer(Scheduler& s, Scheduler::TimerId id) : m_scheduler(&s), m_id(id) {}
    GlobalTimer(GlobalTimer&& o) noexcept : m_scheduler(o.m_scheduler), m_id(o.m_id) { o.m_id = 0; }
    GlobalTimer& operator=(GlobalTimer&& o) noexcept;
    GlobalTimer(const GlobalTimer&) = delete;
    GlobalTimer& operator=(const GlobalTimer&) = delete;
    ~GlobalTimer() { cancel(); }

    void cancel();
    Scheduler::TimerId id() const { return m_id; }
    bool active() const;

private:
    Scheduler* m_scheduler = nullptr;
    Scheduler::TimerId m_id = 0;
};

} // namespace engine
