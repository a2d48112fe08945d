// The simulated web API's month cards: the cards on sale are the fixture's list answer; a card
// ordered is held from then on (the stand-in's pay plug-ins pay every order), its state says
// whether today's reward was collected, and a collect pays once a server day.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "hall/common/RawJson.h"
#include "sim/web/WebApiServer.h"

namespace sim {

struct LobbyFixture;

class MonthCardWebRoutes {
public:
    static constexpr int64_t kCardDays = 30;

    // Adds the routes and the order watch to the server; their state lives as long as it does.
    static void install(WebApiServer& server, const LobbyFixture& fixture);

    // `cards`: the list of cards on sale, each with its RechargeId.
    explicit MonthCardWebRoutes(nlohmann::json cards);

    // A paid order of a card's RechargeId makes the user hold that card from `day` on.
    void ordered(const WebApiServer::Request& request, int64_t day);
    nlohmann::json state(const WebApiServer::Request& request, int64_t day) const;
    nlohmann::json collect(const WebApiServer::Request& request, int64_t day);

    // The server day of a Unix time (local days of UTC+8, as the app's players live).
    static int64_t dayOf(int64_t unixSeconds);

private:
    struct Held {
        hall::RawJson card;
        int64_t boughtDay = 0;
        int64_t collectedDay = -1;
    };
    static std::string userOf(const WebApiServer::Request& request);
    const Held* heldBy(const std::string& user, int64_t day) const;
    static int64_t daysLeft(const Held& held, int64_t day);

    hall::RawJson m_cards;
    std::map<std::string, Held> m_held; // by user id
};

} // namespace sim
