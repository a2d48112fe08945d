#pragma once
#include "engine/network/HttpRequest.h"

namespace engine {

// Carries requests for HttpClient. Polled once per frame on the main thread; completes each
// request exactly once through HttpRequest::complete.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    // `now` is the main loop's time in seconds, the clock time-outs are measured by.
    virtual void start(HttpRequestPtr request, double now) = 0;
    virtual void poll(double now) = 0;
    // Drops every request in flight without completing it (shutdown, tests).
    virtual void abandonAll() = 0;
    // Drops one request in flight without completing it; nothing for one it does not carry.
    virtual void abandon(const HttpRequest& request) = 0;
    virtual size_t inFlight() const = 0;
};

} // namespace engine
