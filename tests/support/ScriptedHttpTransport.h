#pragma once
#include "engine/network/HttpTransport.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// A transport for tests: records every request, answers from a script, and leaves the rest
// pending until the test completes them, in the order it likes, or the time-out passes on the
// main loop's clock. Answers are delivered at the next poll (the next frame).
class ScriptedHttpTransport final : public engine::HttpTransport {
public:
    struct Record {
        std::string method;
        std::string url;
        std::string body;
    };
    struct Answer {
        int status = 200;
        std::string body;
        // Held back this long on the main loop's clock; a time-out that passes first wins.
        double delaySeconds = 0;
    };
    // Answers what no script or queued answer matched; nothing leaves the request pending.
    using Responder = std::function<std::optional<Answer>(const Record&)>;

    // The answer for requests whose address starts with `urlPrefix`; used once unless `repeat`.
    void scriptAnswer(std::string urlPrefix, Answer answer, bool repeat = false);
    // The answer for the next request that no script matches.
    void queueAnswer(Answer answer);
    // With auto-answer off, every request waits for completePending.
    void setAutoAnswer(bool on) { m_autoAnswer = on; }
    void setResponder(Responder responder) { m_responder = std::move(responder); }

    const std::vector<Record>& requests() const { return m_records; }
    // Requests still waiting, oldest first.
    std::vector<engine::HttpRequestPtr> pending() const;
    // Completes the index-th waiting request at the next poll; false for a bad index.
    bool completePending(size_t index, Answer answer);
    bool failPending(size_t index) { return completePending(index, {0, ""}); }

    void start(engine::HttpRequestPtr request, double now) override;
    void poll(double now) override;
    void abandonAll() override;
    void abandon(const engine::HttpRequest& request) override;
    size_t inFlight() const override { return m_waiting.size() + m_ready.size(); }

private:
    struct Script {
        std::string prefix;
        Answer answer;
        bool repeat;
    };
    struct Waiting {
        engine::HttpRequestPtr request;
        double startedAt;
    };
    struct Ready {
        engine::HttpRequestPtr request;
        Answer answer;
        double startedAt = 0;
    };
    bool takeAnswer(const Record& record, Answer& out);

    std::vector<Record> m_records;
    std::vector<Script> m_scripts;
    std::deque<Answer> m_queue;
    std::vector<Waiting> m_waiting;
    std::vector<Ready> m_ready;
    Responder m_responder;
    bool m_autoAnswer = true;
};

} // namespace testsupport
