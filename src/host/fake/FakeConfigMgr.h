// The stand-in's configuration: app identity and addresses, per-user settings, saved accounts.
// Accounts live in memory, and once an account file is opened also on disk: their public fields in
// that file, their digests, tokens and bank passwords in the credential storage. Neither is ever
// printed.
#pragma once

#include "host/ConfigMgr.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace host {

class Host;

class FakeConfigMgr final : public ConfigMgr {
public:
    static constexpr int kBoolConfigCount = 22;
    static constexpr int kUrlCount = 9;

    explicit FakeConfigMgr(Host& host);

    int GetAppId() const override;
    uint32_t GetGameId() const override;
    std::string GetAppName() const override;
    int GetAppType() const override;
    std::string GetUrl(int index, bool resolved) const override;
    std::string GetCurrentUserDir() const override;
    bool GetBoolConfig(int id) const override;
    void WriteUserBoolConfig(int id, bool value) override;
    uint32_t GetUInt32Config(int id) const override;
    bool HasSwitchOption(uint32_t bit) const override;
    bool IsOnlyGame() const override;

    std::shared_ptr<SavedAccount> GetLastLoginAccount() const override;
    std::shared_ptr<SavedAccount> GetLastLoginAccountByType(int loginType) const override;
    std::vector<std::shared_ptr<SavedAccount>> GetAccountList() const override;
    std::shared_ptr<SavedAccount> FindAccountByName(const std::string& userName) const override;
    std::shared_ptr<SavedAccount> FindAccountById(uint32_t userId) const override;
    void RemoveAccount(uint32_t userId) override;
    void SaveAccount(const SavedAccount& account) override;

    // --- stand-in side ---
    int appId = 1;
    uint32_t gameId = 0;
    std::string appName = "trelmoor";
    int appType = 0;
    uint32_t switchOptions = 0;
    bool onlyGame = false;
    std::map<int, uint32_t> uint32Configs;
    std::vector<std::string> urls;
    void setBoolConfigDefault(int id, bool value) { boolDefaults_[id] = value; }
    // Reads the saved accounts kept in `path` (the secrets from the credential storage) and keeps
    // every change there from now on. A damaged record is skipped and logged, the file kept aside
    // and the good records written back; a file that is not an account list is kept aside too,
    // and saves start a new one.
    void openAccountFile(std::string path);

private:
    std::shared_ptr<SavedAccount> accountFromJson(const nlohmann::json& entry) const;
    uint32_t userKey() const;
    void storeAccounts() const;

    Host& host_;
    std::map<int, bool> boolDefaults_;
    std::map<uint32_t, std::map<int, bool>> userBools_; // by user id
    std::vector<std::shared_ptr<SavedAccount>> accounts_; // newest first
    std::string accountFile_;
};

} // namespace host
