/*
 * Requests live in two lists: m_ready for those that have an answer, m_waiting for those that
 * don't. start() puts a request in one of them, completePending() moves it from waiting to ready,
 * and poll() is where requests are completed or timed out. start() and poll() must be given times
 * from the same clock, since poll() subtracts one from the other.
 */
#include "ScriptedHttpTransport.h"

#include <algorithm>

namespace testsupport {

using engine::HttpRequestPtr;

void ScriptedHttpTransport::scriptAnswer(std::string urlPrefix, Answer answer, bool repeat)
{
    m_scripts.push_back({std::move(urlPrefix), std::move(answer), repeat});
}

void ScriptedHttpTransport::queueAnswer(Answer answer) { m_queue.push_back(std::move(answer)); }

// The first matching script in the order added wins, then the front of the queue, then the
// responder. With a one-time script added before a repeating one for the same prefix, the first
// request gets the former and later ones the latter.
bool ScriptedHttpTransport::takeAnswer(const Record& record, Answer& out)
{
    const std::string& url = record.url;
    for (auto it = m_scripts.begin(); it != m_scripts.end(); ++it) {
        if (!url.starts_with(it->prefix))
            continue;
        out = it->answer;
        if (!it->repeat)
            m_scripts.erase(it);
        return true;
    }
    if (!m_queue.empty()) {
        out = std::move(m_queue.front());
        m_queue.pop_front();
        return true;
    }
    if (!m_responder)
        return false;
    auto answer = m_responder(record);
    if (!answer)
        return false;
    out = std::move(*answer);
    return true;
}

void ScriptedHttpTransport::start(HttpRequestPtr request, double now)
{
    m_records.push_back({request->getMethod(), request->getUrl(), request->getBody()});
    Answer answer;
    // With auto-answer off, takeAnswer() isn't called, so scripts and queued answers stay unspent.
    if (m_autoAnswer && takeAnswer(m_records.back(), answer))
        m_ready.push_back({std::move(request), std::move(answer), now});
    else
        m_waiting.push_back({std::move(request), now});
}

std::vector<HttpRequestPtr> ScriptedHttpTransport::pending() const
{
    std::vector<HttpRequestPtr> out;
    for (auto& w : m_waiting)
        out.push_back(w.request);
    return out;
}

bool ScriptedHttpTransport::completePending(size_t index, Answer answer)
{
    if (index >= m_waiting.size())
        return false;
    // The start time is carried over, so a request started at 2 and completed with a delay of 4 is
    // due at 6.
    m_ready.push_back({m_waiting[index].request, std::move(answer), m_waiting[index].startedAt});
    m_waiting.erase(m_waiting.begin() + std::ptrdiff_t(index));
    return true;
}

void ScriptedHttpTransport::poll(double now)
{
    auto timedOut = [now](const HttpRequestPtr& request, double startedAt) {
        // The 1e-9 absorbs rounding: 0.3 - 0.1 comes out just under 0.2.
        return now - startedAt + 1e-9 >= request->getTimeout();
    };
    std::vector<Ready> batch;
    std::vector<HttpRequestPtr> late;
    for (auto it = m_ready.begin(); it != m_ready.end();) {
        if (now - it->startedAt + 1e-9 >= it->answer.delaySeconds) {
            batch.push_back(std::move(*it));
        } else if (timedOut(it->request, it->startedAt)) {
            late.push_back(it->request);
        } else {
            ++it;
            continue;
        }
        it = m_ready.erase(it);
    }
    for (auto it = m_waiting.begin(); it != m_waiting.end();) {
        if (timedOut(it->request, it->startedAt)) {
            late.push_back(it->request);
            it = m_waiting.erase(it);
        } else {
            ++it;
        }
    }
    // Both lists are settled before anything is completed, so a completion that starts another
    // request cannot upset the loops above.
    for (auto& r : batch)
        r.request->complete(r.answer.status, std::move(r.answer.body));
    for (auto& request : late)
        request->timeOut();
}

void ScriptedHttpTransport::abandonAll()
{
    m_waiting.clear();
    m_ready.clear();
}

void ScriptedHttpTransport::abandon(const engine::HttpRequest& request)
{
    // Matched by object identity, and dropped without complete() or timeOut().
    std::erase_if(m_waiting, [&](const Waiting& w) { return w.request.get() == &request; });
    std::erase_if(m_ready, [&](const Ready& r) { return r.request.get() == &request; });
}

} // namespace testsupport
