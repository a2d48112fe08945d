/*
 * Builds compound actions by translating their own progress into progress of inner actions. The
 * interval kinds derive their duration from the inner ones at construction, and their update
 * starts, drives to 1.0 and stops members as the play head passes them, with kTimeEpsilon
 * absorbing rounding. RepeatForever has no overall progress and works through step instead.
 * startWithTarget resets the bookkeeping, so it must run before update.
 */
#include "engine/actions/CompositeActions.h"

#include "engine/nodes/Node.h"
#include "engine/base/TimeEpsilon.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {

namespace {

double totalDuration(const std::vector<IntervalPtr>& actions)
{
    return std::accumulate(actions.begin(), actions.end(), 0.0,
                           [](double sum, const IntervalPtr& a) { return sum + a->getDuration(); });
}

double longestDuration(const std::vector<IntervalPtr>& actions)
{
    double longest = 0;
    for (auto& a : actions)
        longest = std::max(longest, a->getDuration());
    return longest;
}

std::vector<IntervalPtr> withoutNulls(std::vector<IntervalPtr> actions)
{
    std::erase(actions, nullptr);
    return actions;
}

// Actions hold their own running state, so a copied composite needs its own members. The cast
// relies on an interval action cloning to an interval action.
std::vector<IntervalPtr> cloneAll(const std::vector<IntervalPtr>& actions)
{
    std::vector<IntervalPtr> out;
    for (auto& a : actions)
        out.push_back(std::static_pointer_cast<ActionInterval>(a->clone()));
    return out;
}
} // namespace

// --- Sequence ---

Sequence::Sequence(std::vector<IntervalPtr> actions)
    : ActionInterval(totalDuration(withoutNulls(actions))), m_actions(withoutNulls(std::move(actions)))
{
    // Durations 1, 0 and 2 give end times 1, 1 and 3; a zero-length member shares its end with the
    // one before.
    double end = 0;
    for (auto& a : m_actions) {
        end += a->getDuration();
        m_ends.push_back(end);
    }
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_current = 0;
    m_currentStarted = false;
}

void Sequence::stop()
{
    // After the last member m_current equals the size, and a member that update has finished was
    // already stopped there.
    if (m_currentStarted && m_current < m_actions.size())
        m_actions[m_current]->stop();
    m_currentStarted = false;
}

void Sequence::update(double t)
{
    // With durations 1 and 2, t = 0.5 gives now = 1.5: the first member is completed, and the
    // second, which starts at 1, gets (1.5 - 1) / 2 = 0.25.
    double now = std::clamp(t, 0.0, 1.0) * getDuration();
    while (m_current < m_actions.size()) {
        auto& member = m_actions[m_current];
        if (!m_currentStarted) {
            member->startWithTarget(m_target);
            m_currentStarted = true;
        }
        double start = m_ends[m_current] - member->getDuration();
        // Testing t as well completes the remaining members at the end whatever the rounding of
        // the sums. A zero-length member passes as soon as it is reached, so the division below
        // never sees a zero duration.
        bool passed = t >= 1.0 || now + kTimeEpsilon >= m_ends[m_current];
        if (!passed) {
            member->update((now - start) / member->getDuration());
            return;
        }
        member->update(1.0);
        member->stop();
        ++m_current;
        m_currentStarted = false;
    }
}

ActionPtr Sequence::clone() const { return create(cloneAll(m_actions)); }

// --- Spawn ---

Spawn::Spawn(std::vector<IntervalPtr> actions)
    : ActionInterval(longestDuration(withoutNulls(actions))), m_actions(withoutNulls(std::move(actions)))
{
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Sizes the flags that update and stop index, so neither may run before this.
    m_finished.assign(m_actions.size(), false);
    for (auto& a : m_actions)
        a->startWithTarget(target);
}

void Spawn::stop()
{
    // Members that finished early were stopped in update and must not be stopped twice.
    for (size_t i = 0; i < m_actions.size(); ++i)
        if (!m_finished[i])
            m_actions[i]->stop();
}

