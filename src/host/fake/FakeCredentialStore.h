// The stand-in's protected credential storage: in memory, and in an owner-only file (mode 0600)
// once one is opened, so what it holds survives a restart. The values go to the host's secret
// mask and never into a log line.
#pragma once

#include "host/CredentialStore.h"

#include <map>
#include <string>

namespace host {

class Host;

class FakeCredentialStore final : public CredentialStore {
public:
    explicit FakeCredentialStore(Host& host) : host_(host) {}

    std::string read(const std::string& key) const override;
    void write(const std::string& key, const std::string& value) override;
    void erase(const std::string& key) override;

    // --- stand-in side ---
    // Keeps the values in `path` from now on, after reading what it holds. A file that is not
    // the store's JSON is logged and left as it is; the store then starts empty in memory.
    void open(std::string path);
    const std::string& path() const { return path_; }
    bool contains(const std::string& key) const { return values_.contains(key); }

private:
    void save() const;

    Host& host_;
    std::map<std::string, std::string> values_;
    std::string path_;
    bool writable_ = false; // false while the opened file could not be read as the store's
};

} // namespace host
