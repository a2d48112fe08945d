// The simulated web API's auction house: auctions by order code, each user's own auctions and
// package. The seeds come from the fixture: the auctions of "GET /v2/Auction/AuctionItemsOrder"
// (ExpiresIn in seconds from the server's time) and the package of "GET
// /v2/Auction/UserAuctionItems", named from the fixture's items. A sale takes the items out of
// the seller's package, a revoke gives them back, a purchase moves them to the buyer and the
// price from the buyer to the seller through the server's credit.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "hall/common/RawJson.h"
#include "sim/web/WebApiServer.h"

namespace sim {

struct LobbyFixture;

class AuctionWebRoutes {
public:
    // Adds the routes to the server; their state lives as long as the server keeps them.
    static void install(WebApiServer& server, const LobbyFixture& fixture);

    AuctionWebRoutes(const WebApiServer& server, const LobbyFixture& fixture);

    nlohmann::json search(const WebApiServer::Request& request);
    nlohmann::json mine(const WebApiServer::Request& request);
    nlohmann::json package(const WebApiServer::Request& request);
    nlohmann::json putUp(const WebApiServer::Request& request);
    nlohmann::json revoke(const WebApiServer::Request& request);
    nlohmann::json buy(const WebApiServer::Request& request);

private:
    struct Auction {
        int64_t id = 0;
        std::string code;
        int64_t itemId = 0;
        std::string itemName;
        int64_t count = 0;
        int64_t price = 0;
        int64_t seller = 0;
        int64_t buyer = 0;
        int status = 1;
        int64_t expireTime = 0;
        std::string dealTime;
    };
    struct Held {
        int64_t itemId = 0;
        int64_t count = 0;
    };
    using Package = std::vector<Held>; // in the fixture's order, new kinds after

    void seed();
    std::string newCode();
    nlohmann::json recordOf(const Auction& auction) const;
    Package& packageOf(int64_t user);
    static int64_t& countOf(Package& package, int64_t itemId);
    Auction* auctionOf(const WebApiServer::Request& request);
    bool onSale(const Auction& auction) const;
    std::string nicknameOf(int64_t user) const;
    std::string itemName(int64_t itemId) const;
    std::string dealTimeText() const;

    const WebApiServer& m_server;
    hall::RawJson m_seedAuctions;
    Package m_seedPackage;
    std::map<int64_t, std::string> m_itemNames;
    std::map<int64_t, std::string> m_nicknames;
    bool m_seeded = false;
    std::vector<Auction> m_auctions;
    std::map<int64_t, Package> m_packages;
    int64_t m_nextId = 1;
    int64_t m_nextCode = 100001;
};

} // namespace sim
