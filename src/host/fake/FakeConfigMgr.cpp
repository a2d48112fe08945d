/*
 * Answers configuration queries from fields and maps, after offering most of them to the host,
 * whose answer may take precedence. Switches are looked up per logged-in user first and then in
 * the shared defaults. Saved accounts form one list, newest first, which SaveAccount and
 * RemoveAccount change and then pass to storeAccounts(). Nothing reaches the disk until
 * openAccountFile() has set a path; from then on the public fields go to that file and the secrets
 * to the credential storage, and loading joins them again.
 */
#include "host/fake/FakeConfigMgr.h"

#include "host/fake/Host.h"
#include "host/fake/FakeCredentialStore.h"
#include "host/fake/FakeMyself.h"
#include "host/fake/StoredJson.h"

#include "engine/base/IntegerRange.h"
#include "engine/platform/FileUtils.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <limits>
#include <optional>

namespace host {
namespace {
constexpr std::string_view kObject = "ConfigMgr";
// Settings that start off: bank-password memory, the examiner build, auto-ready, only-game and
// the two unread checks; every show-switch starts on.
constexpr int kOffByDefault[] = {0, 2, 3, 4, 19, 20};

// Where an account's secrets stand in the credential storage.
std::string secretKey(const SavedAccount& a, std::string_view field)
{
    // User 42 gives "account/42/token"; a record without an id falls back to its name, as in
    // "account/name:ann/token". Changing this form would orphan the secrets already stored.
    std::string who = a.userId != 0 ? std::to_string(a.userId) : "name:" + a.userName;
    return "account/" + who + "/" + std::string(field);
}

// A field of a saved record into `out`: a missing one keeps the default, one of another type
// or out of the field's range fails the record.
template <class Int>
bool readInteger(const nlohmann::json& entry, const char* key, Int& out)
{
    auto it = entry.find(key);
    if (it == entry.end())
        return true;
    std::optional<int64_t> value;
    // Tested first because the library's is_number_integer() is also true for unsigned numbers,
    // and a value above the int64_t maximum must be refused rather than wrapped.
    if (it->is_number_unsigned()) {
        if (const auto u = it->template get<uint64_t>(); u <= uint64_t(std::numeric_limits<int64_t>::max()))
            value = int64_t(u);
    } else if (it->is_number_integer()) {
        value = it->template get<int64_t>();
    } else if (it->is_number_float()) {
        // A whole number written as a float, such as 5.0, may pass; 5.5 leaves the value empty and
        // fails the record.
        if (const double d = it->template get<double>(); std::trunc(d) == d)
            value = engine::integerInRange(d);
    }
    // Checked in int64_t before narrowing: for a uint32_t field both -1 and 4294967296 are refused
    // instead of wrapping round.
    if (!value || *value < int64_t(std::numeric_limits<Int>::min()) || *value > int64_t(std::numeric_limits<Int>::max()))
        return false;
    out = static_cast<Int>(*value);
    return true;
}

bool readText(const nlohmann::json& entry, const char* key, std::string& out)
{
    auto it = entry.find(key);
    if (it == entry.end())
        return true;
    if (!it->is_string())
        return false;
    out = it->get<std::string>();
    return true;
}
} // namespace

FakeConfigMgr::FakeConfigMgr(Host& host) : host_(host)
{
    // Every id from 0 to kBoolConfigCount - 1 gets an entry: off if listed in kOffByDefault, on
    // otherwise.
    for (int id = 0; id < kBoolConfigCount; ++id)
        boolDefaults_[id] = std::find(std::begin(kOffByDefault), std::end(kOffByDefault), id) == std::end(kOffByDefault);
    // GetUrl() uses the position in this list as its index, so the order must stay as it is.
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
    // The sign is tested before the cast, since a negative index would become a huge size_t. An
    // index outside the list gives an empty string.
    return index >= 0 && static_cast<size_t>(index) < urls.size() ? urls[static_cast<size_t>(index)] : std::string{};
}

// Follows the current login, so the settings and folder chosen through it change when another user
// logs in.
uint32_t FakeConfigMgr::userKey() const { return host_.myself().id; }

std::string FakeConfigMgr::GetCurrentUserDir() const
{
    namespace fs = std::filesystem;
    fs::path dir = fs::path(host_.dataDir()) / "users" / std::to_string(userKey());
    std::error_code ec;
    // The error_code form does not throw when the folder cannot be made; the path is returned all
    // the same.
    fs::create_directories(dir, ec);
    std::string text = dir.string();
    // The result ends in '/', so callers can append a file name directly.
    if (text.empty() || text.back() != '/')
        text += '/';
    return text;
}

bool FakeConfigMgr::GetBoolConfig(int id) const
{
    if (auto v = host_.call(kObject, "GetBoolConfig", {id}); v && !v->isNone())
        return v->toBool();
    // The user's own value comes first, then the default, then false for an unknown id. find() is
    // used because operator[] would add entries and is not available in a const method.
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
    // Keeps ids without a default out of the user's map.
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
    // All bits of the mask must be set: with options 6, asking for 2 is true and asking for 10 is
    // false. A zero mask is false, although the comparison alone would accept it.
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
    // The caller gets the stored record itself, not a copy, so changes to it show in the list but
    // reach the disk only at the next store.
    return accounts_.empty() ? nullptr : accounts_.front();
}

std::shared_ptr<SavedAccount> FakeConfigMgr::GetLastLoginAccountByType(int loginType) const
{
    host_.call(kObject, "GetLastLoginAccountByType", {loginType});
    // The list is newest first, so the first match is the latest login of that type.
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
    // An empty name matches nothing, so records saved without a name are not found by it.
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
    auto removed = std::find_if(accounts_.begin(), accounts_.end(), [userId](const auto& a) { return a->userId == userId; });
    if (removed == accounts_.end())
        return;
    // Secrets are written only while an account file is open. They are erased before the record
    // goes, because their keys are built from its id or name.
    if (!accountFile_.empty())
        for (std::string_view field : {"passwd", "token", "bank"})
            host_.credentialStore().erase(secretKey(**removed, field));
    std::erase_if(accounts_, [userId](const auto& a) { return a->userId == userId; });
    storeAccounts();
}

void FakeConfigMgr::SaveAccount(const SavedAccount& account)
{
    // The host is told the secrets before the call below hands it the whole account.
    for (const auto& secret : {account.userPasswd, account.accessToken, account.bankPasswd})
        host_.rememberSecret(secret);
    if (host_.call(kObject, "SaveAccount", {std::make_shared<SavedAccount>(account)}))
        return;
    // The saved account goes first; one record per user (or per name for records without an id).
    std::erase_if(accounts_, [&](const auto& a) {
        return account.userId != 0 ? a->userId == account.userId : a->userName == account.userName;
    });
    // Inserting at the front keeps the newest-first order that GetLastLoginAccount() relies on.
    accounts_.insert(accounts_.begin(), std::make_shared<SavedAccount>(account));
    storeAccounts();
}

void FakeConfigMgr::openAccountFile(std::string path)
{
    accountFile_ = std::move(path);
    std::string why;
    auto json = readStoredJson(accountFile_, why);
    if (!json && why.empty())
        return; // first run
    if (json && !json->is_array())
        why = "not an account list";
    if (!why.empty()) {
        // Kept aside, so the next save starts a fresh list without overwriting the damaged one.
        const std::string aside = engine::FileUtils::instance().keepAside(accountFile_);
        host_.log("saved accounts: " + accountFile_ + " is " + why + "; kept as " + (aside.empty() ? "it is" : aside));
        // The damaged file could not be set aside, so the path is dropped: storeAccounts() then
        // does nothing, the file is not overwritten, and accounts live in memory only.
        if (aside.empty())
            accountFile_.clear();
        return;
    }
    // A readable list replaces whatever was in memory; the early returns above leave that
    // untouched.
    accounts_.clear();
    size_t skipped = 0;
    for (const auto& entry : *json) {
        if (auto a = accountFromJson(entry))
            accounts_.push_back(std::move(a));
        else
            ++skipped;
    }
    if (skipped == 0)
        return;
    // The whole file goes aside, so the damaged records stay there, and the good ones are written
    // back at once.
    const std::string aside = engine::FileUtils::instance().keepAside(accountFile_);
    host_.log("saved accounts: " + std::to_string(skipped) + " damaged record(s) of " + accountFile_ + " skipped" +
              (aside.empty() ? std::string() : "; the file is kept as " + aside));
    // Written back only once the original has been kept; otherwise the rewrite would lose the
    // damaged records.
    if (!aside.empty())
        storeAccounts();
}

std::shared_ptr<SavedAccount> FakeConfigMgr::accountFromJson(const nlohmann::json& entry) const
{
    if (!entry.is_object())
        return nullptr;
    auto a = std::make_shared<SavedAccount>();
    // Stops at the first bad field. Missing fields pass and keep the defaults of SavedAccount.
    bool ok = readInteger(entry, "userId", a->userId) && readText(entry, "userName", a->userName) &&
              readInteger(entry, "loginType", a->loginType) && readInteger(entry, "tokenExpireTime", a->tokenExpireTime) &&
              readText(entry, "thirdPlatformId", a->thirdPlatformId) && readInteger(entry, "faceId", a->faceId) &&
              readText(entry, "customFaceId", a->customFaceId);
    if (!ok)
        return nullptr;
    auto& store = host_.credentialStore();
    // Must follow the reading of userId and userName, from which secretKey() builds the key.
    a->userPasswd = store.read(secretKey(*a, "passwd"));
    a->accessToken = store.read(secretKey(*a, "token"));
    a->bankPasswd = store.read(secretKey(*a, "bank"));
    return a;
}

void FakeConfigMgr::storeAccounts() const
{
    // No file is open, so the change stays in memory.
    if (accountFile_.empty())
        return;
    auto& store = host_.credentialStore();
    nlohmann::json list = nlohmann::json::array();
    for (const auto& a : accounts_) {
        // The array keeps the list's order, so a later load is newest first again. The secrets are
        // left out here and go to the credential storage below.
        list.push_back({{"userId", a->userId}, {"userName", a->userName}, {"loginType", a->loginType},
                        {"tokenExpireTime", a->tokenExpireTime}, {"thirdPlatformId", a->thirdPlatformId},
                        {"faceId", a->faceId}, {"customFaceId", a->customFaceId}});
        store.write(secretKey(*a, "passwd"), a->userPasswd);
        store.write(secretKey(*a, "token"), a->accessToken);
        store.write(secretKey(*a, "bank"), a->bankPasswd);
    }
    namespace fs = std::filesystem;
    std::error_code ec;
    // A failure here is not reported by itself; it shows when the write below fails. That is only
    // logged, and the list in memory keeps the change.
    fs::create_directories(fs::path(accountFile_).parent_path(), ec);
    if (!engine::FileUtils::instance().writeFileAtomically(list.dump(1), accountFile_))
        host_.log("saved accounts: cannot write " + accountFile_);
}

} // namespace host
