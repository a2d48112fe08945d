// layer: cardgame
// Arbitrary bytes as the body of every server message and of the scene message in every phase: the
// decoders must refuse or accept without a crash, a sanitizer report or an unbounded allocation.
#include "cardgame/models/core/GameProtocolDecoder.h"
#include "host/ByteArchive.h"
#include "host/ClientPacket.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using namespace TrelMoor;

template <typename Message, typename... Context>
void decodeAs(const std::vector<uint8_t>& body, const Context&... context)
{
    host::ClientPacket packet(0, body);
    host::ByteArchive archive(packet, host::ByteArchive::ENCODE_GB2312);
    GameProtocolReader reader(archive);
    Message message;
    Decode(reader, context..., message);
}

void decodeAll(const std::vector<uint8_t>& body, const DecodeContext& context)
{
    decodeAs<msg::SceneHead>(body);
    decodeAs<msg::RoomConfigInfo>(body);
    decodeAs<msg::LevelBankInfo>(body);
    decodeAs<msg::GameOption>(body);
    decodeAs<msg::NextOutCardTime>(body);
    decodeAs<msg::GameStart>(body);
    decodeAs<msg::DispatchCards>(body);
    decodeAs<msg::CallCard>(body);
    decodeAs<msg::SystemCallCard>(body);
    decodeAs<msg::HideCards>(body);
    decodeAs<msg::PutHideCard>(body);
    decodeAs<msg::GamePlay>(body);
    decodeAs<msg::OutCard>(body, context);
    decodeAs<msg::Trustee>(body);
    decodeAs<msg::TurnEnd>(body, context);
    decodeAs<msg::GameEnd>(body, context);
    decodeAs<msg::ThrowCardsError>(body);
    decodeAs<msg::OutCardError>(body);
    decodeAs<msg::ChaoDiPlayer>(body);
    decodeAs<msg::ChaoDi>(body);
    decodeAs<msg::ShortMsg>(body);
    decodeAs<msg::DoubleTimesResult>(body);
    decodeAs<msg::DoubleTimeTimes>(body);
    decodeAs<msg::AskDoubleMoneyCard>(body);
    decodeAs<msg::DoubleCardResult>(body);
    decodeAs<msg::LimitPresent>(body);
    decodeAs<msg::UseTool>(body, context);
    decodeAs<msg::AllUseTool>(body);
    decodeAs<msg::MoneyBroken>(body);
    decodeAs<msg::TotalRoundScore>(body);
    decodeAs<msg::BaoPeiInfo>(body);
    decodeAs<msg::DelegateRate>(body);
    for (uint16_t phase : {0, 100, 101, 102, 103, 104, 105, 106})
        for (bool lookerOn : {false, true})
            decodeAs<msg::Scene>(body, msg::SceneContext{phase, lookerOn});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the client state that decides conditional fields.
    DecodeContext context;
    context.packCount = (data[0] & 1) ? 3 : 2;
    context.teamOutCardTimeLimit = (data[0] & 2) ? 60 : 0;
    context.isTvLive = (data[0] & 4) != 0;
    if (data[0] & 8)
        context.cardCounterToolId = 0;
    decodeAll(std::vector<uint8_t>(data + 1, data + size), context);
    return 0;
}
