#include "sim/web/QuestWebRoutes.h"

#include <memory>

#include "sim/lobby/LobbyFixture.h"

namespace sim {

using Json = nlohmann::json;

namespace {

std::string paramOf(const WebApiServer::Request& request, const char* name)
{
    auto it = request.params.find(name);
    return it == request.params.end() ? std::string() : it->second;
}

std::string textOf(const Json& row, const char* key) { return row.is_object() && row.contains(key) ? row[key].dump() : ""; }

} // namespace

QuestWebRoutes::QuestWebRoutes(Json quests) : m_quests(quests.is_array() ? std::move(quests) : Json::array()) {}

void QuestWebRoutes::install(WebApiServer& server, const LobbyFixture& fixture)
{
    auto fixed = fixture.webAnswers.find("GET /v2/UserQuests");
    Json quests = fixed != fixture.webAnswers.end() ? fixed->second.value("Data", Json::array()) : Json::array();
    auto routes = std::make_shared<QuestWebRoutes>(std::move(quests));
    server.route("GET /v2/UserQuests", [routes](const WebApiServer::Request& r) { return routes->list(r); });
    server.route("GET /v2/UserQuest", [routes](const WebApiServer::Request& r) { return routes->single(r); });
}

Json QuestWebRoutes::list(const WebApiServer::Request& request) const
{
    const std::string type = paramOf(request, "Type");
    Json rows = Json::array();
    for (const Json& row : m_quests)
        if (type.empty() || textOf(row, "QuestType") == type)
            rows.push_back(row);
    return rows;
}

Json QuestWebRoutes::single(const WebApiServer::Request& request) const
{
    const std::string id = paramOf(request, "QuestId");
    for (const Json& row : m_quests)
        if (textOf(row, "QuestId") == id)
            return row;
    return {{"IsSuccess", false}, {"Message", "任务不存在"}};
}

} // namespace sim
