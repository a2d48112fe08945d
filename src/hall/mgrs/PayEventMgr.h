// Payments: the payment plug-ins the host offers on this device, a server order per purchase,
// the pay table handed to the plug-in and kept on disk until the payment ends, re-delivery of a
// kept order, and every plug-in result as the hall UI event EVENT_IAP_PLUGIN_CALL_BACK.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/base/Lifetime.h"
#include "hall/common/RechargeProduct.h"
#include "host/HostValue.h"
#include "host/StrStrMap.h"

namespace host {
class PayPlugin;
}

namespace hall {

class PayEventMgr {
public:
    using PluginPtr = std::shared_ptr<host::PayPlugin>;

    // Fixed values of the pay table.
    static constexpr const char* kCoinRate = "10000";
    // The plug-in whose waiting layer stays up until its result on iOS.
    static constexpr const char* kApplePlugin = "iOS";

    PayEventMgr() = default;
    PayEventMgr(const PayEventMgr&) = delete;
    PayEventMgr& operator=(const PayEventMgr&) = delete;

    // Rebuilds the usable list: the host's pay plug-ins in its map's order, less the black list.
    void loadIAPPlugins();
    const std::vector<PluginPtr>& getIAPPlugins() const { return m_plugins; }
    int getIAPCount() const { return static_cast<int>(m_plugins.size()); }

    // Asks for a server order, then hands the pay table to the plug-in.
    void payInPlugin(const std::optional<RechargeProduct>& product, const PluginPtr& plugin);
    // Hands the kept order to the plug-in again.
    void replaceOrder(const PluginPtr& plugin);

    // The pay table for a product and an order answer: the fixed keys, then every top-level key
    // of the answer as text (replacing a fixed key of that name).
    static host::StrStrMap payTable(const RechargeProduct& product, const nlohmann::json& order);

    const std::string& lastPluginName() const { return m_lastPlugin; }

private:
    void onOrder(const RechargeProduct& product, const PluginPtr& plugin, bool ok, const nlohmann::json& answer);
    // A plug-in result: the store's replaceOrder flag, the event, and the kept order cleared
    // once the payment has ended.
    void onResult(bool redelivered, int code, const host::HostValue& message, const std::string& plugin);
    bool keepsWaitingLayer(const std::string& pluginName) const;

    std::vector<PluginPtr> m_plugins;
    std::string m_lastPlugin;
    engine::Lifetime m_life;
};

PayEventMgr& thePayEventMgr();

} // namespace hall
