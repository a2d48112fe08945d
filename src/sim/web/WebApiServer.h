// The simulated web API server: a real HTTP server on 127.0.0.1, on a free port, that answers every
// request under the API's path prefix with the envelope (IsSuccess, Message and the payload keys)
// from the lobby fixture's web answers. Requests that carry a user and session key are checked
// against the lobby's session once one is set.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "hall/common/RawJson.h"
#include "sim/web/SimSignIn.h"

namespace httplib {
class Server;
struct Request;
} // namespace httplib

namespace sim {

class WebApiServer {
public:
    // A request as a route's handler reads it.
    struct Request {
        std::string method;
        std::string path;
        std::map<std::string, std::string> params; // decoded query or form fields
    };
    // A computed answer: the payload keys (IsSuccess and Message among them replace the
    // envelope's), or a list, which is the whole answer. Handlers run one at a time, on the
    // server's thread.
    using Handler = std::function<nlohmann::json(const Request&)>;

    // answers: by "METHOD /path" (a trailing * matches any rest of the path).
    explicit WebApiServer(std::map<std::string, hall::RawJson> answers);
    ~WebApiServer();
    WebApiServer(const WebApiServer&) = delete;
    WebApiServer& operator=(const WebApiServer&) = delete;

    // Listens on a free loopback port; false when none could be bound.
    bool start();
    void stop();
    int port() const { return port_; }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // The user whose session key requests must carry; none: any.
    void setSession(uint32_t userId, std::string sessionKey);
    // A request-dependent answer for "METHOD /path", taking precedence over the fixed ones; a
    // trailing * matches any rest of the path (the longest such route wins, an exact one first).
    // A handler that answers with a list sends the list itself, without the envelope.
    void route(const std::string& methodAndPath, Handler handler);
    // Something that hears every request to "METHOD /path" (exact) before it is answered, whatever
    // answers it; several per path, in order.
    using Watcher = std::function<void(const Request&)>;
    void watch(const std::string& methodAndPath, Watcher watcher);
    size_t answered() const { return answered_; }
    // The server's own time (Unix seconds), e.g. the day a sign-in falls on: set by whoever
    // starts the server, from the client's clock at start.
    void setServerTime(int64_t unixSeconds) { serverTime_ = unixSeconds; }
    int64_t serverTime() const { return serverTime_; }

    // Told of the wealth an answer gives a user (a mail's attachment, a quest's reward), so the
    // lobby can credit it. Called on the server's thread; set it before the answers it concerns.
    using Credit = std::function<void(const std::string& userId, int64_t wealth)>;
    void setCredit(Credit credit);
    void credit(const std::string& userId, int64_t wealth) const;

    // The answer the server gives (for tests of the answers themselves).
    nlohmann::json answerFor(const std::string& method, const std::string& path,
                             const std::map<std::string, std::string>& params) const;

private:
    const nlohmann::json* payloadFor(const std::string& route) const;
    const Handler* routeFor(const std::string& route) const;

    std::map<std::string, hall::RawJson> answers_;
    std::map<std::string, Handler> routes_;
    std::multimap<std::string, Watcher> watchers_;
    mutable std::mutex routeMutex_; // one handler at a time; guards routes_ and watchers_
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<size_t> answered_{0};
    std::atomic<int64_t> serverTime_{0};
    mutable SimSignIn signIn_;
    mutable std::mutex sessionMutex_; // also guards credit_
    Credit credit_;
    uint32_t userId_ = 0;
    std::string sessionKey_;
};

} // namespace sim
