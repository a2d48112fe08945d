/*
 * Keeps one JSON array of mails per user and answers the list, read, receive and delete routes by
 * editing it in place. The constructor takes the fixture's mails as a seed; boxOf copies them at a
 * user's first request and returns that same box afterwards, which is why marks persist. mailOf
 * finds a single mail in the box by the id at the end of the path. The server supplies the time
 * and takes the credited wealth, and is held by reference, so it must outlive this object.
 */
#include "sim/web/MailWebRoutes.h"

#include <nlohmann/json.hpp>

#include "sim/lobby/LobbyFixture.h"

namespace sim {

using Json = nlohmann::json;

namespace {

constexpr const char* kList = "GET /v2/mails";
// This text and the next serve twice: with a star added as the route pattern, and as the prefix
// that mailOf cuts off the path. Both need the closing slash.
constexpr const char* kRead = "POST /v2/MailReaded/";
constexpr const char* kReceive = "POST /v2/MailAttachment/";
constexpr int64_t kWealthKind = 0;

std::string param(const WebApiServer::Request& request, const char* name)
{
    auto it = request.params.find(name);
    return it == request.params.end() ? std::string() : it->second;
}

Json refusal(const char* message) { return {{"IsSuccess", false}, {"Message", message}}; }

int64_t integer(const Json& object, const char* key, int64_t fallback = 0)
{
    auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? it->get<int64_t>() : fallback;
}

// True for a mail whose attachment is an object not yet marked Acquired; a missing mark counts as
// not taken. A mail without an attachment is not pending either, so receiveOne gives it the same
// refusal as one already received.
bool pending(const Json& mail)
{
    auto it = mail.find("Attachment");
    return it != mail.end() && it->is_object() && !it->value("Acquired", false);
}

// What an attachment gives: its package entries and its item, and the wealth among them.
struct Gift {
    Json packageItems = Json::array();
    Json items = Json::array();
    int64_t wealth = 0;
};

// Adds to the gift without clearing it, so receiveAll can gather many mails in one. A Type 1
// attachment with an Item gives that item alone and its Package is not looked at.
void addTo(Gift& gift, const Json& attachment)
{
    if (integer(attachment, "Type") == 1 && attachment.contains("Item")) {
        gift.items.push_back(attachment["Item"]);
        return;
    }
    const Json* entries = attachment.contains("Package") ? &attachment["Package"] : nullptr;
    if (!entries || !entries->contains("Items") || !(*entries)["Items"].is_array())
        return;
    for (const Json& entry : (*entries)["Items"]) {
        gift.packageItems.push_back(entry);
        // The fallback is -1 because wealth is kind 0: with the usual fallback of 0, an entry
        // without a GiveItemType would count as wealth.
        if (integer(entry, "GiveItemType", -1) == kWealthKind)
            gift.wealth += integer(entry, "GiveItemCount");
    }
}

} // namespace

MailWebRoutes::MailWebRoutes(const WebApiServer& server, const LobbyFixture& fixture) : m_server(server)
{
    auto it = fixture.webAnswers.find(kList);
    // Anything but an array under Items leaves an empty seed, so boxOf can loop over it without
    // further checks.
    if (it != fixture.webAnswers.end() && it->second->contains("Items") && (*it->second)["Items"].is_array())
        *m_seed = (*it->second)["Items"];
    else
        *m_seed = Json::array();
}

void MailWebRoutes::install(WebApiServer& server, const LobbyFixture& fixture)
{
    auto routes = std::make_shared<MailWebRoutes>(server, fixture);
    server.route(kList, [routes](const WebApiServer::Request& r) { return routes->list(r); });
    server.route(std::string(kRead) + "*", [routes](const WebApiServer::Request& r) { return routes->read(r, kRead); });
    server.route(std::string(kReceive) + "*", [routes](const WebApiServer::Request& r) { return routes->receiveOne(r, kReceive); });
    server.route("POST /v2/MailAttachments", [routes](const WebApiServer::Request& r) { return routes->receiveAll(r); });
    server.route("DELETE /v2/mails", [routes](const WebApiServer::Request& r) { return routes->deleteAll(r); });
}

Json& MailWebRoutes::boxOf(const WebApiServer::Request& request)
{
    const std::string user = param(request, "Uid");
    auto it = m_boxes.find(user);
    if (it != m_boxes.end())
        return *it->second;
    // A user's box is the fixture's mails, timed from the first time it is asked for.
    const int64_t now = m_server.serverTime();
    Json box = Json::array();
    for (const Json& seed : *m_seed) {
        if (!seed.is_object())
            continue;
        Json mail = seed;
        // The two relative fields are replaced by absolute times. At server time 1000000, a seed
        // with ExpiresIn 86400 and no SentAgo gets CreateTime 996400 and ExpireTime 1086400.
        mail.erase("ExpiresIn");
        mail.erase("SentAgo");
        mail["CreateTime"] = now - integer(seed, "SentAgo", 3600);
        if (seed.contains("ExpiresIn"))
            mail["ExpireTime"] = now + integer(seed, "ExpiresIn");
        mail["Readed"] = seed.value("Readed", false);
        box.push_back(std::move(mail));
    }
    // The reference returned stays good while other users' boxes are added, since std::map does
    // not move its entries.
    return *(m_boxes[user] = std::move(box));
}

Json* MailWebRoutes::mailOf(const WebApiServer::Request& request, const std::string& prefix)
{
    // The route is "METHOD /path/"; the id is the rest of the request's path.
    const size_t pathPrefix = prefix.size() - prefix.find(' ') - 1;
    // For "POST /v2/MailReaded/" the length is 20 - 4 - 1 = 15, which is that of
    // "/v2/MailReaded/", so the path "/v2/MailReaded/42" leaves "42". A path no longer than the
    // prefix names no mail.
    if (request.path.size() <= pathPrefix)
        return nullptr;
    const std::string id = request.path.substr(pathPrefix);
    for (Json& mail : boxOf(request)) {
        // Ids may be strings or integers in the fixture. An integer is compared by its decimal
        // text, so 42 matches "42" but not "042".
        const Json mailId = mail.value("Id", Json());
        if ((mailId.is_string() && mailId.get<std::string>() == id) || (mailId.is_number_integer() && mailId.dump() == id))
            return &mail;
    }
    return nullptr;
}

Json MailWebRoutes::list(const WebApiServer::Request& request) { return boxOf(request); }

Json MailWebRoutes::read(const WebApiServer::Request& request, const std::string& prefix)
{
    // The pointer leads into the stored box, so the mark set through it is still there at the next
    // list.
    Json* mail = mailOf(request, prefix);
    if (!mail)
        return refusal("邮件不存在");
    (*mail)["Readed"] = true;
    return {{"IsSuccess", true}};
}

Json MailWebRoutes::receiveOne(const WebApiServer::Request& request, const std::string& prefix)
{
    Json* mail = mailOf(request, prefix);
    if (!mail)
        return refusal("邮件不存在");
    // This also guarantees that the Attachment object exists for the accesses below.
    if (!pending(*mail))
        return refusal("附件已领取");
    Gift gift;
    addTo(gift, (*mail)["Attachment"]);
    (*mail)["Attachment"]["Acquired"] = true;
    (*mail)["Readed"] = true;
    m_server.credit(param(request, "Uid"), gift.wealth);
    return {{"IsSuccess", true}};
}

Json MailWebRoutes::receiveAll(const WebApiServer::Request& request)
{
    Gift gift;
    // Read once, so that all mails are judged against the same moment.
    const int64_t now = m_server.serverTime();
    for (Json& mail : boxOf(request)) {
        // A mail whose ExpireTime equals the current time already counts as expired.
        if (!pending(mail) || integer(mail, "ExpireTime") <= now)
            continue;
        addTo(gift, mail["Attachment"]);
        mail["Attachment"]["Acquired"] = true;
    }
    // One credit covers the sum of all mails taken. With nothing pending the answer is still a
    // success, with empty lists and a credit of 0.
    m_server.credit(param(request, "Uid"), gift.wealth);
    return {{"IsSuccess", true}, {"Attachment", {{"PackageItemsGroup", gift.packageItems}, {"ItemsGroup", gift.items}}}};
}

Json MailWebRoutes::deleteAll(const WebApiServer::Request& request)
{
    // The box is emptied and its map entry kept; without the entry, boxOf would take the user for
    // a new one and seed the mails again.
    boxOf(request) = Json::array();
    return {{"IsSuccess", true}};
}

} // namespace sim
