// Keeps passwords, digests, tokens, session keys and bank passwords out of printed logs. Calls
// whose arguments are secret are known by name; every secret value seen is also scrubbed from any
// later line, wherever it appears.
#pragma once

#include "host/HostValue.h"

#include <set>
#include <string>
#include <string_view>

namespace host {

class SecretMask {
public:
    static constexpr std::string_view kMasked = "***";

    // True when argument `index` of object.operation is a secret.
    static bool isSecretArgument(std::string_view object, std::string_view operation, size_t index);

    void remember(std::string_view secret);
    // The call's arguments for a log line, secret ones replaced; other remembered secrets are
    // scrubbed when the whole line is logged.
    std::string describeCall(std::string_view object, std::string_view operation, const HostArgs& args);
    // The line with every remembered secret replaced.
    std::string scrub(std::string line) const;

private:
    // Longest first, so a secret that contains a shorter one is still replaced whole.
    struct LongestFirst {
        bool operator()(const std::string& a, const std::string& b) const
        {
            return a.size() != b.size() ? a.size() > b.size() : a < b;
        }
    };
    std::set<std::string, LongestFirst> secrets_;
};

} // namespace host
