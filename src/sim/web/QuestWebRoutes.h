// The simulated web API's quests: the fixture's quest rows ("Data" of GET /v2/UserQuests) sent as
// the list the API sends, only the rows of the asked Type when one is asked, and one row by its
// QuestId for GET /v2/UserQuest (the first-run guide's novice quest).
#pragma once

#include <nlohmann/json.hpp>

#include "sim/web/WebApiServer.h"

namespace sim {

struct LobbyFixture;

class QuestWebRoutes {
public:
    static void install(WebApiServer& server, const LobbyFixture& fixture);

    explicit QuestWebRoutes(nlohmann::json quests);

    nlohmann::json list(const WebApiServer::Request& request) const;
    nlohmann::json single(const WebApiServer::Request& request) const;

private:
    nlohmann::json m_quests;
};

} // namespace sim
