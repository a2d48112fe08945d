// Plays the player's own table client with its automatic play: calls with the call buttons'
// cards, buries with the bury hint, passes on chao di and doubling, and plays the first hint on
// its turn. Every choice goes through the client's requests, so it crosses the real protocol.
#pragma once

#include "cardgame/models/core/GameEventOwner.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace TrelMoor {
class GameClient;
struct GameEndResult;
} // namespace TrelMoor

namespace sim {

class ClientAutoPlayer {
public:
    explicit ClientAutoPlayer(std::shared_ptr<TrelMoor::GameClient> client);

    // A trick as the client saw it close: the winner, every chair's cards and the points taken.
    std::function<void(uint16_t winner, const std::array<std::vector<uint8_t>, 4>& trick, int64_t points)> onTrick;
    std::function<void(const TrelMoor::GameEndResult& result)> onHandEnd;

    // Plays the server refused (each one then waits for the player's clock to run out).
    int refusals() const { return refusals_; }
    int handsEnded() const { return handsEnded_; }
    // Whether the player calls trump when it can (on by default).
    void setCalls(bool on) { calls_ = on; }
    // Whether the player plays its turns (off: the turn waits for the caller or the clock).
    void setPlays(bool on) { plays_ = on; }
    // After a reconnect: takes up what the restored table asks of the player.
    void resume();

private:
    void call();
    void bury();
    void maybePlay();

    std::shared_ptr<TrelMoor::GameClient> client_;
    bool calls_ = true;
    bool plays_ = true;
    bool pending_ = false;
    int refusals_ = 0;
    int handsEnded_ = 0;
    TrelMoor::GameEventOwner owner_; // its registrations end with the player
};

} // namespace sim
