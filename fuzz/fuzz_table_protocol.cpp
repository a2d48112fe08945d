// layer: cardgame
// Arbitrary bytes as the body of every server message and of the scene message in every phase: the
// decoders and the table client must refuse or apply them without a crash, a sanitizer report or an
// unbounded allocation.
#include "cardgame/Print.h"
#include "cardgame/models/core/GameClient.h"
#include "cardgame/models/core/GameLogic.h"
#include "cardgame/models/core/GameProtocolDecoder.h"
#include "host/ByteArchive.h"
#include "host/ClientPacket.h"
#include "host/fake/Host.h"
#include "host/RoomInfo.h"
#include "host/fake/FakeRoomSession.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using namespace TrelMoor;

// Builds a new packet and archive for each message type, so every decoder starts at the first byte
// of the body however much the previous one read. The context, if there is one, goes between the
// reader and the message, as Decode expects. The result is not checked: refusing the bytes is a
// valid outcome, and only a crash or a sanitizer report counts as a failure.
template <typename Message, typename... Context>
void decodeAs(const std::vector<uint8_t>& body, const Context&... context)
{
    host::ClientPacket packet(0, body);
    host::ByteArchive archive(packet, host::ByteArchive::ENCODE_GB2312);
    GameProtocolReader reader(archive);
    Message message;
    Decode(reader, context..., message);
}

// Gives the same body to one decoder after another. OutCard, TurnEnd, GameEnd and UseTool also
// take the context, so the flags picked from the first input byte affect those four.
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
    // Eight phases with the looker-on flag off and on make 16 scene decodes for each input.
    for (uint16_t phase : {0, 100, 101, 102, 103, 104, 105, 106})
        for (bool lookerOn : {false, true})
            decodeAs<msg::Scene>(body, msg::SceneContext{phase, lookerOn});
}

// A seated client whose gate is open, fed the same bytes as every handled sub-command and as the
// scene message of every phase.
class ClientDriver {
public:
    // The order matters: the session needs its room, its own user and a seat before the client is
    // created on it. The loop then registers an empty handler for every event that forEach yields,
    // so the client has listeners while it is fed.
    ClientDriver()
    {
        setPrintFunction([](std::string_view) {});
        auto room = std::make_shared<host::RoomInfo>();
        room->id = 1;
        session_ = std::make_shared<host::FakeRoomSession>(host_, room);
        session_->setMyself(std::make_shared<host::RoomUser>());
        session_->seat(1, 2);
        client_ = GameClient::create(session_, std::make_shared<GameLogic>());
        GameClientEvent::forEach([this](auto event) {
            client_->registerGameEventHandler(event, listeners_, [](const auto&) {});
        });
    }

    // Runs the scenes first and the messages after them, so the sub-commands reach a client whose
    // last scene was set to phase 106. The client is kept between calls, so what one input does to
    // it can affect how the next is handled.
    void feed(const std::vector<uint8_t>& body, uint8_t selector)
    {
        static constexpr uint16_t kSubs[] = {100, 101, 102, 103, 104, 105, 106, 107, 108, 111, 112, 113, 115, 125,
            129, 130, 132, 133, 134, 135, 136, 137, 138, 139, 140, 141, 142, 143, 144, 145, 146, 147, 205, 206, 207,
            208, 209};
        for (uint16_t phase : {0, 100, 101, 102, 103, 104, 105, 106}) {
            host::ClientPacket scene(0, body);
            // The phase is set before the packet is handled because the scene packet itself
            // carries only the body and the number 0.
            client_->SetGameScene(phase);
            client_->handleFrameGameSceneOpcode(scene);
        }
        // The selector orders the messages differently from input to input.
        size_t count = std::size(kSubs);
        // Rotates the table rather than shuffling it, so each of the 37 sub-commands is still sent
        // once per input. With selector 40 the first index is 40 % 37 = 3, which sends 103, and
        // the order wraps back to 100 at i = 34.
        for (size_t i = 0; i < count; ++i) {
            host::ClientPacket packet(kSubs[(i + selector) % count], body);
            client_->handleGameOpcode(packet);
        }
    }

private:
    // Members are destroyed in reverse order: listeners_ goes first, then the references to the
    // client and the session, and host_, which the session was built on, goes last.
    host::Host host_;
    std::shared_ptr<host::FakeRoomSession> session_;
    std::shared_ptr<GameClient> client_;
    GameEventOwner listeners_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the client state that decides conditional fields.
    DecodeContext context;
    // Each low bit drives one field. A first byte of 5 sets bits 1 and 4, giving 3 packs, no time
    // limit and isTvLive on; the tool id keeps its default because bit 8 is clear.
    context.packCount = (data[0] & 1) ? 3 : 2;
    context.teamOutCardTimeLimit = (data[0] & 2) ? 60 : 0;
    context.isTvLive = (data[0] & 4) != 0;
    if (data[0] & 8)
        context.cardCounterToolId = 0;
    // The selector byte is left out of the body, so a one-byte input tests every decoder on an
    // empty body.
    std::vector<uint8_t> body(data + 1, data + size);
    decodeAll(body, context);
    // Built once, on the first input that is not empty, and then reused, so a failure may depend
    // on earlier inputs as well as the current one.
    static ClientDriver driver;
    driver.feed(body, data[0]);
    return 0;
}
