/*
 * Holds a copy of the fixture's quests for each user and moves a quest from accepted to finished
 * to rewarded. dealPlayed counts a finished deal into the quests; claim and claimAll hand finished
 * ones to reward, which marks them, credits wealth through the server and may add a chance on the
 * wheel. list, single, claim, claimAll and dealPlayed each take the mutex for their whole run,
 * while questsOf and reward take no lock and expect the caller to hold it. install returns the
 * shared object as well, so its caller can report deals to the same state the routes show.
 */
#include "sim/web/QuestWebRoutes.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "sim/lobby/LobbyFixture.h"
#include "sim/web/LotteryWebRoutes.h"

namespace sim {

using Json = nlohmann::json;

namespace {

// Written without the method, because claim cuts this length off the request path; install puts
// "POST " in front for the route.
constexpr const char* kClaim = "/v2/TaskReward/";
constexpr int64_t kAccepted = 1;
constexpr int64_t kFinished = 2; // a status above accepted
// The lucky-bag quests and the quests won deals count into.
constexpr int64_t kLuckyBagQuests[] = {332, 333, 334};
constexpr int64_t kWinsQuests[] = {55, 56, 57, 120};

std::string paramOf(const WebApiServer::Request& request, const char* name)
{
    auto it = request.params.find(name);
    return it == request.params.end() ? std::string() : it->second;
}

// Gives a field as JSON text to compare with a request parameter: the integer 55 becomes "55", a
// string would keep its quotes, and a missing field is empty.
std::string textOf(const Json& row, const char* key) { return row.is_object() && row.contains(key) ? row[key].dump() : ""; }

// A missing or non-integer field reads as 0, so a row without a Status is neither accepted nor
// finished.
int64_t integer(const Json& object, const char* key)
{
    auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

// Any status from finished upwards will do, and a missing Rewarded mark means not yet paid.
bool claimable(const Json& quest) { return integer(quest, "Status") >= kFinished && !quest.value("Rewarded", false); }

// A row of another game than the asked one is not the player's here; rows of no game are everyone's.
bool ofGame(const Json& row, const std::string& gameId)
{
    return gameId.empty() || !row.contains("GameId") || textOf(row, "GameId") == gameId;
}

bool isOneOf(int64_t id, const auto& ids) { return std::ranges::find(ids, id) != std::end(ids); }

bool hasEvent(const Json& quest) { return quest.contains("Events") && quest["Events"].is_array() && !quest["Events"].empty(); }

// Call only after hasEvent has held for the quest; on a row without Events the non-const access
// would insert a null there.
Json& firstEvent(Json& quest) { return quest["Events"][0]; }

// Counts `by` into an accepted quest; true when it changed.
bool count(Json& quest, int64_t by)
{
    // Finished quests are left alone, so a count stops at its goal and a rewarded quest cannot be
    // reopened by playing.
    if (integer(quest, "Status") != kAccepted || !hasEvent(quest))
        return false;
    Json& event = firstEvent(quest);
    const int64_t goal = integer(event, "EventCount");
    // Capped at the goal: with a goal of 10, a count of 8 and 5 more, the count becomes 10 and the
    // quest is finished.
    const int64_t now = std::min(goal, integer(event, "CurrentCount") + by);
    event["CurrentCount"] = now;
    if (now >= goal)
        quest["Status"] = kFinished;
    return true;
}

// A novice stage of this game that can still be counted; hasEvent is part of the test, so callers
// may use firstEvent on the result.
bool isOpenStage(const Json& quest, int64_t gameId)
{
    return integer(quest, "GameId") == gameId && integer(quest, "QuestType") == QuestWebRoutes::kNoviceType &&
           integer(quest, "Status") == kAccepted && hasEvent(quest);
}

Json refusal(const char* message) { return {{"IsSuccess", false}, {"Message", message}}; }

} // namespace

// The server and the wheel may both be null; reward then leaves out the credit or the extra
// chance.
QuestWebRoutes::QuestWebRoutes(Json quests, const WebApiServer* server, std::shared_ptr<LotteryWebRoutes> wheel)
    : m_quests(quests.is_array() ? std::move(quests) : Json::array()), m_server(server), m_wheel(std::move(wheel))
{
}

std::shared_ptr<QuestWebRoutes> QuestWebRoutes::install(WebApiServer& server, const LobbyFixture& fixture,
                                                        std::shared_ptr<LotteryWebRoutes> wheel)
{
    auto fixed = fixture.webAnswers.find("GET /v2/UserQuests");
    Json quests = fixed != fixture.webAnswers.end() ? fixed->second->value("Data", Json::array()) : Json::array();
    auto routes = std::make_shared<QuestWebRoutes>(std::move(quests), &server, std::move(wheel));
    server.route("GET /v2/UserQuests", [routes](const WebApiServer::Request& r) { return routes->list(r); });
    server.route("GET /v2/UserQuest", [routes](const WebApiServer::Request& r) { return routes->single(r); });
    server.route(std::string("POST ") + kClaim + "*", [routes](const WebApiServer::Request& r) { return routes->claim(r); });
    server.route("POST /v2/UserQuests", [routes](const WebApiServer::Request& r) { return routes->claimAll(r); });
    return routes;
}

Json& QuestWebRoutes::questsOf(const std::string& user)
{
    // The first use of a user id by a route or a deal copies the whole seed for it; later calls
    // return the same copy with its progress.
    auto it = m_byUser.find(user);
    return *(it != m_byUser.end() ? it->second : (m_byUser[user] = *m_quests));
}

Json& QuestWebRoutes::questsOf(const WebApiServer::Request& request) { return questsOf(paramOf(request, "Uid")); }

Json QuestWebRoutes::list(const WebApiServer::Request& request)
{
    std::lock_guard lock(m_mutex);
    const std::string type = paramOf(request, "Type");
    const std::string game = paramOf(request, "GameId");
    Json rows = Json::array();
    // An empty Type or GameId does not filter.
    for (const Json& row : questsOf(request))
        if ((type.empty() || textOf(row, "QuestType") == type) && ofGame(row, game))
            rows.push_back(row);
    return rows;
}

Json QuestWebRoutes::single(const WebApiServer::Request& request)
{
    std::lock_guard lock(m_mutex);
    const std::string id = paramOf(request, "QuestId");
    for (const Json& row : questsOf(request))
        if (textOf(row, "QuestId") == id)
            return row;
    return refusal("任务不存在");
}

Json QuestWebRoutes::reward(const WebApiServer::Request& request, Json& quest) const
{
    // The caller must have found the quest claimable. The mark is what makes a later claim fail,
    // since it is written into the user's stored row.
    quest["Rewarded"] = true;
    const int64_t id = integer(quest, "QuestId");
    // The counts start at zero and are always sent, even when the package gives nothing of a kind.
    Json answer = {{"IsSuccess", true}, {"TaskId", id},         {"DiamondCount", 0},
                   {"WealthCount", 0},  {"TicketCount", 0},     {"ActiveScore", 0}, {"Items", Json::array()}};
    const Json* items = quest.contains("Package") ? &quest["Package"] : nullptr;
    if (items && items->contains("PackageItem") && (*items)["PackageItem"].is_array()) {
        for (const Json& item : (*items)["PackageItem"]) {
            // Param1 is an amount for the counted kinds but an item id for PackageType 2, where
            // Param2 is the number of items. Entries of one kind add up: two of PackageType 0 with
            // 500 and 300 give a WealthCount of 800. Other types are ignored.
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
    // Wealth is the only part booked with the server here; tickets, diamonds, score and items are
    // just named in the answer.
    if (m_server)
        m_server->credit(paramOf(request, "Uid"), answer["WealthCount"].get<int64_t>());
    // The chance comes on top of the package and goes to the wheel's own per-user counts.
    if (m_wheel && isOneOf(id, kLuckyBagQuests))
        m_wheel->addChance(paramOf(request, "Uid"), kLuckyBagLotteryId);
    return answer;
}

Json QuestWebRoutes::claim(const WebApiServer::Request& request)
{
    std::lock_guard lock(m_mutex);
    // "/v2/TaskReward/55" leaves "55". substr throws when the path is shorter than the prefix, so
    // this relies on being called only for paths the route pattern matches.
    const std::string id = request.path.substr(std::string(kClaim).size());
    for (Json& quest : questsOf(request)) {
        if (textOf(quest, "QuestId") != id)
            continue;
        // Tested ahead of claimable, which is false for a paid quest too, so that the player is
        // told the right reason.
        if (quest.value("Rewarded", false))
            return refusal("奖励已经领取过了");
        if (!claimable(quest))
            return refusal("任务尚未完成");
        return reward(request, quest);
    }
    return refusal("任务不存在");
}

// Without a Type, every finished quest of the game but the activity boxes.
Json QuestWebRoutes::claimAll(const WebApiServer::Request& request)
{
    std::lock_guard lock(m_mutex);
    const std::string type = paramOf(request, "Type");
    const std::string game = paramOf(request, "GameId");
    Json claims = Json::array();
    for (Json& quest : questsOf(request)) {
        // Naming the activity type in the request does claim the boxes that a request without a
        // Type leaves out.
        const bool ofType = type.empty() ? integer(quest, "QuestType") != kActivityType : textOf(quest, "QuestType") == type;
        if (ofType && ofGame(quest, game) && claimable(quest))
            claims.push_back(reward(request, quest));
    }
    // A success is an array with one answer per quest, and a refusal is a single object.
    if (claims.empty())
        return refusal("没有可以领取的奖励");
    return claims;
}

std::vector<QuestWebRoutes::Progress> QuestWebRoutes::dealPlayed(const std::string& userId, int64_t gameId, int64_t seconds,
                                                                 bool won)
{
    std::lock_guard lock(m_mutex);
    Json& quests = questsOf(userId);
    // Collects each quest that counted, with its status and count after the deal.
    std::vector<Progress> changed;
    // The novice stages are one growing count of seconds: only the shortest open one counts.
    Json* stage = nullptr;
    // On equal goals the first row stays chosen. The pointer remains good below because the loops
    // change rows but never add or remove any.
    for (Json& quest : quests)
        if (isOpenStage(quest, gameId) &&
            (!stage || integer(firstEvent(quest), "EventCount") < integer(firstEvent(*stage), "EventCount")))
            stage = &quest;
    for (Json& quest : quests) {
        if (integer(quest, "GameId") != gameId)
            continue;
        const int64_t id = integer(quest, "QuestId");
        // The chosen stage takes the seconds, a lucky-bag quest takes 1 for each deal won or lost,
        // and a wins quest takes 1 only for a won deal. Other novice stages fall through unless
        // their id is in one of the lists.
        const bool counted = &quest == stage                      ? count(quest, seconds)
                             : isOneOf(id, kLuckyBagQuests)       ? count(quest, 1)
                             : isOneOf(id, kWinsQuests) && won    ? count(quest, 1)
                                                                  : false;
        if (counted)
            changed.push_back({id, integer(quest, "Status"), integer(firstEvent(quest), "CurrentCount")});
    }
    // Later stages keep counting the same seconds.
    if (stage && integer(*stage, "Status") == kFinished) {
        // The finished stage's goal is carried over, not the time actually played. With stages of
        // 300 and 600 seconds both at 290, a deal of 60 finishes the first at 300 and sets the
        // second to 300; the 50 seconds beyond the goal are not kept.
        const int64_t played = integer(firstEvent(*stage), "EventCount");
        // The test for a smaller count keeps a stage that is already further on from being set
        // back.
        for (Json& quest : quests)
            if (&quest != stage && isOpenStage(quest, gameId) && integer(firstEvent(quest), "CurrentCount") < played) {
                firstEvent(quest)["CurrentCount"] = played;
                changed.push_back({integer(quest, "QuestId"), kAccepted, played});
            }
    }
    return changed;
}

} // namespace sim
