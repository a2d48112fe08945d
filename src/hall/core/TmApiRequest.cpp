/*
 * Builds the web API's requests and routes their answers. A request method typically takes one
 * Identity, assembles parameters and calls send() with a path and a Route; send() guards the route
 * with owned(), encodes the parameters and passes the exchange to TmApiClient. Answers go to a
 * callback through toCaller, or to the event hub through toEvent or a route of the method's own.
 * Routes that keep data write m_store before they broadcast, so listeners find it up to date.
 * load() must come before the first request, because the paths are appended to m_apiBase.
 */
#include "hall/core/TmApiRequest.h"
#include "hall/core/WebAnswerDecode.h"

#include <algorithm>

#include "engine/base/Director.h"
#include "engine/base/TextReplace.h"
#include "hall/common/HallLog.h"
#include "hall/common/JsonSort.h"
#include "hall/common/WebRecordDecode.h"
#include "engine/base/JsonText.h"
#include "hall/common/TextUtil.h"
#include "hall/core/TmApiClient.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "host/MD5String.h"

namespace hall {

namespace E = HallEventType;
using Json = nlohmann::json;

namespace {

std::string str(int64_t v)
{
    return std::to_string(v);
}

// An arrived, non-empty answer whose IsSuccess is true.
bool succeeded(bool ok, const Json& data)
{
    // The type tests come before get<bool>(), which throws on any other type. An IsSuccess sent as
    // 1 or "true" therefore counts as not succeeded.
    return ok && data.is_object() && !data.empty() && data.contains("IsSuccess") &&
           data["IsSuccess"].is_boolean() && data["IsSuccess"].get<bool>();
}

ReliefWealthInfo reliefOf(const Json& data)
{
    ReliefWealthInfo relief;
    decodeWebRecord(data, relief);
    return relief;
}

Json listOf(const Json& data, const char* key)
{
    // Gives a copy, or an empty array when the key is missing, holds something else or data is no
    // object, so callers can sort and loop without a test. contains() must come first, since
    // reading a missing key of a const object is undefined.
    return data.contains(key) && data[key].is_array() ? data[key] : Json::array();
}

// Each element as text: a text as it stands, anything else as its JSON text.
std::vector<std::string> textsOf(const Json& list)
{
    std::vector<std::string> texts;
    for (const auto& element : list)
        texts.push_back(element.is_string() ? element.get<std::string>() : element.dump());
    return texts;
}

// Sorts a copy and leaves the answer as it came, which suits answers that are stored but not
// broadcast.
Json sortedList(const Json& data, const char* listKey, const char* sortKey)
{
    Json list = listOf(data, listKey);
    sortByNumericKey(list, sortKey);
    return list;
}

// Sorts the answer's own list, so that the store and the broadcast answer hold the same order.
Json sortInAnswer(Json& answer, const char* listKey, const char* sortKey)
{
    // The test keeps a missing key missing: operator[] on a changeable object would insert a null
    // under that name, and the broadcast answer would carry it.
    if (answer.contains(listKey))
        sortByNumericKey(answer[listKey], sortKey);
    return listOf(answer, listKey);
}

// name=value pairs joined by "&", each value through the given encoder.
std::string joinPairs(const TmApiRequest::Params& params, std::string (*encode)(std::string_view))
{
    std::string out;
    // Keeps the order of the parameters and encodes only the values, so names must need no
    // encoding. {"Uid", "7"} and {"Type", "1"} give Uid=7&Type=1.
    for (const auto& [name, value] : params) {
        if (!out.empty())
            out += '&';
        out += name + "=" + encode(value);
    }
    return out;
}

} // namespace

// The first identity source gives defaults, so a request made before setIdentitySource() still
// goes out, but with no real user in it. The percentile source draws a number between 1 and 100
// for the update check.
TmApiRequest::TmApiRequest(TmApiClient& client, HallEventMgr& hub, HallDataMgr& store)
    : m_client(client)
    , m_hub(hub)
    , m_store(store)
    , m_identity([] { return Identity{}; })
    , m_percentile([] { return engine::Director::instance().getRandom().uniformInt(1, 100); })
{
}

// The base is joined to paths that begin with a slash, so a base ending in one would give a double
// slash. Requests already sent keep their old address.
void TmApiRequest::load(std::string apiBase, std::string updateTemplate)
{
    m_apiBase = std::move(apiBase);
    m_updateTemplate = std::move(updateTemplate);
}

// Asks the source anew at each call. Request methods call it once and keep the copy, so that the
// user id and session key of one request belong to the same moment.
TmApiRequest::Identity TmApiRequest::identity() const
{
    return m_identity ? m_identity() : Identity{};
}

std::string TmApiRequest::query(const Params& params)
{
    return joinPairs(params, TextUtil::encodeQueryValue);
}

// Form bodies use encodeUrl, while addresses go through query() and encodeQueryValue. Keep the two
// apart when adding a request.
std::string TmApiRequest::form(const Params& params)
{
    return joinPairs(params, TextUtil::encodeUrl);
}

// The route uses this when the answer comes, so it has to pass through owned(), which checks that
// the catalogue still lives before running it.
template <int Id>
TmApiRequest::Route TmApiRequest::toEvent(HallEvent<Id, WebAnswer> event)
{
    return [this, event](bool ok, const Json& data) { m_hub.sendUiHandler(event, WebAnswer::decode(ok, data)); };
}

// Chosen by the event's own type: an event declared with WebAnswerOf gets its record decoded, and
// the requests that name the event need no change.
template <int Id, class Record>
TmApiRequest::Route TmApiRequest::toEvent(HallEvent<Id, WebAnswerOf<Record>> event)
{
    return [this, event](bool ok, const Json& data) { m_hub.sendUiHandler(event, decodeWebAnswer<Record>(ok, data)); };
}

void TmApiRequest::logDropped(std::string_view operation)
{
    hallLog("TmApiRequest." + std::string(operation) + ": the answer's owner is gone; dropped");
}

TmApiRequest::Route TmApiRequest::toCaller(Callback callback, std::string_view operation)
{
    // Captures no this. The operation name is copied into a string, because the answer comes after
    // the request method has returned and a view might no longer be valid.
    return [callback = std::move(callback), operation = std::string(operation)](bool ok, const Json& data) {
        // A false result alone does not tell why nothing was delivered. The empty() test leaves
        // out callers that passed no callback, so the log names just those whose owner has ended.
        if (!callback(ok, data) && !callback.empty())
            logDropped(operation);
    };
}

TmApiClient::Callback TmApiRequest::owned(Route route, std::string_view what) const
{
    // The catalogue's own routes reach into it: an answer after it ended goes nowhere.
    return [alive = m_lifetime.watch(), route = std::move(route), what = std::string(what)](
               bool ok, const Json& data, const engine::HttpRequest&) {
        if (!alive.alive()) {
            hallLog("TmApiRequest: answer of " + what + " after the catalogue ended; dropped");
            return;
        }
        // An empty route is allowed and means that the answer is ignored, as requestMailReadeds()
        // does.
        if (route)
            route(ok, data);
    };
}

void TmApiRequest::send(Method method, const std::string& path, const Params& params, Route route,
                        bool textAnswer)
{
    const auto kind = textAnswer ? TmApiClient::AnswerKind::Text : TmApiClient::AnswerKind::Json;
    // The path alone names the request in the log. The parameters, which hold the session key,
    // stay out of it.
    auto deliver = owned(std::move(route), path);
    const std::string address = m_apiBase + path;
    switch (method) {
    case Method::Get:
        // The question mark is added only when there are parameters. The request is also kept in
        // m_sent, the catalogue's own group, besides the client's.
        m_sent.add(m_client.getDataFromUrl(params.empty() ? address : address + "?" + query(params), deliver, kind));
        break;
    case Method::Delete:
        m_sent.add(m_client.deleteDataFromUrl(params.empty() ? address : address + "?" + query(params), deliver, kind));
        break;
    case Method::Post:
        // A POST carries its parameters in the body, so the address stays bare.
        m_sent.add(m_client.postDataFromUrl(address, deliver, form(params), kind));
        break;
    }
}

TmApiRequest::Params TmApiRequest::user(const Identity& id) const
{
    return {{"Uid", str(id.userId)}, {"Key", id.sessionKey}};
}

TmApiRequest::Params TmApiRequest::userApp(const Identity& id) const
{
    return {{"Uid", str(id.userId)}, {"Key", id.sessionKey}, {"AppId", str(id.appId)}};
}

// Sends the same pair as user() under lower-case names. The two are not interchangeable, because
// the names on the wire change with them.
TmApiRequest::Params TmApiRequest::userLower(const Identity& id) const
{
    return {{"uid", str(id.userId)}, {"key", id.sessionKey}};
}

TmApiRequest::Params TmApiRequest::globalParams(const Identity& id) const
{
    return {{"AppId", str(id.appId)},
            {"GameId", str(id.gameId)},
            {"Uid", str(id.userId)},
            {"Key", id.sessionKey},
            {"Channel", id.channel}};
}

std::string TmApiRequest::getGlobalParam() const
{
    // The text has no leading question mark, so the caller has to add the separator. It contains
    // the session key and does not belong in a log line.
    return query(globalParams(identity()));
}

// The relief requests are signed with MD5(session key + the shared signing text).
TmApiRequest::Params TmApiRequest::reliefParams(const Identity& id) const
{
    Params p = globalParams(id);
    // The session key comes first and nothing separates the two parts. Any change to that gives a
    // different digest, so both ends have to agree on it.
    p.emplace_back("SignKey", host::MD5String(id.sessionKey + id.reliefSignKey));
    p.emplace_back("ClientKey", id.deviceId);
    return p;
}

std::string TmApiRequest::achievementPath(const Identity& id, const std::string& tail) const
{
    // The tail must bring its own slash: app 12 with "/list" gives /v2/achievement/app/12/list.
    return "/v2/achievement/app/" + str(id.appId) + tail;
}

// --- Tasks and sign-in ---

void TmApiRequest::requestTaskInfo(std::optional<int> type)
{
    const Identity id = identity();
    Params p{{"AppId", str(id.appId)}, {"GameId", str(id.gameId)}};
    // Without a type the parameter is left out altogether, rather than sent as 0.
    if (type)
        p.emplace_back("Type", str(*type));
    p.insert(p.end(), {{"Uid", str(id.userId)}, {"Key", id.sessionKey}, {"Channel", id.channel}});
    // The requested type travels with the event, because the answer alone need not say which list
    // was asked for. That is why this request has its own route instead of toEvent().
    send(Method::Get, "/v2/UserQuests", p, [this, type](bool ok, const Json& data) {
        m_hub.sendUiHandler(E::EVENT_TASK, WebAnswer::decode(ok, data), type);
    });
}

void TmApiRequest::requestSingleTaskInfo(int64_t questId, std::optional<int64_t> gameId,
                                         std::optional<int64_t> appId)
{
    const Identity id = identity();
    Params p = user(id);
    // A game or app not given falls back to the current identity's, so a caller can ask about a
    // quest of another game without changing the identity.
    p.insert(p.end(), {{"QuestId", str(questId)},
                       {"GameId", str(gameId.value_or(id.gameId))},
                       {"AppId", str(appId.value_or(id.appId))}});
    send(Method::Get, "/v2/UserQuest", p, toEvent(E::EVENT_SINGLE_TASK));
}

void TmApiRequest::requestTaskReward(int64_t questId)
{
    const Identity id = identity();
    send(Method::Post, "/v2/TaskReward/" + str(questId), userApp(id), toEvent(E::EVENT_TASK_REWARD));
}

void TmApiRequest::requestOneKeyTaskCollection(std::optional<int> type, std::optional<int64_t> gameId)
{
    const Identity id = identity();
    Params p = user(id);
    p.insert(p.end(), {{"AppId", str(id.appId)}, {"GameId", str(gameId.value_or(id.gameId))}});
    if (type)
        p.emplace_back("Type", str(*type));
    // Uses the same path as requestTaskInfo(); only the method tells the two apart, so Get and
    // Post must not be swapped.
    send(Method::Post, "/v2/UserQuests", p, toEvent(E::EVENT_TASK_ONE_KEY_COLLECTION));
}

std::string TmApiRequest::signInPath(std::string_view classId, int64_t userId)
{
    // The class id is text placed in the path, which send() does not encode, so it is encoded
    // here. The user id is a number and needs none.
    return "/v2/SignIn/ClassId/" + TextUtil::encodeQueryValue(classId) + "/UserId/" + std::to_string(userId);
}

void TmApiRequest::requestSignInInfo(Callback callback)
{
    const Identity id = identity();
    Params p{{"SessionKey", id.sessionKey}, {"AppId", str(id.appId)}};
    send(Method::Get, signInPath(id.signInClassId, id.userId), p, [this, callback = std::move(callback)](bool ok, const Json& data) {
        // Stored before the callback or the event, so a receiver can read m_store at once. A
        // failed answer leaves the earlier information in place.
        if (succeeded(ok, data))
            m_store.signInInfo = data;
        // Without a callback the answer is broadcast. A callback whose owner has ended gets just a
        // log line, and no event is sent in its stead.
        if (callback.empty())
            m_hub.sendUiHandler(E::EVENT_SIGNININFO, WebAnswer::decode(ok, data));
        else if (!callback(ok, data))
            logDropped("requestSignInInfo");
    });
}

void TmApiRequest::requestSingInDo(const std::string& classId)
{
    const Identity id = identity();
    // Takes the class id from the caller, unlike requestSignInInfo(), which uses the identity's.
    send(Method::Post, signInPath(classId, id.userId), {{"SessionKey", id.sessionKey}, {"AppId", str(id.appId)}},
         toEvent(E::EVENT_SIGNIN));
}

// --- Private-table records ---

void TmApiRequest::requestBoxRecordList(const std::string& gameIds)
{
    const Identity id = identity();
    Params p = userLower(id);
    // The time stamp is the one kept from an earlier good answer, or 0 when none has been kept
    // yet.
    p.insert(p.end(), {{"gameId", gameIds},
                       {"appId", str(id.appId)},
                       {"TimeStamp", str(m_store.lastRoundLog.value_or(0))}});
    send(Method::Get, "/v2/GameBox/RoundLogs", p, [this](bool ok, const Json& data) {
        BoxRecordAnswer answer;
        if (succeeded(ok, data) && decodeWebRecord(data, answer)) {
            if (answer.TimeStamp)
                m_store.lastRoundLog = *answer.TimeStamp;
            // Appends the new records in reverse: an answer of c, b, a adds a, b, c behind those
            // already kept. The records are moved out, so answer.Data must not be used after this.
            m_store.gameBoxRecordList.insert(m_store.gameBoxRecordList.end(),
                                             std::make_move_iterator(answer.Data.rbegin()),
                                             std::make_move_iterator(answer.Data.rend()));
        }
        // Sent on failure too, with the list as kept so far. The flag says whether an answer
        // arrived, not whether IsSuccess was true.
        m_hub.sendUiHandler(E::EVENT_BOX_RECORD_LIST, ok, m_store.gameBoxRecordList);
    });
}

// --- Award tickets and prizes ---

void TmApiRequest::requestAwardTicket(int64_t ticketId, Callback callback)
{
    const Identity id = identity();
    Params p = user(id);
    p.insert(p.end(), {{"Count", "1"}, {"AppId", str(id.appId)}});
    // __func__ is read here, in the method itself, so a dropped answer is logged under this
    // method's name.
    send(Method::Post, "/v2/UserTicketReward/" + str(ticketId), p, toCaller(std::move(callback), __func__));
}

void TmApiRequest::requestAwardTicket2(int64_t templateId, std::optional<int64_t> amount,
                                       std::optional<std::string> address, std::optional<std::string> name,
                                       std::optional<std::string> phone)
{
    const Identity id = identity();
    Params p = user(id);
    p.insert(p.end(), {{"PrizeTemplateId", str(templateId)}, {"ExchangeAmount", str(amount.value_or(1))}});
    // The receiver's details go together or not at all: with an address and a name but no phone,
    // none of the three is sent.
    if (address && name && phone)
        p.insert(p.end(), {{"ReceiverAddress", *address}, {"ReceiverName", *name}, {"ContactTel", *phone}});
    p.emplace_back("AppId", str(id.appId));
    send(Method::Post, "/v2/Prize/PrizeTicketExchange", p, toEvent(E::EVENT_AWARD_TICKET_EXCHANGE));
}

namespace {
// Page 1 goes to the first event and later pages to the next one, so listeners can tell a fresh
// list from a continuation. An answer for page 0 or below reaches no event.
template <typename First, typename Next>
TmApiRequest::Route pagedRoute(HallEventMgr& hub, int pageIndex, First first, Next next)
{
    return [&hub, pageIndex, first, next](bool ok, const Json& data) {
        if (pageIndex == 1)
            hub.sendUiHandler(first, WebAnswer::decode(ok, data));
        else if (pageIndex > 1)
            hub.sendUiHandler(next, WebAnswer::decode(ok, data));
    };
}
// The paged prize lists' parameters.
TmApiRequest::Params prizePage(const TmApiRequest::Identity& id, int pageIndex, int pageSize)
{
    // Shared by the three paged lists, which differ in path, method and events. A change here
    // reaches all of them.
    return {{"Uid", str(id.userId)},     {"Key", id.sessionKey},       {"PageIndex", str(pageIndex)},
            {"PageSize", str(pageSize)}, {"AppId", str(id.appId)}, {"PrizeExchangeType", "1"}};
}
} // namespace

void TmApiRequest::requestAwardTicketList(int pageIndex, int pageSize)
{
    const Params p = prizePage(identity(), pageIndex, pageSize);
    send(Method::Get, "/v2/Prize/PrizeTemplateList", p,
         pagedRoute(m_hub, pageIndex, E::EVENT_AWARD_TICKET_LIST, E::EVENT_AWARD_TICKET_NEXT_LIST));
}

void TmApiRequest::requestAwardDetail(int64_t templateId)
{
    const Identity id = identity();
    Params p = user(id);
    p.insert(p.end(), {{"PrizeTemplateId", str(templateId)}, {"AppId", str(id.appId)}});
    send(Method::Post, "/v2/Prize/PrizeTemplateDetail", p, toEvent(E::EVENT_EXCHANGE_AWARD_DETAIL));
}

void TmApiRequest::requestAwardRecord(int pageIndex, int pageSize)
{
    const Params p = prizePage(identity(), pageIndex, pageSize);
    send(Method::Get, "/v2/Prize/PrizeExchangeLogList", p,
         pagedRoute(m_hub, pageIndex, E::EVENT_PRIZE_RECORD_LIST, E::EVENT_PRIZE_RECORD_NEXT_LIST));
}

void TmApiRequest::requestPrizeList(int pageIndex, int pageSize)
{
    const Params p = prizePage(identity(), pageIndex, pageSize);
    // Goes by POST, unlike the two other paged lists, so the same parameters travel in the form
    // body.
    send(Method::Post, "/v2/Prize/MyPrizeList", p,
         pagedRoute(m_hub, pageIndex, E::EVENT_PRIZE_LIST, E::EVENT_PRIZE_LIST_NEXT_LIST));
}

void TmApiRequest::requestPrizeDetail(int64_t prizeId)
{
    const Identity id = identity();
    Params p = user(id);
    p.insert(p.end(), {{"PrizeId", str(prizeId)}, {"AppId", str(id.appId)}});
    send(Method::Post, "/v2/Prize/PrizeDetail", p, toEvent(E::EVENT_PRIZE_DETAIL));
}

void TmApiRequest::requestPrizeExchange(int64_t prizeId, std::optional<std::string> address,
                                        std::optional<std::string> name, std::optional<std::string> phone)
{
    const Identity id = identity();
    Params p = user(id);
    p.emplace_back("PrizeId", str(prizeId));
    if (address && name && phone)
        p.insert(p.end(), {{"ReceiverAddress", *address}, {"ReceiverName", *name}, {"ContactTel", *phone}});
    p.emplace_back("AppId", str(id.appId));
    send(Method::Post, "/v2/Prize/PrizeExchange", p, toEvent(E::EVENT_PRIZE_ECHANGE));
}

void TmApiRequest::requestExchangeRedPacketItem(int64_t templateId)
{
    const Identity id = identity();
    Params p = user(id);
    p.insert(p.end(), {{"PrizeTemplateId", str(templateId)}, {"AppId", str(id.appId)}});
    send(Method::Post, "/v2/Prize/ItemExchangePrize", p, toEvent(E::EVENT_EXCHANGE_RED_PACKET_ITEM));
}

// --- Registration, SMS code and phone binding ---

void TmApiRequest::requestRegisterInfo(const std::string& nickname, const std::string& password,
                                       const std::string& username, int sex,
                                       RegisterCallback callback)
{
    const Identity id = identity();
    Params p = userLower(id);
    p.insert(p.end(), {{"username", username}, {"AppId", str(id.appId)}, {"password", password},
                       {"nickname", nickname}, {"sex", str(sex)}});
    send(Method::Post, "/user/Guest2Normal", p, [callback = std::move(callback)](bool ok, const Json& data) {
        // The callback tests false both when none was given and when its owner has ended;
        // ownerGone() separates the two, and only the second is logged.
        if (!callback) {
            if (callback.ownerGone())
                logDropped("requestRegisterInfo");
            return;
        }
        // No usable object means failure without a message. A refusal that did arrive passes its
        // text on: {"IsSuccess": false, "Message": "taken"} calls back with false and "taken".
        if (!ok || !data.is_object()) {
            callback(false, std::nullopt);
            return;
        }
        const bool success = succeeded(ok, data);
        std::optional<std::string> message;
        // A Message of another type is left out, because get<std::string>() would throw on it.
        if (data.contains("Message") && data["Message"].is_string())
            message = data["Message"].get<std::string>();
        callback(success, message);
    });
}

void TmApiRequest::requestSMS(const std::string& phone, Callback callback)
{
    const Identity id = identity();
    // This request and requestBindMobile() name the pair UserId and SessionKey, so user() cannot
    // build it.
    send(Method::Post, "/v2/Sms",
         {{"UserId", str(id.userId)}, {"SessionKey", id.sessionKey}, {"Type", "1"}, {"Tel", phone},
          {"AppId", str(id.appId)}},
         toCaller(std::move(callback), __func__));
}

void TmApiRequest::requestBindMobile(const std::string& code, const std::string& phone, Callback callback)
{
    const Identity id = identity();
    send(Method::Post, "/v2/BindMobile",
         {{"UserId", str(id.userId)}, {"SessionKey", id.sessionKey}, {"Code", code}, {"Tel", phone},
          {"AppId", str(id.appId)}},
         toCaller(std::move(callback), __func__));
}

void TmApiRequest::requestGetBindMobile()
{
    const Identity id = identity();
    send(Method::Get, "/v2/User/UserBindMobile", userApp(id), toEvent(E::EVENT_GET_BIND_MOBILE));
}

// --- Recharge orders and invite codes ---

void TmApiRequest::requestCreateOrder(int64_t rechargeId, const PayPluginOrder& plugin, Callback callback)
{
    const Identity id = identity();
    Params p = user(id);
    // Channel holds the payment plug-in's name here, not the identity's channel that
    // globalParams() sends under the same name.
    p.insert(p.end(), {{"RechargeId", str(rechargeId)}, {"AppId", str(id.appId)},
                       {"Channel", plugin.pluginName}, {"platform", plugin.platform},
                       {"OrderInfo", plugin.orderInfo}});
    send(Method::Post, "/v2/Recharge/Order", p, toCaller(std::move(callback), __func__));
}

void TmApiRequest::requestUserPurchaseCountCheck(int64_t rechargeId)
{
    const Identity id = identity();
    Params p = user(id);
    p.insert(p.end(), {{"RechargeId", str(rechargeId)}, {"AppId", str(id.appId)}});
    send(Method::Post, "/v2/Recharge/UserPurchaseCountCheck", p, toEvent(E::EVENT_CHECK_VIRGIN_RECHARGE));
}

void TmApiRequest::requestBindInviteCode(const std::string& code, Callback callback)
{
    const Identity id = identity();
    Params p = user(id);
    p.insert(p.end(), {{"InviteCode", code}, {"AppId", str(id.appId)}});
    send(Method::Post, "/v2/User/BindingInviteCode", p, toCaller(std::move(callback), __func__));
}

void TmApiRequest::requestCheckBindInviteCode()
{
    const Identity id = identity();
    send(Method::Post, "/v2/User/CheckBindingInviteCode", userApp(id), toEvent(E::EVENT_CHECK_BIND_INVITE_CODE));
}

// --- Auction house ---

void TmApiRequest::requestAuctionItemsOrder(const std::string& auctionCode)
{
    const Identity id = identity();
    Params p = userLower(id);
    p.insert(p.end(), {{"AuctionCode", auctionCode}, {"AppId", str(id.appId)}});
    send(Method::Get, "/v2/Auction/AuctionItemsOrder", p, toEvent(E::EVENT_AUCTION_SEARCH));
}

void TmApiRequest::requestAuctionItemsPackage()
{
    const Identity id = identity();
    Params p = userLower(id);
    p.emplace_back("AppId", str(id.appId));
    send(Method::Get, "/v2/Auction/UserAuctionItems", p, toEvent(E::EVENT_AUCTION_PACKAGE));
}

void TmApiRequest::requestAuctionItem(int64_t itemId, int64_t price, int64_t count, Callback callback)
{
    const Identity id = identity();
    Params p = user(id);
    p.insert(p.end(), {{"ItemId", str(itemId)}, {"Price", str(price)}, {"AuctionCount", str(count)},
                       {"AppId", str(id.appId)}});
    send(Method::Post, "/v2/Auction/ItemAuction", p, toCaller(std::move(callback), __func__));
}

void TmApiRequest::requestMineAuctionList()
{
    const Identity id = identity();
    Params p = userLower(id);
    p.emplace_back("AppId", str(id.appId));
    send(Method::Get, "/v2/Auction/MyAuctionItemsOrder", p, toEvent(E::EVENT_AUCTION_MINE_LIST));
}

void TmApiRequest::requestRevokeAuctionItem(int64_t auctionId, Callback callback)
{
    const Identity id = identity();
    Params p = user(id);
    p.insert(p.end(), {{"AuctionId", str(auctionId)}, {"AppId", str(id.appId)}});
    send(Method::Post, "/v2/Auction/ItemCancel", p, toCaller(std::move(callback), __func__));
}

void TmApiRequest::requestAuctionBuyProps(int64_t auctionId, Callback callback)
{
    const Identity id = identity();
    Params p = user(id);
    p.insert(p.end(), {{"AuctionId", str(auctionId)}, {"AppId", str(id.appId)}});
    send(Method::Post, "/v2/Auction/BuyProps", p, toCaller(std::move(callback), __func__));
}

// --- Ranks ---

void TmApiRequest::requestUserVipRank()
{
    const Identity id = identity();
    Params p = userLower(id);
    p.insert(p.end(), {{"AppId", str(id.appId)}, {"Spm", id.spm}});
    send(Method::Get, "/v2/Rank/UserVipRank", p, toEvent(E::EVENT_USER_VIP_RANK));
}

void TmApiRequest::requestEditRBStatus(int type, int status, Callback callback)
{
    const Identity id = identity();
    Params p = user(id);
    p.insert(p.end(), {{"RBStatus", str(status)}, {"Type", str(type)}, {"AppId", str(id.appId)}});
    send(Method::Post, "/v2/Rank/EditRBStatus", p, toCaller(std::move(callback), __func__));
}

void TmApiRequest::requestGameWinRoundRank()
{
    const Identity id = identity();
    Params p = userLower(id);
    p.emplace_back("AppId", str(id.appId));
    send(Method::Get, "/v2/Rank/GameWinRoundRank", p, toEvent(E::EVENT_GAME_WIN_ROUND_RANK));
}

void TmApiRequest::requestUserScoreRank()
{
    const Identity id = identity();
    // The same fields as globalParams() but for Channel, so the list is written out here.
    send(Method::Get, "/v2/Rank/UserScoreRank",
         {{"AppId", str(id.appId)}, {"GameId", str(id.gameId)}, {"Uid", str(id.userId)}, {"Key", id.sessionKey}},
         toEvent(E::EVENT_RANK_USER_INTEGRAL));
}

void TmApiRequest::requestEditSignATure(const std::string& text, Callback callback)
{
    const Identity id = identity();
    Params p = user(id);
    p.insert(p.end(), {{"SignATure", text}, {"AppId", str(id.appId)}});
    send(Method::Post, "/v2/Rank/EditSignATure", p, toCaller(std::move(callback), __func__));
}

// --- Verification codes, guest accounts and the login summary ---

void TmApiRequest::requestUpgradeAccountVerifyImg(Callback callback)
{
    const Identity id = identity();
    Params p = userLower(id);
    p.emplace_back("AppId", str(id.appId));
    send(Method::Get, "/v2/Code/ValidateCode", p, toCaller(std::move(callback), __func__));
}

void TmApiRequest::requestValidateCode(const std::string& code, const std::string& phone, Callback callback)
{
    const Identity id = identity();
    Params p = user(id);
    p.insert(p.end(), {{"ValidateCode", code}, {"Tel", phone}, {"AppId", str(id.appId)}});
    // Shares its path with requestUpgradeAccountVerifyImg(), which reads by GET, while this call
    // submits the code by POST.
    send(Method::Post, "/v2/Code/ValidateCode", p, toCaller(std::move(callback), __func__));
}

void TmApiRequest::requestGuestNormal(const std::string& userName, const std::string& passwordDigest,
                                      const std::string& verifyCode, Callback callback)
{
    const Identity id = identity();
    Params p = user(id);
    p.insert(p.end(), {{"UserName", userName}, {"Password", passwordDigest}, {"VerifyCode", verifyCode},
                       {"AppId", str(id.appId)}});
    send(Method::Post, "/v2/user/GuestNormal", p, toCaller(std::move(callback), __func__));
}

void TmApiRequest::requestArithmeticValidateCode(int64_t phone)
{
    const Identity id = identity();
    Params p = user(id);
    // The phone is an integer in the login requests, so it cannot carry a leading zero or a plus
    // sign. The SMS and binding requests above take it as text.
    p.insert(p.end(), {{"AppId", str(id.appId)}, {"Tel", str(phone)}});
    send(Method::Get, "/v2/Login/ArithmeticValidateCode", p,
         toEvent(E::EVENT_LOGIN_GET_ARITHMETIC_VAILDATE_CODE));
}

void TmApiRequest::requestCheckArithmeticValidateCode(int64_t phone, const std::string& code)
{
    const Identity id = identity();
    Params p = user(id);
    p.insert(p.end(), {{"AppId", str(id.appId)}, {"ValidateCode", code}, {"Tel", str(phone)}});
    send(Method::Post, "/v2/Login/CheckArithmeticValidateCode", p,
         toEvent(E::EVENT_LOGIN_CHECK_ARITHMETIC_VAILDATE_CODE));
}

void TmApiRequest::requestSmsValidateCode(int64_t phone, const std::string& code)
{
    const Identity id = identity();
    Params p = user(id);
    p.insert(p.end(), {{"AppId", str(id.appId)}, {"ValidateCode", code}, {"Tel", str(phone)}});
    send(Method::Post, "/v2/Login/SmsValidateCode", p, toEvent(E::EVENT_LOGIN_CHECK_SMS_VERIFY_CODE));
}

void TmApiRequest::requestGuestRegister(const std::string& clientKey)
{
    const Identity id = identity();
    // Sends neither user id nor session key; the client key is the caller's. ProductKey carries
    // the game id.
    send(Method::Post, "/v2/User/Guest2",
         {{"ProductKey", str(id.gameId)}, {"ClientKey", clientKey}, {"Spm", id.spm}, {"AppId", str(id.appId)}},
         toEvent(E::EVENT_GUEST_REGISTER));
}

void TmApiRequest::requestUserLoginInfo()
{
    const Identity id = identity();
    send(Method::Get, "/v2/Login/UserInfo", userApp(id), toEvent(E::EVENT_USER_LOGIN_INFO));
}

// --- Lottery, nickname, activity and month card ---

void TmApiRequest::requestLotteryDrawResults(std::optional<bool> anonymous, std::optional<int> pageIndex,
                                             std::optional<int> pageSize, std::optional<int64_t> lotteryId)
{
    // Without a lottery id nothing is sent and no event follows, so a caller must not wait for
    // one.
    if (!lotteryId)
        return;
    const Identity id = identity();
    // Page and size default to page 1 with 20 entries. Both go out even when the caller left them
    // open.
    Params p{{"LotteryId", str(*lotteryId)},
             {"PageSize", str(pageSize.value_or(20))},
             {"PageIndex", str(pageIndex.value_or(1))},
             {"AppId", str(id.appId)}};
    // Only an explicit true leaves the user out. A missing value compares unequal to true, so both
    // nullopt and false send the user id and session key.
    if (anonymous != true) {
        Params u = user(id);
        p.insert(p.end(), u.begin(), u.end());
    }
    send(Method::Get, "/v2/Lottery/DrawResults", p, toEvent(E::EVENT_LOTTERY_DRAW_RESULT));
}

void TmApiRequest::requestLottery(int64_t lotteryId)
{
    const Identity id = identity();
    Params p = user(id);
    p.insert(p.end(), {{"LotteryId", str(lotteryId)}, {"AppId", str(id.appId)}});
    send(Method::Post, "/v2/Lottery/DrawResult", p, toEvent(E::EVENT_LOTTERY_BTN_CLICK));
}

void TmApiRequest::requestLotteryFeeType(std::optional<int64_t> lotteryId)
{
    if (!lotteryId)
        return;
    // Needs no identity, because the lottery id is the only parameter. As above, a missing id
    // sends nothing.
    send(Method::Get, "/v2/Activity/CurrentFeeValue", {{"LotteryId", str(*lotteryId)}},
         toEvent(E::EVENT_LOTTERY_FEE_TYPE));
}

void TmApiRequest::requestRandomNickName()
{
    const Identity id = identity();
    // The last argument asks for a text answer. Without it the body would be parsed as JSON, and a
    // bare name would fail to parse and arrive as null.
    send(
        Method::Get, "/v2/User/RandomNick", userApp(id),
        [this](bool ok, const Json& data) {
            // The event is sent on failure as well, with ok false and an empty name.
            m_hub.sendUiHandler(E::EVENT_RANDOM_NICK_NAME, ok,
                                ok && data.is_string() ? data.get<std::string>() : std::string());
        },
        true);
}

void TmApiRequest::requestActivity1(int type)
{
    const Identity id = identity();
    Params p = user(id);
    p.insert(p.end(), {{"Type", str(type)}, {"AppId", str(id.appId)}});
    send(Method::Post, "/v2/Activity/201708", p, toEvent(E::EVENT_ACTIVITY_API_1));
}

void TmApiRequest::requestCheckActivity1()
{
    const Identity id = identity();
    send(Method::Get, "/v2/Activity/201708/Check", userApp(id), toEvent(E::EVENT_ACTIVITY_API_1_WHETHER_EXCHANGE));
}

void TmApiRequest::requestMonthCardState()
{
    const Identity id = identity();
    send(Method::Get, "/v2/UserRechargeData/MonthCard", userApp(id), toEvent(E::EVENT_MONTH_CARD_STATE));
}

void TmApiRequest::requestMonthCardReceive()
{
    const Identity id = identity();
    // The same path as requestMonthCardState(); GET asks for the state and POST receives.
    send(Method::Post, "/v2/UserRechargeData/MonthCard", userApp(id), toEvent(E::EVENT_MONTH_CARD_RECEIVE));
}

void TmApiRequest::requestMonthCardList()
{
    const Identity id = identity();
    send(Method::Get, "/v2/UserRechargeData/MonthCardList", userApp(id), toEvent(E::EVENT_MONTH_CARD_RECHARGE_LIST));
}

// --- Mail ---

namespace {
// Takes the parameters by value, so the list from userApp() can be extended and returned without
// touching a caller's copy.
TmApiRequest::Params withMail(TmApiRequest::Params p, const std::string& mailId)
{
    p.emplace_back("MailId", mailId);
    return p;
}
} // namespace

void TmApiRequest::requestGetMails(Callback callback)
{
    const Identity id = identity();
    send(Method::Get, "/v2/mails", userApp(id), toCaller(std::move(callback), __func__));
}

void TmApiRequest::requestMailListDetail()
{
    const Identity id = identity();
    // Sends the same request as requestGetMails(), but broadcasts the answer instead of giving it
    // to one caller.
    send(Method::Get, "/v2/mails", userApp(id), toEvent(E::EVENT_MAIL_LIST_DETAIL));
}

void TmApiRequest::requestMailIdDetail(const std::string& mailId)
{
    const Identity id = identity();
    send(Method::Get, "/v2/mail/mailid", withMail(userApp(id), mailId), toEvent(E::EVENT_MAIL_ID_DETAIL));
}

void TmApiRequest::requestMailIdDetele(const std::string& mailId)
{
    const Identity id = identity();
    // send() puts a DELETE's parameters in the query, so the mail id and session key travel in the
    // address.
    send(Method::Delete, "/v2/mail/mailid", withMail(userApp(id), mailId),
         toEvent(E::EVENT_MAIL_ID_DELETE));
}

void TmApiRequest::requestMailListDetele()
{
    const Identity id = identity();
    send(Method::Delete, "/v2/mails", userApp(id), toEvent(E::EVENT_MAIL_LIST_DELETE));
}

void TmApiRequest::requestMailAttachment(const std::string& mailId, Callback callback)
{
    const Identity id = identity();
    // The mail id is part of the path here and not a parameter, so it has to be encoded before
    // send() sees it.
    send(Method::Post, "/v2/MailAttachment/" + TextUtil::encodeQueryValue(mailId),
         userApp(id), toCaller(std::move(callback), __func__));
}

void TmApiRequest::requestMailIdReceive(const std::string& mailId)
{
    const Identity id = identity();
    // Sends the same request as requestMailAttachment() and differs only in broadcasting the
    // answer.
    send(Method::Post, "/v2/MailAttachment/" + TextUtil::encodeQueryValue(mailId),
         userApp(id), toEvent(E::EVENT_MAIL_ID_RECEIVE));
}

void TmApiRequest::requestMailListReceive()
{
    const Identity id = identity();
    send(Method::Post, "/v2/MailAttachments", userApp(id),
         toEvent(E::EVENT_MAIL_LIST_RECEIVE));
}

void TmApiRequest::requestMailIdRead(const std::string& mailId)
{
    const Identity id = identity();
    send(Method::Post, "/v2/MailReaded/" + TextUtil::encodeQueryValue(mailId),
         userApp(id), toEvent(E::EVENT_MAIL_ID_READ));
}

void TmApiRequest::requestMailListRead()
{
    const Identity id = identity();
    send(Method::Post, "/v2/MailReadeds", userApp(id), toEvent(E::EVENT_MAIL_LIST_READ));
}

void TmApiRequest::requestMailReadeds()
{
    const Identity id = identity();
    // The empty route drops the answer, so no EVENT_MAIL_LIST_READ follows. Use
    // requestMailListRead() when a screen has to react.
    send(Method::Post, "/v2/MailReadeds", userApp(id), {});
}

// --- Update check, relief money, recommended friends ---

void TmApiRequest::requestCheckAppUpdate()
{
    const Identity id = identity();
    // Works on a copy, so the template keeps its placeholders for the next check.
    std::string address = m_updateTemplate;
    using engine::replaceAll;
    // The two versions are joined with a hyphen before encoding: 1.2 and 3.4 give 1.2-3.4. An
    // empty version still leaves the hyphen.
    replaceAll(address, "$appversion$", TextUtil::encodeQueryValue(id.appVersion + "-" + id.plazaAppVersion));
    replaceAll(address, "$app$", TextUtil::encodeQueryValue(id.appName));
    replaceAll(address, "$channel$", TextUtil::encodeQueryValue(id.channel));
    // Drawn anew for every check, with 1 when there is no source. Being a plain number, it needs
    // no encoding.
    replaceAll(address, "$percentile$", str(m_percentile ? m_percentile() : 1));
    // Does not go through send(), which would put m_apiBase in front of an address that is already
    // complete. It therefore has to call owned() and join m_sent itself.
    m_sent.add(m_client.getDataFromUrl(address, owned([this](bool ok, const Json& data) {
        // None when no answer object came: the dialog then says the check failed.
        std::optional<UpdateInfo> info;
        // Three outcomes end in one event: a decoded answer fills info, while one that does not
        // decode or never arrived leaves it empty. A missing answer is not logged here, because
        // the client has already warned about it.
        if (UpdateInfo decoded; ok && decodeWebRecord(data, decoded))
            info = std::move(decoded);
        else if (ok)
            hallLog("TmApiRequest.requestCheckAppUpdate: the answer is no object; the check failed");
        m_hub.sendUiHandler(E::EVENT_CHECK_UPDATE, info);
    }, "update check")));
}

void TmApiRequest::requestGetReliefWealthInfo()
{
    const Identity id = identity();
    send(Method::Get, "/v2/Game/ReliefWealth", reliefParams(id), [this](bool ok, const Json& data) {
        // A refusal still counts when it carries a Status, so the stored information can change
        // without IsSuccess being true. Any other answer is dropped without an event, and the
        // store stays as it was.
        const bool usable = ok && data.is_object() && !data.empty() &&
                            (succeeded(ok, data) || data.contains("Status"));
        if (!usable)
            return;
        m_store.reliefWealthInfo = reliefOf(data);
        m_hub.sendUiHandler(E::EVENT_GET_RELIEF_WEALTH_INFO, WebAnswer::decode(ok, data));
    });
}

void TmApiRequest::requestGetReliefWealth()
{
    const Identity id = identity();
    send(Method::Post, "/v2/Game/ReliefWealth", reliefParams(id), [this](bool ok, const Json& data) {
        // Stricter than the GET above: only a success changes the store. The event goes out in
        // every case, so that the screen learns of a refusal.
        if (succeeded(ok, data))
            m_store.reliefWealthInfo = reliefOf(data);
        m_hub.sendUiHandler(E::EVENT_GET_RELIEF_WEALTH, WebAnswer::decode(ok, data));
    });
}

void TmApiRequest::requestRecommendUsers()
{
    const Identity id = identity();
    send(Method::Get, "/v2/friends/recommends", globalParams(id), [this](bool ok, const Json& data) {
        // The answer is const, and the sorted list has to go back into what is broadcast, so the
        // work is done on a copy.
        Json answer = data;
        RecommendUsersAnswer decoded;
        if (succeeded(ok, answer) && decodeWebRecord(answer, decoded)) {
            Json users = listOf(answer, "RecommendUsers");
            auto firstLabel = [](const Json& u) -> double {
                // A user whose first label is missing or no number counts as 0 and comes first:
                // labels [3], [] and [1] end up in the order [], [1], [3].
                if (u.is_object() && u.contains("Lables") && u["Lables"].is_array() && !u["Lables"].empty() &&
                    u["Lables"][0].is_number())
                    return u["Lables"][0].get<double>();
                return 0;
            };
            // The JSON list and the decoded records are sorted separately, each by first label, to
            // keep the broadcast answer and the store in step. The sorts are stable, so users with
            // equal labels keep the server's order.
            std::stable_sort(users.begin(), users.end(),
                             [&](const Json& a, const Json& b) { return firstLabel(a) < firstLabel(b); });
            answer["RecommendUsers"] = users;
            std::stable_sort(decoded.RecommendUsers.begin(), decoded.RecommendUsers.end(),
                             [](const RecommendedUser& a, const RecommendedUser& b) { return a.firstLabel() < b.firstLabel(); });
            // Must read the answer's own "Lables" list, not the one inside each user. The key is
            // matched as spelled here.
            m_store.recommendUsersLabel = textsOf(listOf(answer, "Lables"));
            m_store.recommendUsers = std::move(decoded.RecommendUsers);
        }
        m_hub.sendUiHandler(E::EVENT_RECOMMEND_USERS, WebAnswer::decode(ok, answer));
    });
}

// --- Achievements ---

void TmApiRequest::requestAchievementMainList()
{
    const Identity id = identity();
    send(Method::Get, achievementPath(id, "/list"), user(id), [this](bool ok, const Json& data) {
        Json answer = data;
        // A failed answer leaves the kept list alone but is broadcast all the same, so listeners
        // must check the answer before they rely on the store.
        if (succeeded(ok, answer))
            m_store.achievementMainList = sortInAnswer(answer, "Achievements", "Sort");
        m_hub.sendUiHandler(E::EVENT_ACHIEVEMENT_MAIN_LIST, WebAnswer::decode(ok, answer));
    });
}

void TmApiRequest::requestAchievementSubList(int64_t achievementId)
{
    const Identity id = identity();
    send(Method::Get, achievementPath(id, "/subitems/" + str(achievementId)), user(id),
         [this](bool ok, const Json& data) {
             Json answer = data;
             // The store holds one sub list, so the answer for another achievement replaces it.
             // Nothing kept here records which achievement it belongs to.
             if (succeeded(ok, answer))
                 m_store.achievementSubList = sortInAnswer(answer, "Achievements", "Sort");
             m_hub.sendUiHandler(E::EVENT_ACHIEVEMENT_SUB_LIST, WebAnswer::decode(ok, answer));
         });
}

void TmApiRequest::requestAchievementRewardList()
{
    const Identity id = identity();
    send(Method::Get, achievementPath(id, "/rewardList"), user(id), [this](bool ok, const Json& data) {
        // Sends no event either way: a success is just stored, ordered by ReqPoint, and a failure
        // leaves the earlier rewards in place.
        if (!succeeded(ok, data))
            return;
        m_store.achievementBoxReward = sortedList(data, "Rewards", "ReqPoint");
    });
}

void TmApiRequest::requestMyAchievementPt()
{
    const Identity id = identity();
    send(Method::Get, achievementPath(id, "/point"), user(id), [this](bool ok, const Json& data) {
        // Point is stored only when it is a number, and no event tells of the change. Otherwise
        // the earlier points stay.
        if (succeeded(ok, data) && data.contains("Point") && data["Point"].is_number())
            m_store.myAchivementPt = engine::jsonInteger(data["Point"], 0);
    });
}

void TmApiRequest::requestGetAchievementBoxReward(int64_t rewardId)
{
    const Identity id = identity();
    // The answer is only broadcast. The points and reward lists in the store do not change until
    // they are requested again.
    send(Method::Post, achievementPath(id, "/reward/" + str(rewardId)), user(id),
         toEvent(E::EVENT_ACHIEVEMENT_GET_REWARD));
}

void TmApiRequest::requestAchievementItemInfo(int64_t itemId)
{
    const Identity id = identity();
    send(Method::Get, achievementPath(id, "/item/" + str(itemId)), user(id), [this](bool ok, const Json& data) {
        // Broadcasts on success only, so a listener gets no event when the request fails or is
        // refused.
        if (succeeded(ok, data))
            m_hub.sendUiHandler(E::EVENT_ACHIEVEMENT_ITEM_INFO, WebAnswer::decode(ok, data));
    });
}

} // namespace hall
