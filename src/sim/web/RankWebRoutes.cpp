/*
 * Answers the two rank lists and takes the two edits of a player's own entry. The constructor
 * picks each list's rows out of the fixture once. The list handlers then wrap those rows together
 * with a "Self" part built from m_own, which is where the edit handlers write. m_own has no lock
 * of its own: WebApiServer::answerFor runs the handlers under its route mutex, one at a time.
 */
#include "sim/web/RankWebRoutes.h"

#include <nlohmann/json.hpp>

#include <memory>

#include "sim/lobby/LobbyFixture.h"

namespace sim {

using Json = nlohmann::json;

namespace {

constexpr const char* kActiveList = "GET /v2/Rank/UserVipRank";
constexpr const char* kScoreList = "GET /v2/Rank/UserScoreRank";
constexpr size_t kMaxSignature = 20;

// Gives the value of the first name the request carries, even when that value is empty; later
// names are then not tried. With none of them present the result is an empty string.
std::string param(const WebApiServer::Request& request, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (auto it = request.params.find(name); it != request.params.end())
            return it->second;
    return {};
}

std::string userOf(const WebApiServer::Request& request) { return param(request, {"Uid", "uid"}); }

// A missing route, or an answer whose "Rank" is absent or no array, gives an empty array, so the
// list goes out with a TotalCount of 0.
Json rowsOf(const std::map<std::string, hall::RawJson>& answers, const char* route)
{
    auto it = answers.find(route);
    if (it == answers.end() || !it->second->contains("Rank") || !(*it->second)["Rank"].is_array())
        return Json::array();
    return (*it->second)["Rank"];
}

size_t characters(const std::string& text)
{
    size_t count = 0;
    // UTF-8 continuation bytes have the top bits 10 and are skipped, so characters are counted and
    // not bytes: "玩家" is 6 bytes and counts as 2.
    for (unsigned char c : text)
        count += (c & 0xC0) != 0x80;
    return count;
}

} // namespace

RankWebRoutes::RankWebRoutes(const WebApiServer& server, const LobbyFixture& fixture)
    : m_server(server), m_activeRows(rowsOf(fixture.webAnswers, kActiveList)), m_scoreRows(rowsOf(fixture.webAnswers, kScoreList))
{
}

void RankWebRoutes::install(WebApiServer& server, const LobbyFixture& fixture)
{
    // The handlers share this one object, so an edit shows in the next list.
    auto routes = std::make_shared<RankWebRoutes>(server, fixture);
    server.route(kActiveList, [routes](const WebApiServer::Request& r) { return routes->activeRank(r); });
    server.route(kScoreList, [routes](const WebApiServer::Request& r) { return routes->scoreRank(r); });
    server.route("POST /v2/Rank/EditRBStatus", [routes](const WebApiServer::Request& r) { return routes->editStatus(r); });
    server.route("POST /v2/Rank/EditSignATure", [routes](const WebApiServer::Request& r) { return routes->editSignature(r); });
}

// The first request of a user creates the entry with both statuses 0 and no signature. Requests
// without a user id share the entry of the empty id.
RankWebRoutes::Own& RankWebRoutes::ownOf(const WebApiServer::Request& request) { return m_own[userOf(request)]; }

Json RankWebRoutes::list(const Json& rows, Json self) const
{
    return {{"IsSuccess", true},
            {"ExpirationTime", m_server.serverTime() + kLifetime},
            {"TotalCount", rows.size()},
            {"Rank", rows},
            {"Self", std::move(self)}};
}

// The player's own entry is not among the fixture's rows: not ranked.
Json RankWebRoutes::activeRank(const WebApiServer::Request& request)
{
    const Own& own = ownOf(request);
    return list(*m_activeRows, {{"Nickname", "玩家" + userOf(request)},
                               {"SignATure", own.signature},
                               {"MyRank", 0},
                               {"RBStatus", own.activeStatus}});
}

Json RankWebRoutes::scoreRank(const WebApiServer::Request& request)
{
    const Own& own = ownOf(request);
    return list(*m_scoreRows, {{"NickName", "玩家" + userOf(request)},
                              {"GameScore", 0},
                              {"YesterdayScore", 0},
                              {"Rank", 0},
                              {"RbStatus", own.scoreStatus}});
}

Json RankWebRoutes::editStatus(const WebApiServer::Request& request)
{
    const std::string status = param(request, {"RBStatus"});
    const std::string type = param(request, {"Type"});
    // Checked before ownOf() so that a refused status leaves no new entry behind.
    if (status != "0" && status != "1")
        return {{"IsSuccess", false}, {"Message", "参数错误"}};
    Own& own = ownOf(request);
    if (type == std::to_string(kActiveType))
        own.activeStatus = status == "1";
    else if (type == std::to_string(kScoreType))
        own.scoreStatus = status == "1";
    else
        return {{"IsSuccess", false}, {"Message", "参数错误"}};
    return {{"IsSuccess", true}};
}

Json RankWebRoutes::editSignature(const WebApiServer::Request& request)
{
    const std::string text = param(request, {"SignATure"});
    // The limit is inclusive: exactly 20 characters pass, and a refused text leaves the old
    // signature in place.
    if (characters(text) > kMaxSignature)
        return {{"IsSuccess", false}, {"Message", "宣言太长了"}};
    ownOf(request).signature = text;
    return {{"IsSuccess", true}};
}

} // namespace sim
