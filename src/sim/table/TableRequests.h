// The client's table requests as the simulated table server reads them. Cards named by position
// refer to the requester's hand as the server holds it.
#pragma once

#include <cstdint>
#include <vector>

namespace sim {

struct CallRequest { // 1; an empty list is a pass
    std::vector<uint8_t> positions;
};

struct BuryRequest { // 2
    std::vector<uint8_t> positions;
};

struct PlayRequest { // 3
    uint8_t cardType = 0;
    std::vector<uint8_t> positions;
};

struct TrusteeRequest { // 4
    bool on = false;
};

struct ChaoDiRequest { // 17; the card bytes themselves, an empty list is a pass
    std::vector<uint8_t> cards;
};

struct ShortMsgRequest { // 18
    uint8_t id = 0;
};

struct DoubleRequest { // 19
    uint16_t choice = 0; // 0 none, 1 double, 2 super double with an item
    uint32_t itemId = 0;
    uint16_t itemCount = 0;
};

struct BuyDoubleCardRequest { // 20
    bool buy = false;
};

struct UseToolRequest { // 51
    uint32_t toolId = 0;
    uint16_t count = 0;
};

struct FrameInitRequest { // 1000
    uint8_t protocolVersion = 0;
};

} // namespace sim
