#include "sim/web/QuestWebRoutes.h"

#include <memory>

#include "sim/lobby/LobbyFixture.h"

namespace sim {

using Json = nlohmann::json;

namespace {

constexpr const char* kClaim = "/v2/TaskReward/";
constexpr int64_t kFinished = 2; // a status above accepted

std::string paramOf(const WebApiServer::Request& request, const char* name)
{
    auto it = request.params.find(name);
    return it == request.params.end() ? std::string() : it->second;
}

std::string textOf(const Json& row, const char* key) { return row.is_object() && row.contains(key) ? row[key].dump() : ""; }

int64_t integer(const Json& object, const char* key)
{
    auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

bool claimable(const Json& quest) { return integer(quest, "Status") >= kFinished && !quest.value("Rewarded", false); }

Json refusal(const char* message) { return {{"IsSuccess", false}, {"Message", message}}; }

} // namespace

QuestWebRoutes::QuestWebRoutes(Json quests, const WebApiServer* server)
    : m_quests(quests.is_array() ? std::move(quests) : Json::array()), m_server(server)
{
}

void QuestWebRoutes::install(WebApiServer& server, const LobbyFixture& fixture)
{
    auto fixed = fixture.webAnswers.find("GET /v2/UserQuests");
    Json quests = fixed != fixture.webAnswers.end() ? fixed->second.value("Data", Json::array()) : Json::array();
    auto routes = std::make_shared<QuestWebRoutes>(std::move(quests), &server);
    server.route("GET /v2/UserQuests", [routes](const WebApiServer::Request& r) { return routes->list(r); });
    server.route("GET /v2/UserQuest", [routes](const WebApiServer::Request& r) { return routes->single(r); });
    server.route(std::string("POST ") + kClaim + "*", [routes](const WebApiServer::Request& r) { return routes->claim(r); });
    server.route("POST /v2/UserQuests", [routes](const WebApiServer::Request& r) { return routes->claimAll(r); });
}

Json& QuestWebRoutes::questsOf(const WebApiServer::Request& request)
{
    const std::string user = paramOf(request, "Uid");
    auto it = m_byUser.find(user);
    return it != m_byUser.end() ? it->second : (m_byUser[user] = m_quests);
}

Json QuestWebRoutes::list(const WebApiServer::Request& request)
{
    const std::string type = paramOf(request, "Type");
    Json rows = Json::array();
    for (const Json& row : questsOf(request))
        if (type.empty() || textOf(row, "QuestType") == type)
            rows.push_back(row);
    return rows;
}

Json QuestWebRoutes::single(const WebApiServer::Request& request)
{
    const std::string id = paramOf(request, "QuestId");
    for (const Json& row : questsOf(request))
        if (textOf(row, "QuestId") == id)
            return row;
    return refusal("任务不存在");
}

Json QuestWebRoutes::reward(const WebApiServer::Request& request, Json& quest) const
{
    quest["Rewarded"] = true;
    Json answer = {{"IsSuccess", true}, {"DiamondCount", 0}, {"WealthCount", 0}, {"TicketCount", 0},
                   {"ActiveScore", 0},  {"Items", Json::array()}};
    const Json* items = quest.contains("Package") ? &quest["Package"] : nullptr;
    if (items && items->contains("PackageItem") && (*items)["PackageItem"].is_array()) {
        for (const Json& item : (*items)["PackageItem"]) {
            const int64_t amount = integer(item, "Param1");
            switch (integer(item, "PackageType")) {
            case 0: answer["WealthCount"] = answer["WealthCount"].get<int64_t>() + amount; break;
            case 4: answer["TicketCount"] = answer["TicketCount"].get<int64_t>() + amount; break;
            case 11: answer["DiamondCount"] = answer["DiamondCount"].get<int64_t>() + amount; break;
            case 13: answer["ActiveScore"] = answer["ActiveScore"].get<int64_t>() + amount; break;
            case 2: answer["Items"].push_back({{"ItemId", amount}, {"ItemCount", integer(item, "Param2")}}); break;
            default: break;
            }
        }
    }
    if (m_server)
        m_server->credit(paramOf(request, "Uid"), answer["WealthCount"].get<int64_t>());
    return answer;
}

Json QuestWebRoutes::claim(const WebApiServer::Request& request)
{
    const std::string id = request.path.substr(std::string(kClaim).size());
    for (Json& quest : questsOf(request)) {
        if (textOf(quest, "QuestId") != id)
            continue;
        if (quest.value("Rewarded", false))
            return refusal("奖励已经领取过了");
        if (!claimable(quest))
            return refusal("任务尚未完成");
        return reward(request, quest);
    }
    return refusal("任务不存在");
}

// Without a Type, every finished quest but the activity boxes.
Json QuestWebRoutes::claimAll(const WebApiServer::Request& request)
{
    const std::string type = paramOf(request, "Type");
    Json claims = Json::array();
    for (Json& quest : questsOf(request)) {
        const bool ofType = type.empty() ? integer(quest, "QuestType") != kActivityType : textOf(quest, "QuestType") == type;
        if (ofType && claimable(quest))
            claims.push_back(reward(request, quest));
    }
    if (claims.empty())
        return refusal("没有可以领取的奖励");
    return claims;
}

} // namespace sim
