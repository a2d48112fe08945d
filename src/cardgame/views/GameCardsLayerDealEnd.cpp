// The deal end and the offers after the hand result.
#include "cardgame/views/GameCardsLayer.h"

namespace TrelMoor {

void GameCardsLayer::onGameEnd(const GameResult&) {}
void GameCardsLayer::onKoudiBoxDisappear() {}
void GameCardsLayer::onStartBuyDoubleCard(const BusPayload::PriceItem&) {}
void GameCardsLayer::onBuyDoubleCardResult(const BusPayload::Ok&) {}
void GameCardsLayer::onLastPresent(const BusPayload::Amounts&) {}
void GameCardsLayer::onReturnDoubleMoney() {}
void GameCardsLayer::onResultClose() {}

} // namespace TrelMoor
