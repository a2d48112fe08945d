// Read-only queries over the table-state store for friend rooms (private tables): whether this is
// one, who owns it, whether its series is complete, the per-round score sheet and the ranking.
// Keeps no state: every answer reads the store at the time of the call.
#pragma once

#include "cardgame/models/core/GameClientState.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace host {
class RoomUser;
}

namespace TrelMoor {

class GameData;
class Loader;

class GameCache {
public:
    // The level cycle of the private table.
    enum GameCradModel { k2ToA = 1, kRandBranker = 2, k510K = 3 };

    struct RankRow {
        int64_t score = 0;
        int wincount = 0;
        std::shared_ptr<host::RoomUser> user;
        std::string nicName;
        std::string headTex;
        int maxRound = 0;
        bool isOwner = false;
    };
    // One played round: columns 1 to 4 (index 0 is column 1).
    struct RoundRow {
        std::array<int64_t, 4> score{};
        std::array<std::string, 4> nickName{};
        std::array<std::string, 4> headTex{};
    };

    explicit GameCache(Loader& loader);

    bool isFriendRoom() const;
    bool isFriendRoomByLobby() const;
    bool isFirstFriendRoom() const;
    void setFirstFrendRoom(bool) const {}
    int getCardModel() const;
    bool isFriendComplete() const;
    bool isSitFull() const;
    bool isOwner(uint16_t view) const;
    bool isOwnerByChairId(uint16_t chair) const;
    std::optional<UserScore> getByRound(int round, uint32_t userId) const;
    std::vector<UserScore> getRoundInfo(int round) const;
    std::shared_ptr<host::RoomUser> getUserInfo(uint32_t userId) const;
    // 1 Wi-Fi, 2 mobile data, 0 no network; always 1 on Windows.
    int getNetStatus() const;
    // Highest score first; empty until a round has been played.
    std::vector<RankRow> getUserScoreRank() const;
    std::vector<RoundRow> getAchList() const;
    int64_t getBaseScore() const;

private:
    GameData* store() const;

    Loader& _loader;
};

} // namespace TrelMoor
