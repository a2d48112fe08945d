// The stand-in's payment plug-in: it records calls and answers later, through the queue (or inside
// the call), as scripted.
#pragma once

#include "host/HostValue.h"
#include "host/PayPlugin.h"

#include <string>
#include <vector>

namespace host {

class Host;

class FakePayPlugin final : public PayPlugin {
public:
    FakePayPlugin(Host& host, std::string name, std::string platform)
        : host_(host), name_(std::move(name)), platform_(std::move(platform))
    {
    }

    std::string getPluginName() const override { return name_; }
    std::string getPlatform() const override { return platform_; }
    std::string getOrderInfo() const override { return orderInfo; }
    void resetPayState() override;
    void setCallback(Callback fn) override { callback_ = std::move(fn); }
    void payForProduct(const StrStrMap& product) override;
    void replaceOrder(const StrStrMap& order) override;

    // The answer of the next payment.
    int nextCode = 0; // kPaySuccess
    HostValue nextMessage = "ok";
    std::string orderInfo;
    // Answers inside payForProduct / replaceOrder instead of later through the queue, as some
    // plug-ins do.
    bool answerInsideCall = false;
    std::vector<StrStrMap> payments;

private:
    void answerLater();

    Host& host_;
    std::string name_;
    std::string platform_;
    Callback callback_;
};

} // namespace host
