/*
 * Owns one set of fake plug-ins and hands them out while the host's platform is not Windows. The
 * getters test the platform on every call, so a changed setting counts from the next call on. The
 * two payment getters also need the host to have their operation, and then both return the same
 * plug-in objects.
 */
#include "host/fake/FakePluginMgr.h"

#include "host/fake/Host.h"

namespace host {

FakePluginMgr::FakePluginMgr(Host& host)
    : host_(host), userPlugin(std::make_shared<FakeUserPlugin>(host)),
      sharePlugin(std::make_shared<FakeSharePlugin>(host)),
      customerService(std::make_shared<FakeCustomerServicePlugin>(host))
{
    payPlugins["alipay"] = std::make_shared<FakePayPlugin>(host, "Alipay", "android");
    payPlugins["weixin"] = std::make_shared<FakePayPlugin>(host, "Weixin", "android");
}

bool FakePluginMgr::available() const { return host_.platform() != Platform::Windows; }

PluginMgr::PayPluginMap FakePluginMgr::payMap(std::string_view operation) const
{
    PayPluginMap out;
    // Either failed test gives an empty map rather than an error, so callers see a platform
    // without payment plug-ins.
    if (!available() || !host_.hasOperation("PluginMgr", operation))
        return out;
    // Only the pointers are copied: a nextCode set later on payPlugins["alipay"] also applies to
    // the plug-in a caller already holds.
    for (const auto& [key, plugin] : payPlugins)
        out[key] = plugin;
    return out;
}

PluginMgr::PayPluginMap FakePluginMgr::getIAPPlugin() const { return payMap("getIAPPlugin"); }
PluginMgr::PayPluginMap FakePluginMgr::getYAPPlugin() const { return payMap("getYAPPlugin"); }

std::shared_ptr<UserPlugin> FakePluginMgr::getUserPlugin() const { return available() ? userPlugin : nullptr; }
std::shared_ptr<SharePlugin> FakePluginMgr::getSharePlugin() const { return available() ? sharePlugin : nullptr; }
std::shared_ptr<CustomerServicePlugin> FakePluginMgr::getCustomerServicePlugin() const
{
    return available() ? customerService : nullptr;
}

} // namespace host
