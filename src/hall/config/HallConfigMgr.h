// The hall's additions to the host's configuration object: the per-user Hall.* keys of
// config.ini, the app-wide Public.* keys of config/config.ini, and the pending payment order.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "hall/config/ConfigIds.h"
#include "host/Config.h"

namespace hall {

class HallConfigMgr {
public:
    // The first-run guide's configuration: the web API quest it asks for and whose rewards it shows.
    struct NoviceBootCfg {
        int64_t taskId = 0;
    };
    // What the hall reads of the host's native configuration object.
    struct HostSide {
        std::function<std::string()> currentUserDir;  // ends with a separator
        std::function<std::optional<int>()> appType;   // none when the host build lacks it
    };

    HallConfigMgr();

    void setHostSide(HostSide side) { m_host = std::move(side); }

    // Per-user keys, in the order they are loaded.
    void loadUserConfigValue();
    void writeStringUserConfig(ConfigStringValues id);
    void writeIntUserConfig(ConfigUInt32Values id);
    void writeBoolUserConfig(int id);

    // App-wide keys, read once per run.
    void loadConfig();

    // The extra-configuration plug-in's hook: a fresh record on every call, so no caller's change
    // reaches the next. None while no plug-in has set it.
    void setNoviceBootCfgHook(std::function<NoviceBootCfg()> hook) { m_noviceBootCfg = std::move(hook); }
    std::optional<NoviceBootCfg> getNoviceBootCfg() const;

    bool isQDVClient() const;
    bool isBriskoClient() const;

    // Pending payment order (orderJson.ini, key Hall.OrderInfo).
    void writePayOrderInfo(const nlohmann::json& order);
    nlohmann::json loadPayOrderInfoJson();

    // The per-user settings file last loaded.
    const std::string& userConfigPath() const { return _strPath; }

    // Per-user fields, between a load and a write.
    int64_t _lastHallScene = 0;
    std::string _lastTaskClickDate;
    std::string _lastActiveClickDate;
    std::string _lastMessageClickDate;
    std::string _lastRecommendClickDate;
    std::string _lastLotteryClickDate;
    std::string _lastLoginDate;
    std::string _lastActivityDate;
    std::string _lastTaskDate;
    std::string _lastLotteryDate;
    std::string _lotteryTime;
    int64_t _lotteryCount = 0;
    std::string _firstLoginDate;
    std::string _lastPopupFinishDate;
    std::string _firstNoviceBootDate;
    std::string _addresseeDetail;
    int64_t _unreadLetterCount = 0;
    int64_t _preferentialRechargeCount = 0;
    std::string _preferentialRechargeDate;
    std::string _propGuideConfig;
    std::string _gameLimitRechargeSwitch;
    std::string _firstLoginSuccess;
    std::string _firstQuickJoin;

    // App-wide fields; unset until the first loadConfig.
    std::optional<int64_t> _plazaSysMsgDiffTime;
    std::optional<int64_t> _hallAdRepeatTime;
    // The relief requests' signing text, shared with the web API (Public.ReliefSignKey).
    std::string _reliefSignKey;
    // The app's web site, linked from shares (Public.WebSiteUrl).
    std::string _webSiteUrl;
    // Scheme and host of the help and notice pages (Public.WebPageUrl).
    std::string _webPageUrl;
    // Hosts that in-app web views may reach over plain http (Public.WebPlainHttpHosts, comma
    // separated); https is allowed to any host.
    std::vector<std::string> _webPlainHttpHosts;
    // The account web site (https; Public.AccountSiteUrl): password recovery and real-name pages.
    std::string _accountSiteUrl;
    // Hosts app updates may be fetched from, over https (Public.UpdateHosts, comma separated;
    // ".example.test" takes its sub-domains).
    std::vector<std::string> _updateHosts;

private:
    std::string userFile(const char* name) const;
    bool appTypeIs(int type) const;
    bool saveReloaded(const std::function<void(host::Config&)>& change);

    HostSide m_host;
    std::function<NoviceBootCfg()> m_noviceBootCfg;
    std::optional<host::Config> _cfg;
    std::string _strPath;
    host::Config m_orderCfg;
};

HallConfigMgr& theHallConfigMgr();

} // namespace hall
