// Decoding and applying the table messages of whole hands: start, deal, calls, bottom, bury, play
// begin, 25 tricks of four plays with their trick ends, chat, trustee and the end of the hand.
#include "cardgame/models/core/GameClient.h"
#include "cardgame/models/core/GameLogic.h"
#include "cardgame/models/core/GameOpcode.h"
#include "cardgame/models/core/GameProtocolDecoder.h"
#include "host/ByteArchive.h"
#include "host/fake/Host.h"
#include "host/RoomInfo.h"
#include "host/fake/FakeRoomSession.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

namespace {

using namespace TrelMoor;

// The archive is built over the packet, so encoding a message through it fills the packet that is
// returned. The sub code travels in the packet's constructor, apart from the message body; the
// caller has to pair the two correctly, as nothing here checks that they match.
template <typename Message>
host::ClientPacket packetOf(uint16_t sub, const Message& message)
{
    host::ClientPacket packet(0, 0, sub);
    host::ByteArchive archive(packet, host::ByteArchive::ENCODE_GB2312);
    Encode(archive, message);
    return packet;
}

// Builds one hand as 137 packets in table order: 6 up to the start of play, 125 for the tricks
// (four plays and a trick end each), 4 chat messages, the trustee and the end of the hand. The
// generator is shared by the caller's hands, so each call continues its sequence.
std::vector<host::ClientPacket> handMessages(std::mt19937& rng)
{
    std::vector<uint8_t> deck;
    for (int pack = 0; pack < 2; ++pack)
        deck.insert(deck.end(), Card::_cardData.begin(), Card::_cardData.end());
    std::shuffle(deck.begin(), deck.end(), rng);
    std::array<std::vector<uint8_t>, 4> hands;
    // Chair c gets the 25 cards from position c * 25, chair 3 thus 75 to 99; the bottom is
    // whatever follows position 99.
    for (int chair = 0; chair < 4; ++chair)
        hands[chair].assign(deck.begin() + chair * 25, deck.begin() + (chair + 1) * 25);
    std::vector<uint8_t> bottom(deck.begin() + 100, deck.end());

    std::vector<host::ClientPacket> out;
    TrelMoor::msg::GameStart start;
    start.banker = 1;
    start.level1 = 5;
    start.level2 = 7;
    start.baseScore = 100;
    out.push_back(packetOf(GameOpcode::SUB_S_GAME_START, start));
    out.push_back(packetOf(GameOpcode::SUB_S_DISPATCH_CARDS, TrelMoor::msg::DispatchCards{hands[0]}));
    out.push_back(packetOf(GameOpcode::SUB_S_CALL_CARD, TrelMoor::msg::CallCard{1, {0x37}, 1}));
    out.push_back(packetOf(GameOpcode::SUB_S_CALL_CARD, TrelMoor::msg::CallCard{2, {0x5E, 0x5E}, 2}));
    out.push_back(packetOf(GameOpcode::SUB_S_HIDE_CARDS, TrelMoor::msg::HideCards{1, bottom}));
    out.push_back(packetOf(GameOpcode::SUB_S_GAME_PLAY, TrelMoor::msg::GamePlay{bottom}));
    uint16_t leader = 1;
    for (int trick = 0; trick < 25; ++trick) {
        for (int k = 0; k < 4; ++k) {
            // Seats wrap round the table: with leader 3 the plays come from chairs 3, 0, 1 and 2.
            uint16_t chair = uint16_t((leader + k) % 4);
            // Each trick takes the card at its own index, so 25 tricks use up every hand exactly.
            // The plays do not follow the led colour.
            uint8_t card = hands[chair][trick];
            out.push_back(packetOf(GameOpcode::SUB_S_OUT_CARD, TrelMoor::msg::OutCard{chair, 1, {card}, uint16_t((chair + 1) % 4), std::nullopt}));
        }
        // The next leader is drawn at random, not worked out from the cards played.
        leader = uint16_t(rng() % 4);
        out.push_back(packetOf(GameOpcode::SUB_S_TURN_END, TrelMoor::msg::TurnEnd{leader, std::nullopt}));
        // True for tricks 0, 8, 16 and 24.
        if (trick % 8 == 0)
            out.push_back(packetOf(GameOpcode::SUB_S_SHORT_MSG, TrelMoor::msg::ShortMsg{leader, 3}));
    }
    out.push_back(packetOf(GameOpcode::SUB_S_TRUSTEE, TrelMoor::msg::Trustee{3, true}));
    TrelMoor::msg::GameEnd end;
    end.score = {10, -10, 10, -10};
    end.normalHideCardsTimes = 2;
    end.gameScore = 60;
    end.hideCards = bottom;
    end.originalHandCards = hands;
    end.originalHideCards = bottom;
    end.hideCardsTimes = 2;
    out.push_back(packetOf(GameOpcode::SUB_S_GAME_END, end));
    return out;
}

void BM_DecodeAndApplyHands(benchmark::State& state)
{
    host::Host host;
    auto room = std::make_shared<host::RoomInfo>();
    room->id = 1;
    auto session = std::make_shared<host::FakeRoomSession>(host, room);
    session->setMyself(std::make_shared<host::RoomUser>());
    session->seat(1, 0);
    auto client = GameClient::create(session, std::make_shared<GameLogic>());
    GameEventOwner listeners;
    // Every event visited gets a listener, so the measured cost includes delivering records as
    // well as decoding.
    GameClientEvent::forEach([&](auto event) {
        client->registerGameEventHandler(event, listeners, [](const auto& record) { benchmark::DoNotOptimize(&record); });
    });

    // A default scene message is handled before any hand message, outside the timed loop.
    host::ClientPacket scene = packetOf(0, TrelMoor::msg::Scene{});
    client->SetGameScene(0);
    client->handleFrameGameSceneOpcode(scene);

    // The fixed seed gives the same eight hands in every run; they are encoded before the loop, so
    // only the client's side is timed.
    std::mt19937 rng(7);
    std::vector<std::vector<host::ClientPacket>> hands;
    for (int i = 0; i < 8; ++i)
        hands.push_back(handMessages(rng));

    size_t messages = 0;
    size_t next = 0;
    for (auto _ : state) {
        for (auto& packet : hands[next])
            client->handleGameOpcode(packet);
        messages += hands[next].size();
        // Goes back to the first hand after the eighth, handling the same packet objects again.
        next = (next + 1) % hands.size();
    }
    // Items are messages, not hands: an iteration adds 137.
    state.SetItemsProcessed(int64_t(messages));
}
BENCHMARK(BM_DecodeAndApplyHands);

} // namespace
