// The phone shell's native helper calls (the app-helper class of the phone build). Where the
// platform has no such call, the desktop default comes back.
#pragma once

#include <string>

namespace host {

class PhoneBridge {
public:
    virtual ~PhoneBridge() = default;
    virtual std::string getMetaValue(const std::string& key) = 0;
    virtual std::string getMetaInfo(const std::string& key) = 0;
    virtual std::string getAppSpm() = 0;
    virtual std::string getDeviceName() = 0;
    virtual std::string getMacAddress() = 0;
    virtual std::string getMacAddress2() = 0;
    virtual bool isInstallApp(const std::string& packageId) = 0;
    virtual std::string getSchemeInfo() = 0;
    virtual std::string getStringFromClipboard() = 0;
    virtual std::string getAppChannel() = 0;
    virtual double getLatitude() = 0;
    virtual double getLongitude() = 0;
    // The new face arrives later as a user update of the custom face.
    virtual std::string uploadFace() = 0;
    virtual bool statrDownloadApk(const std::string& url) = 0;
};

} // namespace host
