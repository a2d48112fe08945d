/*
 * Decodes the bodies of the client's table requests into plain structs and checks the shape of a
 * trump call. Each Read function hands readRequest a small field reader; readRequest opens the
 * packet, runs it and turns a body that ended early into nullopt. Only the layout is judged here,
 * so whether a position fits the hand or a choice is allowed remains for the caller to check.
 */
#include "sim/table/TableRequestReader.h"

#include "host/ByteArchive.h"

#include <algorithm>

namespace sim {

using host::ByteArchive;

namespace {

constexpr uint8_t kSmallJoker = 0x5E;
constexpr uint8_t kBigJoker = 0x5F;

// The archive keeps its own read position, so the caller's packet is read in place.
template <typename Request, typename Read>
std::optional<Request> readRequest(const ClientPacket& packet, Read read)
{
    ByteArchive in(packet, ByteArchive::ENCODE_GB2312);
    Request request;
    // Fields are read without a check after each one; the archive's failure state is looked at
    // once, after the last. Bytes left over behind the layout are not refused.
    if (!read(in, request) || in.IsFailed())
        return std::nullopt;
    return request;
}

// Reads a 16-bit count and that many bytes. The count is compared with what is left before the
// list grows, so a body that claims 65535 entries and carries 3 is refused without the allocation.
// A count of 0 succeeds with an empty list.
bool readBytes(ByteArchive& in, std::vector<uint8_t>& out)
{
    uint16_t count = in.ReadUInt16();
    if (in.IsFailed() || count > in.GetRemaining())
        return false;
    out.resize(count);
    for (auto& b : out)
        b = in.ReadUInt8();
    return true;
}

bool isJoker(uint8_t card)
{
    return card == kSmallJoker || card == kBigJoker;
}

} // namespace

std::optional<CallRequest> ReadCallRequest(const ClientPacket& packet)
{
    return readRequest<CallRequest>(packet, [](ByteArchive& in, CallRequest& r) { return readBytes(in, r.positions); });
}

std::optional<BuryRequest> ReadBuryRequest(const ClientPacket& packet)
{
    return readRequest<BuryRequest>(packet, [](ByteArchive& in, BuryRequest& r) { return readBytes(in, r.positions); });
}

std::optional<PlayRequest> ReadPlayRequest(const ClientPacket& packet)
{
    return readRequest<PlayRequest>(packet, [](ByteArchive& in, PlayRequest& r) {
        r.cardType = in.ReadUInt8();
        return readBytes(in, r.positions);
    });
}

std::optional<TrusteeRequest> ReadTrusteeRequest(const ClientPacket& packet)
{
    return readRequest<TrusteeRequest>(packet, [](ByteArchive& in, TrusteeRequest& r) {
        r.on = in.ReadBoolean();
        return true;
    });
}

std::optional<ChaoDiRequest> ReadChaoDiRequest(const ClientPacket& packet)
{
    return readRequest<ChaoDiRequest>(packet, [](ByteArchive& in, ChaoDiRequest& r) { return readBytes(in, r.cards); });
}

std::optional<ShortMsgRequest> ReadShortMsgRequest(const ClientPacket& packet)
{
    return readRequest<ShortMsgRequest>(packet, [](ByteArchive& in, ShortMsgRequest& r) {
        r.id = in.ReadUInt8();
        return true;
    });
}

std::optional<DoubleRequest> ReadDoubleRequest(const ClientPacket& packet)
{
    return readRequest<DoubleRequest>(packet, [](ByteArchive& in, DoubleRequest& r) {
        r.choice = in.ReadUInt16();
        // The item fields are on the wire only for choice 2. For other choices they keep their
        // zero defaults.
        if (r.choice == 2) {
            r.itemId = in.ReadUInt32();
            r.itemCount = in.ReadUInt16();
        }
        return true;
    });
}

std::optional<BuyDoubleCardRequest> ReadBuyDoubleCardRequest(const ClientPacket& packet)
{
    return readRequest<BuyDoubleCardRequest>(packet, [](ByteArchive& in, BuyDoubleCardRequest& r) {
        r.buy = in.ReadBoolean();
        return true;
    });
}

std::optional<UseToolRequest> ReadUseToolRequest(const ClientPacket& packet)
{
    return readRequest<UseToolRequest>(packet, [](ByteArchive& in, UseToolRequest& r) {
        r.toolId = in.ReadUInt32();
        r.count = in.ReadUInt16();
        return true;
    });
}

std::optional<FrameInitRequest> ReadFrameInitRequest(const ClientPacket& packet)
{
    return readRequest<FrameInitRequest>(packet, [](ByteArchive& in, FrameInitRequest& r) {
        r.protocolVersion = in.ReadUInt8();
        return true;
    });
}

bool IsCallForm(const std::vector<uint8_t>& cards, bool kingCall, uint8_t levelRank)
{
    // An empty list passes this test, since there is nothing to compare, so a caller has to rule
    // it out first.
    if (std::all_of(cards.begin(), cards.end(), [&](uint8_t c) { return c == cards.front(); }))
        return true;
    if (!kingCall || cards.size() < 2 || !isJoker(cards.front()))
        return false;
    uint8_t level = cards[1];
    // The low four bits hold the rank: for level 2, 0x12 fits and 0x13 does not. Jokers are
    // refused first because their low bits would match a level of 14 or 15.
    if (isJoker(level) || (level & 0x0F) != levelRank)
        return false;
    return std::all_of(cards.begin() + 1, cards.end(), [&](uint8_t c) { return c == level; });
}

} // namespace sim
