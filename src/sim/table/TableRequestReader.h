// Readers of the client's table requests for the simulated table server: each answers the request,
// or nothing when the body ends before its layout or names more cards than it carries.
#pragma once

#include "sim/table/TableRequests.h"

#include <optional>

namespace host {
class ClientPacket;
}

namespace sim {

using host::ClientPacket;

std::optional<CallRequest> ReadCallRequest(const ClientPacket& packet);
std::optional<BuryRequest> ReadBuryRequest(const ClientPacket& packet);
std::optional<PlayRequest> ReadPlayRequest(const ClientPacket& packet);
std::optional<TrusteeRequest> ReadTrusteeRequest(const ClientPacket& packet);
std::optional<ChaoDiRequest> ReadChaoDiRequest(const ClientPacket& packet);
std::optional<ShortMsgRequest> ReadShortMsgRequest(const ClientPacket& packet);
std::optional<DoubleRequest> ReadDoubleRequest(const ClientPacket& packet);
std::optional<BuyDoubleCardRequest> ReadBuyDoubleCardRequest(const ClientPacket& packet);
std::optional<UseToolRequest> ReadUseToolRequest(const ClientPacket& packet);
std::optional<FrameInitRequest> ReadFrameInitRequest(const ClientPacket& packet);

// Whether cards form a trump call the table accepts: all the same card, or on tables that call with
// a joker, one joker followed by equal cards of the level's rank.
bool IsCallForm(const std::vector<uint8_t>& cards, bool kingCall, uint8_t levelRank);

} // namespace sim
