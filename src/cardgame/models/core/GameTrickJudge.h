// Who is winning the trick in progress. Live play judges each play as it arrives; the scene message
// of a reconnect rebuilds the trick by judging the sent plays in turn with the same rule, so a player
// who comes back sees the winner that live play showed, also after a ruffed throw.
#pragma once

#include <cstdint>
#include <vector>

namespace TrelMoor {

class GameLogic;
struct GameClientState;

class GameTrickJudge {
public:
    GameTrickJudge(GameLogic& logic, GameClientState& state) : logic_(logic), state_(state) {}

    // One play of the trick: the player, its card type and its cards as sent. The play must already
    // stand in the player's trick list.
    void judgePlay(uint16_t chair, uint8_t cardType, const std::vector<uint8_t>& cards);

    // Rebuilds the winner from the trick lists, in playing order from the leader.
    void rebuild();

private:
    void judgeLead(uint16_t chair, uint8_t cardType, const std::vector<uint8_t>& cards,
        const std::vector<uint8_t>& sorted);
    void judgeThrowRuff(uint16_t chair, uint8_t cardType, const std::vector<uint8_t>& sorted);
    void judgeFollow(uint16_t chair, const std::vector<uint8_t>& sorted);

    GameLogic& logic_;
    GameClientState& state_;
};

} // namespace TrelMoor
