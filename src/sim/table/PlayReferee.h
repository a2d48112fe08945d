// The table server's judge of a play, on the rules engine: whether the rules allow it, and whether
// a throw stands against the other hands (a throw that does not stand is replaced by its smallest
// part that another hand beats).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace TrelMoor {
class GameLogic;
}

namespace sim {

using Cards = std::vector<uint8_t>;

struct TrickView {
    Cards lead;            // the leader's cards, empty while leading
    int leadColor = 0;
    int leadType = 0;
    uint16_t leader = 0xFFFF;
    uint16_t turn = 0xFFFF;
    bool linkFirst = false;
};

class PlayReferee {
public:
    explicit PlayReferee(const TrelMoor::GameLogic& logic) : logic_(logic) {}

    // Whether the chair may play the cards (sorted descending) from its hand now.
    bool allows(const Cards& cards, const Cards& hand, uint16_t chair, const TrickView& trick) const;
    // For a lead the rules call a throw: the part played instead when another hand beats a part of
    // it; nothing when it stands.
    std::optional<Cards> failedThrowPart(const Cards& cards, uint16_t chair, const std::array<Cards, 4>& hands) const;

private:
    struct Unit {
        Cards cards;
        int size = 1;    // cards per step: 1 single, 2 pair, 3 triple
        int length = 1;  // steps: more than one for a tractor
    };
    std::vector<Unit> unitsOf(const Cards& sorted, int color) const;
    bool beaten(const Unit& unit, int color, const Cards& hand) const;

    const TrelMoor::GameLogic& logic_;
};

} // namespace sim
