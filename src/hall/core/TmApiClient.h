// The sending side of the web API: one engine HTTP request per call, its answer decoded and
// handed to the caller's callback exactly once, on the main thread, while the client lives.
// No retry, queue or cache.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/base/Lifetime.h"
#include "engine/network/HttpRequest.h"

namespace hall {

class TmApiClient {
public:
    using Json = nlohmann::json;
    enum class AnswerKind { Json, Text };
    // data: the decoded answer, the body text for the text kind, or null; request: the
    // finished exchange (status, raw body).
    using Callback = std::function<void(bool ok, const Json& data, const engine::HttpRequest& request)>;

    static constexpr double kDefaultTimeoutSeconds = 10;

    void getDataFromUrl(const std::string& url, Callback callback, AnswerKind kind = AnswerKind::Json);
    void postDataFromUrl(const std::string& url, Callback callback, const std::string& body,
                         AnswerKind kind = AnswerKind::Json);
    void deleteDataFromUrl(const std::string& url, Callback callback, AnswerKind kind = AnswerKind::Json);

    // The time-out of every request (10 seconds unless a test needs another).
    void setTimeoutSeconds(double seconds) { m_timeoutSeconds = seconds; }
    double timeoutSeconds() const { return m_timeoutSeconds; }

    // The address without its query, for log lines: queries carry session keys.
    static std::string loggable(const std::string& url);

private:
    void send(const std::string& method, const std::string& url, std::string body, Callback callback,
              AnswerKind kind);

    double m_timeoutSeconds = kDefaultTimeoutSeconds;
    // Requests under way when the client ends are abandoned: their answers are dropped.
    engine::Lifetime m_lifetime;
};

TmApiClient& theTmApiClient();

} // namespace hall
