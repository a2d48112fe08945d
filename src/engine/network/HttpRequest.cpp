/*
 * Moves a request from opened to sent to completed, with m_completed as the latch: whichever of
 * completion, time-out or abandonment comes first wins, and the others return early.
 */
#include "engine/network/HttpRequest.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/network/HttpClient.h"

#include <cstdio>

namespace engine {

bool HttpRequest::open(std::string method, std::string url)
{
    if ((method != "GET" && method != "POST" && method != "DELETE") || url.empty())
        return false;
    m_method = std::move(method);
    m_url = std::move(url);
    m_readyState = Opened;
    return true;
}

void HttpRequest::send(std::string body)
{
    auto self = shared_from_this();
    // Completion is queued rather than called here, so the handler never runs inside send. The
    // captured pointer keeps the request alive until then.
    if (m_readyState != Opened || m_sent) {
        // Still exactly one completion, on the main thread like any other.
        Director::instance().runOnMainThread([self] { self->complete(0, ""); });
        return;
    }
    m_sent = true;
    m_body = std::move(body);
    HttpClient::instance().send(std::move(self));
}

void HttpRequest::abandon()
{
    if (m_completed)
        return;
    m_completed = true;
    m_abandoned = true;
    m_onComplete = nullptr;
    // An unsent request was never handed to a transport, so there is nothing to drop.
    if (m_sent)
        HttpClient::instance().abandon(*this);
}

void HttpRequest::complete(int status, std::string responseText)
{
    if (m_completed)
        return;
    m_completed = true;
    m_readyState = Done;
    m_status = status;
    m_responseText = std::move(responseText);
    // Moved out before the call, so the handler may set a new one without destroying the function
    // being run.
    auto handler = std::move(m_onComplete);
    m_onComplete = nullptr;
    if (handler)
        handler(*this);
}

void HttpRequest::timeOut()
{
    if (m_completed)
        return;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", m_timeout);
    // The query may carry a session key: only the address is logged.
    logLine("http: " + m_url.substr(0, m_url.find_first_of("?#")) + " failed: no answer within " + seconds + " s");
    complete(0, "");
}

} // namespace engine
