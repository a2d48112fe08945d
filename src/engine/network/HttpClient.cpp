/*
 * Routes requests to one replaceable transport and drives it from the main loop. The first send
 * registers a frame hook, and each later frame polls whatever transport is installed at that
 * moment. That lets the transport be swapped without hooking again.
 */
#include "engine/network/HttpClient.h"

#include "engine/network/CurlHttpTransport.h"

namespace engine {

HttpClient& HttpClient::instance()
{
    static HttpClient* client = new HttpClient;
    return *client;
}

void HttpClient::setTransport(std::shared_ptr<HttpTransport> transport)
{
    if (m_transport)
        m_transport->abandonAll();
    m_transport = std::move(transport);
}

HttpTransport& HttpClient::getTransport()
{
    // Made on demand, so sending still works after setTransport was given null.
    if (!m_transport)
        m_transport = std::make_shared<CurlHttpTransport>();
    return *m_transport;
}

void HttpClient::reset() { setTransport(std::make_shared<CurlHttpTransport>()); }

void HttpClient::ensureHooked()
{
    if (m_hooked)
        return;
    m_hooked = true;
    m_poll = Director::instance().addFrameHook(FramePhase::Completions, [this](double) {
        if (m_transport)
            m_transport->poll(Director::instance().getTotalTime());
    });
}

void HttpClient::send(HttpRequestPtr request)
{
    ensureHooked();
    getTransport().start(std::move(request), Director::instance().getTotalTime());
}

} // namespace engine

namespace engine {

void HttpClient::abandonAll()
{
    // Reads the member directly, because getTransport would create a transport just to abandon
    // nothing.
    if (m_transport)
        m_transport->abandonAll();
}

void HttpClient::abandon(const HttpRequest& request)
{
    if (m_transport)
        m_transport->abandon(request);
}

} // namespace engine
