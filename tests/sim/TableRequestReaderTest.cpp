// The simulated table server's readers of the client's requests.
#include "host/ClientPacket.h"
#include "host/ByteArchive.h"
#include "sim/table/TableRequestReader.h"

#include <gtest/gtest.h>

namespace sim {

using host::ByteArchive;
using host::ClientPacket;
namespace {

using Bytes = std::vector<uint8_t>;

// Takes the body by value and moves it into the packet, so a test can pass a brace list directly.
ClientPacket packet(uint16_t sub, Bytes body)
{
    return ClientPacket(sub, std::move(body));
}

// Position and card lists have a 16-bit count, low byte first, then one byte per entry: 2, 0, 4, 9
// means the two positions 4 and 9. A play puts its card type ahead of that count.
TEST(TableRequestReader, ReadsEveryLayout)
{
    EXPECT_EQ(ReadCallRequest(packet(1, {2, 0, 4, 9}))->positions, (Bytes{4, 9}));
    EXPECT_TRUE(ReadCallRequest(packet(1, {0, 0}))->positions.empty());
    EXPECT_EQ(ReadBuryRequest(packet(2, {1, 0, 7}))->positions, (Bytes{7}));
    auto play = ReadPlayRequest(packet(3, {5, 2, 0, 1, 2}));
    EXPECT_EQ(play->cardType, 5);
    EXPECT_EQ(play->positions, (Bytes{1, 2}));
    EXPECT_TRUE(ReadTrusteeRequest(packet(4, {1}))->on);
    EXPECT_EQ(ReadChaoDiRequest(packet(17, {2, 0, 0x25, 0x25}))->cards, (Bytes{0x25, 0x25}));
    EXPECT_EQ(ReadShortMsgRequest(packet(18, {101}))->id, 101);
    EXPECT_EQ(ReadDoubleRequest(packet(19, {1, 0}))->choice, 1);
    // Choice 2 is followed by a 32-bit item id and a 16-bit count, while choice 1 above is
    // complete after two bytes.
    auto super = ReadDoubleRequest(packet(19, {2, 0, 34, 0, 0, 0, 1, 0}));
    EXPECT_EQ(super->itemId, 34u);
    EXPECT_EQ(super->itemCount, 1);
    EXPECT_TRUE(ReadBuyDoubleCardRequest(packet(20, {1}))->buy);
    auto tool = ReadUseToolRequest(packet(51, {0xD3, 0x07, 0, 0, 1, 0}));
    EXPECT_EQ(tool->toolId, 2003u);
    EXPECT_EQ(tool->count, 1);
    EXPECT_EQ(ReadFrameInitRequest(packet(1000, {1}))->protocolVersion, 1);
}

// A reader returns an empty result when the body ends before its fields do. The cases are a count
// of 3 with two entries, a count of 65535 with none, a missing count, an empty body, and numbers
// cut off midway.
TEST(TableRequestReader, RefusesShortBodies)
{
    EXPECT_FALSE(ReadCallRequest(packet(1, {3, 0, 1, 2})));
    EXPECT_FALSE(ReadCallRequest(packet(1, {0xFF, 0xFF})));
    EXPECT_FALSE(ReadPlayRequest(packet(3, {1})));
    EXPECT_FALSE(ReadTrusteeRequest(packet(4, {})));
    EXPECT_FALSE(ReadDoubleRequest(packet(19, {2, 0, 34, 0})));
    EXPECT_FALSE(ReadUseToolRequest(packet(51, {1, 2, 3, 4, 5})));
}

// The last argument, 5, is what the low half of the plain cards is held against: 0x5F with 0x35
// passes as a king call, 0x5F with 0x36 does not. The cases also fix that 0x5F or 0x5E must come
// first, that two plain cards must be equal, and that an empty call is accepted.
TEST(TableRequestReader, CallForms)
{
    struct Case {
        Bytes cards;
        bool kingCall;
        bool accepted;
    };
    for (const Case& c : std::vector<Case>{
             {{}, false, true},
             {{0x35, 0x35}, false, true},
             {{0x35, 0x25}, false, false},
             {{0x5F, 0x35}, false, false},
             {{0x5F, 0x35}, true, true},
             {{0x5E, 0x45, 0x45}, true, true},
             {{0x5E, 0x45, 0x35}, true, false},
             {{0x5F, 0x36}, true, false},
             {{0x35, 0x5F}, true, false},
             {{0x5E, 0x5F}, true, false},
         }) {
        SCOPED_TRACE(::testing::PrintToString(c.cards));
        EXPECT_EQ(IsCallForm(c.cards, c.kingCall, 5), c.accepted);
    }
}

} // namespace
} // namespace sim
