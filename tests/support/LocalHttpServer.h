// A real HTTP server on 127.0.0.1 inside the test process. It records every request as it came
// over the wire and answers with what a test scripted for its path.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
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
    };
    struct Answer {
        int status = 200;
        std::string body;
        std::chrono::milliseconds delay{0};
    };

    LocalHttpServer();
    ~LocalHttpServer();

    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int port() const { return m_port; }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(m_port); }

    // The answer for a path (any method); unscripted paths get 200 with "{}".
    void answer(const std::string& path, Answer a);
    void answerAll(Answer a);

    std::vector<Request> requests() const;
    void clear();

private:
    void handle(const std::string& method, const void* req, void* res);

    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
    mutable std::mutex m_mutex;
    std::vector<Request> m_requests;
    std::map<std::string, Answer> m_answers;
    std::unique_ptr<Answer> m_default;
};

} // namespace testsupport
