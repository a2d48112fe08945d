// The requests one owner sent: those still under way when the owner ends are abandoned, so
// the transport lets go of them and their handlers are released uncalled.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/network/HttpRequest.h"

namespace engine {

class HttpRequestGroup {
public:
    HttpRequestGroup() = default;
    ~HttpRequestGroup() { abandonAll(); }
    HttpRequestGroup(const HttpRequestGroup&) = delete;
    HttpRequestGroup& operator=(const HttpRequestGroup&) = delete;

    void add(const HttpRequestPtr& request);
    void abandonAll();
    // The requests of the group not yet completed.
    size_t underWay() const;

private:
    void forgetFinished();

    std::vector<std::weak_ptr<HttpRequest>> m_requests;
};

} // namespace engine
