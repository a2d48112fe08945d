// One HTTP exchange as the web API client hands it to the HTTP facility, and what came back.
#pragma once

#include <functional>
#include <string>

namespace hall {

struct HttpExchange {
    std::string method; // "GET", "POST" or "DELETE"
    std::string url;    // full address, query included
    std::string body;   // form body for POST
    double timeoutSeconds = 10;
};

struct HttpOutcome {
    bool completed = false; // the exchange ran to its end (no time-out, no broken connection)
    int status = 0;
    std::string body;
};

// Sends the exchange and later calls done once, on the engine's main thread.
using HttpTransport = std::function<void(HttpExchange, std::function<void(HttpOutcome)> done)>;

} // namespace hall
