// The simulated web API's quests: the fixture's quest rows ("Data" of GET /v2/UserQuests) sent as
// the list the API sends, only the rows of the asked Type when one is asked (and never another
// game's rows), and one row by its QuestId for GET /v2/UserQuest (the first-run guide's novice
// quest). Each user has a copy: a finished quest's reward is claimed once, alone
// (POST /v2/TaskReward/<id>) or with every other finished one (POST /v2/UserQuests), and the
// wealth it gives is credited through the server; a lucky-bag quest also gives a draw on the
// prize wheel. Each deal played at a table counts into the player's novice stages (seconds
// played), lucky-bag quests and wins quests, and gives the progress the room session reports.
// The web server's thread and the main thread (the tables) both reach it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "hall/common/RawJson.h"
#include "sim/web/WebApiServer.h"

namespace sim {

struct LobbyFixture;
class LotteryWebRoutes;

class QuestWebRoutes {
public:
    static constexpr int64_t kActivityType = 7;
    static constexpr int64_t kNoviceType = 8;
    // The wheel the game's lucky bag draws on: the client's lottery configuration names it.
    static constexpr int64_t kLuckyBagLotteryId = 7;

    // Adds the quest routes to the server, which keeps them alive; a claimed lucky-bag quest gives
    // a draw on `wheel` (none: no draw).
    static std::shared_ptr<QuestWebRoutes> install(WebApiServer& server, const LobbyFixture& fixture,
                                                   std::shared_ptr<LotteryWebRoutes> wheel = nullptr);

    explicit QuestWebRoutes(nlohmann::json quests, const WebApiServer* server = nullptr,
                            std::shared_ptr<LotteryWebRoutes> wheel = nullptr);

    nlohmann::json list(const WebApiServer::Request& request);
    nlohmann::json single(const WebApiServer::Request& request);
    nlohmann::json claim(const WebApiServer::Request& request);
    nlohmann::json claimAll(const WebApiServer::Request& request);

    // What the room session reports of one quest.
    struct Progress {
        int64_t questId = 0;
        int64_t status = 0;
        int64_t count = 0;
    };
    // A deal of the game played by the user for `seconds`, won or not.
    std::vector<Progress> dealPlayed(const std::string& userId, int64_t gameId, int64_t seconds, bool won);

private:
    nlohmann::json& questsOf(const std::string& userId);
    nlohmann::json& questsOf(const WebApiServer::Request& request);
    // Marks the quest rewarded and gives what it gives, as a claim's answer.
    nlohmann::json reward(const WebApiServer::Request& request, nlohmann::json& quest) const;

    std::mutex m_mutex; // guards m_byUser
    hall::RawJson m_quests;
    const WebApiServer* m_server;
    std::shared_ptr<LotteryWebRoutes> m_wheel;
    std::map<std::string, hall::RawJson> m_byUser;
};

} // namespace sim
