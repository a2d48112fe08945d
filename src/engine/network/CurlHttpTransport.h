#pragma once
#include "engine/network/HttpTransport.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace engine {

// Real HTTP over libcurl's multi interface: no threads, polled by the main loop. Time-outs
// are measured by the main loop's clock. Only http and https addresses are fetched, and an
// answer larger than the limits fails (status 0, one log line) instead of filling memory.
class CurlHttpTransport final : public HttpTransport {
public:
    struct Limits {
        size_t maxBodyBytes = size_t(4) << 20;
        size_t maxHeaderBytes = size_t(64) << 10;  // all header lines of an answer together
    };

    CurlHttpTransport();
    ~CurlHttpTransport() override;
    CurlHttpTransport(const CurlHttpTransport&) = delete;
    CurlHttpTransport& operator=(const CurlHttpTransport&) = delete;

    void start(HttpRequestPtr request, double now) override;
    void poll(double now) override;
    void abandonAll() override;
    void abandon(const HttpRequest& request) override;
    size_t inFlight() const override { return m_transfers.size(); }
    // Blocks until a transfer's connection has something to read or write (or `upToMs` passed),
    // so a loop with nothing else to do waits on the network instead of spinning. Returns at
    // once when nothing is in flight.
    void waitForActivity(int upToMs);

    // For requests started afterwards.
    void setLimits(Limits limits) { m_limits = limits; }
    const Limits& limits() const { return m_limits; }

    // One request in flight (defined in the source file, where libcurl's callbacks fill it).
    struct Transfer;

private:
    void finish(void* easy, uint64_t serial, int status, bool timedOut = false);

    Limits m_limits;
    void* m_multi = nullptr;
    std::map<void*, std::unique_ptr<Transfer>> m_transfers;
    // Tells a transfer from a later one that got the same handle.
    uint64_t m_lastSerial = 0;
};

} // namespace engine
