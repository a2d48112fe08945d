// A real HTTP server on 127.0.0.1 inside the test process. It records every request as it came
// over the wire and answers with what a test scripted for its path, or with a handler's reply.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace testsupport {

class LocalHttpServer {
public:
    struct Request {
        std::string method;
        std::string target; // path and raw query, as sent
        std::string path;
        std::string body;
        std::string contentType;
        std::map<std::string, std::string> params; // decoded query or form fields
    };
    struct Answer {
        int status = 200;
        std::string body;
        // Held back this long; cut short when the server stops.
        std::chrono::milliseconds delay{0};
        std::string contentType = "application/json";
    };
    using Handler = std::function<Answer(const Request&)>;

    LocalHttpServer();
    ~LocalHttpServer();

    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int port() const { return m_port; }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    // baseUrl() followed by a path (and query).
    std::string url(std::string_view pathAndQuery) const { return baseUrl() + std::string(pathAndQuery); }

    // The answer for a path (any method); unscripted paths get 200 with "{}".
    void answer(const std::string& path, Answer a);
    void answerAll(Answer a);
    // A computed answer for a path (any method); takes precedence over answer().
    void route(const std::string& path, Handler handler);

    std::vector<Request> requests() const;
    void clear();
    // Stops serving (idempotent); later connections are refused.
    void stop();

private:
    void handle(const std::string& method, const void* req, void* res);

    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
    mutable std::mutex m_mutex;
    std::condition_variable m_stopping;
    std::condition_variable m_listeningChanged;
    bool m_listening = false;
    bool m_stopped = false;
    std::vector<Request> m_requests;
    std::map<std::string, Answer> m_answers;
    std::map<std::string, Handler> m_routes;
    std::unique_ptr<Answer> m_default;
};

} // namespace testsupport
