/*
 * Runs a purchase from the chosen product to the plug-in's result. payInPlugin() requests a server
 * order, onOrder() merges the answer into a pay table, keeps it and hands it to the plug-in, and
 * onResult() sends the outcome to the UI and clears the kept order once the payment is over.
 * replaceOrder() joins the same path later with the kept order in place of a new one. Plug-in
 * callbacks check m_life before they touch the manager, since a result may come late.
 */
#include "hall/mgrs/PayEventMgr.h"

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "hall/common/HallLog.h"
#include "hall/config/ClientString.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/config/HallConstants.h"
#include "hall/config/HallResourceReaders.h"
#include "hall/core/TmApiRequest.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/ui/ToastLayer.h"
#include "host/HostObjects.h"
#include "host/WaitingLayer.h"

namespace hall {

namespace {

using Json = nlohmann::json;

// Strings are taken as they are, because dump() would wrap them in quotes. Null becomes empty
// text, and other kinds become their JSON text, so 12 gives "12" and true gives "true".
std::string asText(const Json& value)
{
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_null())
        return {};
    return value.dump();
}

// Results after which the payment has ended one way or the other; "initialised" and "now
// paying" come while it still runs, so the kept order must stay.
bool paymentEnded(int code)
{
    switch (code) {
    case HallConstants::kPaySuccess:
    case HallConstants::kPayRechargeSuccess:
    case HallConstants::kPayFail:
    case HallConstants::kPayCancel:
    case HallConstants::kPayTimeOut:
    case HallConstants::kPayNetworkError:
    case HallConstants::kPayProductionInforIncomplete:
    case HallConstants::kPayInitFail: return true;
    default: return false;
    }
}

// A file of an unexpected shape gives an empty list, which blocks no plug-in; entries that are not
// strings are passed over.
std::vector<std::string> blackListed()
{
    std::vector<std::string> names;
    const Json& file = theHallResourceReaders().getBlackPayChannelJson();
    if (!file.is_object() || !file.contains("BlackPayChannel") || !file["BlackPayChannel"].is_array())
        return names;
    for (const auto& name : file["BlackPayChannel"])
        if (name.is_string())
            names.push_back(name.get<std::string>());
    return names;
}

} // namespace

void PayEventMgr::loadIAPPlugins()
{
    if (!host::hostExists() || host::hostPlatform() == host::Platform::Windows)
        return;
    auto& manager = host::thePluginMgr();
    // The host offers its plug-ins under one of two getters, so it is asked first whether it has
    // getIAPPlugin.
    const auto all = host::hostHasOperation("PluginMgr", "getIAPPlugin") ? manager.getIAPPlugin() : manager.getYAPPlugin();
    size_t count = 0;
    for (const auto& [key, plugin] : all)
        hallLog("IAPPlugin:k=" + key + ",v=" + (plugin ? plugin->getPluginName() : std::string()) +
                ",count=" + std::to_string(++count));
    const auto blocked = blackListed();
    // Cleared first so that a second load replaces the list instead of doubling it. On the early
    // return above, the earlier list stays as it was.
    m_plugins.clear();
    for (const auto& [key, plugin] : all)
        if (plugin && std::ranges::find(blocked, plugin->getPluginName()) == blocked.end())
            m_plugins.push_back(plugin);
}

// The price is written with two decimals, so 6 becomes "6.00". The order's keys are merged last
// and therefore win: an answer with "product_count": 2 turns the fixed "1" into "2". An order that
// is not an object adds nothing.
host::StrStrMap PayEventMgr::payTable(const RechargeProduct& product, const Json& order)
{
    char price[64];
    std::snprintf(price, sizeof price, "%.2f", product.price);
    auto& me = host::theMyself();
    host::StrStrMap table{
        {"coin_rate", kCoinRate},
        {"product_count", "1"},
        {"role_grade", "1"},
        {"server_id", "1"},
        {"product_id", std::to_string(product.id)},
        {"product_name", product.name},
        {"product_price", price},
        {"coin_name", std::string(ClientString::STRING_SCORE_TYPE_WEALTH)},
        {"role_id", std::to_string(me.GetId())},
        {"role_name", me.GetNickname()},
        {"role_balance", std::to_string(me.GetWealth())},
    };
    if (order.is_object())
        for (const auto& [key, value] : order.items())
            table[key] = asText(value);
    return table;
}

bool PayEventMgr::keepsWaitingLayer(const std::string& pluginName) const
{
    return host::hostPlatform() == host::Platform::IOS && pluginName == kApplePlugin;
}

