/*
 * Answers two POST routes over an in-memory table of bound invite codes. install turns the
 * fixture's account ids into the set of valid codes and gives one shared object to both handlers,
 * so a binding stored by bind is what check sees next. The table starts empty with each install
 * and is held in memory only.
 */
#include "sim/web/InviteCodeWebRoutes.h"

#include <nlohmann/json.hpp>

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

Json refused(const char* why) { return {{"IsSuccess", false}, {"Message", why}}; }

} // namespace

InviteCodeWebRoutes::InviteCodeWebRoutes(std::set<std::string> codes) : m_codes(std::move(codes)) {}

void InviteCodeWebRoutes::install(WebApiServer& server, const LobbyFixture& fixture)
{
    std::set<std::string> codes;
    for (const auto& account : fixture.accounts)
        codes.insert(std::to_string(account.userId));
    auto routes = std::make_shared<InviteCodeWebRoutes>(std::move(codes));
    server.route("POST /v2/User/CheckBindingInviteCode", [routes](const WebApiServer::Request& r) { return routes->check(r); });
    server.route("POST /v2/User/BindingInviteCode", [routes](const WebApiServer::Request& r) { return routes->bind(r); });
}

Json InviteCodeWebRoutes::check(const WebApiServer::Request& request) const
{
    if (m_bound.contains(paramOf(request, "Uid")))
        return refused("已绑定邀请码");
    return Json::object();
}

Json InviteCodeWebRoutes::bind(const WebApiServer::Request& request)
{
    const std::string user = paramOf(request, "Uid");
    const std::string code = paramOf(request, "InviteCode");
    // This comes before the tests of the code, so a second bind is refused whatever code it names
    // and the first binding stays.
    if (m_bound.contains(user))
        return refused("已绑定邀请码");
    // A player's own id is normally in m_codes too, so the lookup below would accept it.
    if (code == user)
        return refused("不能绑定自己的邀请码");
    if (!m_codes.contains(code))
        return refused("邀请码不存在");
    m_bound[user] = code;
    return Json::object();
}

} // namespace sim
