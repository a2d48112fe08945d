/*
 * Moves the hall's settings between files and the manager's public fields. For per-user settings
 * one table ties each stored key to a field and a write id: loading fills every field in the
 * table, and a write call picks one row by id and stores that field's current value.
 * loadUserConfigValue has to run before any write, because it sets the path the writes go to.
 * App-wide settings are read through a temporary configuration object and fill only what is still
 * unset. The pending payment order has its own file and its own configuration object, so it shares
 * no state with the other settings.
 */
#include "hall/config/HallConfigMgr.h"

#include <nlohmann/json.hpp>

#include <array>
#include <limits>
#include <variant>

#include "hall/common/HallLog.h"
#include "hall/common/TextUtil.h"
#include "engine/base/JsonText.h"
#include "engine/platform/FileUtils.h"
#include "hall/config/HallConstants.h"

namespace hall {

namespace {

using IntField = int64_t HallConfigMgr::*;
using TextField = std::string HallConfigMgr::*;

// One row of the per-user table. The ids come from two separate enums whose numbers may coincide,
// so writeId identifies a row only together with the alternative held in field: text id 3 and
// integer id 3 would be two different rows.
struct UserKey {
    const char* key;
    std::variant<IntField, TextField> field;
    int writeId; // a ConfigStringValues id for texts, a ConfigUInt32Values id for integers
};

// Both enums are reduced to int so that a single writeId member can hold either kind.
constexpr int str(ConfigStringValues id) { return static_cast<int>(id); }
constexpr int num(ConfigUInt32Values id) { return static_cast<int>(id); }

using S = ConfigStringValues;
using U = ConfigUInt32Values;
using M = HallConfigMgr;

// The 23 keys in load order. The key spellings are the stored files' own.
const std::array<UserKey, 23> kUserKeys{{
    {"Hall.LastHallScene", &M::_lastHallScene, num(U::CONFIG_UINT32_LAST_HALL_SCENE)},
    {"Hall.LastTaskClickDate", &M::_lastTaskClickDate, str(S::CONFIG_STRING_LAST_TASK_CLICK_DATE)},
    {"Hall.LastActiveClickDate", &M::_lastActiveClickDate, str(S::CONFIG_STRING_LAST_ACTIVE_CLICK_DATE)},
    {"Hall.LastMessageClickDate", &M::_lastMessageClickDate, str(S::CONFIG_STRING_LAST_MESSAGE_CLICK_DATE)},
    {"Hall.LastRecommendClickDate", &M::_lastRecommendClickDate, str(S::CONFIG_STRING_LAST_RECOMMEND_CLICK_DATE)},
    {"Hall.LastLotteryClickDate", &M::_lastLotteryClickDate, str(S::CONFIG_STRING_LAST_LOTTERY_CLICK_DATE)},
    {"Hall.LastLoginDate", &M::_lastLoginDate, str(S::CONFIG_STRING_LAST_LOGIN_DATE)},
    {"Hall.LastActivityDate", &M::_lastActivityDate, str(S::CONFIG_STRING_LAST_ACTIVITY_DATE)},
    {"Hall.LastTaskDate", &M::_lastTaskDate, str(S::CONFIG_STRING_LAST_TASK_DATE)},
    {"Hall.LastLotteryDate", &M::_lastLotteryDate, str(S::CONFIG_STRING_LAST_LOTTERY_DATE)},
    {"Hall.LotteryTimeDate", &M::_lotteryTime, str(S::CONFIG_STRING_LOTTERY_TIME)},
    {"Hall.LotteryTodayCount", &M::_lotteryCount, num(U::CONFIG_UINT32_LOTTERY_COUNT)},
    {"Hall.FirstLoginDate", &M::_firstLoginDate, str(S::CONFIG_STRING_FIRST_LOGIN_DATE)},
    {"Hall.LastPopupFinishDate", &M::_lastPopupFinishDate, str(S::CONFIG_STRING_LAST_POPUP_FINISH_DATE)},
    {"Hall.FirstNoviceBootDate", &M::_firstNoviceBootDate, str(S::CONFIG_STRING_FIRST_NOVICE_BOOT_DATE)},
    {"Hall.AddresseeDetail", &M::_addresseeDetail, str(S::CONFIG_STRING_ADDRESSEE_DETAIL)},
    {"Hall.UnreadLetterCount", &M::_unreadLetterCount, num(U::CONFIG_UINT32_UNREADLETTER_COUNT)},
    {"Hall.PreferentialRechargeCount", &M::_preferentialRechargeCount, num(U::CONFIG_UINT32_PREFERENTIAL_RECHARGE_COUNT)},
    {"Hall.PreferentialRecharegeDate", &M::_preferentialRechargeDate, str(S::CONFIG_STRING_PREFERENTIAL_RECHARGE_DATE)},
    {"Hall.PropGuideConfig", &M::_propGuideConfig, str(S::CONFIG_STRING_PROP_GUIDE_CONFIG)},
    {"Hall.GameLimitRechargeSwitch", &M::_gameLimitRechargeSwitch, str(S::CONFIG_STRING_GAME_RECHARGE_LIMIT_SWITCH)},
    {"Hall.FirsLoginSuccess", &M::_firstLoginSuccess, str(S::CONFIG_STRING_FIRST_LOGIN_SUCCESS)},
    {"Hall.FirstQuickJoin", &M::_firstQuickJoin, str(S::CONFIG_STRING_FIRST_QUICK_JOIN)},
}};

// Looks for a row of the wanted field type first and the id second, which keeps equal numbers of
// the two enums apart. The returned pointer refers to the static table and stays valid.
template <typename Field>
const UserKey* findKey(int writeId)
{
    for (const auto& k : kUserKeys)
        if (std::holds_alternative<Field>(k.field) && k.writeId == writeId)
            return &k;
    // An id without a row is not an error here; the writers then save the file without changing a
    // key.
    return nullptr;
}

constexpr const char* kAppConfigFile = "config/config.ini";
// The broadcast and advert intervals: a zero or negative one would fire every frame.
constexpr int64_t kMaxIntervalSeconds = 24 * 60 * 60;

} // namespace

// Installs defaults that need no host: no user directory, which leaves bare file names, and no app
// type, which makes both edition checks false.
HallConfigMgr::HallConfigMgr()
{
    m_host.currentUserDir = [] { return std::string(); };
    m_host.appType = [] { return std::optional<int>(); };
}

// Plain joining without a separator of its own: "/u/7/" and "config.ini" give "/u/7/config.ini",
// whereas "/u/7" would give "/u/7config.ini". An unset callback counts as an empty directory.
std::string HallConfigMgr::userFile(const char* name) const
{
    return (m_host.currentUserDir ? m_host.currentUserDir() : std::string()) + name;
}

// Works out the path again on each call, so calling it after a change of user switches to that
// user's file. Every field of the table is overwritten, including changes that have not been
// written yet.
void HallConfigMgr::loadUserConfigValue()
{
    if (!_cfg)
        _cfg.emplace();
    _strPath = userFile("config.ini");
    // A failed read does not end the load: the loop below still assigns every field, and the path
    // stays set so that a later write tries the file again.
    if (!_cfg->SetSource(_strPath))
        hallWarn("HallConfigMgr: cannot read " + _strPath + ", using defaults");
    for (const auto& k : kUserKeys) {
        // The alternative held by the row selects both the reader and the field type. Integers are
        // asked for within 0 to 4294967295, although the fields themselves are 64 bits wide.
        if (const auto* f = std::get_if<IntField>(&k.field))
            this->*(*f) = _cfg->GetIntInRange(k.key, 0, 0, std::numeric_limits<uint32_t>::max());
        else
            this->*std::get<TextField>(k.field) = _cfg->GetStringDefault(k.key, "");
    }
}

// The card game keeps its own keys in the same file, so every write starts from the file as it
// now is (read again only when the other writer changed it) and changes only the hall's key
// before the host's atomic save.
bool HallConfigMgr::saveReloaded(const std::function<void(host::Config&)>& change)
{
    if (!_cfg)
        _cfg.emplace();
    // The path is empty only before the first loadUserConfigValue, since userFile adds a file name
    // even when there is no directory.
    if (_strPath.empty()) {
        hallWarn("HallConfigMgr: no per-user settings file loaded; nothing written");
        return false;
    }
    // An unreadable file is left alone rather than replaced by the hall's keys only.
    const bool current = _cfg->source() == _strPath ? _cfg->Refresh() : _cfg->SetSource(_strPath);
    if (!current) {
        hallWarn("HallConfigMgr: cannot re-read " + _strPath + "; nothing written");
        return false;
    }
    // An empty callback is allowed and means saving without a change, which is what
    // writeBoolUserConfig asks for.
    if (change)
        change(*_cfg);
    if (!_cfg->Save()) {
        hallWarn("HallConfigMgr: cannot save " + _strPath);
        return false;
    }
    return true;
}

// Stores the field as it is now, so the caller assigns the field first: set _lastLoginDate, then
// pass CONFIG_STRING_LAST_LOGIN_DATE to write Hall.LastLoginDate. Other fields changed meanwhile
// are not written. A failure shows only in the log, since the result of saveReloaded is not passed
// on.
void HallConfigMgr::writeStringUserConfig(ConfigStringValues id)
{
    const UserKey* k = findKey<TextField>(static_cast<int>(id));
    saveReloaded([&](host::Config& cfg) {
        if (k)
            cfg.SetString(k->key, this->*std::get<TextField>(k->field));
    });
}

// The integer counterpart of writeStringUserConfig. Nothing limits the value at this point, so
// keep the field within the 0 to 4294967295 that the load asks for.
void HallConfigMgr::writeIntUserConfig(ConfigUInt32Values id)
{
    const UserKey* k = findKey<IntField>(static_cast<int>(id));
    saveReloaded([&](host::Config& cfg) {
        if (k)
            cfg.SetInt(k->key, this->*std::get<IntField>(k->field));
    });
}

void HallConfigMgr::writeBoolUserConfig(int)
{
    // Per-user booleans are the host's (WriteUserBoolConfig); this only saves the file.
    saveReloaded({});
}

// Fills only what is still unset, so a value assigned before the call wins over the file. The two
// intervals hold a value after the first call and are not read again; a text or host list that
// stayed empty is tried again on the next call.
void HallConfigMgr::loadConfig()
{
    host::Config cfg;
    if (auto text = engine::FileUtils::instance().getStringFromFile(kAppConfigFile))
        cfg.LoadText(*text, kAppConfigFile);
    else
        hallLog(std::string(kAppConfigFile) + " open field");
    // The default is 30 seconds and the accepted range 1 to 86400; the advert interval below
    // differs only in its default of 10.
    if (!_plazaSysMsgDiffTime)
        _plazaSysMsgDiffTime = cfg.GetIntInRange("Public.PlazaSysMsgDiffTime", 30, 1, kMaxIntervalSeconds);
    if (!_hallAdRepeatTime)
        _hallAdRepeatTime = cfg.GetIntInRange("Public.HallAdRepeatTime", 10, 1, kMaxIntervalSeconds);
    if (HallConstants::DEFAULT_BANK_PASSWORD().empty())
        HallConstants::setDefaultBankPassword(cfg.GetStringDefault("Public.DefaultBankPassword", ""));
    if (_reliefSignKey.empty())
        _reliefSignKey = cfg.GetStringDefault("Public.ReliefSignKey", "");
    if (_webSiteUrl.empty())
        _webSiteUrl = cfg.GetStringDefault("Public.WebSiteUrl", "");
    if (_webPageUrl.empty())
        _webPageUrl = cfg.GetStringDefault("Public.WebPageUrl", "");
    // Emptiness is tested once, before the loop, so all hosts of the list are added and not just
    // the first. Empty parts are skipped: "a.test,,b.test" gives two hosts.
    if (_webPlainHttpHosts.empty())
        for (const std::string& host : TextUtil::StringSplit(cfg.GetStringDefault("Public.WebPlainHttpHosts", ""), ","))
            if (!host.empty())
                _webPlainHttpHosts.push_back(host);
    if (_accountSiteUrl.empty())
        _accountSiteUrl = cfg.GetStringDefault("Public.AccountSiteUrl", "");
    if (_updateHosts.empty())
        for (const std::string& host : TextUtil::StringSplit(cfg.GetStringDefault("Public.UpdateHosts", ""), ","))
            if (!host.empty())
                _updateHosts.push_back(host);
}

// An unknown app type matches nothing, so a false answer means "not known to be this edition" and
// does not point to another one.
bool HallConfigMgr::appTypeIs(int type) const
{
    auto appType = m_host.appType ? m_host.appType() : std::nullopt;
    return appType && *appType == type;
}

// Without a hook the result is none and not a default record, so callers can tell a missing
// plug-in from a record whose taskId is 0.
std::optional<HallConfigMgr::NoviceBootCfg> HallConfigMgr::getNoviceBootCfg() const
{
    if (!m_noviceBootCfg)
        return std::nullopt;
    return m_noviceBootCfg();
}

bool HallConfigMgr::isQDVClient() const
{
    return appTypeIs(HallConstants::APP_CLIENT_QDV);
}

bool HallConfigMgr::isBriskoClient() const
{
    return appTypeIs(HallConstants::APP_CLIENT_BRISKO);
}

// Keeps the whole order as JSON text under a single key. Passing null stores "{}", which
// loadPayOrderInfoJson reads back as an empty object, so null is the way to clear a pending order.
// dump() throws on text that is not valid UTF-8, and in that case nothing is saved.
void HallConfigMgr::writePayOrderInfo(const nlohmann::json& order)
{
    // Worked out on every call, so the order follows the user who is current now and not the one
    // whose settings were loaded last.
    const std::string path = userFile("orderJson.ini");
    m_orderCfg.SetSource(path);
    // The conditional yields a temporary in both cases, a copy when order is not null, and binding
    // it to the const reference keeps it alive until the end of the function.
    const nlohmann::json& value = order.is_null() ? nlohmann::json::object() : order;
    m_orderCfg.SetString("Hall.OrderInfo", value.dump());
    if (!m_orderCfg.Save())
        hallWarn("HallConfigMgr: cannot save " + path);
}

// Always returns an object, empty when nothing usable is stored, so callers can look up members
// without checking the type first. Reading does not remove the stored order.
nlohmann::json HallConfigMgr::loadPayOrderInfoJson()
{
    const std::string path = userFile("orderJson.ini");
    m_orderCfg.SetSource(path);
    const std::string text = m_orderCfg.GetStringDefault("Hall.OrderInfo", "");
    if (text.empty())
        return nlohmann::json::object();
    auto order = engine::parseJsonText(text);
    // Valid JSON of another kind, such as "[1]" or "5", is turned down as well, because the result
    // has to be an object.
    if (order.is_discarded() || !order.is_object()) {
        hallWarn("HallConfigMgr: Hall.OrderInfo of " + path + " is not a JSON object; no pending order");
        return nlohmann::json::object();
    }
    return order;
}

} // namespace hall
