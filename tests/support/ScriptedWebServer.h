// A web server inside the main loop: it sits behind the engine's scripted transport, records
// every request as a server would read it and answers with what a test scripted for its path.
// Answers come on the director's driven clock, so tests step frames instead of waiting.
#pragma once

#include "ScriptedHttpTransport.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

class ScriptedWebServer {
public:
    struct Request {
        std::string method;
        std::string target; // path and raw query, as sent
        std::string path;
        std::string body;
        std::map<std::string, std::string> params; // decoded query or form fields
    };
    struct Answer {
        int status = 200;
        std::string body;
        // Held back this long on the main loop's clock.
        std::chrono::milliseconds delay{0};
    };
    using Handler = std::function<Answer(const Request&)>;

    // Installs itself as the HTTP client's transport.
    ScriptedWebServer();
    ~ScriptedWebServer();
    ScriptedWebServer(const ScriptedWebServer&) = delete;
    ScriptedWebServer& operator=(const ScriptedWebServer&) = delete;

    // Requests to any other address fail as a refused connection (status 0).
    std::string baseUrl() const { return "http://web.test:8080"; }
    std::string url(std::string_view pathAndQuery) const { return baseUrl() + std::string(pathAndQuery); }

    // The answer for a path (any method); unscripted paths get 200 with "{}".
    void answer(const std::string& path, Answer a) { m_answers[path] = std::move(a); }
    void answerAll(Answer a) { m_default = std::move(a); m_hasDefault = true; }
    // A computed answer for a path (any method); takes precedence over answer().
    void route(const std::string& path, Handler handler) { m_routes[path] = std::move(handler); }

    const std::vector<Request>& requests() const { return m_requests; }
    void clear() { m_requests.clear(); }
    // Stops serving; later requests are refused.
    void stop() { m_stopped = true; }

    testsupport::ScriptedHttpTransport& transport() { return *m_transport; }

private:
    std::optional<testsupport::ScriptedHttpTransport::Answer> respond(const testsupport::ScriptedHttpTransport::Record& r);

    std::shared_ptr<testsupport::ScriptedHttpTransport> m_transport;
    std::vector<Request> m_requests;
    std::map<std::string, Answer> m_answers;
    std::map<std::string, Handler> m_routes;
    Answer m_default;
    bool m_hasDefault = false;
    bool m_stopped = false;
};

} // namespace testsupport
