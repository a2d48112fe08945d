#pragma once
#include "engine/network/HttpTransport.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

// Real HTTP over libcurl's multi interface: no threads, polled by the main loop. Time-outs
// are measured by the main loop's clock. Only http and https addresses are fetched.
class CurlHttpTransport final : public HttpTransport {
public:
    CurlHttpTransport();
    ~CurlHttpTransport() override;
    CurlHttpTransport(const CurlHttpTransport&) = delete;
    CurlHttpTransport& operator=(const CurlHttpTransport&) = delete;

    void start(HttpRequestPtr request, double now) override;
    void poll(double now) override;
    void abandonAll() override;
    size_t inFlight() const override { return m_transfers.size(); }

private:
    struct Transfer;
    void finish(void* easy, int status);

    void* m_multi = nullptr;
    std::map<void*, std::unique_ptr<Transfer>> m_transfers;
};

} // namespace engine
