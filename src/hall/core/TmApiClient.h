// The sending side of the web API: one engine HTTP request per call, its answer decoded and
// handed to the caller's callback exactly once, on the main thread, while the client lives.
// Requests still under way when the client ends are abandoned. No retry, queue or cache.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/base/Lifetime.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpRequestGroup.h"

namespace hall {

class TmApiClient {
public:
    using Json = nlohmann::json;
    enum class AnswerKind { Json, Text };
    // data: the decoded answer, the body text for the text kind, or null; request: the
    // finished exchange (status, raw body).
    using Callback = std::function<void(bool ok, const Json& data, const engine::HttpRequest& request)>;

    static constexpr double kDefaultTimeoutSeconds = 10;

    // Each returns the request sent, for a caller that abandons its own when it ends.
    engine::HttpRequestPtr getDataFromUrl(const std::string& url, Callback callback, AnswerKind kind = AnswerKind::Json);
    engine::HttpRequestPtr postDataFromUrl(const std::string& url, Callback callback, const std::string& body,
                                           AnswerKind kind = AnswerKind::Json);
    engine::HttpRequestPtr deleteDataFromUrl(const std::string& url, Callback callback,
                                             AnswerKind kind = AnswerKind::Json);

    // The time-out of every request (10 seconds unless a test needs another).
    void setTimeoutSeconds(double seconds) { m_timeoutSeconds = seconds; }
    double timeoutSeconds() const { return m_timeoutSeconds; }

    // The address without its query, for log lines: queries carry session keys.
    static std::string loggable(const std::string& url);

private:
    engine::HttpRequestPtr send(const std::string& method, const std::string& url, std::string body,
                                Callback callback, AnswerKind kind);

    double m_timeoutSeconds = kDefaultTimeoutSeconds;
    // An answer already handed over when the client ends is dropped.
    engine::Lifetime m_lifetime;
    // Last, so it ends first: the requests under way are abandoned.
    engine::HttpRequestGroup m_sent;
};

TmApiClient& theTmApiClient();

} // namespace hall
