#include "engine/network/HttpRequestGroup.h"

#include <algorithm>

namespace engine {

namespace {

bool finished(const std::weak_ptr<HttpRequest>& weak)
{
    auto request = weak.lock();
    return !request || request->isCompleted();
}

} // namespace

void HttpRequestGroup::add(const HttpRequestPtr& request)
{
    forgetFinished();
    m_requests.push_back(request);
}

void HttpRequestGroup::abandonAll()
{
    // Taken first: releasing a handler may run code that sends through this group again.
    auto requests = std::move(m_requests);
    m_requests.clear();
    for (auto& weak : requests)
        if (auto request = weak.lock())
            request->abandon();
}

size_t HttpRequestGroup::underWay() const
{
    return size_t(std::count_if(m_requests.begin(), m_requests.end(), [](const auto& weak) { return !finished(weak); }));
}

void HttpRequestGroup::forgetFinished() { std::erase_if(m_requests, finished); }

} // namespace engine
