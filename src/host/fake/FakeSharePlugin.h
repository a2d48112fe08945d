// The stand-in's share plug-in: it records calls and answers later, through the queue, as scripted.
#pragma once

#include "host/SharePlugin.h"

#include <string>
#include <vector>

namespace host {

class Host;

class FakeSharePlugin final : public SharePlugin {
public:
    explicit FakeSharePlugin(Host& host) : host_(host) {}

    void share(const StrStrMap& info) override;
    void setResultListener(Listener fn) override { listener_ = std::move(fn); }

    int nextCode = 0; // kShareSuccess
    std::string nextMessage;
    // Answers inside the share call instead of later through the queue, as some plug-ins do.
    bool answerInsideCall = false;
    std::vector<StrStrMap> shares;

private:
    Host& host_;
    Listener listener_;
};

} // namespace host
