/*
 * Serves scripted HTTP answers on a loopback port from a background thread. GET, POST and DELETE
 * requests on any path end in handle(), which logs the request, picks an answer and writes it out.
 * The test's thread and the server's threads share the scripts, the request log and the state
 * flags, all guarded by one mutex. stop() wakes delayed answers before it joins the serving
 * thread.
 */
#include "LocalHttpServer.h"

#include <httplib.h>

namespace testsupport {

LocalHttpServer::LocalHttpServer()
    : m_server(std::make_unique<httplib::Server>())
{
    auto route = [this](const char* method) {
        return [this, method](const httplib::Request& req, httplib::Response& res) {
            handle(method, &req, &res);
        };
    };
    m_server->Get(".*", route("GET"));
    m_server->Post(".*", route("POST"));
    m_server->Delete(".*", route("DELETE"));
    // The accept loop makes its task queue once it counts as running; a stop before that would
    // be missed and leave the thread blocked, so the constructor waits for it.
    m_server->new_task_queue = [this] {
        {
            std::lock_guard lock(m_mutex);
            m_listening = true;
        }
        m_listeningChanged.notify_all();
        // httplib takes ownership of the returned pool.
        return new httplib::ThreadPool(CPPHTTPLIB_THREAD_POOL_COUNT);
    };
    // Binding happens before the thread starts, so the port is known once the constructor returns.
    m_port = m_server->bind_to_any_port("127.0.0.1");
    if (m_port <= 0)
        return; // nothing listens; every request to it is refused
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    std::unique_lock lock(m_mutex);
    m_listeningChanged.wait(lock, [this] { return m_listening; });
}

LocalHttpServer::~LocalHttpServer() { stop(); }

void LocalHttpServer::stop()
{
    {
        std::lock_guard lock(m_mutex);
        if (m_stopped)
            return;
        // Set under the lock so a delayed answer cannot miss it, and the lock is released before
        // the join because handlers need it to finish.
        m_stopped = true;
    }
    m_stopping.notify_all();
    m_server->stop();
    if (m_thread.joinable())
        m_thread.join();
}

void LocalHttpServer::answer(const std::string& path, Answer a)
{
    std::lock_guard lock(m_mutex);
    m_answers[path] = std::move(a);
}

void LocalHttpServer::answerAll(Answer a)
{
    std::lock_guard lock(m_mutex);
    m_default = std::make_unique<Answer>(std::move(a));
}

void LocalHttpServer::route(const std::string& path, Handler handler)
{
    std::lock_guard lock(m_mutex);
    m_routes[path] = std::move(handler);
}

std::vector<LocalHttpServer::Request> LocalHttpServer::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

void LocalHttpServer::clear()
{
    std::lock_guard lock(m_mutex);
    m_requests.clear();
}

void LocalHttpServer::handle(const std::string& method, const void* rawReq, void* rawRes)
{
    const auto& req = *static_cast<const httplib::Request*>(rawReq);
    auto& res = *static_cast<httplib::Response*>(rawRes);
    Request recorded{method, req.target, req.path, req.body, req.get_header_value("Content-Type"), {}};
    // A repeated field keeps its last value: a=1&a=2 is recorded as 2.
    for (auto& [k, v] : req.params)
        recorded.params[k] = v;
    Answer a{200, "{}", {}};
    Handler handler;
    {
        std::lock_guard lock(m_mutex);
        m_requests.push_back(recorded);
        // A route wins over a path's answer, that over the default, and that over the plain "{}".
        if (auto r = m_routes.find(req.path); r != m_routes.end())
            handler = r->second;
        else if (auto it = m_answers.find(req.path); it != m_answers.end())
            a = it->second;
        else if (m_default)
            a = *m_default;
    }
    // Runs on a copy and outside the lock, so a handler may itself call requests() or answer()
    // without deadlock.
    if (handler)
        a = handler(recorded);
    if (a.delay.count() > 0) {
        std::unique_lock lock(m_mutex);
        m_stopping.wait_for(lock, a.delay, [this] { return m_stopped; });
    }
    res.status = a.status;
    res.set_content(a.body, a.contentType);
}

} // namespace testsupport
