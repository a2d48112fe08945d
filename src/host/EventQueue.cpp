/*
 * Runs queued callbacks one at a time, oldest first; a pump or deliverOne called from inside a
 * callback delivers nothing.
 */
#include "host/EventQueue.h"

namespace host {

void EventQueue::post(std::string label, std::function<void()> deliver)
{
    entries_.push_back(Entry{std::move(label), std::move(deliver)});
}

bool EventQueue::deliverOne()
{
    if (entries_.empty() || delivering_)
        return false;
    // Taken off the queue before it runs, so the callback may post or clear entries.
    Entry entry = std::move(entries_.front());
    entries_.pop_front();
    delivering_ = true;
    // Resets the flag even when the callback throws; otherwise the queue would stay blocked.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{delivering_};
    if (entry.deliver)
        entry.deliver();
    return true;
}

size_t EventQueue::pump(size_t limit)
{
    size_t ran = 0;
    while (ran < limit && deliverOne())
        ++ran;
    return ran;
}

std::deque<std::string> EventQueue::pendingLabels() const
{
    std::deque<std::string> labels;
    for (const auto& e : entries_)
        labels.push_back(e.label);
    return labels;
}

} // namespace host
