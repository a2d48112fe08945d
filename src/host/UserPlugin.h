// The user-login plug-in (WeChat and the like).
#pragma once

#include <string>

namespace host {

class UserPlugin {
public:
    virtual ~UserPlugin() = default;
    // Whether it can report the functions it supports, and whether it supports one.
    virtual bool canReportFunctions() const = 0;
    virtual bool isFunctionSupported(const std::string& name) const = 0;
    virtual bool isThirdLogin() const = 0;
    virtual std::string getPluginName() const = 0; // "Weixin" = WeChat
    virtual bool isLogined() const = 0;
    // Starts its login; the host carries the answer to the lobby itself.
    virtual void login() = 0;
};

} // namespace host
