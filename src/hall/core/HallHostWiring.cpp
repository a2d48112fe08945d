/*
 * Installs functions in the hall's singletons that fetch host values on demand: item prototypes,
 * the user directory, the identity of a request, native helper calls. The functions that touch the
 * host test hostExists() themselves or are installed only when it holds, so the hall gets empty
 * values or nullopt when there is no host. The two API addresses are the exception, being fetched
 * during the connect call.
 */
#include "hall/core/HallHostWiring.h"

#include <nlohmann/json.hpp>

#include "engine/base/Director.h"
#include "engine/platform/UserDefault.h"
#include "hall/mgrs/GameClientLibUtil.h"
#include "hall/config/ConfigIds.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/config/HallResourceReaders.h"
#include "hall/core/TmApiRequest.h"
#include "hall/core/TmAppHelper.h"
#include "host/GameAppInfo.h"
#include "host/HostObjects.h"
#include "host/ObjectMgr.h"
#include "host/PhoneBridge.h"

namespace hall {

namespace {

// IOS shares the Mac case, so both become Apple. A platform not listed here falls to Other without
// a compile error.
TmAppHelper::Platform helperPlatform(host::Platform p)
{
    switch (p) {
    case host::Platform::Android: return TmAppHelper::Platform::Android;
    case host::Platform::IOS:
    case host::Platform::Mac: return TmAppHelper::Platform::Apple;
    default: return TmAppHelper::Platform::Other;
    }
}

// The native helper's static calls, through the host's phone bridge; an operation the host
// build lacks answers as a failed call.
std::optional<TmAppHelper::Value> bridgeCall(std::string_view method, std::string_view,
                                             const std::vector<std::string>& args)
{
    // Both tests come before the bridge is touched. Nullopt marks a call that could not be made,
    // which differs from an empty text the bridge itself returned.
    if (!host::hostExists() || !host::hostHasOperation("PhoneBridge", method))
        return std::nullopt;
    auto& b = host::thePhoneBridge();
    // Only the first argument reaches the bridge: {"a", "b"} passes "a", and an empty list passes
    // an empty text.
    const std::string arg = args.empty() ? std::string() : args.front();
    if (method == "getMetaValue") return b.getMetaValue(arg);
    if (method == "getMetaInfo") return b.getMetaInfo(arg);
    if (method == "getAppSpm") return b.getAppSpm();
    if (method == "getDeviceName") return b.getDeviceName();
    if (method == "getMacAddress") return b.getMacAddress();
    if (method == "getMacAddress2") return b.getMacAddress2();
    if (method == "isInstallApp") return b.isInstallApp(arg);
    if (method == "getSchemeInfo") return b.getSchemeInfo();
    if (method == "getAppChannel") return b.getAppChannel();
    if (method == "getStringFromClipboard") return b.getStringFromClipboard();
    if (method == "getLatitude") return b.getLatitude();
    if (method == "getLongitude") return b.getLongitude();
    if (method == "uploadFace") return b.uploadFace();
    if (method == "statrDownloadApk") return b.statrDownloadApk(arg);
    // Names are compared letter for letter, so an operation missing from the chain above fails
    // here even when the host has it.
    return std::nullopt;
}

std::string mainGameName()
{
    if (!host::hostExists())
        return {};
    // The lookup can give null, and then the name is empty.
    auto game = host::theObjectMgr().GetGame(host::theConfigMgr().GetGameId());
    return game ? game->GetName() : std::string();
}

} // namespace

void connectConfigToHost()
{
    theGameClientLibUtil().setItemLookup([](int64_t id) -> std::optional<GameClientLibUtil::ItemPrototypeInfo> {
        // Negative ids are refused before the cast, because -1 would become 4294967295 and be
        // looked up as an ordinary id.
        if (!host::hostExists() || id < 0)
            return std::nullopt;
        auto item = host::theObjectMgr().FindItemPrototype(static_cast<uint32_t>(id));
        if (!item)
            return std::nullopt;
        return GameClientLibUtil::ItemPrototypeInfo{item->name, static_cast<int>(item->imageId)};
    });

    // Without a host the directory reads as an empty text and the app type as nullopt.
    theHallConfigMgr().setHostSide({
        [] { return host::hostExists() ? host::theConfigMgr().GetCurrentUserDir() : std::string(); },
        []() -> std::optional<int> {
            if (!host::hostExists() || !host::hostHasOperation("ConfigMgr", "GetAppType"))
                return std::nullopt;
            return host::theConfigMgr().GetAppType();
        },
    });

    // mainGameName is handed over as a function and not called here, so the game may be set up
    // after this connection.
    theHallResourceReaders().setSources({[] { return theTmAppHelper().getAppChannel(); }, mainGameName,
                                         [] { return engine::Director::instance().getWallClock().unixTime(); }});
}

void connectApiToHost()
{
    auto& api = theTmApiRequest();
    // Runs again for each identity() call of the catalogue, so a new login or session key shows in
    // the next request without connecting again.
    api.setIdentitySource([] {
        TmApiRequest::Identity id;
        // Without a host the fields of this block keep their defaults; those after it are filled
        // either way.
        if (host::hostExists()) {
            id.userId = host::theMyself().GetId();
            id.sessionKey = host::theMyself().GetSessionKey();
            id.appId = host::theConfigMgr().GetAppId();
            id.gameId = host::theConfigMgr().GetGameId();
            id.appName = host::theConfigMgr().GetAppName();
            id.deviceId = host::theAppDelegateBase().getDeviceId();
            if (host::hostHasOperation("AppDelegateBase", "getVersion"))
                id.appVersion = host::theAppDelegateBase().getVersion();
            if (auto plaza = host::thePlazaController().getPlazaAppInfo())
                id.plazaAppVersion = plaza->GetAppVersion();
        }
        id.channel = theTmAppHelper().getAppChannel();
        id.spm = theTmAppHelper().getSpm();
        const auto& signIn = theHallResourceReaders().getSignInJson();
        // A text is taken without its quotes and anything else as its JSON text, so "12" and 12
        // both give 12.
        if (signIn.is_object() && signIn.contains("SignInClassId"))
            id.signInClassId = signIn["SignInClassId"].is_string() ? signIn["SignInClassId"].get<std::string>()
                                                                   : signIn["SignInClassId"].dump();
        id.reliefSignKey = theHallConfigMgr()._reliefSignKey;
        return id;
    });
    // Without a host load() is skipped, and the catalogue keeps the addresses it already had.
    if (host::hostExists()) {
        const auto& cfg = host::theConfigMgr();
        api.load(cfg.GetUrl(static_cast<int>(ConfigUrlIndex::CONFIG_URL_API_DOMAIN), true),
                 cfg.GetUrl(static_cast<int>(ConfigUrlIndex::CONFIG_URL_AUTOUPDATE_CHECK), true));
    }
}

void connectAppHelperToHost()
{
    // Assigns over the existing helper, so references taken earlier reach the new bridge as well.
    if (host::hostExists())
        theTmAppHelper() = TmAppHelper(helperPlatform(host::hostPlatform()), bridgeCall,
                                       {[](std::string_view key) { return engine::UserDefault::instance().getStringForKey(key); },
                                        [](std::string_view key, const std::string& value) {
                                            auto& defaults = engine::UserDefault::instance();
                                            defaults.setStringForKey(key, value);
                                            // Flushed at once, so the value does not wait for a
                                            // later save.
                                            defaults.flush();
                                        }});
}

void connectHallToHost()
{
    // The channel functions set by the first two calls look up theTmAppHelper() when they run, so
    // they see the helper that the third call installs.
    connectConfigToHost();
    connectApiToHost();
    connectAppHelperToHost();
}

} // namespace hall
