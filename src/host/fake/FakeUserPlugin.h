// The stand-in's user-login plug-in: it records calls and answers later, through the queue, as scripted.
#pragma once

#include "host/UserPlugin.h"

#include <set>
#include <string>

namespace host {

class Host;

class FakeUserPlugin final : public UserPlugin {
public:
    explicit FakeUserPlugin(Host& host) : host_(host) {}

    bool canReportFunctions() const override { return reportsFunctions; }
    bool isFunctionSupported(const std::string& name) const override { return functions.count(name) > 0; }
    bool isThirdLogin() const override { return thirdLogin; }
    std::string getPluginName() const override { return name; }
    bool isLogined() const override { return logined; }
    void login() override;

    bool reportsFunctions = true;
    std::set<std::string> functions{"isThirdLogin"};
    bool thirdLogin = true;
    std::string name = "Weixin";
    bool logined = false;

private:
    Host& host_;
};

} // namespace host
