// Plays and tricks on the table: the play view, plays arriving, the end of a trick with its pause,
// failed throws and allowed wrong plays.
#include "cardgame/views/GameCardsLayer.h"

namespace TrelMoor {

void GameCardsLayer::showGameScenePlay() {}
void GameCardsLayer::showOutCards() {}
void GameCardsLayer::playBlinkAni(uint16_t) {}
void GameCardsLayer::afterThrownErrorAni() {}
void GameCardsLayer::onGamePlay() {}
void GameCardsLayer::onOutCard(const BusPayload::OutCard&) {}
void GameCardsLayer::onKingOutCard(const BusPayload::View&) {}
void GameCardsLayer::onTurnEnd(const BusPayload::TurnEnd&) {}
void GameCardsLayer::onThrowCardsError(const BusPayload::PlayError&) {}
void GameCardsLayer::onOutCardError(const BusPayload::PlayError&) {}

} // namespace TrelMoor
