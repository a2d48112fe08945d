#include "hall/core/HallHostWiring.h"

#include <ctime>

#include "hall/common/GameClientLibUtil.h"
#include "hall/config/ConfigIds.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/config/HallResourceReaders.h"
#include "hall/core/TmApiRequest.h"
#include "hall/core/TmAppHelper.h"
#include "host/Host.h"
#include "host/HostObjects.h"

namespace hall {

void connectHallToHost()
{
    theHallConfigMgr().setHostSide({
        [] { return host::Host::exists() ? host::theConfigMgr().GetCurrentUserDir() : std::string(); },
        []() -> std::optional<int> {
            if (!host::Host::exists() || !host::hostHasOperation("ConfigMgr", "GetAppType"))
                return std::nullopt;
            return host::theConfigMgr().GetAppType();
        },
    });

    theHallResourceReaders().setSources({[] { return theTmAppHelper().getAppChannel(); }, [] { return std::string(); },
                                         [] { return static_cast<int64_t>(std::time(nullptr)); }});

    auto& api = theTmApiRequest();
    api.setIdentitySource([] {
        TmApiRequest::Identity id;
        if (host::Host::exists()) {
            id.userId = host::theMyself().GetId();
            id.sessionKey = host::theMyself().GetSessionKey();
            id.appId = host::theConfigMgr().GetAppId();
            id.gameId = host::theConfigMgr().GetGameId();
            id.appName = host::theConfigMgr().GetAppName();
            id.deviceId = host::theAppDelegateBase().getDeviceId();
            if (host::hostHasOperation("AppDelegateBase", "getVersion"))
                id.appVersion = host::theAppDelegateBase().getVersion();
        }
        id.channel = theTmAppHelper().getAppChannel();
        id.spm = theTmAppHelper().getSpm();
        const auto& signIn = theHallResourceReaders().getSignInJson();
        if (signIn.is_object() && signIn.contains("SignInClassId"))
            id.signInClassId = signIn["SignInClassId"].is_string() ? signIn["SignInClassId"].get<std::string>()
                                                                   : signIn["SignInClassId"].dump();
        id.reliefSignKey = theHallConfigMgr()._reliefSignKey;
        return id;
    });
    if (host::Host::exists()) {
        const auto& cfg = host::theConfigMgr();
        api.load(cfg.GetUrl(static_cast<int>(ConfigUrlIndex::CONFIG_URL_API_DOMAIN), true),
                 cfg.GetUrl(static_cast<int>(ConfigUrlIndex::CONFIG_URL_AUTOUPDATE_CHECK), true));
    }
}

} // namespace hall