// Does nothing without a product, a plug-in or a host. The waiting layer goes up before the
// request, and from then on each path through onOrder() must either take it down or leave it to
// the plug-in named by kApplePlugin.
void PayEventMgr::payInPlugin(const std::optional<RechargeProduct>& product, const PluginPtr& plugin)
{
    if (!product || !plugin || !host::hostExists())
        return;
    host::WaitingLayer::show(true);
    plugin->resetPayState();
    m_lastPlugin = plugin->getPluginName();
    // The product and the plug-in pointer are captured by value, because the answer may come after
    // the caller's references have gone.
    theTmApiRequest().requestCreateOrder(
        product->id, {plugin->getPluginName(), plugin->getPlatform(), plugin->getOrderInfo()},
        {m_life, [this, product = *product, plugin](bool ok, const Json& answer) { onOrder(product, plugin, ok, answer); }});
}

// A failed request and an empty answer both show the general error text. An answer with
// "IsSuccess" true goes on to the plug-in, and any other answer shows its own "Message" when that
// is text. Only a JSON true counts as success, not 1 or "true".
void PayEventMgr::onOrder(const RechargeProduct& product, const PluginPtr& plugin, bool ok, const Json& answer)
{
    const auto toast = [](std::string_view text) { ToastLayer::show(text); };
    if (!ok) {
        host::WaitingLayer::show(false);
        toast(ClientString::STRING_FAILED_TO_GET_DATA);
    } else if (answer.is_null() || (answer.is_object() && answer.empty())) {
        toast(ClientString::STRING_FAILED_TO_GET_DATA);
        host::WaitingLayer::show(false);
        return;
    } else if (answer.is_object() && answer.contains("IsSuccess") && answer["IsSuccess"] == true) {
        const auto table = payTable(product, answer);
        const std::string name = plugin->getPluginName();
        // Set before payForProduct() so that a result given inside that call is not lost. The
        // alive check comes before onResult(), which uses members of this manager.
        plugin->setCallback([this, alive = m_life.watch(), name](int code, const host::HostValue& message) {
            if (alive.alive())
                onResult(false, code, message, name);
        });
        // Kept before the plug-in runs: a plug-in may answer inside the call, and a result that
        // never comes leaves the order for re-delivery.
        theHallConfigMgr().writePayOrderInfo(Json(table));
        plugin->payForProduct(table);
    } else {
        host::WaitingLayer::show(false);
        if (answer.is_object() && answer.contains("Message") && answer["Message"].is_string())
            toast(answer["Message"].get<std::string>());
    }
    // For the plug-in that keepsWaitingLayer() names, the layer remains up after a started
    // payment; the failure branches above have already hidden it themselves. For other plug-ins it
    // goes down as soon as payForProduct() returns.
    if (!keepsWaitingLayer(plugin->getPluginName()))
        host::WaitingLayer::show(false);
}

// The flag is set before the event is sent, so that handlers can tell a re-delivered order from a
// new payment. The kept order is cleared after the event, and only for codes that end the payment;
// an empty object on disk then means nothing is left to deliver.
void PayEventMgr::onResult(bool redelivered, int code, const host::HostValue& message, const std::string& plugin)
{
    theHallDataMgr().replaceOrder = redelivered;
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_IAP_PLUGIN_CALL_BACK, code, PayMessage::from(message), plugin);
    if (paymentEnded(code))
        theHallConfigMgr().writePayOrderInfo(Json::object());
}

void PayEventMgr::replaceOrder(const PluginPtr& plugin)
{
    if (!plugin || !host::hostExists())
        return;
    const Json order = theHallConfigMgr().loadPayOrderInfoJson();
    // This test looks at the plug-in last paid with, not at the one passed in, and m_lastPlugin is
    // empty until payInPlugin() has run. When it holds, the call goes on even with an empty kept
    // order; otherwise an empty order ends here with an error text.
    if (host::hostPlatform() == host::Platform::IOS && m_lastPlugin == kApplePlugin) {
        ToastLayer::show(ClientString::STRING_REPLACING_ORDER);
    } else if (order.empty()) {
        ToastLayer::show(ClientString::STRING_REPLACE_ORDER_ERROR);
        return;
    }
    // Rebuilt from the kept order alone, which already holds the fixed keys because onOrder()
    // wrote the whole pay table.
    host::StrStrMap table;
    for (const auto& [key, value] : order.items())
        table[key] = asText(value);
    const std::string name = plugin->getPluginName();
    // Replaces the plug-in's callback with one that passes true, so the result is reported as a
    // re-delivery.
    plugin->setCallback([this, alive = m_life.watch(), name](int code, const host::HostValue& message) {
        if (alive.alive())
            onResult(true, code, message, name);
    });
    plugin->replaceOrder(table);
}

} // namespace hall
