// The simulated web API's quests: the fixture's quest rows ("Data" of GET /v2/UserQuests) sent as
// the list the API sends, only the rows of the asked Type when one is asked, and one row by its
// QuestId for GET /v2/UserQuest (the first-run guide's novice quest). Each user has a copy: a
// finished quest's reward is claimed once, alone (POST /v2/TaskReward/<id>) or with every other
// finished one (POST /v2/UserQuests), and the wealth it gives is credited through the server.
#pragma once

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "sim/web/WebApiServer.h"

namespace sim {

struct LobbyFixture;

class QuestWebRoutes {
public:
    static constexpr int64_t kActivityType = 7;

    static void install(WebApiServer& server, const LobbyFixture& fixture);

    explicit QuestWebRoutes(nlohmann::json quests, const WebApiServer* server = nullptr);

    nlohmann::json list(const WebApiServer::Request& request);
    nlohmann::json single(const WebApiServer::Request& request);
    nlohmann::json claim(const WebApiServer::Request& request);
    nlohmann::json claimAll(const WebApiServer::Request& request);

private:
    nlohmann::json& questsOf(const WebApiServer::Request& request);
    // Marks the quest rewarded and gives what it gives, as a claim's answer.
    nlohmann::json reward(const WebApiServer::Request& request, nlohmann::json& quest) const;

    nlohmann::json m_quests;
    const WebApiServer* m_server;
    std::map<std::string, nlohmann::json> m_byUser;
};

} // namespace sim
