#include "host/SecretMask.h"

#include <array>

namespace host {
namespace {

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

// Short values ("0", "1") are not scrubbed: they would blot out every number of the log.
constexpr size_t kMinimumSecretLength = 4;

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
    if (secret.size() >= kMinimumSecretLength)
        secrets_.insert(std::string(secret));
}

std::string SecretMask::describeCall(std::string_view object, std::string_view operation, const HostArgs& args)
{
    std::string out = "(";
    for (size_t i = 0; i < args.size(); ++i) {
        out += i ? ", " : "";
        if (isSecretArgument(object, operation, i)) {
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
        for (size_t at = line.find(secret); at != std::string::npos; at = line.find(secret, at + kMasked.size()))
            line.replace(at, secret.size(), kMasked);
    }
    return line;
}

} // namespace host
