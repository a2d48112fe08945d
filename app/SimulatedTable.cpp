#include "SimulatedTable.h"

#include "cardgame/models/core/GameClient.h"
#include "cardgame/models/core/GameLogic.h"
#include "engine/base/Director.h"
#include "host/RoomSession.h"
#include "sim/table/ClientAutoPlayer.h"

#include <cstdio>
#include <string>

namespace {

std::string cardText(uint8_t card)
{
    static const char* ranks[] = {"?", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "jk", "JK"};
    static const char suits[] = {'?', 'D', 'C', 'H', 'S', '*'};
    if (card == 0)
        return "??";
    int suit = card >> 4;
    int rank = card & 0x0F;
    return std::string(1, suits[suit <= 5 ? suit : 0]) + ranks[rank];
}

std::string cardsText(const std::vector<uint8_t>& cards)
{
    std::string out;
    for (uint8_t c : cards)
        out += (out.empty() ? "" : " ") + cardText(c);
    return out;
}

} // namespace

int playSimulatedHands(const std::shared_ptr<host::RoomSession>& session, int hands)
{
    auto client = TrelMoor::GameClient::create(session, std::make_shared<TrelMoor::GameLogic>());
    sim::ClientAutoPlayer player(client);
    int hand = 1;
    int trick = 0;
    player.onTrick = [&](uint16_t winner, const std::array<std::vector<uint8_t>, 4>& cards, int64_t points) {
        std::printf("hand %d trick %2d:", hand, ++trick);
        for (uint16_t chair = 0; chair < 4; ++chair)
            std::printf("  %u[%s]", chair, cardsText(cards[chair]).c_str());
        std::printf("  -> chair %u%s\n", winner, points > 0 ? (" takes " + std::to_string(points)).c_str() : "");
    };
    player.onHandEnd = [&](const TrelMoor::GameEndResult& r) {
        auto levels = client->GetMainCardValue();
        std::printf("hand %d: banker chair %u, points %lld + bottom %lld x %lld, penalty %lld; scores",
            hand, client->GetBankerChairID(), (long long)r.gameScore, (long long)r.hideScore,
            (long long)r.hideCardsTimes, (long long)r.punishScore);
        for (int64_t s : r.score)
            std::printf(" %lld", (long long)s);
        std::printf("; levels %u/%u\n", levels[0], levels[1]);
        ++hand;
        trick = 0;
        if (hand <= hands)
            client->SendGetReady();
    };

    session->Connect(0);
    session->SendSitdown(1, 0, "");
    client->sendInit();
    client->SendGetReady();

    // The driven clock runs as fast as the machine allows; a hand takes minutes of table time.
    auto& director = engine::Director::instance();
    const double limit = director.getTotalTime() + 3600.0 * hands;
    while (player.handsEnded() < hands && director.getTotalTime() < limit && !director.hasEnded())
        director.step(engine::Director::kFrameInterval);
    if (player.handsEnded() < hands) {
        std::printf("the table stalled after %d hands\n", player.handsEnded());
        return 1;
    }
    std::printf("%d hands played, %d plays refused\n", player.handsEnded(), player.refusals());
    return 0;
}
