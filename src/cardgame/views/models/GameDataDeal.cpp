// The store's table-client handlers, the table snapshot and the reconnect. Each handler applies
// the record its event carries (the decoded message and what the client worked out from it) by
// seat view and posts one bus event; the snapshot and the reconnect read the client's state whole.
#include "cardgame/views/models/GameData.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/Loader.h"
#include "cardgame/Print.h"
#include "cardgame/TrelMoorTable.h"
#include "cardgame/conf/GameShare.h"
#include "cardgame/models/GameCore.h"
#include "cardgame/models/core/GameClient.h"
#include "cardgame/models/core/GameLogic.h"
#include "cardgame/models/core/GameLogicRecords.h"
#include "cardgame/views/GameConfigMgr.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/GameManager.h"
#include "cardgame/views/GameSoundMgr.h"
#include "cardgame/views/task/TaskManager.h"

#include "engine/platform/AudioEngine.h"
#include "host/GameAppRuntime.h"
#include "host/GameTable.h"
#include "host/HostObjects.h"
#include "host/RoomSession.h"
#include "host/RoomUser.h"

namespace TrelMoor {

namespace {
// Ids from 100 on name a quick phrase by its distance from 100, counted from 1: id 101 is phrase 1
// and id 113 is phrase 13. Id 100 itself names none.
constexpr int kFirstPhraseId = 100;
constexpr int kPhraseCount = 13;
} // namespace

// Chairs count from 0 to 3 and are the same for everyone; views count from 1 to 4, with the
// player's own seat at 1. A chair may have no view, so callers that index an array by the result
// test isSeat first.
uint16_t GameData::clientView(uint16_t chair) const { return viewOfChair(chair); }

const GameData::Cards& GameData::handOfView(uint16_t view) const
{
    // Static, so the reference returned for a missing client or a view without a chair stays valid
    // after the call.
    static const Cards none;
    uint16_t chair = chairOfView(view);
    return _client && chair < 4 ? _client->GetHandCards(chair) : none;
}

// Needs a client: it does not check, so callers must. A view without a chair gets an empty list,
// so it does not keep the cards of whoever sat there before.
void GameData::copyAllOutCards()
{
    for (uint16_t view = 1; view <= 4; ++view) {
        uint16_t chair = chairOfView(view);
        _userAllOutCards[view] = chair < 4 ? _client->GetUserAllOutCards(chair) : Cards{};
    }
}

// Replaces all four level fields from one event, so readers see values that belong together.
// handleGameEnd sets the first two by hand and leaves _mainValue and _lastMainValue as they are.
void GameData::applyLevels(const GameClientEvent::Levels& levels)
{
    _bankerMainValue = levels.banker;
    _playerMainValue = levels.other;
    _mainValue = levels.played;
    _lastMainValue = {levels.teams[0], levels.teams[1]};
}

// Does nothing for a chair that has no seat view, which keeps an invalid chair from indexing past
// the hands.
void GameData::applyHand(uint16_t chair, const Cards& hand)
{
    if (uint16_t view = clientView(chair); Seats<Cards>::isSeat(view))
        _handCards[view] = hand;
}

// False as well when there is no client or the client has no own user.
bool GameData::playerInPlay() const
{
    auto me = _client ? _client->GetMyself() : nullptr;
    return me && me->InPlay();
}

// May give null, so callers test it on each use. They use the pointer at once and do not keep it,
// as the shared owner is dropped on return.
TaskManager* GameData::taskManager() { return _loader.require<TaskManager>(ModuleName::TaskManager).get(); }

GameManager* GameData::gameManager() { return _loader.require<GameManager>(ModuleName::GameManager).get(); }

// Gives an empty string when the table module or its ConfigMgr is missing. With an index it picks
// one entry of a numbered list, otherwise the single text under the key.
std::string GameData::uiText(std::string_view key, std::optional<int> index)
{
    auto table = _loader.require<TrelMoorTable>(ModuleName::TrelMoor);
    if (!table || !table->ConfigMgr)
        return {};
    auto& strings = table->ConfigMgr->getStrCfg();
    return index ? strings.text(key, *index) : strings.text(key);
}

// --- client events ---

void GameData::handleSceneHead()
{
    // Without a client there is nothing to copy, and no event is posted, so listeners can take the
    // post as a sign that the fields are fresh.
    if (!_client)
        return;
    _canUseJiPaiQi = _client->IsCanUseJipaiqiTool();
    _isUsedJiPaiQi = _client->IsUseJipaiqi();
    // Has to stay below the client check, because copyAllOutCards uses the client without testing
    // it.
    copyAllOutCards();
    _lastHideViewId = clientView(_client->GetLastHideChirId());
    _isChaoDiMode = _client->GetChaoDiMode();
    _taxValue = _client->GetTaxValue();
    _playWithShulffCard = _client->GetPlayWithShulffCard();
    _maxRound = _client->GetMaxRound();
    _mustFinishStepValue = _client->GetMustFinishStepValue();
    postEvent(GameEvents::EVENT_SCENE_HEAD);
}

void GameData::handleGameStart(const GameClientEvent::GameStart& e)
{
    if (!_client)
        return;
    // The reset comes before the event's values are stored; run later, it could wipe what this
    // handler has just set.
    resetGameData();
    _isGameEnding = false;
    _isGameEndUI = true;
    _baseScore = e.baseScore;
    _frozenMoney = e.frozenMoney;
    _bankContinue = e.bankerContinue;
    _bankerViewId = clientView(e.bankerChair);
    applyLevels(e.levels);
    // Ends the guess state that handleStartBuyDoubleCard may have switched on in an earlier deal.
    if (auto* tasks = taskManager())
        tasks->setGuessState(false);
    // Posted last, as in the other handlers, because listeners may read the store as soon as they
    // are called.
    postEvent(GameEvents::EVENT_GAME_START);
}

void GameData::handleDispatchCards(const GameClientEvent::DispatchCards& e)
{
    if (!_client)
        return;
    // Empties all four hands and fills only the player's own at view 1, the one hand this event
    // brings. handleGamePlay later delivers a hand for each chair.
    _handCards = {};
    _handCards[1] = e.myCards;
    postEvent(GameEvents::E_EVENT_DISPATCH_CARDS);
}

void GameData::handleCallCard(const GameClientEvent::CallCard& e)
{
    if (!_client)
        return;
    _gameTimes = e.gameTimes;
    _bankerViewId = clientView(e.bankerChair);
    _callCardViewId = clientView(e.caller);
    _callCards = e.cards;
    // The previous caller travels in the payload because _callCardViewId already holds the new
    // one.
    postEvent(GameEvents::E_EVENT_CALL_CARD, {clientView(e.previousCaller)});
}

void GameData::handleSysCallCard(const GameClientEvent::SystemCallCard& e)
{
    if (!_client)
        return;
    _bankerViewId = clientView(e.bankerChair);
    _callCardViewId = _bankerViewId; // the system calls for the banker
    _turnOutViewId = clientView(e.turnChair);
    applyLevels(e.levels);
    postEvent(GameEvents::E_EVENT_SYSTEM_CALL_CARD, {e.cardIndex, e.card});
}

void GameData::handleBeginFanzhu() { postEvent(GameEvents::E_EVENT_BEGIN_FANZHU); }

void GameData::handleChangebankcallcard(const GameClientEvent::ChangeBankCallCard& e)
{
    if (!_client)
        return;
    _bankerViewId = clientView(e.bankerChair);
    applyLevels(e.levels);
    // _bankerViewId has been overwritten by now, so the old banker's view and level can reach
    // listeners only through the payload.
    postEvent(GameEvents::E_EVENT_CHANGEBANKCALLCARD, {clientView(e.oldBankerChair), e.oldBankerLevel, e.otherLevel});
}

void GameData::handleHideCards(const GameClientEvent::HideCards& e)
{
    if (!_client)
        return;
    _hideCards = e.bottom;
    _bankerViewId = clientView(e.bankerChair);
    _lastHideViewId = clientView(e.chair);
    // Replaces the hand of the chair that hid the cards, whichever seat that is. handlePutHidecard
    // differs: it takes the hand only when the chair is the player's own.
    applyHand(e.chair, e.hand);
    postEvent(GameEvents::E_EVENT_HIDE_CARDS);
}

void GameData::handlePutHidecard(const GameClientEvent::PutHideCard& e)
{
    if (!_client)
        return;
    _hideCards = e.cards;
    // For another player's chair the event's hand is ignored and the stored one stays as it was.
    if (e.chair == myChair())
        _handCards[1] = e.hand;
    _lastHideViewId = clientView(e.chair);
    postEvent(GameEvents::E_EVENT_PUT_HIDECARD, {clientView(e.chair)});
}

void GameData::handleChaodiPlayer(const GameClientEvent::ChairOnly& e)
{
    if (!_client)
        return;
    // Stored before posting, so the payload and the field carry the same view.
    _chaodiViewId = clientView(e.chair);
    postEvent(GameEvents::EVENT_CHAODI_PLAYER, {_chaodiViewId});
}

void GameData::handleChaodi(const GameClientEvent::ChaoDi& e)
{
    if (!_client)
        return;
    _gameTimes = e.gameTimes;
    // No caller clears both stored views, even if the event names a chair. The post below still
    // carries that chair's view, so listeners that need it should use the payload.
    if (e.caller == INVALID_CHAIR) {
        _callCardViewId = INVALID_VIEW;
        _chaodiViewId = INVALID_VIEW;
    } else {
        _callCardViewId = clientView(e.caller);
        _chaodiViewId = clientView(e.chair);
    }
    _callCards = e.callCards;
    postEvent(GameEvents::E_EVENT_CHAODI, {clientView(e.chair), e.cards, clientView(e.previousCaller)});
}

void GameData::handleCurChaodiChair() { postEvent(GameEvents::E_EVENT_CUR_CHAODI_CHAIR); }

// Needs no client check, since everything comes from the event. The flag is stored only for a real
// seat, but the post goes out either way, so listeners must be ready for a view that is not a
// seat.
void GameData::handleTrustee(const GameClientEvent::Trustee& e)
{
    uint16_t view = clientView(e.chair);
    if (Seats<bool>::isSeat(view))
        _isDelegate[view] = e.on;
    postEvent(GameEvents::EVENT_TRUSTEE, {view, e.on});
}

void GameData::handleGamePlay(const GameClientEvent::GamePlay& e)
{
    if (!_client)
        return;
    _hideCards = e.bottom;
    _turnOutViewId = clientView(e.leaderChair);
    // The leader counts as current and previous winner before anyone has played, so the first
    // handleOutCard finds a valid previous winner to save.
    _turnWinViewId = _turnOutViewId;
    _oldTurnWinViewId = _turnWinViewId;
    // Cleared first because applyHand skips chairs without a view; otherwise a hand from the
    // earlier stage could survive at such a seat.
    _handCards = {};
    for (uint16_t chair = 0; chair < 4; ++chair)
        applyHand(chair, e.hands[chair]);
    _firstOutViewId = _turnOutViewId;
    _bCustomChat = playerInPlay();
    postEvent(GameEvents::E_EVENT_GAME_PLAY);
}

// Hand, current play and full list of played cards change together. Each is replaced by the
// event's complete list instead of being edited, so a repeated event does no harm to the lists.
void GameData::applyPlay(uint16_t chair, const Cards& cards, const Cards& hand, const Cards& allOut)
{
    if (uint16_t view = clientView(chair); Seats<Cards>::isSeat(view)) {
        _handCards[view] = hand;
        _outCards[view] = cards;
        _userAllOutCards[view] = allOut;
    }
}

void GameData::handleOutCard(const GameClientEvent::OutCard& e)
{
    if (!_client)
        return;
    const uint16_t view = clientView(e.chair);
    // Must run before _turnWinViewId is overwritten below. If view 1 leads and view 2 beats it,
    // the second play leaves old 1 and new 2; a third play that does not win leaves old 2 and new
    // 2.
    _oldTurnWinViewId = _turnWinViewId;
    _turnOutViewId = clientView(e.nextChair);
    _turnWinViewId = clientView(e.trickWinnerChair);
    applyPlay(e.chair, e.cards, e.hand, e.allOut);
    _firstOutViewId = clientView(e.leaderChair);
    // The payload mixes both numberings: the player, trick winner and first seat go as views,
    // while e.chair, e.nextChair and e.trickWinnerChair go as chairs. Listeners have to index with
    // the matching one.
    postEvent(GameEvents::E_EVENT_OUT_CARD, BusPayload::OutCard{view, e.cardType, e.chair, e.cards, e.nextChair,
                                                                e.trickWinnerChair, _turnWinViewId, _firstOutViewId});
}

void GameData::handleThrowCardsError(const GameClientEvent::ThrowCardsError& e)
{
    if (!_client)
        return;
    _punishScore = e.punishScore;
    _turnOutViewId = clientView(e.nextChair);
    _turnWinViewId = clientView(e.playerChair); // the forced play wins the trick so far
    // The cards go to playerChair, whose forced play this is, while the post below names e.chair
    // together with the cards that were tried.
    applyPlay(e.playerChair, e.playedCards, e.hand, e.allOut);
    postEvent(GameEvents::E_EVENT_THROW_CARDS_ERROR, {clientView(e.chair), e.triedCards, e.penaltyChange});
}

void GameData::handleOutCardError(const GameClientEvent::OutCardError& e)
{
    _punishScore = e.punishScore;
    // Puts the player's own hand back to what the event says it holds after the refused play.
    // Nothing is stored for other chairs' hands, though the post goes out for any chair.
    if (e.chair == myChair())
        _handCards[1] = e.hand;
    postEvent(GameEvents::E_EVENT_OUT_CARD_ERROR, {clientView(e.chair), e.cards, e.penaltyChange});
}

void GameData::handlePunishScoreChanged() { postEvent(GameEvents::E_EVENT_PUNISH_SCORE_CHANGED); }

void GameData::handleTurnEnd(const GameClientEvent::TurnEnd& e)
{
    if (!_client)
        return;
    // Worked out once, because the winner is also the seat whose turn it is and the first seat of
    // the next trick.
    const uint16_t winner = clientView(e.winner);
    _winScore = e.winScore;
    _winCards = e.winScoreCards;
    _turnOutViewId = winner; // the winner leads the next trick
    // No one is winning until the next play, so handleOutCard will then save INVALID_VIEW as the
    // previous winner. Listeners can tell a trick's first play by that.
    _turnWinViewId = INVALID_VIEW;
    _lastFirstOutViewId = clientView(e.leaderChair);
    _firstOutViewId = winner;
    // The finished trick is saved before the table is cleared; swapping these two lines would save
    // an empty trick.
    _lastOutCards = _outCards;
    _outCards = {};
    postEvent(GameEvents::E_EVENT_TURN_END, BusPayload::TurnEnd{winner, e.points, e.winner, e.winScore, e.winScoreCards});
}

void GameData::handleGameEnd(const GameClientEvent::GameEnd& e)
{
    if (!_client)
        return;
    _curRound = int(currentRound());
    _isGameEnding = true;
    _isGameEndUI = false;

    // Keeps its default values when the event has no result, so a deal that ended without one
    // still produces a _gameResult.
    DealResultData data;
    if (e.result) {
        const GameEndResult& r = *e.result;
        // Turns scores by chair into scores by view, with view 1 at index 0. If the player sits on
        // chair 2, r.score[2] lands in data.score[0]. A view without a chair, or a chair beyond
        // the list, scores 0.
        for (uint16_t view = 1; view <= 4; ++view) {
            uint16_t chair = chairOfView(view);
            data.score[view - 1] = chair < r.score.size() ? r.score[chair] : 0;
        }
        data.gameScore = r.gameScore;
        data.punishScore = r.punishScore;
        data.hideCards = r.hideCards;
        data.hideScore = r.hideScore;
        data.hideCardsTimes = r.hideCardsTimes;
        // Only a result replaces the bottom cards; without one, those from earlier in the deal
        // stay.
        _hideCards = r.hideCards;
    }
    for (uint16_t chair = 0; chair < 4; ++chair)
        _userLoseState[chair + 1] = e.userLoseState[chair];
    const auto& rates = _client->GetDelegatedRate();
    _delegateRate.assign(rates.begin(), rates.end());
    // data is moved from here and must not be read again. Whether the table was already in the
    // free scene is recorded now, as the scene can change later.
    _gameResult = GameResult{e.reason, std::move(data), inGameScene(GameShare::GAME_SCENE_FREE)};
    const uint16_t me = myChair();
    // A player without a valid chair falls outside the list and gets 0.
    _awardTicket = me < e.awardTicket.size() ? e.awardTicket[me] : 0;
    _bankerMainValue = e.levels.banker;
    _playerMainValue = e.levels.other;
    _scoreList = _client->getUserScoreVec();
    _bCustomChat = false;

    // Both posts come after the result, levels and scores are stored. The level change is
    // announced before the end of the game, and listeners of either see the card counter flags as
    // they were before the refresh below.
    postEvent(GameEvents::E_EVENT_GAME_MAINVALUE_CHANGE);
    postEvent(GameEvents::EVENT_GAME_END, *_gameResult);

    _canUseJiPaiQi = _client->IsCanUseJipaiqiTool();
    _isUsedJiPaiQi = _client->IsUseJipaiqi();
    _signGapDate = {};
    postEvent(GameEvents::EVENT_GAP_STATE);
}

void GameData::handleGamePause()
{
    // The flag is set before the post so that listeners see the paused state. A missing manager
    // only skips the flag; the event is still posted. handleGameContinue mirrors this.
    if (auto* manager = gameManager())
        manager->_pauseGame = true;
    postEvent(GameEvents::E_EVENT_GAME_PAUSE);
}

void GameData::handleGameContinue()
{
    if (auto* manager = gameManager())
        manager->_pauseGame = false;
    postEvent(GameEvents::E_EVENT_GAME_RESUME);
}

void GameData::handleShortMsg(const GameClientEvent::ShortMsg& e)
{
    const uint16_t view = clientView(e.chair);
    // Smaller ids are no phrases: the raw id is passed on with the sender's view, and no text or
    // sound is looked up.
    if (e.msgId < kFirstPhraseId) {
        postEvent(GameEvents::E_EVENT_USER_BAOZI, {view, e.msgId});
        return;
    }
    const int phrase = e.msgId - kFirstPhraseId;
    // Id 105 gives phrase 5 and passes. Id 100 gives 0 and id 114 gives 14, and both are logged
    // and dropped before they can index the texts or voices.
    if (phrase < 1 || phrase > kPhraseCount) {
        print("GameData: quick phrase " + std::to_string(e.msgId) + " is not one of the table's phrases; ignored");
        return;
    }
    // If the client, table or sender is missing, female stays false, so the male text and voice
    // are used.
    auto table = _client ? _client->GetTable() : nullptr;
    auto sender = table ? table->GetChair(e.chair) : nullptr;
    const bool female = sender && sender->GetGender() == host::GenderType::FEMALE;
    const std::string text = uiText(female ? "CHAT_STRING_FEMALE" : "CHAT_STRING_MALE", phrase);
    auto trel = _loader.require<TrelMoorTable>(ModuleName::TrelMoor);
    // The sound is optional: without the module or its SoundMgr the chat text is still posted.
    if (trel && trel->SoundMgr) {
        auto gender = female ? host::GenderType::FEMALE : host::GenderType::MALE;
        engine::AudioEngine::instance().playEffect(
            trel->SoundMgr->getSoundPath(GameSoundMgr::Voice::CHAT(phrase), gender), false);
    }
    postEvent(GameEvents::E_GAME_USER_CHAT, {text, view});
}

void GameData::handleUseTool(const GameClientEvent::UseTool& e)
{
    if (!_client)
        return;
    copyAllOutCards(); // the counter's lists come whole with the tool
    // Read again from the client because using a tool may have switched the card counter on.
    _isUsedJiPaiQi = _client->IsUseJipaiqi();
    postEvent(GameEvents::E_EVENT_USE_TOOL, {e.toolId, e.count, clientView(e.chair)});
}

void GameData::handleAllUseTool(const GameClientEvent::AllUseTool& e)
{
    if (!_client)
        return;
    // Taken once, so that all slots are judged against the same moment.
    const int64_t now = host::hostTime();
    // Starts at view 2, so the player's own frames are left alone here.
    for (uint16_t view = 2; view <= 4; ++view) {
        uint16_t chair = chairOfView(view);
        if (chair >= 4)
            continue;
        for (const SlotToolInfo& slot : e.slots[chair]) {
            // A slot counts while it has time left or pieces left. One that has expired with
            // toolCount 1 is still shown; one that has expired with toolCount 0 is skipped.
            if (!(now < int64_t(slot.expiredTime) || slot.toolCount > 0))
                continue;
            // Only these two slots affect how a seat looks; others are passed over. If a chair
            // lists the same slot twice, the later entry wins.
            if (slot.slotId == SLOT_HEAD_FRAME)
                _userData[view].frame = slot.toolId;
            else if (slot.slotId == SLOT_CARD_FRAME)
                _userData[view].cardFrame = slot.toolId;
        }
    }
    postEvent(GameEvents::EVENT_ALL_USE_TOOL);
}

void GameData::handleMoneyBroken(const GameClientEvent::MoneyBroken& e)
{
    // The event lists its flags by chair and the store keeps them by view. Nothing is posted, so
    // readers pick the flags up from the store when they need them.
    for (uint16_t chair = 0; chair < 4; ++chair)
        if (uint16_t view = clientView(chair); Seats<bool>::isSeat(view))
            _isBankruptcy[view] = e.broken[chair];
}

void GameData::handleBaopeiInfo(const GameClientEvent::BaoPeiInfo& e)
{
    if (!_client)
        return;
    // Like handleMoneyBroken, this only stores: three flags for each chair are moved to its view,
    // with no post. Chairs without a view are skipped, and a seat they would have filled keeps its
    // old flags.
    for (uint16_t chair = 0; chair < 4; ++chair) {
        uint16_t view = clientView(chair);
        if (!Seats<bool>::isSeat(view))
            continue;
        _isWinLimitedFlag[view] = e.winLimited[chair];
        _isThrowCardBaopei[view] = e.throwCardBaoPei[chair];
        _isDelegateOutCardBaopei[view] = e.delegateOutCardBaoPei[chair];
    }
}

void GameData::handleDoubleTimesStart()
{
    // A missing client leaves the stored bottom cards unchanged, but the stage is announced either
    // way.
    if (_client)
        _hideCards = _client->GetHideCards();
    postEvent(GameEvents::E_EVENT_DOUBLE_TIMES_START);
}

void GameData::handleDoubleTimesSingle() { postEvent(GameEvents::E_EVENT_DOUBLE_TIMES_SINGLE); }

void GameData::handleDoubleTimesResult(const GameClientEvent::DoubleTimesResult& e)
{
    BusPayload::DoubleResult lists;
    // The deal's multiplier now includes the doubling, as a snapshot would read it.
    _gameTimes = e.handGameTimes;
    // First the event's chair lists go into the store by view, then the payload is copied from the
    // store. The payload therefore has an entry for all four views, and a seat that no chair maps
    // to repeats its stored value.
    for (uint16_t chair = 0; chair < 4; ++chair) {
        uint16_t view = clientView(chair);
        if (!Seats<int>::isSeat(view))
            continue;
        _doubleTimesFlag[view] = e.flags[chair];
        _doubleTimesGameTimes[view] = int(e.gameTimes[chair]);
    }
    for (uint16_t view = 1; view <= 4; ++view) {
        lists.flags[view - 1] = _doubleTimesFlag[view];
        lists.times[view - 1] = _doubleTimesGameTimes[view];
    }
    postEvent(GameEvents::E_EVENT_DOUBLE_TIMES_RESULT, lists);
}

void GameData::handleStartBuyDoubleCard(const GameClientEvent::StartBuyDoubleCard& e)
{
    _buyDoubleCardPrice = e.price;
    // An event without a tool id is stored and posted as 0, so listeners have to treat 0 as no
    // tool.
    _buyDoubleCardID = e.toolId.value_or(0);
    // Only the guess state depends on this check; the price and tool id are stored and posted in
    // any case.
    if (checkCppConst("SendBuyItem", "GameFrame"))
        if (auto* tasks = taskManager())
            tasks->setGuessState(true);
    postEvent(GameEvents::E_EVENT_START_BUY_DOUBLE_CARD, {_buyDoubleCardPrice, _buyDoubleCardID});
}

void GameData::handleBuyDoubleCardResult(const GameClientEvent::BuyDoubleCardResult& e)
{
    // Only a successful purchase ends the guess state. After a failed one it stays as it was, and
    // handleGameStart clears it at the latest.
    if (e.success)
        if (auto* tasks = taskManager())
            tasks->setGuessState(false);
    postEvent(GameEvents::E_EVENT_BUY_DOUBLE_CARD_RESULT, {e.success});
}

void GameData::handleLastPresent(const GameClientEvent::LastPresent& e)
{
    postEvent(GameEvents::E_EVENT_LAST_PRESENT, {e.most, e.notWon});
}

void GameData::handleReturnDoubleMoney()
{
    _bDoubleMoney = true; // the result's close tells the player
    postEvent(GameEvents::E_EVENT_RETURN_DOUBLE_MONEY);
}

// More than a getter: it refreshes the doubling fields of all four seats from the client and posts
// them, so each call reaches the listeners. Without a client the values read are 0 before they are
// normalised.
double GameData::getDoubleTimesResult()
{
    BusPayload::DoubleInfo info;
    for (uint16_t view = 1; view <= 4; ++view) {
        uint16_t chair = chairOfView(view);
        _doubleTimesFlag[view] = _client && chair < 4 ? _client->GetDoubleGameFlag(chair) : 0;
        _doubleTimesGameTimes[view] = _client && chair < 4 ? int(_client->GetDoubleGameTimes(chair)) : 0;
        info.flags[view - 1] = _doubleTimesFlag[view];
        info.times[view - 1] = _doubleTimesGameTimes[view];
    }
    // A seat that declined counts 1, here and for every reader of the post.
    info.times = BusPayload::normaliseDoubleTimes(info.flags, info.times);
    // The normalised values are written back, so the store, the post and the return value below
    // agree.
    for (uint16_t view = 1; view <= 4; ++view)
        _doubleTimesGameTimes[view] = int(info.times[view - 1]);
    postEvent(GameEvents::E_EVENT_RESULT_TIME_INFO, info);
    // The own value times the mean of views 2 and 4; view 3 takes no part. With 2 for the player
    // and 1 and 2 at those seats this is 2 * 3 / 2.0 = 3. Dividing by 2.0 keeps halves: 1 * 3 /
    // 2.0 = 1.5.
    return _doubleTimesGameTimes[1] * (_doubleTimesGameTimes[2] + _doubleTimesGameTimes[4]) / 2.0;
}

// --- frame events: snapshot, reset, re-initialisation ---

void GameData::handleFrameInitComplete()
{
    if (!_client)
        return;
    GameClient& c = *_client;
    _isGameEnding = false;
    _isGameEndUI = true;
    // Old values are cleared first, then the whole state is read back from the client. A new field
    // that must survive a reconnect has to be read below this line.
    resetGameData();

    _curRound = int(c.GetCurrentRound());
    _baseScore = c.GetBaseScore();
    _canUseJiPaiQi = c.IsCanUseJipaiqiTool();
    _isUsedJiPaiQi = c.IsUseJipaiqi();
    _frozenMoney = c.state()._frozenMoney;
    _bankContinue = c.getBankerContinue();
    _gameTimes = c.GetGameTimes();
    _bankerViewId = clientView(c.GetBankerChairID());
    _callCardViewId = clientView(c.GetCallCardChairID());
    _callCards = c.GetCallCards();
    _winScore = c.GetWinScore();
    _winCards = c.GetWinScoreCards();
    _punishScore = c.GetPunishScore();
    _isChaoDiMode = c.GetChaoDiMode();
    _maxLevelUp = c.GetMaxLevelUp();
    _mainValue = c.logic().GetMainValue();
    _lastMainValue = {c.GetMainCardValue()[0], c.GetMainCardValue()[1]};
    _turnOutViewId = clientView(c.GetTurnOutChairId());
    _turnWinViewId = clientView(c.GetTurnWinChairId());

    // Rebuilds each seat by view. A view without a chair gets an empty hand and an empty play.
    for (uint16_t view = 1; view <= 4; ++view) {
        uint16_t chair = chairOfView(view);
        _handCards[view] = handOfView(view);
        _outCards[view] = chair < 4 ? c.GetOutCards()[chair] : Cards{};
        _isDelegate[view] = c.GetDelegatedChairid(chair);
    }
    const auto& rates = c.GetDelegatedRate();
    _delegateRate.assign(rates.begin(), rates.end());

    _firstOutViewId = clientView(c.GetFirstOutCardChairId());
    _lastHideViewId = clientView(c.GetLastHideChirId());
    _chaodiViewId = clientView(c.GetCurChaoDiChairId());

    // The two teams' levels are taken only once play has begun; before that they keep what the
    // reset left.
    if (c.GetGameScene() >= GameShare::GAME_SCENE_PLAYBEGIN) {
        _bankerMainValue = c.GetBankerMainCardValue();
        _playerMainValue = c.GetPlayerMainCardValue();
        _bCustomChat = playerInPlay();
    }

    // Everything below needs the table. Without one the card state above is already stored, but
    // the post and the ready request are skipped.
    auto table = c.GetTable();
    if (!table)
        return;
    // Views 2 to 4 only; the player's own data at view 1 is set by handleReInit. An empty chair is
    // cleared so that a player who left meanwhile does not stay on display.
    for (uint16_t view = 2; view <= 4; ++view) {
        auto user = table->GetChair(chairOfView(view));
        if (user)
            setUserData(view, user);
        else
            clearUserData(view);
    }
    _hideCards = c.GetHideCards();
    _isRandValue = c.GetRandStepValue();
    _boxRound = int(table->GetMinRound());
    _ownerChairId = table->GetOwnerChairId();
    _ownerViewid = clientView(_ownerChairId);
    _scoreList = c.getUserScoreVec();
    postEvent(GameEvents::EVENT_FRAME_INIT_COMPLETE);

    // Comes after the post, so listeners have handled the complete snapshot before the ready
    // request goes out. It is sent only on an auto-match table where the player is in the sitting
    // state.
    auto me = c.GetMyself();
    if (isAutoMatchTable() && me && me->InSit())
        c.SendGetReady();
}

void GameData::handleReset()
{
    // Stays set until handleReInit clears it, so the store counts as disconnected for the whole
    // time between the two events.
    _isDisConnected = true;
    postEvent(GameEvents::E_EVENT_RESET);
}

void GameData::handleReInit()
{
    // The client, session and own user are fetched again because the old objects may have been
    // replaced. Without a core the previous client is kept.
    if (GameCore* c = core())
        _client = c->getClient();
    _roomSession = host::theGameAppRuntime().GetRoomSession();
    _myself = _client ? _client->GetMyself() : nullptr;
    // The task manager holds its own client pointer, which has to follow the store's or it would
    // go on using the old client.
    if (auto* tasks = taskManager())
        tasks->_client = _client;
    _isDisConnected = false;
    setUserData(1, _myself);

    // Three ways back: an auto-match table asks for its state and may find the player gone;
    // another table only asks for its state; with no table but a session, the player asks to be
    // seated. The auto-match test comes first, so it applies even when the client has no table.
    if (_client && isAutoMatchTable()) {
        _client->sendInit();
        // The player is no longer at the table, so the local state is brought in line: stand up if
        // a table object remains, clear the other seats and return to the free scene. Only then do
        // the posts ask for a new match and a cleared result.
        if (isUserLeftTable()) {
            if (_client->GetTable())
                _client->SendSafeStandUp();
            for (uint16_t view = 2; view <= 4; ++view)
                clearUserData(view);
            _client->SetGameScene(GameShare::GAME_SCENE_FREE);
            postEvent(GameEvents::E_EVENT_MATCHTBL_AGAIN, std::nullopt);
            postEvent(GameEvents::E_EVENT_CLEAN_RESULT);
        }
    } else if (_client && _client->GetTable()) {
        _client->sendInit();
    } else if (_roomSession) {
        // INVALID_CHAIR is given for both numbers, so the request names no particular seat.
        _roomSession->SendSitdown(INVALID_CHAIR, INVALID_CHAIR, "");
    }
    // Posted on every path, after the references have been renewed and the requests sent.
    postEvent(GameEvents::E_EVENT_REINIT);
}

} // namespace TrelMoor
