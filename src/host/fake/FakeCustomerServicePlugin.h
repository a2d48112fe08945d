// The stand-in's customer-service plug-in: it records calls and answers later, through the queue, as scripted.
#pragma once

#include "host/CustomerServicePlugin.h"

#include <string>

namespace host {

class Host;

class FakeCustomerServicePlugin final : public CustomerServicePlugin {
public:
    explicit FakeCustomerServicePlugin(Host& host) : host_(host) {}
    void start() override;

private:
    Host& host_;
};

} // namespace host
