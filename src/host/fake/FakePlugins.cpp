/*
 * Passes each plug-in request to the host under the plug-in's object name, and queues the outcome
 * of payments, logins and shares with defer. Payments and shares are also kept in lists. A queued
 * function holds a bare pointer to its plug-in, so the plug-in must still exist when it runs.
 */
#include "host/fake/FakePlugins.h"

#include "host/Host.h"

namespace host {
namespace {
HostValue fieldsOf(const StrStrMap& map)
{
    HostValue::Fields fields;
    for (const auto& [k, v] : map)
        fields.emplace(k, HostValue(v));
    return HostValue(fields);
}
} // namespace

void FakePayPlugin::resetPayState() { host_.call("PayPlugin", "resetPayState", {name_}); }

void FakePayPlugin::payForProduct(const StrStrMap& product)
{
    host_.call("PayPlugin", "payForProduct", {name_, fieldsOf(product)});
    payments.push_back(product);
    // Code and message are copied now, the callback is read later. With nextCode 0 at the call,
    // setting it to 5 afterwards changes only the following payment.
    host_.defer("PayPlugin.result", [this, code = nextCode, message = nextMessage] {
        // Calling through a copy lets the callback install another one with setCallback without
        // destroying the function that is running.
        if (auto fn = callback_)
            fn(code, message);
    });
}

void FakePayPlugin::replaceOrder(const StrStrMap& order)
{
    // A replaced order is not added to payments, but takes its answer from the same nextCode and
    // nextMessage.
    host_.call("PayPlugin", "replaceOrder", {name_, fieldsOf(order)});
    host_.defer("PayPlugin.result", [this, code = nextCode, message = nextMessage] {
        if (auto fn = callback_)
            fn(code, message);
    });
}

void FakeUserPlugin::login()
{
    host_.call("UserPlugin", "login", {});
    // isLogined() stays as it was until the queue runs this, so a caller that checks right after
    // login() does not see the change yet.
    host_.defer("UserPlugin.login", [this] { logined = true; });
}

void FakeSharePlugin::share(const StrStrMap& info)
{
    host_.call("SharePlugin", "share", {fieldsOf(info)});
    shares.push_back(info);
    // The listener is read when the result arrives: callers set it after calling share.
    host_.defer("SharePlugin.result", [this, code = nextCode, message = nextMessage] {
        if (auto fn = listener_)
            fn(code, message);
    });
}

void FakeCustomerServicePlugin::start() { host_.call("CustomerServicePlugin", "start", {}); }

} // namespace host
