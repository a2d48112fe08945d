// The simulated web API's invite codes: a player's invite code is an account's user id; each
// player binds one code, never their own, and the check answers whether a code is still to bind.
#pragma once

#include <map>
#include <set>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "sim/web/WebApiServer.h"

namespace sim {

struct LobbyFixture;

class InviteCodeWebRoutes {
public:
    static void install(WebApiServer& server, const LobbyFixture& fixture);

    explicit InviteCodeWebRoutes(std::set<std::string> codes);

    // IsSuccess true while the player has no code bound.
    nlohmann::json check(const WebApiServer::Request& request) const;
    nlohmann::json bind(const WebApiServer::Request& request);

private:
    std::set<std::string> m_codes;
    std::map<std::string, std::string> m_bound; // user id → code
};

} // namespace sim
