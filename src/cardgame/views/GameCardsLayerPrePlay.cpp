// Dealing, trump calls and over-calls, the server's call, burying, chao di and doubling.
#include "cardgame/views/GameCardsLayer.h"

namespace TrelMoor {

void GameCardsLayer::onDispatchCards() {}
void GameCardsLayer::onPlayDispatchAni() {}
void GameCardsLayer::dispatchTick() {}
void GameCardsLayer::stopDispatch() {}
void GameCardsLayer::callCard(uint16_t) {}
void GameCardsLayer::showCallCards(uint16_t) {}
void GameCardsLayer::onCallCard(const BusPayload::View&) {}
void GameCardsLayer::onChangeBankCallCard(const BusPayload::BankerChange&) {}
void GameCardsLayer::onSystemCallCard(const BusPayload::SystemCall&) {}
void GameCardsLayer::onBeginFanZhu() {}
void GameCardsLayer::showGameSceneFanZhu() {}
void GameCardsLayer::showFanZhuClock() {}
void GameCardsLayer::resetFanZhuClock() {}
void GameCardsLayer::onBuJiaoZhu() {}
void GameCardsLayer::onHideCards() {}
void GameCardsLayer::showGameSceneHideCards() {}
void GameCardsLayer::showHideCardClock() {}
void GameCardsLayer::onHideCardsSelectChange() {}
void GameCardsLayer::onBtnHideCard() {}
void GameCardsLayer::onBtnAutoHideCard() {}
void GameCardsLayer::onPutHideCard(const BusPayload::View&) {}
void GameCardsLayer::turnToChaoDiPi(uint16_t) {}
void GameCardsLayer::showChaoDiPiClock(uint16_t) {}
void GameCardsLayer::onChaoDi(const BusPayload::ChaoDi&) {}
void GameCardsLayer::showGameSceneChaoDiPi() {}
void GameCardsLayer::showGameSceneDouble(bool, double) {}
void GameCardsLayer::showDoubleClock(double) {}
void GameCardsLayer::onDoubleTimesStart() {}
void GameCardsLayer::onDoubleTimesSingle() {}
void GameCardsLayer::onDoubleTimesResult(const BusPayload::DoubleResult&) {}
void GameCardsLayer::onBuJiaBei() {}
bool GameCardsLayer::isCanDouble() const { return false; }

} // namespace TrelMoor
