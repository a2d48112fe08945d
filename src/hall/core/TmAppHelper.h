// The hall's door to the phone's own functions: static calls into the native helper class of
// the host app, each with a fixed default where the platform has no such call or it fails.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace hall {

class TmAppHelper {
public:
    enum class Platform { Android, Apple, Other }; // Apple: iPhone, iPad and Mac alike

    using Value = std::variant<std::string, bool, double>;
    // One static call of the native helper: the method, its Android type signature (empty on
    // Apple) and its text arguments; none when the bridge reports a failure.
    using NativeCall = std::function<std::optional<Value>(std::string_view method, std::string_view signature,
                                                          const std::vector<std::string>& args)>;
    struct Defaults {
        std::function<std::string(std::string_view key)> get;
        std::function<void(std::string_view key, const std::string& value)> set;
    };

    static constexpr const char* kAndroidClass = "com/tmgame/gameclientlib3/AppHelper";
    static constexpr const char* kNoMac = "02:00:00:00:00:00";

    explicit TmAppHelper(Platform platform = Platform::Other, NativeCall call = {}, Defaults defaults = {});

    std::string getMetaValue(const std::string& key);
    std::string getMetaInfo(const std::string& key);
    std::string getSpm();
    std::string getDeviceName();
    std::string getMacAddress();
    std::string getMacAddress2();
    bool isInstalApp(const std::string& package);
    bool openWechat();
    std::string getSchemeInfo();
    std::string getAppChannel();
    std::string getStringFromClipboard();
    double getLatitude();
    double getLongitude();
    void uploadFace();
    bool statrDownloadApk(const std::string& url);

    Platform platform() const { return m_platform; }

private:
    enum class Wired { Android, Both };
    std::optional<Value> call(std::string_view op, Wired wired, std::string_view method,
                              std::string_view signature, const std::vector<std::string>& args = {});
    std::string text(std::string_view op, Wired wired, std::string_view method, std::string_view signature,
                     const std::vector<std::string>& args, std::string fallback);

    Platform m_platform;
    NativeCall m_call;
    Defaults m_defaults;
    std::optional<std::string> _appChannel;
};

TmAppHelper& theTmAppHelper();

} // namespace hall
