// The host's plug-in manager; a Windows build has no plug-ins.
#pragma once

#include "host/CustomerServicePlugin.h"
#include "host/PayPlugin.h"
#include "host/SharePlugin.h"
#include "host/UserPlugin.h"

#include <map>
#include <memory>
#include <string>

namespace host {

class PluginMgr {
public:
    using PayPluginMap = std::map<std::string, std::shared_ptr<PayPlugin>>;

    virtual ~PluginMgr() = default;
    virtual PayPluginMap getIAPPlugin() const = 0; // optional
    virtual PayPluginMap getYAPPlugin() const = 0; // optional; older builds
    virtual std::shared_ptr<UserPlugin> getUserPlugin() const = 0;
    virtual std::shared_ptr<SharePlugin> getSharePlugin() const = 0;
    virtual std::shared_ptr<CustomerServicePlugin> getCustomerServicePlugin() const = 0;
};

} // namespace host
