// The stand-in's phone helper calls: the desktop defaults unless a test sets a value.
#pragma once

#include "host/HostValue.h"
#include "host/PhoneBridge.h"

#include <map>
#include <string>

namespace host {

class Host;

class FakePhoneBridge final : public PhoneBridge {
public:
    explicit FakePhoneBridge(Host& host) : host_(host) {}

    std::string getMetaValue(const std::string& key) override;
    std::string getMetaInfo(const std::string& key) override;
    std::string getAppSpm() override;
    std::string getDeviceName() override;
    std::string getMacAddress() override;
    std::string getMacAddress2() override;
    bool isInstallApp(const std::string& packageId) override;
    std::string getSchemeInfo() override;
    std::string getStringFromClipboard() override;
    std::string getAppChannel() override;
    double getLatitude() override;
    double getLongitude() override;
    std::string uploadFace() override;
    bool statrDownloadApk(const std::string& url) override;

    // Values a test set, by method name (for getMetaValue/getMetaInfo: "getMetaValue:<key>").
    std::map<std::string, std::string> values;

private:
    std::string text(const std::string& method, const std::string& fallback, HostArgs args = {});

    Host& host_;
};

} // namespace host
