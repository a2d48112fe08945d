// Small records the rules engine hands out or fills for its callers.
#pragma once

#include "cardgame/conf/Card.h"

#include <cstdint>
#include <vector>

namespace TrelMoor {

// An inclusive range of slots; -1 when not set.
struct Pair {
    int first = -1;
    int second = -1;

    bool isSet() const { return first >= 1 && second >= first; }
};

// Filled by the table client from the end-of-hand message.
struct GameEndResult {
    int64_t gameScore = 0;
    int64_t hideCardsTimes = 0;
    int64_t hideScore = 0;
    int64_t punishScore = 0;
    std::vector<int64_t> score; // per chair
    CardList hideCards;
};

// One chair's signal cards.
struct SignalDataTag {
    bool bBigOnTop = false;
    bool bFlowerOnTop = false;
    CardList signalDirect;
    CardList signalKing;
};

// Result of the throw fit: the card (and, on three-pack tables, its slot) that stands for the
// follow when the trick is compared.
struct ThrowFitResult {
    uint8_t flagValue = 0;
    int flagIdx = 0;
};

} // namespace TrelMoor
