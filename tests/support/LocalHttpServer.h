#pragma once
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// A real HTTP server on 127.0.0.1 (a free port), served from a thread, for tests of code that
// talks HTTP. Routes answer with canned or computed replies; a reply may be held back for a
// while (time-out tests); every request received is recorded.
class LocalHttpServer {
public:
    struct Request {
        std::string method;
        std::string path;
        std::map<std::string, std::string> params; // query or form fields
        std::string body;
        std::string contentType;
    };
    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
        // Held back this long (cut short when the server stops).
        double delaySeconds = 0;
    };
    using Handler = std::function<Reply(const Request&)>;

    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // method: "GET", "POST" or "DELETE". Routes may be added while the server runs.
    void route(const std::string& method, const std::string& path, Handler handler);
    void reply(const std::string& method, const std::string& path, Reply reply);

    int port() const { return m_port; }
    // "http://127.0.0.1:<port>" followed by the path (and query).
    std::string url(std::string_view pathAndQuery) const;
    std::vector<Request> received() const;
    void stop();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    int m_port = 0;
};

} // namespace testsupport
