/*
 * Answers six auction routes from state held in memory: one list of auctions and a package per
 * user. The constructor only gathers names and seed entries; seed() turns the seeds into live
 * auctions on the first request that needs the list, so each handler that uses the list goes
 * through seed() first, directly or by way of auctionOf. Handlers finish their checks before any
 * goods or money move, and a failed check answers with refusal. Searching, revoking and buying
 * depend on onSale, which combines an auction's status with the server's clock.
 */
#include "sim/web/AuctionWebRoutes.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <ctime>
#include <memory>
#include <optional>

#include "sim/lobby/LobbyFixture.h"

namespace sim {

using Json = nlohmann::json;

namespace {

constexpr const char* kSearch = "GET /v2/Auction/AuctionItemsOrder";
constexpr const char* kMine = "GET /v2/Auction/MyAuctionItemsOrder";
constexpr const char* kPackage = "GET /v2/Auction/UserAuctionItems";
constexpr const char* kPutUp = "POST /v2/Auction/ItemAuction";
constexpr const char* kRevoke = "POST /v2/Auction/ItemCancel";
constexpr const char* kBuy = "POST /v2/Auction/BuyProps";

constexpr int kSelling = 1, kSold = 2, kCancel = 3;
constexpr int64_t kSaleSeconds = 3 * 24 * 3600;
constexpr const char* kCodeLetters = "TM";

// Names are tried in the order given and the first one present wins, even when its value is empty.
// With none present the result is an empty string, which number turns into none.
std::string param(const WebApiServer::Request& request, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (auto it = request.params.find(name); it != request.params.end())
            return it->second;
    return {};
}

// A decimal number, or none.
std::optional<int64_t> number(const std::string& text)
{
    int64_t value = 0;
    // Parsing stops at the first foreign character, so end must reach the end of the text: "12"
    // gives 12, "12a" gives none, and a value too large for int64_t fails through error. A minus
    // sign is accepted, which leaves range checks to callers such as putUp.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

int64_t userOf(const WebApiServer::Request& request) { return number(param(request, {"Uid", "uid"})).value_or(0); }

int64_t integer(const Json& object, const char* key, int64_t fallback = 0)
{
    auto it = object.find(key);
    // A value of another JSON type, such as the string "5" or the number 5.0, counts as missing
    // and yields the fallback.
    return it != object.end() && it->is_number_integer() ? it->get<int64_t>() : fallback;
}

std::string text(const Json& object, const char* key)
{
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

const Json& seedList(const LobbyFixture& fixture, const char* route)
{
    // Static because the function returns a reference, so the empty list has to outlive the call.
    static const Json kNone = Json::array();
    auto it = fixture.webAnswers.find(route);
    if (it == fixture.webAnswers.end() || !it->second->contains("Records") || !(*it->second)["Records"].is_array())
        return kNone;
    return (*it->second)["Records"];
}

Json refusal(const char* message) { return {{"IsSuccess", false}, {"Message", message}}; }

std::string upper(std::string code)
{
    // The parameter is unsigned char because toupper is undefined for negative values, which bytes
    // outside ASCII can have as plain char.
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return code;
}

} // namespace

AuctionWebRoutes::AuctionWebRoutes(const WebApiServer& server, const LobbyFixture& fixture)
    : m_server(server), m_seedAuctions(seedList(fixture, kSearch))
{
    for (const auto& item : fixture.items)
        m_itemNames[item.itemId] = item.name;
    for (const auto& account : fixture.accounts)
        m_nicknames[account.userId] = account.nickname;
    // Written after the accounts, so the guest template's nickname wins if an account has the same
    // id.
    m_nicknames[fixture.guestTemplate.userId] = fixture.guestTemplate.nickname;
    for (const Json& entry : seedList(fixture, kPackage))
        if (entry.is_object())
            m_seedPackage.push_back({integer(entry, "ItemId"), integer(entry, "ItemCount")});
}

void AuctionWebRoutes::install(WebApiServer& server, const LobbyFixture& fixture)
{
    // Each handler below copies this shared pointer, so all the routes work on one set of auctions
    // and packages, which lives until the last handler is gone. The object keeps a reference to
    // the server, so the server must stay alive while handlers can run.
    auto routes = std::make_shared<AuctionWebRoutes>(server, fixture);
    using Handler = Json (AuctionWebRoutes::*)(const WebApiServer::Request&);
    const std::pair<const char*, Handler> table[] = {
        {kSearch, &AuctionWebRoutes::search}, {kMine, &AuctionWebRoutes::mine},     {kPackage, &AuctionWebRoutes::package},
        {kPutUp, &AuctionWebRoutes::putUp},   {kRevoke, &AuctionWebRoutes::revoke}, {kBuy, &AuctionWebRoutes::buy},
    };
    for (const auto& [route, handler] : table)
        server.route(route, [routes, handler](const WebApiServer::Request& r) { return ((*routes).*handler)(r); });
}

// The seeds are timed from the server's clock the first time the house is asked anything.
void AuctionWebRoutes::seed()
{
    if (m_seeded)
        return;
    m_seeded = true;
    const int64_t now = m_server.serverTime();
    for (const Json& entry : *m_seedAuctions) {
        if (!entry.is_object())
            continue;
        Auction a;
        a.id = integer(entry, "ItemAuctionId");
        a.code = text(entry, "ItemAuctionCode");
        a.itemId = integer(entry, "ItemId");
        a.itemName = itemName(a.itemId);
        a.count = integer(entry, "AuctionCount", 1);
        a.price = integer(entry, "AuctionPrice");
        a.seller = integer(entry, "AuctioneerId");
        a.buyer = integer(entry, "DealerId");
        a.status = int(integer(entry, "AuctionStatus", kSelling));
        // The seed holds a remaining time, not a date; without ExpiresIn the auction runs 3 * 24 *
        // 3600 = 259200 seconds from now.
        a.expireTime = now + integer(entry, "ExpiresIn", kSaleSeconds);
        a.dealTime = text(entry, "DealTime");
        // Keeps new ids above the seeded ones: seeds 7 and then 3 leave m_nextId at 8.
        m_nextId = std::max(m_nextId, a.id + 1);
        m_auctions.push_back(std::move(a));
    }
}

std::string AuctionWebRoutes::newCode()
{
    // The counter moves on with each try, so a code already taken by a seed is skipped: with
    // "tm100001" in the list, the first new code is TM100002. The list must be seeded before this
    // runs, or such a clash would go unseen.
    for (;;) {
        std::string code = kCodeLetters + std::to_string(m_nextCode++);
        if (std::none_of(m_auctions.begin(), m_auctions.end(), [&](const Auction& a) { return upper(a.code) == code; }))
            return code;
    }
}

Json AuctionWebRoutes::recordOf(const Auction& a) const
{
    // Buyer 0 means nobody has bought yet, so DealerNickName stays empty instead of showing the
    // made-up name nicknameOf would give id 0.
    return {{"ItemAuctionId", a.id},        {"ItemAuctionCode", a.code},
            {"ItemAuctionName", a.itemName}, {"AuctionCount", a.count},
            {"AuctionPrice", a.price},       {"AuctioneerId", a.seller},
            {"AuctioneerNickname", nicknameOf(a.seller)},
            {"DealerId", a.buyer},           {"DealerNickName", a.buyer ? nicknameOf(a.buyer) : std::string()},
            {"AuctionStatus", a.status},     {"ExpireTime", a.expireTime},
            {"DealTime", a.dealTime}};
}

AuctionWebRoutes::Package& AuctionWebRoutes::packageOf(int64_t user)
{
    auto it = m_packages.find(user);
    // A user's first request copies the seed package, and later changes touch that copy alone. The
    // returned reference stays valid when other users are added, because std::map does not move
    // its elements.
    return it != m_packages.end() ? it->second : (m_packages[user] = m_seedPackage);
}

int64_t& AuctionWebRoutes::countOf(Package& package, int64_t itemId)
{
    auto it = std::find_if(package.begin(), package.end(), [&](const Held& h) { return h.itemId == itemId; });
    // An item the user has never held is appended with count 0, so callers can add to the result
    // directly. Use the reference at once: a later append to the same package may move its
    // elements.
    return it != package.end() ? it->count : package.emplace_back(Held{itemId, 0}).count;
}

AuctionWebRoutes::Auction* AuctionWebRoutes::auctionOf(const WebApiServer::Request& request)
{
    seed();
    const auto id = number(param(request, {"AuctionId"}));
    if (!id)
        return nullptr;
    // The result points into m_auctions and is valid only until the next auction is appended;
    // revoke and buy append none while they hold it.
    auto it = std::find_if(m_auctions.begin(), m_auctions.end(), [&](const Auction& a) { return a.id == *id; });
    return it == m_auctions.end() ? nullptr : &*it;
}

// Both tests are needed, since expiry does not rewrite the status: an auction past its time still
// says kSelling. It is already over in the second equal to expireTime.
bool AuctionWebRoutes::onSale(const Auction& a) const { return a.status == kSelling && m_server.serverTime() < a.expireTime; }

std::string AuctionWebRoutes::nicknameOf(int64_t user) const
{
    auto it = m_nicknames.find(user);
    return it != m_nicknames.end() ? it->second : "玩家" + std::to_string(user);
}

std::string AuctionWebRoutes::itemName(int64_t itemId) const
{
    auto it = m_itemNames.find(itemId);
    return it != m_itemNames.end() ? it->second : "道具" + std::to_string(itemId);
}

std::string AuctionWebRoutes::dealTimeText() const
{
    const std::time_t now = std::time_t(m_server.serverTime());
    std::tm local{};
    localtime_r(&now, &local);
    char out[32];
    std::strftime(out, sizeof out, "%Y-%m-%d %H:%M:%S", &local);
    return out;
}

Json AuctionWebRoutes::search(const WebApiServer::Request& request)
{
    seed();
    const std::string code = upper(param(request, {"AuctionCode"}));
    if (code.empty())
        return refusal("请输入订单号");
    for (const Auction& a : m_auctions) {
        // Both sides are compared in upper case, so "tm100001" finds TM100001. The first match
        // settles the answer, even if that auction has ended.
        if (upper(a.code) != code)
            continue;
        if (!onSale(a))
            return refusal("该订单已结束");
        return {{"Records", Json::array({recordOf(a)})}};
    }
    return refusal("无此订单");
}

Json AuctionWebRoutes::mine(const WebApiServer::Request& request)
{
    seed();
    const int64_t user = userOf(request);
    Json records = Json::array();
    // Walks backwards so that the latest auctions come first; sold, cancelled and expired ones are
    // listed too.
    for (auto it = m_auctions.rbegin(); it != m_auctions.rend(); ++it)
        if (it->seller == user || it->buyer == user)
            records.push_back(recordOf(*it));
    return {{"Records", records}};
}

Json AuctionWebRoutes::package(const WebApiServer::Request& request)
{
    // No seed() is needed here, because packages and item names are ready once the constructor has
    // run.
    Json records = Json::array();
    for (const Held& held : packageOf(userOf(request)))
        records.push_back({{"ItemId", held.itemId}, {"ItemName", itemName(held.itemId)}, {"ItemCount", held.count}});
    return {{"Records", records}};
}

Json AuctionWebRoutes::putUp(const WebApiServer::Request& request)
{
    seed();
    const int64_t user = userOf(request);
    const auto itemId = number(param(request, {"ItemId"}));
    const auto price = number(param(request, {"Price"}));
    const auto count = number(param(request, {"AuctionCount"}));
    if (!itemId || !price || !count)
        return refusal("参数错误");
    if (*price <= 0)
        return refusal("价格必须大于0");
    if (*count <= 0)
        return refusal("数量必须大于0");
    Package& bag = packageOf(user);
    auto held = std::find_if(bag.begin(), bag.end(), [&](const Held& h) { return h.itemId == *itemId; });
    if (held == bag.end() || held->count < *count)
        return refusal("物品数量不足");
    // The items leave the package now, not at the sale, so the same items cannot be offered twice:
    // holding 5 and putting up 3 leaves 2 for another auction.
    held->count -= *count;
    Auction a;
    a.id = m_nextId++;
    a.code = newCode();
    a.itemId = *itemId;
    a.itemName = itemName(*itemId);
    a.count = *count;
    a.price = *price;
    a.seller = user;
    // Status keeps its default of 1, which is kSelling, and buyer stays 0, so the auction is on
    // sale as soon as it is appended.
    a.expireTime = m_server.serverTime() + kSaleSeconds;
    m_auctions.push_back(a);
    return {{"ItemAuctionCode", a.code}, {"Message", "上架成功"}};
}

Json AuctionWebRoutes::revoke(const WebApiServer::Request& request)
{
    Auction* a = auctionOf(request);
    if (!a)
        return refusal("无此订单");
    if (a->seller != userOf(request))
        return refusal("只能下架自己的物品");
    if (!onSale(*a))
        return refusal("该物品已不在出售中");
    // The new status makes onSale fail from here on, so a repeated revoke cannot return the items
    // a second time.
    a->status = kCancel;
    countOf(packageOf(a->seller), a->itemId) += a->count;
    return {{"Message", "下架成功"}};
}

Json AuctionWebRoutes::buy(const WebApiServer::Request& request)
{
    Auction* a = auctionOf(request);
    if (!a)
        return refusal("无此订单");
    const int64_t user = userOf(request);
    if (a->seller == user)
        return refusal("不能购买自己上架的物品");
    if (!onSale(*a))
        return refusal("该物品已售出或已下架");
    // Marking the sale first closes the auction to further purchases and to revoke. Only the
    // buyer's package grows, since putUp already took the items from the seller's.
    a->status = kSold;
    a->buyer = user;
    a->dealTime = dealTimeText();
    countOf(packageOf(user), a->itemId) += a->count;
    // The price covers the whole lot and is not multiplied by count: 3 items at price 500 credit
    // the buyer with -500 and the seller with 500.
    m_server.credit(std::to_string(user), -a->price);
    m_server.credit(std::to_string(a->seller), a->price);
    return {{"Message", "购买成功"}};
}

} // namespace sim
