// Play checks and hints for the player, answered by the rules engine from the client's state.
#include "cardgame/models/core/GameClient.h"

#include "cardgame/conf/GameShare.h"
#include "cardgame/models/core/GameLogic.h"

namespace TrelMoor {

// Without a chair nothing may be played, also while nobody has the turn (both chairs are then 65535).
bool GameClient::CanOutCards(const Cards& cards) const
{
    if (myChair() >= GameShare::GAME_PLAYER)
        return false;
    const Cards* lead = GetFirstOutCards();
    const GameClientState& s = state_;
    return logic_->CanOutCards(cards, myHandCopy(), lead ? *lead : Cards{}, myChair(), s._turnOutChairId,
        s._firstOutChairId, s._turnLogicColor, s._turnCardType, s._linkFirst);
}

GameClient::Cards GameClient::TipHideCard() const
{
    Cards hand = myHandCopy();
    logic_->SortCards(hand, false);
    Cards result;
    if (state_._lastHideChairId % 2 == state_._bankerChairId % 2)
        logic_->BankerSideTipHideCard(hand, result);
    else
        logic_->PlayerTipHideCard(hand, result);
    return result;
}

std::vector<GameClient::Cards> GameClient::TipCards() const
{
    std::vector<Cards> result;
    const Cards* lead = GetFirstOutCards();
    Cards leadCopy = lead ? *lead : Cards{};
    const GameClientState& s = state_;
    logic_->GetSimpleOutCards(result, myHandCopy(), leadCopy, myChair(), s._firstOutChairId, s._turnLogicColor,
        s._turnCardType, s._linkFirst);
    return result;
}

void GameClient::AutoOutCard()
{
    std::vector<Cards> candidates = TipCards();
    if (candidates.empty())
        return;
    Cards play = candidates.front();
    logic_->SortCards(play, false);
    SendOutCardsPacket(play, uint8_t(logic_->GetCardsType(play)));
}

} // namespace TrelMoor
