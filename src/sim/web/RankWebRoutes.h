// The simulated web API's rank lists: the fixture's rows ("Rank" of GET /v2/Rank/UserVipRank and
// GET /v2/Rank/UserScoreRank), all of them at once with their TotalCount and an expiry a minute
// after the server's time, and each user's own entry: the join status of each list and the
// signature, which the two edits change for the next list.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "hall/common/RawJson.h"
#include "sim/web/WebApiServer.h"

namespace sim {

struct LobbyFixture;

class RankWebRoutes {
public:
    static constexpr int64_t kActiveType = 1;
    static constexpr int64_t kScoreType = 3;
    static constexpr int64_t kLifetime = 60; // seconds a list may be shown from the store

    // Adds the routes to the server; their state lives as long as the server keeps them.
    static void install(WebApiServer& server, const LobbyFixture& fixture);

    RankWebRoutes(const WebApiServer& server, const LobbyFixture& fixture);

    nlohmann::json activeRank(const WebApiServer::Request& request);
    nlohmann::json scoreRank(const WebApiServer::Request& request);
    nlohmann::json editStatus(const WebApiServer::Request& request);
    nlohmann::json editSignature(const WebApiServer::Request& request);

private:
    struct Own {
        int64_t activeStatus = 0;
        int64_t scoreStatus = 0;
        std::string signature;
    };
    Own& ownOf(const WebApiServer::Request& request);
    nlohmann::json list(const nlohmann::json& rows, nlohmann::json self) const;

    const WebApiServer& m_server;
    hall::RawJson m_activeRows;
    hall::RawJson m_scoreRows;
    std::map<std::string, Own> m_own; // by user id
};

} // namespace sim
