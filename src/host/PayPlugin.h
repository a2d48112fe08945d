// A payment plug-in of the host's plug-in manager.
#pragma once

#include "host/HostValue.h"
#include "host/StrStrMap.h"

#include <functional>
#include <string>

namespace host {

class PayPlugin {
public:
    // (code kPay*, message: a text, a record with "Message", or none)
    using Callback = std::function<void(int code, const HostValue& message)>;

    virtual ~PayPlugin() = default;
    virtual std::string getPluginName() const = 0;
    virtual std::string getPlatform() const = 0;
    virtual std::string getOrderInfo() const = 0;
    virtual void resetPayState() = 0;
    virtual void setCallback(Callback fn) = 0;
    virtual void payForProduct(const StrStrMap& product) = 0;
    virtual void replaceOrder(const StrStrMap& order) = 0;
};

} // namespace host
