/*
 * Pages and looks up the fixture's prize rows and checks the phone and exchange requests of the
 * prize screens. Request values arrive as text, and isDigits and isId test their form before
 * numbers or ids are taken from them. The three row lists are copied at construction and not
 * changed afterwards; only bindMobile alters state, in the map that boundMobile reads. One shared
 * object stands behind all handlers, so a number bound by one request is found by the next.
 */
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

// Accepts 1 to 18 digits that are not all zeros. Eighteen digits always fit an int64_t, so number
// can call std::stoll without overflow. Leading zeros pass, as in "007".
bool isId(const std::string& text)
{
    return !text.empty() && text.size() <= 18 && isDigits(text, text.size()) && text != std::string(text.size(), '0');
}

Json refusal(const char* message) { return {{"IsSuccess", false}, {"Message", message}}; }

// Text that is no positive number gives the fallback, and a number out of range is moved to the
// nearest limit. For PageSize, "0", "-5" and "abc" give 20, while "500" gives 100.
int64_t number(const WebApiServer::Request& request, const char* name, int64_t fallback, int64_t min, int64_t max)
{
    const std::string text = param(request, name);
    if (!isId(text))
        return fallback;
    return std::clamp<int64_t>(std::stoll(text), min, max);
}

Json itemsOf(const std::map<std::string, hall::RawJson>& answers, const char* route)
{
    auto it = answers.find(route);
    // A list the fixture lacks is an empty one, which page answers with no items and a TotalNum of
    // 0.
    if (it == answers.end() || !it->second->contains("Items") || !(*it->second)["Items"].is_array())
        return Json::array();
    return (*it->second)["Items"];
}

// Compares with the plain decimal form of the row's integer, so "007" does not find 7 and an
// absent parameter finds nothing. The pointer leads into the rows given.
const Json* rowWith(const Json& rows, const char* key, const std::string& value)
{
    for (const Json& row : rows)
        if (row.is_object() && row.contains(key) && row[key].is_number_integer() && std::to_string(row[key].get<int64_t>()) == value)
            return &row;
    return nullptr;
}

constexpr const char* kAwardList = "GET /v2/Prize/PrizeTemplateList";
constexpr const char* kPrizeList = "POST /v2/Prize/MyPrizeList";
constexpr const char* kRecordList = "GET /v2/Prize/PrizeExchangeLogList";

} // namespace

PrizeWebRoutes::PrizeWebRoutes(const LobbyFixture& fixture)
    : m_verificationCode(fixture.verificationCode), m_awards(itemsOf(fixture.webAnswers, kAwardList)),
      m_prizes(itemsOf(fixture.webAnswers, kPrizeList)), m_records(itemsOf(fixture.webAnswers, kRecordList))
{
}

void PrizeWebRoutes::install(WebApiServer& server, const LobbyFixture& fixture)
{
    auto routes = std::make_shared<PrizeWebRoutes>(fixture);
    // page is static, but the handlers still capture the object because the rows they pass live in
    // it.
    server.route(kAwardList, [routes](const WebApiServer::Request& r) { return page(r, *routes->m_awards); });
    server.route(kPrizeList, [routes](const WebApiServer::Request& r) { return page(r, *routes->m_prizes); });
    server.route(kRecordList, [routes](const WebApiServer::Request& r) { return page(r, *routes->m_records); });
    server.route("POST /v2/Prize/PrizeTemplateDetail", [routes](const WebApiServer::Request& r) { return routes->awardDetail(r); });
    server.route("POST /v2/Prize/PrizeDetail", [routes](const WebApiServer::Request& r) { return routes->prizeDetail(r); });
    server.route("POST /v2/Sms", [routes](const WebApiServer::Request& r) { return routes->sms(r); });
    server.route("POST /v2/BindMobile", [routes](const WebApiServer::Request& r) { return routes->bindMobile(r); });
    server.route("GET /v2/User/UserBindMobile", [routes](const WebApiServer::Request& r) { return routes->boundMobile(r); });
    // Both exchanges run the same checks and differ only in the parameter that holds the id.
    server.route("POST /v2/Prize/PrizeTicketExchange",
                 [routes](const WebApiServer::Request& r) { return routes->exchange(r, "PrizeTemplateId"); });
    server.route("POST /v2/Prize/PrizeExchange", [routes](const WebApiServer::Request& r) { return routes->exchange(r, "PrizeId"); });
}

