// The share plug-in. Callers set the result listener after calling share; the result comes later.
#pragma once

#include "host/StrStrMap.h"

#include <functional>
#include <string>

namespace host {

class SharePlugin {
public:
    // (code kShare*, message)
    using Listener = std::function<void(int code, const std::string& message)>;

    virtual ~SharePlugin() = default;
    virtual void share(const StrStrMap& info) = 0;
    virtual void setResultListener(Listener fn) = 0;
};

} // namespace host
