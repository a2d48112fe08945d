/*
 * Answers questions about the device as text, which the yes/no and numeric getters then convert.
 * Each getter is a thin layer over text(), giving it a lookup name and a default.
 */
#include "host/fake/FakePhoneBridge.h"

#include "host/fake/Host.h"
#include "host/fake/FakeAppDelegate.h"

#include <cstdlib>

namespace host {

// The host's scripted answer comes first, then the values map, then the fallback. With nothing
// scripted and "beta" stored under getAppChannel, the result is "beta"; without that entry it is
// "release".
std::string FakePhoneBridge::text(const std::string& method, const std::string& fallback, HostArgs args)
{
    if (auto v = host_.call("PhoneBridge", method, std::move(args)); v && !v->isNone())
        return v->toText();
    auto it = values.find(method);
    return it == values.end() ? fallback : it->second;
}

// The key is part of the lookup name, so each key can be given its own answer.
std::string FakePhoneBridge::getMetaValue(const std::string& key) { return text("getMetaValue:" + key, "", {key}); }
std::string FakePhoneBridge::getMetaInfo(const std::string& key) { return text("getMetaInfo:" + key, "", {key}); }
std::string FakePhoneBridge::getAppSpm() { return text("getAppSpm", ""); }
std::string FakePhoneBridge::getDeviceName() { return text("getDeviceName", "windows"); }
std::string FakePhoneBridge::getMacAddress() { return text("getMacAddress", "02:00:00:00:00:00"); }
std::string FakePhoneBridge::getMacAddress2() { return text("getMacAddress2", "02:00:00:00:00:00"); }
// Only the exact text "1" means installed; "true" gives false.
bool FakePhoneBridge::isInstallApp(const std::string& packageId) { return text("isInstallApp:" + packageId, "0", {packageId}) == "1"; }
std::string FakePhoneBridge::getSchemeInfo() { return text("getSchemeInfo", ""); }
std::string FakePhoneBridge::getStringFromClipboard() { return text("getStringFromClipboard", host_.appDelegate().clipboard); }
std::string FakePhoneBridge::getAppChannel() { return text("getAppChannel", "release"); }
// atof() returns 0 for text that does not start with a number.
double FakePhoneBridge::getLatitude() { return std::atof(text("getLatitude", "0").c_str()); }
double FakePhoneBridge::getLongitude() { return std::atof(text("getLongitude", "0").c_str()); }
std::string FakePhoneBridge::uploadFace() { return text("uploadFace", ""); }
// The url is passed as an argument but is not part of the name, so one entry in values serves any
// url.
bool FakePhoneBridge::statrDownloadApk(const std::string& url) { return text("statrDownloadApk", "0", {url}) == "1"; }

} // namespace host
