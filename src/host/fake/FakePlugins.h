// The stand-in's plug-ins: they record calls and answer later, through the queue, as scripted.
#pragma once

#include "host/CustomerServicePlugin.h"
#include "host/PayPlugin.h"
#include "host/SharePlugin.h"
#include "host/UserPlugin.h"

#include <set>
#include <vector>

namespace host {

class Host;

// Payment plug-in whose outcome is set in advance through its public fields. Setting nextCode does
// not trigger anything: the value is read when payForProduct or replaceOrder is called, and it
// stays in force until changed.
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
    // There is one callback slot: a new function replaces the old one and also gets results
    // already queued. An empty function makes those results go unheard.
    void setCallback(Callback fn) override { callback_ = std::move(fn); }
    void payForProduct(const StrStrMap& product) override;
    void replaceOrder(const StrStrMap& order) override;

    // The answer of the next payment.
    int nextCode = 0; // kPaySuccess
    HostValue nextMessage = "ok";
    std::string orderInfo;
    // Products in call order, added before the result is queued, so a payment that will fail is
    // listed too.
    std::vector<StrStrMap> payments;

private:
    Host& host_;
    std::string name_;
    std::string platform_;
    Callback callback_;
};

// Login plug-in whose answers are plain fields, free to be changed between calls. Only login()
// goes through the host; the queries read the fields and leave no record.
class FakeUserPlugin final : public UserPlugin {
public:
    explicit FakeUserPlugin(Host& host) : host_(host) {}

    bool canReportFunctions() const override { return reportsFunctions; }
    // Tests the set alone and does not look at reportsFunctions, so the two fields can be set
    // independently.
    bool isFunctionSupported(const std::string& name) const override { return functions.count(name) > 0; }
    bool isThirdLogin() const override { return thirdLogin; }
    std::string getPluginName() const override { return name; }
    bool isLogined() const override { return logined; }
    void login() override;

    bool reportsFunctions = true;
    std::set<std::string> functions{"isThirdLogin"};
    bool thirdLogin = true;
    std::string name = "Weixin";
    // Can be set directly to begin with a logged-in player, without a login() call or a queued
    // step.
    bool logined = false;

private:
    Host& host_;
};

// Share plug-in with one result listener, following the same pattern as the payment plug-in: the
// outcome fields are read when share() is called.
class FakeSharePlugin final : public SharePlugin {
public:
    explicit FakeSharePlugin(Host& host) : host_(host) {}

    void share(const StrStrMap& info) override;
    // Replaces the earlier listener; a result still in the queue goes to the new one.
    void setResultListener(Listener fn) override { listener_ = std::move(fn); }

    int nextCode = 0; // kShareSuccess
    std::string nextMessage;
    std::vector<StrStrMap> shares;

private:
    Host& host_;
    Listener listener_;
};

class FakeCustomerServicePlugin final : public CustomerServicePlugin {
public:
    explicit FakeCustomerServicePlugin(Host& host) : host_(host) {}
    void start() override;

private:
    Host& host_;
};

} // namespace host
