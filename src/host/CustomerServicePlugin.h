// The customer-service plug-in.
#pragma once

namespace host {

class CustomerServicePlugin {
public:
    virtual ~CustomerServicePlugin() = default;
    virtual void start() = 0;
};

} // namespace host
