#pragma once
#include <functional>
#include <memory>
#include <string>

namespace engine {

// One HTTP exchange, used the way a web page uses its request object: open, set the time-out,
// register the completion handler, send. The handler runs exactly once, on the main thread
// (in the Completions phase of a frame), also on failure or time-out, and is then dropped.
// A time-out or a broken link completes with ready state 4 and status 0.
class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
public:
    enum class ResponseType { Json, Text };
    enum ReadyState { Unsent = 0, Opened = 1, HeadersReceived = 2, Loading = 3, Done = 4 };
    static constexpr double kDefaultTimeout = 10.0;

    static std::shared_ptr<HttpRequest> create() { return std::make_shared<HttpRequest>(); }

    // For JSON the body text is handed over as it came; the caller decodes it.
    void setResponseType(ResponseType t) { m_responseType = t; }
    ResponseType getResponseType() const { return m_responseType; }

    // "GET", "POST" or "DELETE" and the full address, query included. False (and nothing
    // opened) for another method or an empty address.
    bool open(std::string method, std::string url);
    void setTimeout(double seconds) { m_timeout = seconds > 0 ? seconds : kDefaultTimeout; }
    double getTimeout() const { return m_timeout; }
    void setOnComplete(std::function<void(HttpRequest&)> fn) { m_onComplete = std::move(fn); }
    // Sends the request with an optional form-encoded body. A request that was not opened, or
    // is sent twice, completes as failed.
    void send(std::string body = {});
    // Gives the request up: the transport drops it, the handler is released uncalled and a
    // later completion does nothing. Nothing for a request that has completed.
    void abandon();
    bool isAbandoned() const { return m_abandoned; }

    int getReadyState() const { return m_readyState; }
    int getStatus() const { return m_status; }
    const std::string& getResponseText() const { return m_responseText; }
    // A status from 200 to 206 with the request done.
    bool hasArrived() const { return m_readyState == Done && m_status >= 200 && m_status <= 206; }

    const std::string& getMethod() const { return m_method; }
    const std::string& getUrl() const { return m_url; }
    const std::string& getBody() const { return m_body; }

    // Called by the transport: sets the result and runs the handler once.
    void complete(int status, std::string responseText);
    // Called by the transport when the time-out ends the exchange: logs why, then completes
    // as failed.
    void timeOut();
    bool isSent() const { return m_sent; }
    bool isCompleted() const { return m_completed; }

private:
    ResponseType m_responseType = ResponseType::Json;
    std::string m_method;
    std::string m_url;
    std::string m_body;
    double m_timeout = kDefaultTimeout;
    std::function<void(HttpRequest&)> m_onComplete;
    int m_readyState = Unsent;
    int m_status = 0;
    std::string m_responseText;
    bool m_sent = false;
    bool m_completed = false;
    bool m_abandoned = false;
};

using HttpRequestPtr = std::shared_ptr<HttpRequest>;

} // namespace engine
