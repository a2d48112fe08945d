// How one simulated table plays: packs, the table's and room's options, the seed of its shuffles
// and robots, and its clocks (seconds of the driven clock).
#pragma once

#include <cstdint>

namespace sim {

struct TableSettings {
    uint8_t packs = 2;         // 2 or 3
    bool chaoDi = false;       // the bottom may be re-grabbed after burying
    bool doubling = false;     // the room doubles before play
    bool cardCounter = false;  // the room offers the card counter (tool 2003)
    bool autoMatch = false;    // the server seats a player who asks for a match at a table it fills
    uint16_t wagerPrice = 0;   // the wager card offered after each hand, at this price (0: none)
    uint32_t wagerItem = 0;    // the wager card's item id, the fifth of the table's tools
    uint32_t baseScore = 10;
    uint64_t seed = 1;

    // Robots think for a seeded time in this range before each choice.
    double thinkMin = 0.3;
    double thinkMax = 1.5;
    // How long calls are taken while dealing, and over-calls after it.
    double callSeconds = 4;
    double overCallSeconds = 3;
    // Between two players found for a matched table.
    double matchSeconds = 0.5;
    // After the last play of a trick, before it is closed.
    double trickPause = 1.0;
    // The player's clocks; when one runs out the server chooses for the player.
    uint8_t readySeconds = 30;
    uint8_t overCallClock = 10;
    uint8_t burySeconds = 60;
    uint8_t playSeconds = 30;
    uint16_t chaoDiSeconds = 15;
    uint16_t doubleSeconds = 10;

    // Added to the penalty total for each throw that does not stand.
    int16_t failedThrowPenalty = 10;
    // Most levels one hand can climb on a chao-di table.
    uint8_t maxLevelsPerHand = 3;
};

} // namespace sim
