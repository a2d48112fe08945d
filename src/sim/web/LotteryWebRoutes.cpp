/*
 * Serves the fee, login info and draw routes of the prize wheels from scripted data taken out of
 * the fixture once, at construction. Each user's chances are copied from the starting set on first
 * use by chancesOf, which loginInfo, draw and addChance share, so a draw or an added chance shows
 * in the next login info. The position in a wheel's scripted draws is kept by wheel and not by
 * user, so players of one wheel advance the same sequence.
 */
#include "sim/web/LotteryWebRoutes.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <memory>

#include "sim/lobby/LobbyFixture.h"

namespace sim {

using Json = nlohmann::json;

namespace {

constexpr const char* kLoginInfo = "GET /v2/Login/UserInfo";
constexpr const char* kFee = "GET /v2/Activity/CurrentFeeValue";
constexpr const char* kDraw = "POST /v2/Lottery/DrawResult";

std::string param(const WebApiServer::Request& request, const char* name)
{
    auto it = request.params.find(name);
    return it == request.params.end() ? std::string() : it->second;
}

Json answerOf(const LobbyFixture& fixture, const char* route)
{
    // A missing or non-object answer becomes an empty object, because the constructor calls
    // value() on the result and that throws on other JSON types.
    auto it = fixture.webAnswers.find(route);
    return it == fixture.webAnswers.end() || !it->second->is_object() ? Json::object() : *it->second;
}

Json refusal(const char* message) { return {{"IsSuccess", false}, {"Message", message}}; }

// The part of a scripted table for a lottery id given as request text; null when none.
const Json* entryFor(const Json& table, const std::string& lotteryId)
{
    // The contains test has to come before the lookup: operator[] on a const JSON object must not
    // be given a missing key. The pointer returned leads into the table and lives no longer than
    // it.
    if (!table.is_object() || lotteryId.empty() || !table.contains(lotteryId))
        return nullptr;
    return &table[lotteryId];
}

} // namespace

LotteryWebRoutes::LotteryWebRoutes(const LobbyFixture& fixture)
    : m_loginInfo(answerOf(fixture, kLoginInfo)), m_fees(answerOf(fixture, kFee).value("Fees", Json::object())),
      m_draws(answerOf(fixture, kDraw).value("Draws", Json::object()))
{
    const Json lottery = m_loginInfo->value("Lottery", Json::array());
    // Entries without an integer Id and Count are dropped. When an Id comes twice, the later Count
    // wins.
    for (const Json& entry : lottery)
        if (entry.is_object() && entry.value("Id", Json()).is_number_integer() && entry.value("Count", Json()).is_number_integer())
            m_startChances[entry["Id"].get<int64_t>()] = entry["Count"].get<int64_t>();
    // The shared template keeps no chances of its own; loginInfo writes the asking user's into a
    // copy.
    m_loginInfo->erase("Lottery");
}

std::shared_ptr<LotteryWebRoutes> LotteryWebRoutes::install(WebApiServer& server, const LobbyFixture& fixture)
{
    auto routes = std::make_shared<LotteryWebRoutes>(fixture);
    server.route(kFee, [routes](const WebApiServer::Request& r) { return routes->fee(r); });
    server.route(kLoginInfo, [routes](const WebApiServer::Request& r) { return routes->loginInfo(r); });
    server.route(kDraw, [routes](const WebApiServer::Request& r) { return routes->draw(r); });
    return routes;
}

std::map<int64_t, int64_t>& LotteryWebRoutes::chancesOf(const std::string& userId)
{
    // The starting chances are copied only for a new user; a known user keeps the counts already
    // played down.
    auto [it, fresh] = m_chances.try_emplace(userId, m_startChances);
    return it->second;
}

// A wheel the user has no entry for starts at 0 and becomes 1 here. From then on draw treats it as
// a counted wheel for this user.
void LotteryWebRoutes::addChance(const std::string& userId, int64_t lotteryId) { ++chancesOf(userId)[lotteryId]; }

Json LotteryWebRoutes::fee(const WebApiServer::Request& request) const
{
    const Json* fee = entryFor(*m_fees, param(request, "LotteryId"));
    if (!fee || !fee->is_object())
        return refusal("抽奖活动不存在");
    Json out = *fee;
    out["IsSuccess"] = true;
    return out;
}

Json LotteryWebRoutes::loginInfo(const WebApiServer::Request& request)
{
    Json out = *m_loginInfo;
    Json lottery = Json::array();
    for (const auto& [id, count] : chancesOf(param(request, "Uid")))
        lottery.push_back({{"Id", id}, {"Count", count}});
    out["Lottery"] = lottery;
    return out;
}

Json LotteryWebRoutes::draw(const WebApiServer::Request& request)
{
    const std::string lotteryId = param(request, "LotteryId");
    const Json* draws = entryFor(*m_draws, lotteryId);
    // Refusing an empty list also keeps the modulo below from dividing by zero.
    if (!draws || !draws->is_array() || draws->empty())
        return refusal("抽奖活动不存在");
    int64_t id = 0;
    if (std::from_chars(lotteryId.data(), lotteryId.data() + lotteryId.size(), id).ec != std::errc())
        return refusal("抽奖活动不存在");
    auto& chances = chancesOf(param(request, "Uid"));
    // A wheel with no entry is not counted: it draws without limit and its answer carries no
    // Opportunities.
    auto counted = chances.find(id);
    // A wheel played with chances needs one; the collection wheel's fee is the lobby's to take.
    if (counted != chances.end() && counted->second < 1)
        return refusal("抽奖次数已用完，多玩几局再来吧！");
    // Refused draws have returned by now, so they use up no slot. The counter only grows and the
    // modulo wraps it: three scripted draws are answered as 0, 1, 2, 0.
    size_t& next = m_nextDraw[id];
    const Json& drawn = (*draws)[next++ % draws->size()];
    // A bare scripted value such as 7 is answered as an object with ItemId 7.
    Json out = drawn.is_object() ? drawn : Json{{"ItemId", drawn}};
    out["IsSuccess"] = true;
    // The answer gives the chances left after this draw: with 1 left it says 0, and the next draw
    // is refused.
    if (counted != chances.end())
        out["Opportunities"] = --counted->second;
    return out;
}

} // namespace sim
