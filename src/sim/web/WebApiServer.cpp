/*
 * Runs a local HTTP server that answers the client's web API from computed routes and fixed JSON.
 * start() binds a port and serves on its own thread, where each request passes the session check,
 * then the watchers, then the first source that has an answer: a route, the sign-in state, a fixed
 * payload or an empty success. sessionMutex_ guards the session and the credit callback, and
 * routeMutex_ the routes and watchers. stop() ends the thread and also runs on destruction.
 */
#include "sim/web/WebApiServer.h"

#include <nlohmann/json.hpp>

#include <httplib.h>

#include <chrono>

namespace sim {

using Json = nlohmann::json;

namespace {

constexpr const char* kPrefix = "/v2/";
// The one address outside the prefix.
constexpr const char* kGuestRegistration = "/user/Guest2Normal";

// The user and key of a request, under any of the spellings the client uses.
std::string paramOf(const std::map<std::string, std::string>& params, std::initializer_list<const char*> names)
{
    for (const char* n : names) {
        auto it = params.find(n);
        if (it != params.end())
            return it->second;
    }
    return {};
}

} // namespace

WebApiServer::WebApiServer(std::map<std::string, hall::RawJson> answers) : answers_(std::move(answers)) {}

WebApiServer::~WebApiServer() { stop(); }

const Json* WebApiServer::payloadFor(const std::string& route) const
{
    auto exact = answers_.find(route);
    if (exact != answers_.end())
        return &*exact->second;
    const Json* best = nullptr;
    size_t bestLength = 0;
    for (const auto& [key, payload] : answers_) {
        if (key.empty() || key.back() != '*')
            continue;
        std::string stem = key.substr(0, key.size() - 1);
        // A bare "*" has a stem of length 0, which is not above the starting bestLength, so it
        // never matches.
        if (route.compare(0, stem.size(), stem) == 0 && stem.size() > bestLength) {
            best = &*payload;
            bestLength = stem.size();
        }
    }
    return best;
}

// Follows the same matching rule as payloadFor(). The pointer leads into routes_, so the caller
// must hold routeMutex_ until it is done with the handler.
const WebApiServer::Handler* WebApiServer::routeFor(const std::string& route) const
{
    if (auto exact = routes_.find(route); exact != routes_.end())
        return &exact->second;
    const Handler* best = nullptr;
    size_t bestLength = 0;
    for (const auto& [key, handler] : routes_) {
        if (key.empty() || key.back() != '*')
            continue;
        const size_t stem = key.size() - 1;
        if (route.compare(0, stem, key, 0, stem) == 0 && stem > bestLength) {
            best = &handler;
            bestLength = stem;
        }
    }
    return best;
}

Json WebApiServer::answerFor(const std::string& method, const std::string& path,
                             const std::map<std::string, std::string>& params) const
{
    Json answer = {{"IsSuccess", true}, {"Message", ""}};
    {
        std::lock_guard lock(sessionMutex_);
        std::string uid = paramOf(params, {"Uid", "uid", "UserId"});
        std::string key = paramOf(params, {"Key", "key", "SessionKey"});
        // The check applies once a session key is set and the request carries a key. The user id
        // is compared only when the request sends one.
        if (!sessionKey_.empty() && !key.empty() && (key != sessionKey_ || (!uid.empty() && uid != std::to_string(userId_)))) {
            answer["IsSuccess"] = false;
            answer["Message"] = "The session has expired; please log in again.";
            return answer;
        }
    }
    {
        // Watchers and handlers run with this mutex held, so they must not call route() or
        // watch(), which take it too. sessionMutex_ is already released here, which lets a handler
        // call credit().
        std::lock_guard lock(routeMutex_);
        // Watchers match the exact method and path, without "*", and run before any answer is
        // computed, whether or not a route exists.
        const auto [first, last] = watchers_.equal_range(method + " " + path);
        for (auto it = first; it != last; ++it)
            it->second(Request{method, path, params});
        if (const Handler* routed = routeFor(method + " " + path)) {
            const Json computed = (*routed)(Request{method, path, params});
            // A list is the whole answer, as the API sends its lists.
            if (computed.is_array())
                return computed;
            // The handler's fields are laid over the defaults, so it need not send "IsSuccess"
            // unless it fails. A result that is neither array nor object leaves the plain success.
            if (computed.is_object())
                for (const auto& [k, v] : computed.items())
                    answer[k] = v;
            return answer;
        }
    }
    // The day rewards are stored under the GET route, so a POST looks them up there too. This
    // comes before the fixed payloads, which would otherwise answer the state request without the
    // user's dates.
    if (auto signIn = signIn_.answer(method, path, payloadFor("GET " + path), serverTime_)) {
        for (const auto& [k, v] : signIn->items())
            answer[k] = v;
        return answer;
    }
    const Json* payload = payloadFor(method + " " + path);
    if (!payload) {
        // An unknown route still succeeds, with an empty "Data".
        answer["Data"] = Json::object();
        return answer;
    }
    for (const auto& [k, v] : payload->items())
        answer[k] = v;
    return answer;
}

bool WebApiServer::start()
{
    // A repeated call starts no second server; it only tells whether a port is held.
    if (server_)
        return port_ > 0;
    server_ = std::make_unique<httplib::Server>();
    auto handle = [this](const httplib::Request& req, httplib::Response& res) {
        if (req.path.rfind(kPrefix, 0) != 0 && req.path != kGuestRegistration) {
            res.status = 404;
            return;
        }
        // A name sent several times keeps a single value in the map.
        std::map<std::string, std::string> params(req.params.begin(), req.params.end());
        res.set_content(answerFor(req.method, req.path, params).dump(), "application/json; charset=utf-8");
        // Counts answered requests only; the 404 above returns before it.
        ++answered_;
    };
    // One request per connection: an idle kept-alive connection would hold a worker thread.
    server_->set_keep_alive_max_count(1);
    server_->Get(".*", handle);
    server_->Post(".*", handle);
    server_->Delete(".*", handle);
    port_ = server_->bind_to_any_port("127.0.0.1");
    // Dropping the server here lets a later start() try again from the beginning.
    if (port_ <= 0) {
        server_.reset();
        port_ = 0;
        return false;
    }
    // The socket listens from the bind on; requests queue until the thread accepts them. A stop
    // before the accept loop runs would be lost, so the start waits for the loop.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // The wait is bounded, so a loop that never reports running holds the caller for at most five
    // seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server_->is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    return true;
}

void WebApiServer::stop()
{
    if (!server_)
        return;
    // The order matters: stop() ends the accept loop, the join waits until the thread has left it,
    // and only then may the server it uses be destroyed.
    server_->stop();
    if (thread_.joinable())
        thread_.join();
    server_.reset();
}

void WebApiServer::route(const std::string& methodAndPath, Handler handler)
{
    std::lock_guard lock(routeMutex_);
    // A second handler for the same key replaces the first.
    routes_[methodAndPath] = std::move(handler);
}

void WebApiServer::setCredit(Credit credit)
{
    std::lock_guard lock(sessionMutex_);
    credit_ = std::move(credit);
}

void WebApiServer::credit(const std::string& userId, int64_t wealth) const
{
    // The callback is copied under the lock and called after its release, so it may itself use
    // methods that take sessionMutex_. An amount of 0 makes no call.
    Credit credit;
    {
        std::lock_guard lock(sessionMutex_);
        credit = credit_;
    }
    if (credit && wealth != 0)
        credit(userId, wealth);
}

void WebApiServer::watch(const std::string& methodAndPath, Watcher watcher)
{
    std::lock_guard lock(routeMutex_);
    // Unlike route(), this never replaces a watcher added earlier.
    watchers_.emplace(methodAndPath, std::move(watcher));
}

void WebApiServer::setSession(uint32_t userId, std::string sessionKey)
{
    // Both values change under one lock, so a request never sees the new user with the old key. An
    // empty key turns the session check off.
    std::lock_guard lock(sessionMutex_);
    userId_ = userId;
    sessionKey_ = std::move(sessionKey);
}

} // namespace sim
