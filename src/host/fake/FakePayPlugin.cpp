/*
 * Records each payment or order replacement and then answers it with the scripted code and
 * message, inside the call or through the host's queue.
 */
#include "host/fake/FakePayPlugin.h"

#include "host/fake/Host.h"
#include "host/fake/PluginFields.h"

namespace host {

void FakePayPlugin::resetPayState() { host_.call("PayPlugin", "resetPayState", {name_}); }

void FakePayPlugin::answerLater()
{
    if (answerInsideCall) {
        if (auto fn = callback_)
            fn(nextCode, nextMessage);
        return;
    }
    // The code and message are fixed now, so scripting the next answer does not change this one.
    // The callback is looked up when the task runs, and the plug-in must still exist then.
    host_.defer("PayPlugin.result", [this, code = nextCode, message = nextMessage] {
        if (auto fn = callback_)
            fn(code, message);
    });
}

void FakePayPlugin::payForProduct(const StrStrMap& product)
{
    host_.call("PayPlugin", "payForProduct", {name_, pluginFields(product)});
    payments.push_back(product);
    answerLater();
}

void FakePayPlugin::replaceOrder(const StrStrMap& order)
{
    host_.call("PayPlugin", "replaceOrder", {name_, pluginFields(order)});
    answerLater();
}

} // namespace host
