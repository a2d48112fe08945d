/*
 * Wraps the static calls into the host app's native helper so that a caller gets a usable value
 * whatever the bridge does. Requests go through call(), which decides by platform and wiring
 * whether the bridge is asked and logs the outcome; text() adds the fallback for text answers,
 * while the other methods check the answer's type themselves. Two answers outlive their call: the
 * spm text goes to the injected defaults store, the app channel stays in the object.
 */
#include "hall/core/TmAppHelper.h"

#include "hall/common/HallLog.h"
#include "hall/config/HallConstants.h"

namespace hall {

namespace {
// JNI type signatures, handed over on Android alone: Z is a boolean result, F a float. Each has to
// match the native method it is used with, or JNI does not find that method.
constexpr const char* kTextOfText = "(Ljava/lang/String;)Ljava/lang/String;";
constexpr const char* kText = "()Ljava/lang/String;";
constexpr const char* kBoolOfText = "(Ljava/lang/String;)Z";
constexpr const char* kFloat = "()F";
} // namespace

TmAppHelper::TmAppHelper(Platform platform, NativeCall call, Defaults defaults)
    : m_platform(platform)
    , m_call(std::move(call))
    , m_defaults(std::move(defaults))
{
}

// None means either that the platform has no such call, which passes silently, or that the bridge
// failed, which leaves a warning.
std::optional<TmAppHelper::Value> TmAppHelper::call(std::string_view op, Wired wired, std::string_view method,
                                                    std::string_view signature,
                                                    const std::vector<std::string>& args)
{
    const bool onAndroid = m_platform == Platform::Android;
    const bool onApple = m_platform == Platform::Apple && wired == Wired::Both;
    if (!onAndroid && !onApple)
        return std::nullopt;
    // An unset bridge counts as a failed call; invoking an empty std::function would throw.
    std::optional<Value> result =
        m_call ? m_call(method, onAndroid ? signature : std::string_view{}, args) : std::nullopt;
    const std::string name = "TmAppHelper." + std::string(op);
    if (!result) {
        hallWarn(name + " failed; using the default");
        return std::nullopt;
    }
    // Answers carry tokens, session keys, the MAC address and the position: only their size is logged.
    if (const auto* s = std::get_if<std::string>(&*result))
        hallLog(name + " answered " + std::to_string(s->size()) + " bytes");
    else if (std::holds_alternative<bool>(*result))
        hallLog(name + " answered a boolean");
    else
        hallLog(name + " answered a number");
    return result;
}

std::string TmAppHelper::text(std::string_view op, Wired wired, std::string_view method,
                              std::string_view signature, const std::vector<std::string>& args,
                              std::string fallback)
{
    auto result = call(op, wired, method, signature, args);
    // An answer of another type than text ends in the fallback, like a failure.
    if (result)
        if (const auto* s = std::get_if<std::string>(&*result))
            return *s;
    return fallback;
}

std::string TmAppHelper::getMetaValue(const std::string& key)
{
    return text("getMetaValue", Wired::Android, "getMetaValue", kTextOfText, {key}, "");
}

std::string TmAppHelper::getMetaInfo(const std::string& key)
{
    return text("getMetaInfo", Wired::Android, "getMetaInfo", kTextOfText, {key}, "");
}

std::string TmAppHelper::getSpm()
{
    if (m_platform != Platform::Android)
        return "";
    const std::string key(HallConstants::USERDEAULT_APP_SPM);
    // Empty counts as not stored, so an empty answer saved below is asked for again next time.
    std::string stored = m_defaults.get ? m_defaults.get(key) : std::string();
    if (!stored.empty())
        return stored;
    auto result = call("getSpm", Wired::Android, "getAppSpm", kText);
    if (!result || !std::holds_alternative<std::string>(*result))
        return "";
    const std::string spm = std::get<std::string>(*result);
    if (m_defaults.set)
        m_defaults.set(key, spm);
    return spm;
}

std::string TmAppHelper::getDeviceName()
{
    // A phone whose bridge fails still names itself; the tournament rooms pass it on.
    const std::string fallback = m_platform == Platform::Other ? "windows" : "unknown";
    return text("getDeviceName", Wired::Both, "getDeviceName", kText, {}, fallback);
}

std::string TmAppHelper::getMacAddress()
{
    // The fallback has the form of a real address, so a caller must compare with kNoMac to tell
    // them apart.
    return text("getMacAddress", Wired::Android, "getMacAddress", kText, {}, kNoMac);
}

std::string TmAppHelper::getMacAddress2()
{
    return text("getMacAddress2", Wired::Android, "getMacAddress2", kText, {}, kNoMac);
}

bool TmAppHelper::isInstalApp(const std::string& package)
{
    // The log name and the native method's name are spelled differently; the second is the one the
    // bridge receives.
    auto result = call("isInstalApp", Wired::Android, "isInstallApp", kBoolOfText, {package});
    return result && std::holds_alternative<bool>(*result) && std::get<bool>(*result);
}

bool TmAppHelper::openWechat()
{
    // Tells whether the package is installed and starts nothing; false off Android.
    return isInstalApp("com.tencent.mm");
}

std::string TmAppHelper::getSchemeInfo()
{
    return text("getSchemeInfo", Wired::Both, "getSchemeInfo", kText, {}, "");
}

std::string TmAppHelper::getAppChannel()
{
    if (_appChannel)
        return *_appChannel;
    // Set before the call, so a failure is remembered too and this object asks the bridge once.
    _appChannel = "release";
    auto result = call("getAppChannel", Wired::Both, "getAppChannel", kText);
    if (result && std::holds_alternative<std::string>(*result))
        _appChannel = std::get<std::string>(*result);
    return *_appChannel;
}

std::string TmAppHelper::getStringFromClipboard()
{
    auto result = call("getStringFromClipboard", Wired::Both, "getStringFromClipboard", kText);
    if (result && std::holds_alternative<std::string>(*result))
        return std::get<std::string>(*result);
    return "";
}

double TmAppHelper::getLatitude()
{
    auto result = call("getLatitude", Wired::Both, "getLatitude", kFloat);
    // 0 is also a valid coordinate, so the result alone does not reveal a failure.
    return result && std::holds_alternative<double>(*result) ? std::get<double>(*result) : 0;
}

double TmAppHelper::getLongitude()
{
    auto result = call("getLongitude", Wired::Both, "getLongitude", kFloat);
    return result && std::holds_alternative<double>(*result) ? std::get<double>(*result) : 0;
}

void TmAppHelper::uploadFace()
{
    // The answer is dropped; a failure shows in the log alone.
    call("uploadFace", Wired::Both, "uploadFace", kText);
}

bool TmAppHelper::statrDownloadApk(const std::string& url)
{
    auto result = call("statrDownloadApk", Wired::Android, "statrDownloadApk", kBoolOfText, {url});
    return result && std::holds_alternative<bool>(*result) && std::get<bool>(*result);
}

} // namespace hall
