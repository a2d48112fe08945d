// The platform's protected credential storage (a keychain or keystore): secret texts by key, kept
// apart from the user defaults and readable by this app's user only. Every value read or written
// is a secret: the host's log never shows it.
#pragma once

#include <string>

namespace host {

class CredentialStore {
public:
    virtual ~CredentialStore() = default;

    // "" when the key holds nothing.
    virtual std::string read(const std::string& key) const = 0;
    // An empty value erases the key.
    virtual void write(const std::string& key, const std::string& value) = 0;
    virtual void erase(const std::string& key) = 0;
};

} // namespace host
