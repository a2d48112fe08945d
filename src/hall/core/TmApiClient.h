// The sending side of the web API: one HTTP exchange per call, its answer decoded and handed
// to the caller's callback exactly once, on the main thread. No retry, queue or cache.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "hall/core/HttpTransport.h"

namespace hall {

class TmApiClient {
public:
    using Json = nlohmann::json;
    enum class AnswerKind { Json, Text };
    // data: the decoded answer, the body text for the text kind, or null.
    using Callback = std::function<void(bool ok, const Json& data, const HttpOutcome& request)>;

    static constexpr double kDefaultTimeoutSeconds = 10;

    void getDataFromUrl(const std::string& url, Callback callback, AnswerKind kind = AnswerKind::Json);
    void postDataFromUrl(const std::string& url, Callback callback, const std::string& body,
                         AnswerKind kind = AnswerKind::Json);
    void deleteDataFromUrl(const std::string& url, Callback callback, AnswerKind kind = AnswerKind::Json);

    void setTransport(HttpTransport transport) { m_transport = std::move(transport); }
    bool hasTransport() const { return static_cast<bool>(m_transport); }
    void setTimeoutSeconds(double seconds) { m_timeoutSeconds = seconds; }
    double timeoutSeconds() const { return m_timeoutSeconds; }

    // The address without its query, for log lines: queries carry session keys.
    static std::string loggable(const std::string& url);

private:
    void send(std::string method, const std::string& url, std::string body, Callback callback,
              AnswerKind kind);

    HttpTransport m_transport;
    double m_timeoutSeconds = kDefaultTimeoutSeconds;
};

TmApiClient& theTmApiClient();

} // namespace hall
