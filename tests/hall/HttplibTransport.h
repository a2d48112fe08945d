// An HTTP facility for the web API tests: each exchange runs on its own thread through
// cpp-httplib's client, and its outcome is handed back on the engine's main-thread queue.
#pragma once

#include "engine/Director.h"
#include "hall/core/HttpTransport.h"

#include <httplib.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace hall::test {

// Owns the threads of its exchanges. The function that transport() returns keeps a plain pointer
// to this object, so the object must outlive it.
class HttplibTransport {
public:
    ~HttplibTransport()
    {
        // A std::thread destroyed while still joinable ends the process. Joining waits for
        // exchanges in flight, possibly until their timeouts.
        for (auto& t : m_threads)
            t.join();
    }

    HttpTransport transport()
    {
        return [this](HttpExchange exchange, std::function<void(HttpOutcome)> done) {
            // The list has no lock, so exchanges must be started from one thread at a time.
            // Finished threads stay in it until the destructor.
            m_threads.emplace_back([exchange = std::move(exchange), done = std::move(done)] {
                HttpOutcome outcome = run(exchange);
                // The queued job holds its own copies of done and the outcome, so it may run after
                // the worker has ended.
                engine::Director::instance().runOnMainThread(
                    [done, outcome = std::move(outcome)] { done(outcome); });
            });
        };
    }

private:
    static HttpOutcome run(const HttpExchange& e)
    {
        const auto schemeEnd = e.url.find("://");
        const auto pathStart = e.url.find('/', schemeEnd + 3);
        httplib::Client client(e.url.substr(0, pathStart));
        const auto timeout = std::chrono::milliseconds(static_cast<int>(e.timeoutSeconds * 1000));
        client.set_connection_timeout(timeout);
        client.set_read_timeout(timeout);
        const std::string target = pathStart == std::string::npos ? "/" : e.url.substr(pathStart);
        httplib::Result result = e.method == "POST"     ? client.Post(target, e.body, "application/x-www-form-urlencoded")
                                 : e.method == "DELETE" ? client.Delete(target)
                                                        : client.Get(target);
        // Only a failed exchange gives the default outcome; a status such as 404 is still an
        // answer and is passed on.
        if (!result)
            return {};
        return {true, result->status, result->body};
    }

    std::vector<std::thread> m_threads;
};

} // namespace hall::test
