// The player's turn: the play clock, the selection checked through the client, hints, forced and
// automatic plays, the auto-play cover, the reason tip and the finger guide.
#include "cardgame/views/GameCardsLayer.h"

namespace TrelMoor {

void GameCardsLayer::turnToOutCard() {}
void GameCardsLayer::onOutCardsSellectChange(bool) {}
void GameCardsLayer::showOutCardClock(uint16_t, bool, bool) {}
void GameCardsLayer::onOutCardInterval() {}
void GameCardsLayer::onOutCardTimeOut() {}
void GameCardsLayer::onBtnTip() {}
void GameCardsLayer::onBtnOutCard() {}
void GameCardsLayer::onTouchTip() {}
void GameCardsLayer::onTouchDesk() {}
void GameCardsLayer::onBtnCancelAuto() {}
void GameCardsLayer::onTrustee(const BusPayload::ViewFlag&) {}

} // namespace TrelMoor
