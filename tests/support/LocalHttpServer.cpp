#include "support/LocalHttpServer.h"

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <stdexcept>
#include <thread>

namespace testsupport {

struct LocalHttpServer::Impl {
    httplib::Server server;
    std::thread thread;
    mutable std::mutex mutex;
    std::condition_variable stopping;
    bool stopped = false;
    std::map<std::string, Handler> routes; // "METHOD path"
    std::vector<Request> received;

    void serve(const httplib::Request& in, httplib::Response& out)
    {
        Request req{in.method, in.path, {}, in.body, in.get_header_value("Content-Type")};
        for (auto& [k, v] : in.params)
            req.params[k] = v;
        Handler handler;
        {
            std::lock_guard lock(mutex);
            received.push_back(req);
            if (auto it = routes.find(in.method + " " + in.path); it != routes.end())
                handler = it->second;
        }
        Reply reply = handler ? handler(req) : Reply{404, "not found", "text/plain", 0};
        if (reply.delaySeconds > 0) {
            std::unique_lock lock(mutex);
            stopping.wait_for(lock, std::chrono::duration<double>(reply.delaySeconds), [this] { return stopped; });
        }
        out.status = reply.status;
        out.set_content(reply.body, reply.contentType);
    }
};

LocalHttpServer::LocalHttpServer() : m_impl(std::make_unique<Impl>())
{
    auto handler = [this](const httplib::Request& in, httplib::Response& out) { m_impl->serve(in, out); };
    m_impl->server.Get(".*", handler);
    m_impl->server.Post(".*", handler);
    m_impl->server.Delete(".*", handler);
    m_port = m_impl->server.bind_to_any_port("127.0.0.1");
    if (m_port <= 0)
        throw std::runtime_error("LocalHttpServer: cannot bind 127.0.0.1");
    m_impl->thread = std::thread([this] { m_impl->server.listen_after_bind(); });
    // A stop before the accept loop runs would be missed and leave the thread blocked.
    while (!m_impl->server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LocalHttpServer::~LocalHttpServer() { stop(); }

void LocalHttpServer::route(const std::string& method, const std::string& path, Handler handler)
{
    std::lock_guard lock(m_impl->mutex);
    m_impl->routes[method + " " + path] = std::move(handler);
}

void LocalHttpServer::reply(const std::string& method, const std::string& path, Reply reply)
{
    route(method, path, [reply](const Request&) { return reply; });
}

std::string LocalHttpServer::url(std::string_view pathAndQuery) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + std::string(pathAndQuery);
}

std::vector<LocalHttpServer::Request> LocalHttpServer::received() const
{
    std::lock_guard lock(m_impl->mutex);
    return m_impl->received;
}

void LocalHttpServer::stop()
{
    {
        std::lock_guard lock(m_impl->mutex);
        if (m_impl->stopped)
            return;
        m_impl->stopped = true;
    }
    m_impl->stopping.notify_all();
    m_impl->server.stop();
    if (m_impl->thread.joinable())
        m_impl->thread.join();
}

} // namespace testsupport
