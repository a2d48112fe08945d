#include "sim/web/PrizeWebRoutes.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "sim/lobby/LobbyFixture.h"

namespace sim {

using Json = nlohmann::json;

namespace {

std::string param(const WebApiServer::Request& request, const char* name)
{
    auto it = request.params.find(name);
    return it == request.params.end() ? std::string() : it->second;
}

bool isDigits(const std::string& text, size_t length)
{
    return text.size() == length && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool isId(const std::string& text)
{
    return !text.empty() && text.size() <= 18 && isDigits(text, text.size()) && text != std::string(text.size(), '0');
}

Json refusal(const char* message) { return {{"IsSuccess", false}, {"Message", message}}; }

} // namespace

void PrizeWebRoutes::install(WebApiServer& server, const LobbyFixture& fixture)
{
    auto routes = std::make_shared<PrizeWebRoutes>(fixture.verificationCode);
    server.route("POST /v2/Sms", [routes](const WebApiServer::Request& r) { return routes->sms(r); });
    server.route("POST /v2/BindMobile", [routes](const WebApiServer::Request& r) { return routes->bindMobile(r); });
    server.route("GET /v2/User/UserBindMobile", [routes](const WebApiServer::Request& r) { return routes->boundMobile(r); });
    server.route("POST /v2/Prize/PrizeTicketExchange",
                 [routes](const WebApiServer::Request& r) { return routes->exchange(r, "PrizeTemplateId"); });
    server.route("POST /v2/Prize/PrizeExchange", [routes](const WebApiServer::Request& r) { return routes->exchange(r, "PrizeId"); });
}

Json PrizeWebRoutes::sms(const WebApiServer::Request& request) const
{
    if (!isDigits(param(request, "Tel"), 11))
        return {{"IsSucceed", false}, {"Message", "手机号码格式不正确"}};
    return {{"IsSucceed", true}};
}

Json PrizeWebRoutes::bindMobile(const WebApiServer::Request& request)
{
    const std::string tel = param(request, "Tel");
    if (!isDigits(tel, 11))
        return refusal("手机号码格式不正确");
    if (m_verificationCode.empty() || param(request, "Code") != m_verificationCode)
        return refusal("验证码错误");
    m_bound[param(request, "UserId")] = tel;
    return {{"IsSuccess", true}};
}

Json PrizeWebRoutes::boundMobile(const WebApiServer::Request& request) const
{
    auto it = m_bound.find(param(request, "Uid"));
    if (it == m_bound.end())
        return refusal("尚未绑定手机");
    return {{"IsSuccess", true}, {"MobileNum", it->second}};
}

Json PrizeWebRoutes::exchange(const WebApiServer::Request& request, const char* idKey) const
{
    if (!isId(param(request, idKey)))
        return refusal("奖品不存在");
    // A delivery names its receiver completely, or not at all.
    const bool anyReceiver = request.params.contains("ReceiverAddress") || request.params.contains("ReceiverName")
                             || request.params.contains("ContactTel");
    if (anyReceiver && (param(request, "ReceiverAddress").empty() || param(request, "ReceiverName").empty()
                        || param(request, "ContactTel").empty()))
        return refusal("收货信息不完整");
    return {{"IsSuccess", true}, {"Message", "兑换成功"}};
}

} // namespace sim
