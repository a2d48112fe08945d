// The simulated web API's answers of the prize screens that depend on the request: the SMS code
// and the phone binding (bound with the fixture's verification code, remembered per user and
// given back by the bound-number query) and the two prize exchanges (well-formed ones accepted).
#pragma once

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "sim/web/WebApiServer.h"

namespace sim {

struct LobbyFixture;

class PrizeWebRoutes {
public:
    // Adds the routes to the server; their state lives as long as the server keeps them.
    static void install(WebApiServer& server, const LobbyFixture& fixture);

    explicit PrizeWebRoutes(std::string verificationCode) : m_verificationCode(std::move(verificationCode)) {}

    nlohmann::json sms(const WebApiServer::Request& request) const;
    nlohmann::json bindMobile(const WebApiServer::Request& request);
    nlohmann::json boundMobile(const WebApiServer::Request& request) const;
    nlohmann::json exchange(const WebApiServer::Request& request, const char* idKey) const;

private:
    std::string m_verificationCode;
    std::map<std::string, std::string> m_bound; // user id → number
};

} // namespace sim
