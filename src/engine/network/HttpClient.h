#pragma once
#include "engine/base/Director.h"
#include "engine/network/HttpTransport.h"

#include <memory>

namespace engine {

// Sends HttpRequests through the installed transport (libcurl by default) and polls it in the
// Completions phase of every frame.
class HttpClient {
public:
    static HttpClient& instance();

    void setTransport(std::shared_ptr<HttpTransport> transport);
    HttpTransport& getTransport();
    // Back to a fresh libcurl transport; requests in flight are dropped.
    void reset();

    void send(HttpRequestPtr request);
    // Drops the requests in flight without completing them (the director's reset).
    void abandonAll();
    // Drops one request in flight without completing it (HttpRequest::abandon).
    void abandon(const HttpRequest& request);

private:
    HttpClient() = default;
    void ensureHooked();

    std::shared_ptr<HttpTransport> m_transport;
    FrameHook m_poll;
    bool m_hooked = false;
};

} // namespace engine
