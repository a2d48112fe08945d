#include "host/fake/FakeConfigMgr.h"

#include "host/fake/Host.h"
#include "host/fake/FakeMyself.h"

#include <algorithm>
#include <filesystem>

namespace host {
namespace {
constexpr std::string_view kObject = "ConfigMgr";
// Settings that start off: bank-password memory, the examiner build, auto-ready, only-game and
// the two unread checks; every show-switch starts on.
constexpr int kOffByDefault[] = {0, 2, 3, 4, 19, 20};
} // namespace

FakeConfigMgr::FakeConfigMgr(Host& host) : host_(host)
{
    for (int id = 0; id < kBoolConfigCount; ++id)
        boolDefaults_[id] = std::find(std::begin(kOffByDefault), std::end(kOffByDefault), id) == std::end(kOffByDefault);
    urls = {"http://face.trelmoor.test/$CustomFace$",
            "http://update.trelmoor.test/check?app=$app$&v=$appversion$&c=$channel$&p=$percentile$",
            "http://pay.trelmoor.test/order",
            "http://127.0.0.1:18080",
            "http://127.0.0.1:18081",
            "http://activity.trelmoor.test/",
            "http://market.trelmoor.test/",
            "http://rank.trelmoor.test/",
            "http://replay.trelmoor.test/"};
    uint32Configs[9] = 0;
}

int FakeConfigMgr::GetAppId() const
{
    host_.call(kObject, "GetAppId", {});
    return appId;
}

uint32_t FakeConfigMgr::GetGameId() const
{
    host_.call(kObject, "GetGameId", {});
    return gameId;
}

std::string FakeConfigMgr::GetAppName() const
{
    host_.call(kObject, "GetAppName", {});
    return appName;
}

int FakeConfigMgr::GetAppType() const
{
    if (auto v = host_.call(kObject, "GetAppType", {}); v && !v->isNone())
        return static_cast<int>(v->toInt());
    return appType;
}

std::string FakeConfigMgr::GetUrl(int index, bool resolved) const
{
    if (auto v = host_.call(kObject, "GetUrl", {index, resolved}); v && !v->isNone())
        return v->toText();
    return index >= 0 && static_cast<size_t>(index) < urls.size() ? urls[static_cast<size_t>(index)] : std::string{};
}

uint32_t FakeConfigMgr::userKey() const { return host_.myself().id; }

std::string FakeConfigMgr::GetCurrentUserDir() const
{
    namespace fs = std::filesystem;
    fs::path dir = fs::path(host_.dataDir()) / "users" / std::to_string(userKey());
    std::error_code ec;
    fs::create_directories(dir, ec);
    std::string text = dir.string();
    if (text.empty() || text.back() != '/')
        text += '/';
    return text;
}

bool FakeConfigMgr::GetBoolConfig(int id) const
{
    if (auto v = host_.call(kObject, "GetBoolConfig", {id}); v && !v->isNone())
        return v->toBool();
    auto user = userBools_.find(userKey());
    if (user != userBools_.end()) {
        auto it = user->second.find(id);
        if (it != user->second.end())
            return it->second;
    }
    auto it = boolDefaults_.find(id);
    return it != boolDefaults_.end() && it->second;
}

void FakeConfigMgr::WriteUserBoolConfig(int id, bool value)
{
    if (host_.call(kObject, "WriteUserBoolConfig", {id, value}))
        return;
    if (id < 0 || id >= kBoolConfigCount) {
        host_.log("WriteUserBoolConfig refused: unknown setting " + std::to_string(id));
        return;
    }
    userBools_[userKey()][id] = value;
}

uint32_t FakeConfigMgr::GetUInt32Config(int id) const
{
    if (auto v = host_.call(kObject, "GetUInt32Config", {id}); v && !v->isNone())
        return static_cast<uint32_t>(v->toInt());
    auto it = uint32Configs.find(id);
    return it == uint32Configs.end() ? 0 : it->second;
}

bool FakeConfigMgr::HasSwitchOption(uint32_t bit) const
{
    host_.call(kObject, "HasSwitchOption", {bit});
    return bit != 0 && (switchOptions & bit) == bit;
}

bool FakeConfigMgr::IsOnlyGame() const
{
    host_.call(kObject, "IsOnlyGame", {});
    return onlyGame;
}

std::shared_ptr<SavedAccount> FakeConfigMgr::GetLastLoginAccount() const
{
    host_.call(kObject, "GetLastLoginAccount", {});
    return accounts_.empty() ? nullptr : accounts_.front();
}

std::shared_ptr<SavedAccount> FakeConfigMgr::GetLastLoginAccountByType(int loginType) const
{
    host_.call(kObject, "GetLastLoginAccountByType", {loginType});
    for (const auto& a : accounts_)
        if (a->loginType == loginType)
            return a;
    return nullptr;
}

std::vector<std::shared_ptr<SavedAccount>> FakeConfigMgr::GetAccountList() const
{
    host_.call(kObject, "GetAccountList", {});
    return accounts_;
}

std::shared_ptr<SavedAccount> FakeConfigMgr::FindAccountByName(const std::string& userName) const
{
    host_.call(kObject, "FindAccountByName", {userName});
    for (const auto& a : accounts_)
        if (!userName.empty() && a->userName == userName)
            return a;
    return nullptr;
}

std::shared_ptr<SavedAccount> FakeConfigMgr::FindAccountById(uint32_t userId) const
{
    host_.call(kObject, "FindAccountById", {userId});
    for (const auto& a : accounts_)
        if (a->userId == userId)
            return a;
    return nullptr;
}

void FakeConfigMgr::RemoveAccount(uint32_t userId)
{
    if (host_.call(kObject, "RemoveAccount", {userId}))
        return;
    std::erase_if(accounts_, [userId](const auto& a) { return a->userId == userId; });
}

void FakeConfigMgr::SaveAccount(const SavedAccount& account)
{
    for (const auto& secret : {account.userPasswd, account.accessToken, account.bankPasswd})
        host_.rememberSecret(secret);
    if (host_.call(kObject, "SaveAccount", {std::make_shared<SavedAccount>(account)}))
        return;
    // The saved account goes first; one record per user (or per name for records without an id).
    std::erase_if(accounts_, [&](const auto& a) {
        return account.userId != 0 ? a->userId == account.userId : a->userName == account.userName;
    });
    accounts_.insert(accounts_.begin(), std::make_shared<SavedAccount>(account));
}

} // namespace host
