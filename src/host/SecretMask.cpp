/*
 * Masks secrets in two steps that share the secrets_ set. Describing a call replaces the arguments
 * listed in the table below and remembers their values; scrubbing then replaces those values in
 * any line passed to it. A secret is therefore only scrubbed from lines handled after it was
 * remembered.
 */
#include "host/SecretMask.h"

#include <array>
#include <cctype>

namespace host {
namespace {

// One secret position: the names must match the caller's text exactly, and index counts from zero.
// An operation with two secrets needs two entries.
struct SecretArgument {
    std::string_view object;
    std::string_view operation;
    size_t index;
};

// Positions of secret arguments in the host operations the client calls.
constexpr std::array kSecretArguments{
    SecretArgument{"PlazaController", "setUserPwd", 0},
    SecretArgument{"PlazaController", "setAccessToken", 0},
    SecretArgument{"PlazaController", "setGuestSerialId", 0},
    SecretArgument{"PlazaController", "setThirdPlatform", 2},
    SecretArgument{"PlazaController", "getUserPassword", 0},
    SecretArgument{"PlazaSession", "SendModifyPassword", 0},
    SecretArgument{"PlazaSession", "SendModifyPassword", 1},
    SecretArgument{"PlazaSession", "SendLoginBank", 0},
    SecretArgument{"PlazaSession", "SendWithdrawWealth", 0},
    SecretArgument{"PlazaSession", "SendModifyBankPass", 0},
    SecretArgument{"PlazaSession", "SendModifyBankPass", 1},
    SecretArgument{"PlazaSession", "SendInviteContactPlay", 3},
    SecretArgument{"RoomSession", "SendThirdPlatformLogin", 2},
    SecretArgument{"RoomSession", "SendLoginWithToken", 1},
    SecretArgument{"RoomSession", "SendLogin", 1},
    SecretArgument{"RoomSession", "SendSitdown", 2},
    SecretArgument{"Myself", "SetPasswd", 0},
    SecretArgument{"Myself", "SetBankPasswd", 0},
    SecretArgument{"PlazaSessionEvent", "EVENT_USER_MOBILE_LOGIN_TOKEN", 0},
    SecretArgument{"PlazaSessionEvent", "EVENT_USER_MOBILE_LOGIN_TOKEN", 1},
    SecretArgument{"PlazaSessionEvent", "EVENT_CONTACT_USER_INVITE_PLAY", 3},
};

// Secrets shorter than this are scrubbed only where they stand alone (between characters that
// are not letters or digits): scrubbed everywhere, a password "12" would blot out every number
// that holds it.
constexpr size_t kWordOnlyBelow = 4;

// The cast matters: isalnum is undefined for negative values, which the bytes of non-ASCII text
// can be where char is signed.
bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// Whether the `size` characters at `at` are a word of their own in `line`.
bool standsAlone(const std::string& line, size_t at, size_t size)
{
    // In "pwd 12, id 312" the "12" at 4 stands between a space and a comma and counts; the one at
    // 12 follows a "3" and does not. The line's start and end count as borders.
    return (at == 0 || !isWordChar(line[at - 1])) && (at + size >= line.size() || !isWordChar(line[at + size]));
}

} // namespace

bool SecretMask::isSecretArgument(std::string_view object, std::string_view operation, size_t index)
{
    for (const auto& s : kSecretArguments)
        if (s.object == object && s.operation == operation && s.index == index)
            return true;
    return false;
}

void SecretMask::remember(std::string_view secret)
{
    // An empty string is found at every position, so it must never enter the set that scrub walks.
    if (!secret.empty())
        secrets_.insert(std::string(secret));
}

std::string SecretMask::describeCall(std::string_view object, std::string_view operation, const HostArgs& args)
{
    std::string out = "(";
    for (size_t i = 0; i < args.size(); ++i) {
        out += i ? ", " : "";
        if (isSecretArgument(object, operation, i)) {
            // Remembers the plain text of the value, since that is the form later lines are
            // searched for; the output gets only the mask.
            remember(args[i].toText());
            out += kMasked;
        } else {
            out += args[i].describe();
        }
    }
    return out + ")";
}

std::string SecretMask::scrub(std::string line) const
{
    for (const auto& secret : secrets_) {
        const bool wordOnly = secret.size() < kWordOnlyBelow;
        for (size_t at = line.find(secret); at != std::string::npos;) {
            if (wordOnly && !standsAlone(line, at, secret.size())) {
                // Moves on by one character, not by the secret's length, so an overlapping
                // occurrence is still checked.
                at = line.find(secret, at + 1);
                continue;
            }
            line.replace(at, secret.size(), kMasked);
            // Resumes after the inserted mask. Searching from the same place would find a secret
            // such as "*" in the mask again and never end.
            at = line.find(secret, at + kMasked.size());
        }
    }
    return line;
}

} // namespace host
