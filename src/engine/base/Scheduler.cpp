/*
 * Runs the per-frame node updates and the timers of the main loop. Adding appends an entry stamped
 * with the current frame, and removing one only sets its flag, so callbacks may do both while a
 * list is being walked. runUpdates and runTimers pass over entries that are flagged, too new or
 * tied to a node that is not running, and erase the flagged ones after the walk. beginFrame has to
 * raise the frame number first, because an entry runs only when its stamp is below the current
 * frame.
 */
#include "engine/base/Scheduler.h"

#include "engine/nodes/Node.h"
#include "engine/base/TimeEpsilon.h"

#include <algorithm>

namespace engine {

struct Scheduler::Timer {
    TimerId id = 0;
    Node* target = nullptr;
    std::string key;
    Callback fn;
    double interval = 0;
    double delay = -1;
    unsigned remaining = kForever;
    // Time counted towards the next due moment; firing takes the due time off and keeps the rest.
    double accumulated = 0;
    // Time since the previous call, handed to the callback and then reset to zero.
    double sinceLastCall = 0;
    uint64_t startFrame = 0;
    bool fired = false;
    bool paused = false;
    bool removed = false;
};

std::shared_ptr<Scheduler::Timer> Scheduler::makeTimer(Callback fn, double interval, unsigned times,
                                                       double delay)
{
    auto t = std::make_shared<Timer>();
    t->id = m_nextId++;
    t->fn = std::move(fn);
    // A negative interval becomes 0, which fires once per frame.
    t->interval = std::max(0.0, interval);
    t->delay = delay;
    t->remaining = times;
    t->startFrame = m_frame;
    return t;
}

void Scheduler::schedule(Node& target, std::string key, Callback fn, double interval, unsigned times,
                         double delay)
{
    // This has to come before the push, or the new timer would be flagged along with the old one.
    // It also reads the key before the key is moved away.
    unschedule(target, key);
    auto t = makeTimer(std::move(fn), interval, times, delay);
    t->target = &target;
    t->key = std::move(key);
    m_nodeTimers.push_back(std::move(t));
}

void Scheduler::unschedule(const Node& target, std::string_view key)
{
    for (auto& t : m_nodeTimers)
        if (t->target == &target && t->key == key)
            t->removed = true;
}

bool Scheduler::isScheduled(const Node& target, std::string_view key) const
{
    return std::ranges::any_of(m_nodeTimers, [&](const auto& t) {
        return !t->removed && t->target == &target && t->key == key;
    });
}

void Scheduler::unscheduleAllFor(const Node& target)
{
    for (auto& t : m_nodeTimers)
        if (t->target == &target)
            t->removed = true;
    unscheduleUpdate(target);
}

void Scheduler::scheduleUpdate(Node& target)
{
    // A second entry for the same node would update it twice per frame.
    if (isUpdateScheduled(target))
        return;
    m_updates.push_back({&target, m_frame, false});
}

void Scheduler::unscheduleUpdate(const Node& target)
{
    for (auto& u : m_updates)
        if (u.target == &target)
            u.removed = true;
}

bool Scheduler::isUpdateScheduled(const Node& target) const
{
    return std::ranges::any_of(m_updates, [&](const Update& u) { return !u.removed && u.target == &target; });
}

Scheduler::TimerId Scheduler::scheduleGlobal(Callback fn, double interval, bool paused)
{
    auto t = makeTimer(std::move(fn), interval, kForever, -1);
    t->paused = paused;
    TimerId id = t->id;
    m_globalTimers.push_back(std::move(t));
    return id;
}

Scheduler::TimerId Scheduler::scheduleGlobalOnce(Callback fn, double delay)
{
    // One call is allowed, so the delay alone decides when it comes. A negative delay falls back
    // to the interval, which makeTimer raises to 0, and the call comes in the next frame.
    auto t = makeTimer(std::move(fn), delay, 1, delay);
    TimerId id = t->id;
    m_globalTimers.push_back(std::move(t));
    return id;
}

// Flagged timers count as unknown, so pausing, resuming or cancelling a finished id does nothing.
Scheduler::Timer* Scheduler::findGlobal(TimerId id) const
{
    for (auto& t : m_globalTimers)
        if (t->id == id && !t->removed)
            return t.get();
    return nullptr;
}

void Scheduler::unscheduleGlobal(TimerId id)
{
    if (auto* t = findGlobal(id))
        t->removed = true;
}

bool Scheduler::isGlobalScheduled(TimerId id) const { return findGlobal(id) != nullptr; }

void Scheduler::pauseGlobal(TimerId id)
{
    if (auto* t = findGlobal(id))
        t->paused = true;
}

void Scheduler::resumeGlobal(TimerId id)
{
    if (auto* t = findGlobal(id))
        t->paused = false;
}

void Scheduler::runUpdates(double dt)
{
    uint64_t frame = m_frame;
    // Entries added during the walk lie past this count. The second loop condition covers an
    // update that calls clear() and empties the list.
    size_t count = m_updates.size();
    for (size_t i = 0; i < count && i < m_updates.size(); ++i) {
        // Taken as a copy, because an update may add entries and make the vector reallocate.
        Update u = m_updates[i];
        // The flag is tested before the target is touched, as the raw pointer does not keep the
        // node alive.
        if (u.removed || u.startFrame >= frame)
            continue;
        // Keep the node alive through an update that removes it.
        auto keep = u.target->weak_from_this().lock();
        // The entry stays in the list, so updates go on once the node runs again.
        if (!u.target->isRunning())
            continue;
        u.target->update(dt);
    }
    std::erase_if(m_updates, [](const Update& u) { return u.removed; });
}

// Calls the timer as often as its accumulated time covers. With an interval of 0.1 and a frame of
// 0.25 it fires twice, passing 0.25 and then 0, and keeps 0.05 for the next frame.
void Scheduler::fireDue(Timer& t, double dt)
{
    t.accumulated += dt;
    t.sinceLastCall += dt;
    for (;;) {
        // A given delay takes the place of the interval for the first call only.
        double due = (!t.fired && t.delay >= 0) ? t.delay : t.interval;
        // The flag is checked again in each round, so a callback that cancels its timer also stops
        // the remaining calls of a long frame.
        if (t.removed || t.accumulated + kTimeEpsilon < due)
            return;
        // A zero interval means once per frame.
        t.accumulated = due > 0 ? std::max(0.0, t.accumulated - due) : 0;
        double elapsed = t.sinceLastCall;
        t.sinceLastCall = 0;
        t.fired = true;
        // kForever is 0, so it must be ruled out before the decrement, which would wrap. The last
        // call is flagged before the callback runs, so isScheduled already says false inside it.
        if (t.remaining != kForever && --t.remaining == 0)
            t.removed = true;
        auto fn = t.fn; // the callback may replace or cancel its own timer
        fn(elapsed);
        // With a due time of 0 the loop would never end, as the accumulated time can't fall below
        // it.
        if (due <= 0)
            return;
    }
}

void Scheduler::runTimerList(std::vector<std::shared_ptr<Timer>>& list, double dt, uint64_t frame)
{
    size_t count = list.size();
    for (size_t i = 0; i < count && i < list.size(); ++i) {
        // Sharing ownership keeps the timer valid when its callback clears or grows the list.
        std::shared_ptr<Timer> t = list[i];
        // A paused timer is passed over before any time is added, so it resumes with the time it
        // had.
        if (t->removed || t->paused || t->startFrame >= frame)
            continue;
        // Holds the node until fireDue returns, even if the callback drops the last other
        // reference to it.
        std::shared_ptr<Node> keep;
        if (t->target) {
            keep = t->target->weak_from_this().lock();
            if (!t->target->isRunning())
                continue;
        }
        fireDue(*t, dt);
    }
}

void Scheduler::runTimers(double dt)
{
    runTimerList(m_nodeTimers, dt, m_frame);
    runTimerList(m_globalTimers, dt, m_frame);
    // Erasing waits until both walks are over, so indexes stay valid during them.
    std::erase_if(m_nodeTimers, [](const auto& t) { return t->removed; });
    std::erase_if(m_globalTimers, [](const auto& t) { return t->removed; });
}

void Scheduler::clear()
{
    // Flags are set before the lists are emptied, because a fireDue in progress still holds its
    // timer and stops only when it sees the flag.
    for (auto& t : m_nodeTimers)
        t->removed = true;
    for (auto& t : m_globalTimers)
        t->removed = true;
    for (auto& u : m_updates)
        u.removed = true;
    m_nodeTimers.clear();
    m_globalTimers.clear();
    m_updates.clear();
    m_frame = 0;
}

size_t Scheduler::timerCount() const
{
    auto live = [](const auto& t) { return !t->removed; };
    return std::ranges::count_if(m_nodeTimers, live) + std::ranges::count_if(m_globalTimers, live);
}

GlobalTimer& GlobalTimer::operator=(GlobalTimer&& o) noexcept
{
    if (this != &o) {
        // The timer held so far is cancelled first, or it would run on with no owner. The check
        // above keeps a self-move from cancelling its own timer.
        cancel();
        m_scheduler = o.m_scheduler;
        m_id = o.m_id;
        o.m_id = 0;
    }
    return *this;
}

void GlobalTimer::cancel()
{
    if (m_scheduler && m_id)
        m_scheduler->unscheduleGlobal(m_id);
    // Ids start at 1, so 0 stands for no timer and a second cancel does nothing.
    m_id = 0;
}

bool GlobalTimer::active() const { return m_scheduler && m_id && m_scheduler->isGlobalScheduled(m_id); }

double Scheduler::secondsToNextTimer() const
{
    for (const Update& u : m_updates)
        if (!u.removed)
            return 0;
    double next = 1e9;
    for (const auto* list : {&m_nodeTimers, &m_globalTimers})
        for (const auto& t : *list) {
            if (t->removed || t->paused)
                continue;
            // The same rule as in fireDue: a first delay of 2 with 0.5 accumulated leaves 1.5
            // seconds. The two must change together.
            const double due = (!t->fired && t->delay >= 0) ? t->delay : t->interval;
            next = std::min(next, std::max(0.0, due - t->accumulated));
        }
    return next;
}

} // namespace engine
