// Test helpers: table packets written from the message records, and decoding them.
#pragma once

#include "cardgame/models/core/GameProtocolDecoder.h"
#include "host/ByteArchive.h"
#include "host/ClientPacket.h"

#include <string>

namespace TrelMoor::testing {

// The caller must pair sub with the right message type, since nothing here checks that they match.
template <typename Message>
host::ClientPacket makePacket(uint16_t sub, const Message& message)
{
    host::ClientPacket packet(0, 0, sub);
    host::ByteArchive archive(packet, host::ByteArchive::ENCODE_GB2312);
    Encode(archive, message);
    return packet;
}

// Takes raw bytes and bypasses Encode, so a test can supply a body that no record would produce,
// such as a truncated one.
inline host::ClientPacket withBody(uint16_t sub, std::vector<uint8_t> body)
{
    return host::ClientPacket(sub, std::move(body));
}

struct DecodeOutcome {
    bool ok = false;
    std::string error;
};

// Success needs both Decode's result and a reader without error. Context values go before the
// output, and out is not reset here on failure.
template <typename Message, typename... Context>
DecodeOutcome decodePacket(host::ClientPacket packet, Message& out, const Context&... context)
{
    host::ByteArchive archive(packet, host::ByteArchive::ENCODE_GB2312);
    GameProtocolReader reader(archive);
    bool ok = Decode(reader, context..., out);
    return {ok && reader.ok(), reader.error()};
}

} // namespace TrelMoor::testing