void Spawn::update(double t)
{
    double now = std::clamp(t, 0.0, 1.0) * getDuration();
    for (size_t i = 0; i < m_actions.size(); ++i) {
        if (m_finished[i])
            continue;
        auto& a = m_actions[i];
        // With members of 1 and 4 seconds, t = 0.5 gives now = 2: the first is completed and
        // stopped, the second gets 0.5.
        bool passed = t >= 1.0 || now + kTimeEpsilon >= a->getDuration();
        a->update(passed ? 1.0 : now / a->getDuration());
        if (passed) {
            m_finished[i] = true;
            a->stop();
        }
    }
}

ActionPtr Spawn::clone() const { return create(cloneAll(m_actions)); }

// --- Repeat ---

Repeat::Repeat(IntervalPtr action, unsigned times)
    : ActionInterval(action ? action->getDuration() * times : 0), m_inner(std::move(action)), m_times(times)
{
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_done = 0;
    if (m_inner && m_times > 0)
        m_inner->startWithTarget(target);
}

void Repeat::stop()
{
    // Once all repetitions are done, update has already stopped the inner action; with zero times
    // it was never started.
    if (m_inner && m_done < m_times)
        m_inner->stop();
}

void Repeat::update(double t)
{
    if (!m_inner || m_times == 0)
        return;
    // Progress counted in repetitions: 3 times at t = 0.5 gives 1.5, so one repetition is
    // completed and the second is placed at 0.5.
    double reps = t >= 1.0 ? double(m_times) : std::max(0.0, t) * m_times;
    // Finish every repetition the play head has passed, then place it inside the current one.
    while (m_done < m_times && reps + kTimeEpsilon >= m_done + 1) {
        m_inner->update(1.0);
        m_inner->stop();
        // The inner action is not restarted after the last repetition, which leaves it stopped and
        // matches the test in stop().
        if (++m_done < m_times)
            m_inner->startWithTarget(m_target);
    }
    if (m_done < m_times)
        m_inner->update(reps - m_done);
}

ActionPtr Repeat::clone() const
{
    return create(m_inner ? std::static_pointer_cast<ActionInterval>(m_inner->clone()) : nullptr, m_times);
}

// --- RepeatForever ---

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    if (m_inner)
        m_inner->startWithTarget(target);
}

void RepeatForever::stop()
{
    if (m_inner)
        m_inner->stop();
}

void RepeatForever::step(double dt)
{
    if (!m_inner)
        return;
    m_inner->step(dt);
    // A zero-length body repeats once per frame.
    for (int guard = 0; m_inner->isDone() && guard < 10000; ++guard) {
        // If the inner action has 1.25 seconds elapsed of 1, the remaining 0.25 is stepped into
        // the next repetition, so the rhythm does not drift with the frame rate. The guard bounds
        // the restarts in one step.
        double overshoot = m_inner->getElapsed() - m_inner->getDuration();
        m_inner->stop();
        m_inner->startWithTarget(m_target);
        if (m_inner->getDuration() <= 0 || overshoot <= kTimeEpsilon)
            break;
        m_inner->step(overshoot);
    }
}

ActionPtr RepeatForever::clone() const
{
    return create(m_inner ? std::static_pointer_cast<ActionInterval>(m_inner->clone()) : nullptr);
}

// --- TargetedAction ---

TargetedAction::TargetedAction(std::weak_ptr<Node> target, IntervalPtr action)
    : ActionInterval(action ? action->getDuration() : 0), m_other(std::move(target)), m_inner(std::move(action))
{
}

void TargetedAction::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_started = false;
    // If the other node is gone already, m_started stays false and both update and stop leave the
    // inner action alone.
    if (auto other = m_other.lock(); other && m_inner) {
        m_inner->startWithTarget(other.get());
        m_started = true;
    }
}

void TargetedAction::stop()
{
    // The inner action was given a raw pointer to the other node, so it is not called after that
    // node has died.
    if (m_started && !m_other.expired())
        m_inner->stop();
}

void TargetedAction::update(double t)
{
    if (!m_started)
        return;
    // The lock also keeps the other node alive for the length of the update.
    if (auto other = m_other.lock())
        m_inner->update(t);
}

ActionPtr TargetedAction::clone() const
{
    return create(m_other, m_inner ? std::static_pointer_cast<ActionInterval>(m_inner->clone()) : nullptr);
}

} // namespace engine
