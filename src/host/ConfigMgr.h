// The host's configuration: app identity, addresses, per-user settings and saved accounts.
#pragma once

#include "host/SavedAccount.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace host {

// A pure interface: everything but the destructor is left to the implementation, so where the
// values are kept and when they reach the disk is decided there.
class ConfigMgr {
public:
    // Lets an implementation be destroyed through a ConfigMgr pointer.
    virtual ~ConfigMgr() = default;

    virtual int GetAppId() const = 0;
    virtual uint32_t GetGameId() const = 0;
    virtual std::string GetAppName() const = 0;
    virtual int GetAppType() const = 0; // optional
    virtual std::string GetUrl(int index, bool resolved) const = 0;
    // The logged-in user's folder; ends with a separator.
    virtual std::string GetCurrentUserDir() const = 0;
    virtual bool GetBoolConfig(int id) const = 0;
    // The one setter for config ids: GetUInt32Config has no counterpart, so those numbers are
    // read-only through this interface.
    virtual void WriteUserBoolConfig(int id, bool value) = 0;
    virtual uint32_t GetUInt32Config(int id) const = 0;
    virtual bool HasSwitchOption(uint32_t bit) const = 0;
    virtual bool IsOnlyGame() const = 0;

    virtual std::shared_ptr<SavedAccount> GetLastLoginAccount() const = 0;
    virtual std::shared_ptr<SavedAccount> GetLastLoginAccountByType(int loginType) const = 0;
    // Newest first.
    virtual std::vector<std::shared_ptr<SavedAccount>> GetAccountList() const = 0;
    virtual std::shared_ptr<SavedAccount> FindAccountByName(const std::string& userName) const = 0;
    virtual std::shared_ptr<SavedAccount> FindAccountById(uint32_t userId) const = 0;
    virtual void RemoveAccount(uint32_t userId) = 0;
    // Returns nothing, as RemoveAccount does, so the signature gives a caller no word of whether
    // the change was stored.
    virtual void SaveAccount(const SavedAccount& account) = 0;
};

} // namespace host
