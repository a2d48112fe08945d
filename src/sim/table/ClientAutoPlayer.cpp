#include "sim/table/ClientAutoPlayer.h"

#include "cardgame/conf/GameShare.h"
#include "cardgame/models/core/GameClient.h"

#include <algorithm>

namespace sim {

using namespace TrelMoor::GameClientEvent;
namespace GS = TrelMoor::GameShare;

ClientAutoPlayer::ClientAutoPlayer(std::shared_ptr<TrelMoor::GameClient> client) : client_(std::move(client))
{
    auto& c = *client_;
    c.registerGameEventHandler(GAME_EVENT_DISPATCH_CARDS, [this](const auto&) { call(); });
    c.registerGameEventHandler(GAME_EVENT_HIDE_CARDS, [this](const auto&) { bury(); });
    c.registerGameEventHandler(GAME_EVENT_CHAODI_PLAYER, [this](const TrelMoor::GameEventArgs& args) {
        if (args.i(0) == client_->myChair())
            client_->SendChaoDiPack({});
    });
    c.registerGameEventHandler(GAME_EVENT_PUT_HIDECARD, [this](const auto&) { pending_ = false; });
    c.registerGameEventHandler(GAME_EVENT_DOUBLE_TIMES_START, [this](const auto&) { client_->sendDoubleTimes(0); });
    for (int id : {GAME_EVENT_GAME_PLAY, GAME_EVENT_OUT_CARD, GAME_EVENT_THROW_CARDS_ERROR})
        c.registerGameEventHandler(id, [this](const auto&) {
            pending_ = false;
            maybePlay();
        });
    c.registerGameEventHandler(GAME_EVENT_TURN_END, [this](const TrelMoor::GameEventArgs& args) {
        pending_ = false;
        if (onTrick) {
            std::array<std::vector<uint8_t>, 4> trick;
            for (uint16_t chair = 0; chair < 4; ++chair)
                trick[chair] = client_->GetLastOutCards(chair);
            onTrick(uint16_t(args.i(0)), trick, args.i(1));
        }
        maybePlay();
    });
    c.registerGameEventHandler(GAME_EVENT_OUT_CARD_ERROR, [this](const auto&) {
        pending_ = false;
        ++refusals_;
    });
    c.registerGameEventHandler(GAME_EVENT_GAME_END, [this](const TrelMoor::GameEventArgs& args) {
        ++handsEnded_;
        if (onHandEnd && args.size() > 2)
            onHandEnd(args.endResult(2));
    });
}

// The first call button whose cards the hand holds.
void ClientAutoPlayer::call()
{
    if (!calls_)
        return;
    const auto& hand = client_->GetHandCards(client_->myChair());
    for (uint8_t button = GS::CALL_CARD_COLOR_FANG_KUAI; button <= GS::CALL_CARD_COLOR_RJOKER; ++button) {
        auto cards = client_->BuildCallCards(button);
        if (cards.empty())
            continue;
        bool held = std::all_of(cards.begin(), cards.end(), [&](uint8_t card) {
            return std::count(hand.begin(), hand.end(), card) >= std::count(cards.begin(), cards.end(), card);
        });
        if (held) {
            client_->SendCallCardPack(cards);
            return;
        }
    }
}

void ClientAutoPlayer::bury()
{
    if (client_->GetLastHideChirId() != client_->myChair())
        return;
    client_->SendHideCards(client_->TipHideCard());
}

void ClientAutoPlayer::resume()
{
    pending_ = false;
    if (client_->GetGameScene() == GS::GAME_SCENE_HIDECARD)
        bury();
    maybePlay();
}

void ClientAutoPlayer::maybePlay()
{
    if (!plays_ || pending_ || client_->GetGameScene() != GS::GAME_SCENE_PLAY || client_->GetTurnOutChairId() != client_->myChair())
        return;
    pending_ = true;
    client_->AutoOutCard();
}

} // namespace sim
