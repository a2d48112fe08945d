/*
 * Plays the player's seat at a table scene that is already running, through one ScreenSeat stepped
 * with the director's total time. playSimulatedHands owns its loop: each pass steps the seat, then
 * the director, while handlers on the table's current client count and print what happens, and the
 * count of ended hands stops the loop. LiveSeat runs no loop; it steps its seat from a frame hook,
 * so whoever drives the director drives it too.
 */
#include "SimulatedTable.h"

#include "cardgame/models/core/GameClient.h"
#include "cardgame/models/core/GameLogic.h"
#include "engine/base/Director.h"
#include "cardgame/models/core/GameClientEvent.h"
#include "cardgame/views/models/GameData.h"
#include "ScreenSeat.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

// The high four bits pick the suit and the low four the rank: 0x4D gives suit 4 and rank 13, "SK",
// and 0x5E gives "*jk".
std::string cardText(uint8_t card)
{
    static const char* ranks[] = {"?", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "jk", "JK"};
    static const char suits[] = {'?', 'D', 'C', 'H', 'S', '*'};
    if (card == 0)
        return "??";
    int suit = card >> 4;
    int rank = card & 0x0F;
    // A suit above 5 falls back to '?'. The rank needs no check, since four bits cannot pass the
    // table's 16 entries.
    return std::string(1, suits[suit <= 5 ? suit : 0]) + ranks[rank];
}

std::string cardsText(const std::vector<uint8_t>& cards)
{
    std::string out;
    for (uint8_t c : cards)
        out += (out.empty() ? "" : " ") + cardText(c);
    return out;
}

// The table scene's own client, once its store has one.
std::shared_ptr<TrelMoor::GameClient> tableClient()
{
    auto* data = tableStore();
    return data ? data->getClient() : nullptr;
}

} // namespace

int playSimulatedHands(int hands)
{
    using namespace TrelMoor::GameClientEvent;
    ScreenSeat seat;
    std::shared_ptr<TrelMoor::GameClient> client;
    std::unique_ptr<TrelMoor::GameEventOwner> owner; // the printers end with the client they watch
    int hand = 1;
    int trick = 0;
    int ended = 0;
    int refusals = 0;
    // The handlers read the outer `client`, not `c`, so `client` must be set before this is
    // called.
    auto watch = [&](TrelMoor::GameClient& c) {
        owner = std::make_unique<TrelMoor::GameEventOwner>();
        c.registerGameEventHandler(GAME_EVENT_TURN_END, *owner, [&](const TurnEnd& e) {
            std::printf("hand %d trick %2d:", hand, ++trick);
            for (uint16_t chair = 0; chair < 4; ++chair)
                std::printf("  %u[%s]", chair, cardsText(client->GetLastOutCards(chair)).c_str());
            std::printf("  -> chair %u%s\n", e.winner,
                e.points > 0 ? (" takes " + std::to_string(e.points)).c_str() : "");
        });
        c.registerGameEventHandler(GAME_EVENT_OUT_CARD_ERROR, *owner, [&](const auto&) { ++refusals; });
        c.registerGameEventHandler(GAME_EVENT_GAME_END, *owner, [&](const GameEnd& e) {
            // Counted before the result is checked, so a hand that ends without one still brings
            // the loop nearer its end.
            ++ended;
            if (!e.result)
                return;
            const auto& r = *e.result;
            auto levels = client->GetMainCardValue();
            std::printf("hand %d: banker chair %u, points %lld + bottom %lld x %lld, penalty %lld; scores",
                hand, client->GetBankerChairID(), (long long)r.gameScore, (long long)r.hideScore,
                (long long)r.hideCardsTimes, (long long)r.punishScore);
            for (int64_t s : r.score)
                std::printf(" %lld", (long long)s);
            std::printf("; levels %u/%u\n", levels[0], levels[1]);
            ++hand;
            trick = 0;
        });
    };

    // The driven clock runs as fast as the machine allows; a hand takes minutes of table time.
    auto& director = engine::Director::instance();
    // A limit on table time, so a stuck table cannot loop forever: 10 hands may use 36000 beyond
    // the present total.
    const double limit = director.getTotalTime() + 3600.0 * hands;
    while (ended < hands && director.getTotalTime() < limit && !director.hasEnded()) {
        // The store's client may appear late or be replaced, so it is compared on every pass and
        // the handlers move to the new one.
        if (auto current = tableClient(); current != client) {
            client = current;
            owner.reset();
            if (client)
                watch(*client);
        }
        seat.step(director.getTotalTime());
        director.step(engine::Director::kFrameInterval);
    }
    owner.reset();
    if (ended < hands) {
        std::printf("the table stalled after %d hands\n", ended);
        return 1;
    }
    std::printf("%d hands played through the table screens (%d taps), %d plays refused\n", ended, seat.taps(), refusals);
    return 0;
}

LiveSeat::LiveSeat() : m_seat(std::make_unique<ScreenSeat>()) {}
// m_hook is declared after m_seat and so is destroyed first, while the seat its callback points to
// still exists.
LiveSeat::~LiveSeat()
{
    std::printf("%d taps at the table\n", m_seat->taps());
}

std::unique_ptr<LiveSeat> LiveSeat::start()
{
    // The constructor is private, which rules out std::make_unique here.
    std::unique_ptr<LiveSeat> live(new LiveSeat);
    auto& director = engine::Director::instance();
    ScreenSeat* seat = live->m_seat.get();
    live->m_hook = director.addFrameHook(engine::FramePhase::Updates,
                                         [seat, &director](double) { seat->step(director.getTotalTime()); });
    return live;
}
