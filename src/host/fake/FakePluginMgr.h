// The stand-in's plug-in manager: fake payment, user-login, share and customer-service plug-ins,
// none when the platform setting is Windows.
#pragma once

#include "host/PluginMgr.h"
#include "host/fake/FakeCustomerServicePlugin.h"
#include "host/fake/FakePayPlugin.h"
#include "host/fake/FakeSharePlugin.h"
#include "host/fake/FakeUserPlugin.h"

#include <map>

namespace host {

class Host;

class FakePluginMgr final : public PluginMgr {
public:
    explicit FakePluginMgr(Host& host);

    PayPluginMap getIAPPlugin() const override;
    PayPluginMap getYAPPlugin() const override;
    std::shared_ptr<UserPlugin> getUserPlugin() const override;
    std::shared_ptr<SharePlugin> getSharePlugin() const override;
    std::shared_ptr<CustomerServicePlugin> getCustomerServicePlugin() const override;

private:
    // Kept as a reference, as in the plug-ins themselves, so the host must outlive this manager.
    Host& host_;

public:
    // Public and of the fake types, so that answers can be set and recorded payments read
    // directly, even while the getters return nothing. The keys are lower case ("weixin"), the
    // plug-in's own name is not ("Weixin").
    std::map<std::string, std::shared_ptr<FakePayPlugin>> payPlugins;
    std::shared_ptr<FakeUserPlugin> userPlugin;
    std::shared_ptr<FakeSharePlugin> sharePlugin;
    std::shared_ptr<FakeCustomerServicePlugin> customerService;

private:
    bool available() const;
    // The operation is the public getter's name, so the host can offer one payment getter and not
    // the other.
    PayPluginMap payMap(std::string_view operation) const;
};

} // namespace host