Json PrizeWebRoutes::sms(const WebApiServer::Request& request) const
{
    // The flag of this answer is named IsSucceed, not IsSuccess as in the other answers here, so
    // refusal cannot be used for it.
    if (!isDigits(param(request, "Tel"), 11))
        return {{"IsSucceed", false}, {"Message", "手机号码格式不正确"}};
    return {{"IsSucceed", true}};
}

Json PrizeWebRoutes::bindMobile(const WebApiServer::Request& request)
{
    const std::string tel = param(request, "Tel");
    if (!isDigits(tel, 11))
        return refusal("手机号码格式不正确");
    // A fixture without a verification code refuses every binding. Without the first test, a
    // request lacking a Code would equal the empty code and pass.
    if (m_verificationCode.empty() || param(request, "Code") != m_verificationCode)
        return refusal("验证码错误");
    // Stored under the request's UserId but looked up by boundMobile under Uid, so both must carry
    // the same id. Binding again replaces the earlier number.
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
    // Only the form of the id is tested; it is not looked up in the lists, and an accepted
    // exchange changes no row.
    if (!isId(param(request, idKey)))
        return refusal("奖品不存在");
    // A delivery names its receiver completely, or not at all.
    const bool anyReceiver = request.params.contains("ReceiverAddress") || request.params.contains("ReceiverName")
                             || request.params.contains("ContactTel");
    // A receiver parameter that is present but empty still counts as given, so sending one of the
    // three makes all three required.
    if (anyReceiver && (param(request, "ReceiverAddress").empty() || param(request, "ReceiverName").empty()
                        || param(request, "ContactTel").empty()))
        return refusal("收货信息不完整");
    return {{"IsSuccess", true}, {"Message", "兑换成功"}};
}

Json PrizeWebRoutes::page(const WebApiServer::Request& request, const Json& rows)
{
    const int64_t size = number(request, "PageSize", 20, 1, 100);
    const int64_t index = number(request, "PageIndex", 1, 1, 1'000'000);
    Json items = Json::array();
    const int64_t total = int64_t(rows.size());
    // Pages count from 1. With 45 rows and a size of 20, page 2 holds rows 20 to 39, page 3 rows
    // 40 to 44, and page 4 none, while TotalNum stays 45. The limits above keep the product at 100
    // million or less.
    for (int64_t i = (index - 1) * size; i < total && i < index * size; ++i)
        items.push_back(rows[size_t(i)]);
    return {{"IsSuccess", true}, {"Items", items}, {"TotalNum", total}, {"CurrentPageIndex", index}};
}

Json PrizeWebRoutes::awardDetail(const WebApiServer::Request& request) const
{
    const Json* award = rowWith(*m_awards, "PrizeTemplateId", param(request, "PrizeTemplateId"));
    if (!award)
        return refusal("奖品不存在");
    // A copy, so that the flag is not written into the row the list shows.
    Json detail = *award;
    detail["IsSuccess"] = true;
    return detail;
}

Json PrizeWebRoutes::prizeDetail(const WebApiServer::Request& request) const
{
    // Searches the player's prize list by PrizeId, where awardDetail searches the award list by
    // PrizeTemplateId.
    const Json* prize = rowWith(*m_prizes, "PrizeId", param(request, "PrizeId"));
    if (!prize)
        return refusal("奖品不存在");
    Json detail = *prize;
    detail["IsSuccess"] = true;
    return detail;
}

} // namespace sim
