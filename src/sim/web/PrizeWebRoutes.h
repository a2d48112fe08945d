// The simulated web API's answers of the prize screens that depend on the request: the SMS code
// and the phone binding (bound with the fixture's verification code, remembered per user and
// given back by the bound-number query), the three prize lists in pages by the request's
// PageIndex (their rows are the fixture's "Items" of each list's route), the award and prize
// details looked up in those rows, and the two prize exchanges (well-formed ones accepted).
#pragma once

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "hall/common/RawJson.h"
#include "sim/web/WebApiServer.h"

namespace sim {

struct LobbyFixture;

class PrizeWebRoutes {
public:
    // Adds the routes to the server; their state lives as long as the server keeps them.
    static void install(WebApiServer& server, const LobbyFixture& fixture);

    explicit PrizeWebRoutes(const LobbyFixture& fixture);

    nlohmann::json sms(const WebApiServer::Request& request) const;
    nlohmann::json bindMobile(const WebApiServer::Request& request);
    nlohmann::json boundMobile(const WebApiServer::Request& request) const;
    nlohmann::json exchange(const WebApiServer::Request& request, const char* idKey) const;
    // One page of rows: PageIndex from 1 and PageSize (20 when not given).
    static nlohmann::json page(const WebApiServer::Request& request, const nlohmann::json& rows);
    nlohmann::json awardDetail(const WebApiServer::Request& request) const;
    nlohmann::json prizeDetail(const WebApiServer::Request& request) const;

private:
    std::string m_verificationCode;
    std::map<std::string, std::string> m_bound; // user id → number
    hall::RawJson m_awards;
    hall::RawJson m_prizes;
    hall::RawJson m_records;
};

} // namespace sim
