// The simulated player's quests and lucky-bag chances, shared by the web API's quest routes and
// the tables: the quest list, one quest, the collection of every finished quest of a game, and
// the login info's lottery counts answer from here; each deal played at a table counts into
// the novice stages (seconds played), the lucky-bag quests and the wins quest, and gives the
// progress the room session reports. The first list and counts are the fixture's fixed answers
// of those routes (these routes replace the fixed quest rows' answers). The web server's thread
// and the main thread both reach it.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace sim {

struct LobbyFixture;
class WebApiServer;

class SimQuests {
public:
    static constexpr int64_t kLotteryId = 10;
    static constexpr int64_t kNoviceType = 8;

    explicit SimQuests(const LobbyFixture& fixture);
    // Adds the quest routes to the server; the server keeps the quests alive.
    static std::shared_ptr<SimQuests> install(WebApiServer& server, const LobbyFixture& fixture);

    // What the room session reports of one quest.
    struct Progress {
        int64_t questId = 0;
        int64_t status = 0;
        int64_t count = 0;
    };
    // A deal of the game played for `seconds`, won or not by the player.
    std::vector<Progress> dealPlayed(int64_t gameId, int64_t seconds, bool won);

    nlohmann::json list(int64_t gameId, int64_t type) const;
    nlohmann::json one(int64_t questId) const;
    nlohmann::json collectAll(int64_t gameId);
    nlohmann::json loginInfo() const;

private:
    mutable std::mutex m_mutex;
    nlohmann::json m_quests;   // the records, as the list answer gives them
    nlohmann::json m_login;    // the login info's fixed answer
    int64_t m_chances = 0;
};

} // namespace sim
