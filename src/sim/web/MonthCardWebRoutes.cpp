/*
 * Remembers one month card per user and works out its remaining days and daily reward in whole
 * days of UTC+8. A watch on the order route feeds ordered, which fills the map that state and
 * collect answer from. The handlers turn the server's time into a day number first, so these
 * methods never read a clock themselves. Expired cards stay in the map, and heldBy is what hides
 * them.
 */
#include "sim/web/MonthCardWebRoutes.h"

#include <nlohmann/json.hpp>

#include <memory>

#include "sim/lobby/LobbyFixture.h"

namespace sim {

using Json = nlohmann::json;

namespace {

constexpr const char* kState = "GET /v2/UserRechargeData/MonthCard";
constexpr const char* kCollect = "POST /v2/UserRechargeData/MonthCard";
constexpr const char* kList = "GET /v2/UserRechargeData/MonthCardList";
constexpr const char* kOrder = "POST /v2/Recharge/Order";

std::string paramOf(const WebApiServer::Request& request, const char* name)
{
    auto it = request.params.find(name);
    return it == request.params.end() ? std::string() : it->second;
}

} // namespace

// Anything but an array becomes an empty list, and then no order matches a card.
MonthCardWebRoutes::MonthCardWebRoutes(Json cards) : m_cards(cards.is_array() ? std::move(cards) : Json::array()) {}

void MonthCardWebRoutes::install(WebApiServer& server, const LobbyFixture& fixture)
{
    auto list = fixture.webAnswers.find(kList);
    Json cards = list != fixture.webAnswers.end() ? list->second->value("MonthCardItem", Json::array()) : Json::array();
    auto routes = std::make_shared<MonthCardWebRoutes>(std::move(cards));
    WebApiServer* owner = &server;
    server.route(kState, [routes, owner](const WebApiServer::Request& r) { return routes->state(r, dayOf(owner->serverTime())); });
    server.route(kCollect, [routes, owner](const WebApiServer::Request& r) { return routes->collect(r, dayOf(owner->serverTime())); });
    // Watched and not routed: the callback returns no answer, it only records the order.
    server.watch(kOrder, [routes, owner](const WebApiServer::Request& r) { routes->ordered(r, dayOf(owner->serverTime())); });
}

// The eight hours move the day change to 16:00 UTC: 57599 is still day 0, and 57600 gives 86400 /
// 86400 = 1.
int64_t MonthCardWebRoutes::dayOf(int64_t unixSeconds) { return (unixSeconds + 8 * 3600) / 86400; }

std::string MonthCardWebRoutes::userOf(const WebApiServer::Request& request)
{
    std::string user = paramOf(request, "Uid");
    // Uid wins and UserId is used only when it is missing or empty, so requests using either key
    // reach the same entry for one id.
    return user.empty() ? paramOf(request, "UserId") : user;
}

void MonthCardWebRoutes::ordered(const WebApiServer::Request& request, int64_t day)
{
    const std::string id = paramOf(request, "RechargeId");
    // Ids are compared as JSON text: the number 5 matches "5", while an id stored as a string
    // keeps its quotes and would not match the bare text.
    for (const Json& card : *m_cards)
        if (card.is_object() && card.contains("RechargeId") && card["RechargeId"].dump() == id) {
            // A new order replaces the card held before and restarts its days. The -1 means
            // nothing has been collected yet.
            m_held[userOf(request)] = {card, day, -1};
            return;
        }
}

const MonthCardWebRoutes::Held* MonthCardWebRoutes::heldBy(const std::string& user, int64_t day) const
{
    auto it = m_held.find(user);
    return it != m_held.end() && daysLeft(it->second, day) > 0 ? &it->second : nullptr;
}

// The day of purchase counts as the first. Bought on day 100, a card has 30 days left on day 100,
// 1 on day 129 and 0 on day 130, when heldBy no longer returns it.
int64_t MonthCardWebRoutes::daysLeft(const Held& held, int64_t day) { return held.boughtDay + kCardDays - day; }

Json MonthCardWebRoutes::state(const WebApiServer::Request& request, int64_t day) const
{
    const Held* held = heldBy(userOf(request), day);
    if (!held)
        return Json::object();
    return {{"MonthCard", *held->card}, {"HasReceived", held->collectedDay == day}, {"Days", daysLeft(*held, day)}};
}

Json MonthCardWebRoutes::collect(const WebApiServer::Request& request, int64_t day)
{
    auto it = m_held.find(userOf(request));
    // heldBy applies the expiry test but gives only const access, hence the separate find for the
    // entry to change.
    if (it == m_held.end() || !heldBy(it->first, day))
        return {{"IsSuccess", false}, {"Message", "您还没有月卡"}};
    Held& held = it->second;
    if (held.collectedDay == day)
        return {{"IsSuccess", false}, {"Message", "今日奖励已领取"}};
    // Storing the day instead of a flag makes the reward collectable again on the next day without
    // any reset.
    held.collectedDay = day;
    return {{"DailyWealth", held.card->value("DailyReturnWealth", Json(0))}, {"MonthCard", *held.card}, {"Days", daysLeft(held, day)}};
}

} // namespace sim
