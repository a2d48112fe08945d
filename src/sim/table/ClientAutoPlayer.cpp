/*
 * Plays a GameClient's seat by answering the client's own events: the handlers set up in the
 * constructor turn each one into a call, bury, pass or play request. The play handlers share
 * pending_, which maybePlay raises when it asks for a card and later events lower, so one turn is
 * not played twice. resume does by hand what missed events would have started.
 */
#include "sim/table/ClientAutoPlayer.h"

#include "cardgame/conf/GameShare.h"
#include "cardgame/models/core/GameClient.h"

#include <algorithm>

namespace sim {

using namespace TrelMoor::GameClientEvent;
namespace GS = TrelMoor::GameShare;

// The handlers capture this, so they must not outlive the player; owner_ is the last member and so
// is destroyed first, while the callbacks and flags still exist.
ClientAutoPlayer::ClientAutoPlayer(std::shared_ptr<TrelMoor::GameClient> client) : client_(std::move(client))
{
    auto& c = *client_;
    c.registerGameEventHandler(GAME_EVENT_DISPATCH_CARDS, owner_, [this](const auto&) { call(); });
    c.registerGameEventHandler(GAME_EVENT_HIDE_CARDS, owner_, [this](const auto&) { bury(); });
    c.registerGameEventHandler(GAME_EVENT_CHAODI_PLAYER, owner_, [this](const ChairOnly& e) {
        if (e.chair == client_->myChair())
            client_->SendChaoDiPack({});
    });
    c.registerGameEventHandler(GAME_EVENT_PUT_HIDECARD, owner_, [this](const auto&) { pending_ = false; });
    c.registerGameEventHandler(GAME_EVENT_DOUBLE_TIMES_START, owner_, [this] { client_->sendDoubleTimes(0); });
    // Each of these events means the last request is settled. The flag must drop first, since
    // maybePlay returns at once while it is set.
    auto play = [this](const auto&) {
        pending_ = false;
        maybePlay();
    };
    c.registerGameEventHandler(GAME_EVENT_GAME_PLAY, owner_, play);
    c.registerGameEventHandler(GAME_EVENT_OUT_CARD, owner_, play);
    c.registerGameEventHandler(GAME_EVENT_THROW_CARDS_ERROR, owner_, play);
    c.registerGameEventHandler(GAME_EVENT_TURN_END, owner_, [this](const TurnEnd& e) {
        pending_ = false;
        // The closed trick is reported before maybePlay, which may already lead to the next one.
        if (onTrick) {
            std::array<std::vector<uint8_t>, 4> trick;
            for (uint16_t chair = 0; chair < 4; ++chair)
                trick[chair] = client_->GetLastOutCards(chair);
            onTrick(e.winner, trick, e.points);
        }
        maybePlay();
    });
    // Only unlocks and counts; asking again here could repeat the refused play, so the turn waits
    // for another event.
    c.registerGameEventHandler(GAME_EVENT_OUT_CARD_ERROR, owner_, [this](const auto&) {
        pending_ = false;
        ++refusals_;
    });
    c.registerGameEventHandler(GAME_EVENT_GAME_END, owner_, [this](const GameEnd& e) {
        ++handsEnded_;
        // The hand counts even when the event carries no result; only the callback needs one.
        if (onHandEnd && e.result)
            onHandEnd(*e.result);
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
        // Compares copies, not mere presence: a call of two equal cards fails when the hand holds
        // one, since 1 >= 2 is false.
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
    // A request sent before the break may never be answered, and a flag left set would block every
    // later turn.
    pending_ = false;
    if (client_->GetGameScene() == GS::GAME_SCENE_HIDECARD)
        bury();
    maybePlay();
}

void ClientAutoPlayer::maybePlay()
{
    if (!plays_ || pending_ || client_->GetGameScene() != GS::GAME_SCENE_PLAY || client_->GetTurnOutChairId() != client_->myChair())
        return;
    // Set before the request, so an event raised during AutoOutCard cannot start a second play.
    pending_ = true;
    client_->AutoOutCard();
}

} // namespace sim
