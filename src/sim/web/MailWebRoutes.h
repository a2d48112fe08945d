// The simulated web API's mail box, by user: the fixture's mails ("Items" of "GET /v2/mails",
// each with ExpiresIn and SentAgo in seconds from the server's time), read marks that stick, one
// attachment or all of them received once (the wealth they carry credited through the server),
// and the whole box deleted.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "hall/common/RawJson.h"
#include "sim/web/WebApiServer.h"

namespace sim {

struct LobbyFixture;

class MailWebRoutes {
public:
    // Adds the routes to the server; their state lives as long as the server keeps them.
    static void install(WebApiServer& server, const LobbyFixture& fixture);

    MailWebRoutes(const WebApiServer& server, const LobbyFixture& fixture);

    nlohmann::json list(const WebApiServer::Request& request);
    nlohmann::json read(const WebApiServer::Request& request, const std::string& prefix);
    nlohmann::json receiveOne(const WebApiServer::Request& request, const std::string& prefix);
    nlohmann::json receiveAll(const WebApiServer::Request& request);
    nlohmann::json deleteAll(const WebApiServer::Request& request);

private:
    nlohmann::json& boxOf(const WebApiServer::Request& request);
    nlohmann::json* mailOf(const WebApiServer::Request& request, const std::string& prefix);

    const WebApiServer& m_server;
    hall::RawJson m_seed;
    std::map<std::string, hall::RawJson> m_boxes; // user id → its mails
};

} // namespace sim
