// The simulated web API's answers of the prize wheels that depend on the request: each
// wheel's fee by its LotteryId, the login info's chances per user, and the draw, which names the
// next slot of the wheel's scripted draws and, on a wheel played with chances, counts the user's
// chances down and is refused without one. The fixture's answers of these routes hold the
// scripted data: "Fees" and "Draws" by lottery id, and the login info's "Lottery" chances that
// every user starts with. The login info answers here alone, so every wheel's chances come in
// one answer.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "hall/common/RawJson.h"
#include "sim/web/WebApiServer.h"

namespace sim {

struct LobbyFixture;

class LotteryWebRoutes {
public:
    // Adds the routes to the server, which keeps them alive.
    static std::shared_ptr<LotteryWebRoutes> install(WebApiServer& server, const LobbyFixture& fixture);

    explicit LotteryWebRoutes(const LobbyFixture& fixture);

    nlohmann::json fee(const WebApiServer::Request& request) const;
    nlohmann::json loginInfo(const WebApiServer::Request& request);
    nlohmann::json draw(const WebApiServer::Request& request);
    // One more draw on the wheel for the user (a quest's reward); called from a route's handler.
    void addChance(const std::string& userId, int64_t lotteryId);

private:
    std::map<int64_t, int64_t>& chancesOf(const std::string& userId);

    hall::RawJson m_loginInfo;
    hall::RawJson m_fees;
    hall::RawJson m_draws;
    std::map<int64_t, int64_t> m_startChances;      // lottery id → chances
    std::map<std::string, std::map<int64_t, int64_t>> m_chances; // user id → lottery id → chances
    std::map<int64_t, size_t> m_nextDraw;           // lottery id → index into its draws
};

} // namespace sim
