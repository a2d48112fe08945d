// The store's event handlers. Their bodies come with the deal, seat, item, relay and
// tournament handling; binding them by name already works.
#include "cardgame/views/models/GameData.h"

#include "hall/mgrs/HallEventType.h"

namespace TrelMoor {

void GameData::handleUserSitdown(const host::HostArgs&) {}
// The bodies in this group are empty, so an event that arrives here changes no store field and
// posts nothing. The parameter is left unnamed so that an unused argument raises no compiler
// warning.
void GameData::handleUpdateQuestProgress(const host::HostArgs&) {}
void GameData::handleUserNotifyMsg(const host::HostArgs&) {}
void GameData::handleUserItemTotalCostResult(const host::HostArgs&) {}
void GameData::handleUserItemBuyResult(const host::HostArgs&) {}
// The overload that takes a UserPtr does the real status work, such as the matching animation and
// the ready request. A call with HostArgs lands here and does none of it, so the bound signature
// decides whether a status change has an effect.
void GameData::handleUserStatusUpdated(const host::HostArgs&) {}
// Keeps no reward and posts no event; the overload taking a UserMatchResult and a MatchReward does
// both.
void GameData::handleMatchResult(const host::HostArgs&) {}
void GameData::handleMatchInstanceUpdated(const host::HostArgs&) {}
void GameData::handleMatchLoseScoreUpdate(const host::HostArgs&) {}
void GameData::handleUserMatchTable(const host::HostArgs&) {}
void GameData::handleUserCancelMatchTable(const host::HostArgs&) {}
// The overload taking an int64_t count is the one that clears _isReMatchTbl and may ask for a
// seat.
void GameData::handleMatchUserCountUpdate(const host::HostArgs&) {}
void GameData::handleMatchTableAgain(const host::HostArgs&) {}
void GameData::handleDissmisBox(const host::HostArgs&) {}
void GameData::handleJoinBox(const host::HostArgs&) {}
void GameData::handleAchProgress(const host::HostArgs&) {}
// Shares its name with the four-argument handleRoomMsg below. A pointer to the bare name is
// ambiguous unless the target type or a cast picks one signature, so both parameter lists matter
// to code that binds them.
void GameData::handleRoomMsg(const host::HostArgs&) {}
void GameData::handleUserUpdate(const host::HostArgs&) {}
void GameData::handleSignMatch(const host::HostArgs&) {}
void GameData::handleQuitMatch(const host::HostArgs&) {}
// The int64_t overload forwards to matchEnded; this one posts nothing.
void GameData::handleMatchEnded(const host::HostArgs&) {}
void GameData::handleMatchStatus(const host::HostArgs&) {}
void GameData::handleFrameInitComplete(const host::HostArgs&) {}
void GameData::handleUserCome(const host::HostArgs&) {}
void GameData::handleUserSit(const host::HostArgs&) {}
void GameData::handleUserReady(const host::HostArgs&) {}
void GameData::handleUserLeft(const host::HostArgs&) {}
void GameData::handleUserChat(const host::HostArgs&) {}
void GameData::handleUserOffLine(const host::HostArgs&) {}
void GameData::handleUserReconnnected(const host::HostArgs&) {}
void GameData::handleGameDismiss(const host::HostArgs&) {}
void GameData::handleStandUpReq(const host::HostArgs&) {}
void GameData::handleStandUpAns(const host::HostArgs&) {}
void GameData::handleSafeStandUp(const host::HostArgs&) {}
void GameData::handleKickedBySystem(const host::HostArgs&) {}
void GameData::handleKickedByMaster(const host::HostArgs&) {}
void GameData::handleKickedByUser(const host::HostArgs&) {}
// Leaves _matchTb as it is, in keeping with match state that lives as long as the store.
void GameData::handleReset(const host::HostArgs&) {}
void GameData::handleReInit(const host::HostArgs&) {}
void GameData::handleInteractiveItem(const host::HostArgs&) {}
void GameData::handleInteractiveItem2(const host::HostArgs&) {}
void GameData::handleSysMsg(const host::HostArgs&) {}
void GameData::handleSeatExchangeReq(const host::HostArgs&) {}
void GameData::handleSeatExchangeAns(const host::HostArgs&) {}
void GameData::handleBuyItem(const host::HostArgs&) {}
// The item queries read host::theMyself() on each call instead of a copy in the store, so the
// counts they return do not depend on this handler.
void GameData::handleUseItem(const host::HostArgs&) {}
void GameData::handleRoomMsg(const int&, const int&, const std::string&, const int64_t&) {}
// A UserPtr can be null. A body that reads the user needs the kind of test that the UserPtr
// overload of handleUserStatusUpdated makes before its first access.
void GameData::handleRoomUserUpdate(const UserPtr&, const int64_t&) {}
void GameData::handleRoomSignMatch(const int&, const int64_t&) {}
void GameData::handleRoomQuitMatch(const int&, const int64_t&) {}
void GameData::handleRoomMatchStatus(const std::shared_ptr<host::MatchInstance>&, const int64_t&) {}
void GameData::handleRoomMatchEnded(const int&, const int64_t&) {}
// The optional may be empty, so it needs a check before it is dereferenced. The JSON is const:
// operator[] with a missing key is undefined on a const object, so lookups should go through find,
// contains or at.
void GameData::handleTask(const bool&, const nlohmann::json&, const std::optional<int>&) {}
void GameData::handleTaskOneKeyCollection(const bool&, const nlohmann::json&) {}
void GameData::handleLotteryCount(const bool&, const nlohmann::json&) {}
void GameData::handleLotteryMessage(const bool&, const nlohmann::json&) {}
// The call carries no user, so the signature alone cannot tell which contact changed. _friendList,
// which getFriendById and getInviteList read, stays as it was.
void GameData::handleContactUserUpdate() {}
void GameData::handleContactUserRemove() {}
void GameData::handleAchItemInfo(const bool&, const nlohmann::json&) {}
void GameData::handleGameRecharge() {}
void GameData::handleSceneHead() {}
void GameData::handleGameStart(const GameClientEvent::GameStart&) {}
// _isGameEnding, which holds back the matching animation in handleUserStatusUpdated, is not
// changed here.
void GameData::handleGameEnd(const GameClientEvent::GameEnd&) {}
void GameData::handleGamePause() {}
void GameData::handleGameContinue() {}
void GameData::handleShortMsg(const GameClientEvent::ShortMsg&) {}
// Leaves _handCards untouched; reloadHand is the call that refreshes one seat's cards from
// handOfView.
void GameData::handleDispatchCards(const GameClientEvent::DispatchCards&) {}
void GameData::handleCallCard(const GameClientEvent::CallCard&) {}
void GameData::handleBeginFanzhu() {}
void GameData::handleHideCards(const GameClientEvent::HideCards&) {}
void GameData::handleTrustee(const GameClientEvent::Trustee&) {}
void GameData::handleChangebankcallcard(const GameClientEvent::ChangeBankCallCard&) {}
void GameData::handleGamePlay(const GameClientEvent::GamePlay&) {}
void GameData::handleTurnEnd(const GameClientEvent::TurnEnd&) {}
void GameData::handleThrowCardsError(const GameClientEvent::ThrowCardsError&) {}
void GameData::handleOutCardError(const GameClientEvent::OutCardError&) {}
void GameData::handleOutCard(const GameClientEvent::OutCard&) {}
void GameData::handleSysCallCard(const GameClientEvent::SystemCallCard&) {}
void GameData::handlePunishScoreChanged() {}
void GameData::handlePutHidecard(const GameClientEvent::PutHideCard&) {}
void GameData::handleChaodi(const GameClientEvent::ChaoDi&) {}
// There is no payload, so a body would have to read the chair from the store or the client.
void GameData::handleCurChaodiChair() {}
void GameData::handleUseTool(const GameClientEvent::UseTool&) {}
void GameData::handleAllUseTool(const GameClientEvent::AllUseTool&) {}
void GameData::handleMoneyBroken(const GameClientEvent::MoneyBroken&) {}
void GameData::handleChaodiPlayer(const GameClientEvent::ChairOnly&) {}
void GameData::handleDoubleTimesSingle() {}
void GameData::handleDoubleTimesStart() {}
// Payloads like this one come by const reference and may be temporaries, so anything needed after
// the call has to be copied.
void GameData::handleDoubleTimesResult(const GameClientEvent::DoubleTimesResult&) {}
void GameData::handleStartBuyDoubleCard(const GameClientEvent::StartBuyDoubleCard&) {}
void GameData::handleBuyDoubleCardResult(const GameClientEvent::BuyDoubleCardResult&) {}
void GameData::handleLastPresent(const GameClientEvent::LastPresent&) {}
void GameData::handleBaopeiInfo(const GameClientEvent::BaoPeiInfo&) {}
void GameData::handleReturnDoubleMoney() {}

} // namespace TrelMoor
