// The choices of a robot chair (and of the player's chair when its clock runs out), made with the
// rules engine's hints.
#pragma once

#include "sim/table/PlayReferee.h"

#include <cstdint>
#include <vector>

namespace TrelMoor {
class GameLogic;
}

namespace sim {

class Deck;

class RobotPlayer {
public:
    explicit RobotPlayer(const TrelMoor::GameLogic& logic) : logic_(logic) {}

    // A call stronger than the standing one, or nothing. levelRank is the rank of the level (1-13).
    Cards chooseCall(const Cards& hand, const Cards& standing, uint8_t levelRank, Deck& dice) const;
    // The cards to bury: `count` cards of the hand.
    Cards chooseBury(const Cards& hand, size_t count, bool bankerSide) const;
    // A play the rules allow; `refused` is set when the hints offered none the rules allow.
    Cards choosePlay(const Cards& hand, uint16_t chair, const TrickView& trick, bool& refused) const;
    // A pair of level cards or jokers that re-grabs the bottom, or nothing.
    Cards chooseChaoDi(const Cards& hand, uint8_t levelRank, Deck& dice) const;

private:
    Cards fallbackPlay(const Cards& hand, const TrickView& trick) const;

    const TrelMoor::GameLogic& logic_;
};

// How strong a call is: more cards first, then jokers over suits (the big joker over the small).
int CallStrength(const Cards& cards);

} // namespace sim
