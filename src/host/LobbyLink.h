// What the host stand-in needs of a lobby server: the plaza controller hands the login it was
// given, and the lobby session its queries, to the link; the server answers by filling the host's
// records (the user, the game tree, items, messages, contacts) and raising the host's events. The
// simulated lobby stands behind it in the app and the tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

// The login the client set on the plaza controller before connecting.
struct LobbyLogin {
    int loginType = 0; // GlobalDef::LOGIN_T_*
    std::string userName;
    std::string passwordDigest;
    uint32_t userId = 0;
    std::string accessToken;
    std::string mobileNumber;
    std::string guestSerial;
};

// The rules a player chose for a new private table.
struct LobbyBoxRequest {
    uint32_t gameId = 0;
    uint32_t rounds = 0;
    int64_t baseScore = 0;
    std::string options;
    uint32_t duration = 0;
    int payRule = 0;
    uint32_t chairCount = 0;
    bool canStart = false;
};

class LobbyLink {
public:
    virtual ~LobbyLink() = default;

    virtual void onLogin(const LobbyLogin& login) = 0;
    virtual void onQueryRooms(const std::vector<uint32_t>& /*roomIds*/) {}
    virtual void onQueryContacts() {}
    virtual void onCreateBox(const LobbyBoxRequest& request) = 0;
    virtual void onEnterBox(uint32_t code) = 0;
};

} // namespace host
