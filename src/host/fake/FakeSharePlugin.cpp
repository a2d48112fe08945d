#include "host/fake/FakeSharePlugin.h"

#include "host/fake/Host.h"
#include "host/fake/PluginFields.h"

namespace host {

void FakeSharePlugin::share(const StrStrMap& info)
{
    host_.call("SharePlugin", "share", {pluginFields(info)});
    shares.push_back(info);
    if (answerInsideCall) {
        if (auto fn = listener_)
            fn(nextCode, nextMessage);
        return;
    }
    // The listener is read when the result arrives: callers set it after calling share.
    host_.defer("SharePlugin.result", [this, code = nextCode, message = nextMessage] {
        if (auto fn = listener_)
            fn(code, message);
    });
}

} // namespace host
