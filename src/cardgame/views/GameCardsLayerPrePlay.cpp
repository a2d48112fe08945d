// Dealing, trump calls and over-calls, the server's call, burying, chao di and doubling.
#include "cardgame/views/GameCardsLayer.h"

#include "cardgame/conf/ConstDef.h"
#include "cardgame/conf/ConstDefData.h"
#include "cardgame/conf/GameShare.h"
#include "cardgame/models/ExtCardView.h"
#include "cardgame/models/core/GameLogic.h"
#include "cardgame/views/ClockUI.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/GameManager.h"
#include "cardgame/views/GameSoundMgr.h"
#include "cardgame/views/models/GameData.h"

#include "engine/actions/Actions.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "host/AnalyticsMgr.h"
#include "host/HostObjects.h"
#include "host/RoomUser.h"
#include "host/UserItem.h"

#include <algorithm>

namespace TrelMoor {

namespace E = GameEvents;
namespace GS = GameShare;

namespace {

// Takes the table from the deal to the doubling before play. A repeating tick lengthens the local
// hand card by card; calls then move the caller's row and announce the change through events; one
// seat buries cards, and on chao-di tables the question goes round for another bury. Every scene
// method drops the old clocks before starting its own, and the clocks are shortened by the time
// the scene has already run. For a delegated player the answer is sent as soon as the clock of the
// phase starts.
constexpr const char* kDispatchKey = "dispatch_card";
// Item id that isCanDouble looks up when the player's wealth is too low.
constexpr uint32_t kSuperDoubleCard = 34;

bool isView(uint16_t view) { return view >= 1 && view <= 4; }
// The seat after 4 is 1, since 4 % 4 + 1 = 1.
uint16_t nextView(uint16_t view) { return static_cast<uint16_t>(view % 4 + 1); }

} // namespace

// --- dealing ---

void GameCardsLayer::onDispatchCards()
{
    _handCardView->clearCards();
    setHandCardStyle(false);
    // Movement and touch stay off while each tick rebuilds the hand; the closing run of
    // dispatchTick turns them back on.
    _handCardView->setMoveAnimationEnable(false);
    _handCardView->setTouchEnabled(false);
    // Fixed once for the whole deal. dispatchTick also checks the store's present hand, so a hand
    // that has shrunk since then is not read past its end.
    _dealTotal = static_cast<int>(store().handCards()[1].size());
    stopDispatch();
    _aniDispatchCard = [this] { dispatchTick(); };
    // While the start animation plays, the tick is only stored, and the dealing waits for
    // onPlayDispatchAni.
    if (!store().isStartAniPlaying())
        onPlayDispatchAni();
}

// Starts the stored tick, either straight from onDispatchCards or after the start animation.
// Without a stored tick only the call panel appears.
void GameCardsLayer::onPlayDispatchAni()
{
    store().setStartAniPlaying(false);
    showJiaoZhuUI(true, true);
    if (!_aniDispatchCard)
        return;
    // The tick goes through the field, so that a new deal dropping it stops the dealing.
    schedule(
        kDispatchKey,
        [this](double) {
            // Works on a copy, so the function stays alive even if the field is replaced or
            // emptied while it runs.
            if (auto tick = _aniDispatchCard)
                tick();
            else
                stopDispatch();
        },
        interval_dispatchCard);
    _timerDispatchCard = true;
}

// Progress is kept nowhere but in the number of cards the hand shows, so a redraw with another
// count in the middle of the deal would skip or repeat cards.
void GameCardsLayer::dispatchTick()
{
    const Cards& dealt = store().handCards()[1];
    const int shown = _handCardView->getCardCount();
    // The deal ends on the tick after the last card. An empty hand ends on the first tick, since 0
    // >= 0.
    if (shown >= _dealTotal || shown >= static_cast<int>(dealt.size())) {
        _handCardView->setMoveAnimationEnable(_pokerAnimation);
        _handCardView->setTouchEnabled(true);
        stopDispatch();
        postEvent(E::E_EVENT_CAN_GIVEUP);
        return;
    }
    playEffect(GameSoundMgr::Effect::DISPATCH);
    // With 5 cards shown this takes the first 6. Only the copy is sorted, because the store's
    // dealing order decides which card comes next.
    Cards cards(dealt.begin(), dealt.begin() + shown + 1);
    sortCards(cards);
    setRowCards(*_handCardView, cards);
    // Listeners get the cards shown so far, not the whole deal.
    postEvent(E::E_EVENT_CALLCARD_CHANGE, cards);
}

void GameCardsLayer::stopDispatch()
{
    unschedule(kDispatchKey);
    _timerDispatchCard = false;
}

// --- calls ---

void GameCardsLayer::showCallCards(uint16_t previousCallerView)
{
    // Comes before the new row is drawn, so a seat that raises its own call has its row emptied
    // here and filled again below.
    if (auto previous = callCardView(previousCallerView)) {
        previous->clearCards();
        previous->setVisible(false);
    }
    // The caller and the cards are read from the store, which must hold the new call by now.
    const uint16_t caller = store().callCardViewId();
    if (auto row = callCardView(caller)) {
        setRowCards(*row, store().callCards());
        row->setVisible(true);
        postEvent(E::EVENT_PLAY_ANI, {"call_card", BusPayload::AniNumbers{previousCallerView}});
    }
}

// The same sorted hand goes to the view and to the listeners, so both work with equal cards. The
// seat passed in is the one whose row has to make way.
void GameCardsLayer::callCard(uint16_t previousCallerView)
{
    const Cards hand = sortedShownHand();
    setRowCards(*_handCardView, hand);
    showCallCards(previousCallerView);
    const Cards calls = store().callCards();
    postEvent(E::E_EVENT_GAME_MAINCOLOR_CHANGE, calls);
    postEvent(E::E_EVENT_GAME_MAINVALUE_CHANGE);
    postEvent(E::E_EVENT_CALLCARD_CHANGE, hand);
    postEvent(E::E_EVENT_TIMES_CHANGE,
              {calls, static_cast<int>(store().callCardViewId()), ConstDef::CALLCARD_JIAOZHU, store().gameTimes()});
    if (store().gameTimes() > 1)
        postEvent(E::EVENT_PLAY_ANI, {"times_update", {}});
    // A call over another seat's or one's own, once the deal is done, opens the panel again and
    // restarts the full time. Without a valid previous caller nothing was over-called, and the
    // clock is left alone.
    if (isView(previousCallerView) && store().tableState() && store().gameScene() != GS::GAME_SCENE_SENDCARDS) {
        showJiaoZhuUI(true, false);
        resetFanZhuClock();
    }
}

void GameCardsLayer::onCallCard(const BusPayload::View& p)
{
    callCard(p.view);
    postEvent(E::E_EVENT_HAVEN_CALLCARD);
}

// The old banker takes the place of the previous caller, so its row is the one emptied.
void GameCardsLayer::onChangeBankCallCard(const BusPayload::BankerChange& p) { callCard(p.oldBankerView); }

// Runs in three steps: a face-down card turns over at once, after one second the banker's row
// shows it and the events go out, and after two seconds that row is hidden. With no face-down
// cards on the table it stops before any of this.
void GameCardsLayer::onSystemCallCard(const BusPayload::SystemCall& p)
{
    showJiaoZhuUI(false);
    if (_unknownCardView->getCardCount() == 0)
        return;
    if (auto row = callCardView(store().bankerViewId()))
        row->setVisible(true);
    // The face-down row holds 8 backs on every table: an index past 7 has no card to flip.
    const int place = 7 - static_cast<int>(p.index);
    // The index counts from the far end of the row: 0 is place 7, and 5 is place 2.
    if (auto back = _unknownCardView->getCardSprite(place)) {
        const uint8_t card = p.card;
        std::weak_ptr<CardSprite> weak = back;
        // The card narrows to nothing, changes its face while no width is left to see, and widens
        // again.
        back->runAction(engine::Sequence::of(engine::ScaleTo::create(0.2, 0, 1), engine::CallFunc::create([weak, card] {
                                                 if (auto s = weak.lock())
                                                     s->setCard(card);
                                             }),
                                             engine::ScaleTo::create(0.2, 1, 1)));
    }
    const uint8_t card = p.card;
    after(1.0, [this, card] {
        // Read when the timer fires, so a banker set during that second is used. The inner timer
        // captures this same seat and hides the row that was really shown.
        const uint16_t banker = store().bankerViewId();
        auto row = callCardView(banker);
        if (!row)
            return;
        setRowCards(*row, {card});
        row->setVisible(true);
        after(1.0, [this, banker] {
            if (auto r = callCardView(banker))
                r->setVisible(false);
        });
        postEvent(E::E_EVENT_GAME_MAINCOLOR_CHANGE, Cards{card});
        // The -1 stands where other calls pass a seat, since no player made this one.
        postEvent(E::E_EVENT_TIMES_CHANGE, {Cards{card}, -1, ConstDef::CALLCARD_JIAOZHU, store().gameTimes()});
        postEvent(E::EVENT_UPDATE_BANKER);
    });
    // Runs at once, before the delayed steps above.
    setRowCards(*_handCardView, sortedHand());
}

// --- over-calling ---

void GameCardsLayer::onBeginFanZhu() { showGameSceneFanZhu(); }

void GameCardsLayer::showGameSceneFanZhu()
{
    removeAllClock();
    showHandCards(false);
    showJiaoZhuUI(true, false);
    showUnknownCards(true);
    hideButtons({"btn_tip", "btn_outCard", "btn_hideCard", "btn_autohideCard", "img_hideCard"});
    for (uint16_t v = 1; v <= 4; ++v) {
        callCardView(v)->clearCards();
        callCardView(v)->setVisible(false);
    }
    // Last, so that an automatic pass removes the panel it answers for.
    showFanZhuClock();
}

// Starts with what is left of the time: with 10 seconds to answer and 4 already gone, 6 remain.
// When it runs out, the panel closes and nothing is sent from here.
void GameCardsLayer::showFanZhuClock()
{
    const auto* table = store().tableState();
    if (!table)
        return;
    const double seconds = table->_fanZhuTime - getSceneTimePass();
    startClock(TAG_CLOCK_FANZHU, seconds, {centre().x - 430, centre().y - 50}, [this] { showJiaoZhuUI(false); });
    if (store().isDelegate()[1]) {
        // Set before the event goes out, so a listener that reads the flag finds the pass already
        // noted. The empty card list is the pass.
        manager()._isGiveUp = true;
        store().sender().SendCallCardPack({});
        postEvent(E::E_EVENT_BU_JIAOZHU);
    }
}

// A new call gives the full time again, without taking off the time the scene has run, and no
// automatic pass follows.
void GameCardsLayer::resetFanZhuClock()
{
    const auto* table = store().tableState();
    if (!table)
        return;
    startClock(TAG_CLOCK_FANZHU, table->_fanZhuTime, {centre().x - 430, centre().y - 50},
               [this] { showJiaoZhuUI(false); });
}

void GameCardsLayer::onBuJiaoZhu()
{
    removeAllClock();
    showJiaoZhuUI(false);
}

// --- burying ---

void GameCardsLayer::onHideCards()
{
    // The scene comes first, so listeners of the event find _hideCardViewID already set.
    showGameSceneHideCards();
    postEvent(E::E_EVENT_HIDE_CARD);
}

void GameCardsLayer::showGameSceneHideCards()
{
    removeAllClock();
    showJiaoZhuUI(false);
    for (uint16_t v = 1; v <= 4; ++v) {
        callCardView(v)->clearCards();
        callCardView(v)->setVisible(false);
        setShown(chaoDiMark(v), false);
    }
    const bool chaoDiScene = store().inGameScene(GS::GAME_SCENE_CHAODI);
    // In the chao di scene the seat named there buries, otherwise the banker. The value is kept
    // because the bury clock and showGameSceneDouble decide by it.
    _hideCardViewID = chaoDiScene ? store().chaodiViewId() : store().bankerViewId();
    const bool mine = _hideCardViewID == 1;
    showHandCards(mine);
    // The marks are put on the cards of the hand, so the hand has to be drawn first.
    if (mine)
        showHideMarks(true);
    hideButtons({"btn_tip", "btn_outCard"});
    setShown(widget("btn_hideCard"), mine);
    setShown(widget("btn_autohideCard"), mine);
    setShown(widget("img_hideCard"), mine);
    // Brings the number and the button in line with the new hand; they would otherwise keep the
    // state of an earlier bury.
    onHideCardsSelectChange();
    showHideCardClock();
    showUnknownCards(false);
}

void GameCardsLayer::showHideCardClock()
{
    const auto* table = store().tableState();
    if (!table)
        return;
    const bool mine = _hideCardViewID == 1;
    const double seconds = table->_hideCardTime - getSceneTimePass();
    // All seats see this clock, but the burying player has it higher up, clear of the middle.
    const engine::Vec2 at = mine ? engine::Vec2{centre().x, centre().y + 125} : centre();
    startClock(TAG_CLOCK_HIDECARD, seconds, at);
    // The delegated bury sends back the store's own hideCards, whatever is raised in the hand.
    if (mine && store().isDelegate()[1])
        store().sender().SendHideCards(store().hideCards());
}

void GameCardsLayer::onHideCardsSelectChange()
{
    const int raisedCount = _handCardView->getShootedCardCount();
    if (auto digits = dynamic_cast<engine::TextAtlas*>(widget("atlas_hide_num")))
        digits->setString(std::to_string(raisedCount));
    const GameLogic* rules = logic();
    // Only the exact number unlocks the button: if 8 are wanted, 7 or 9 raised keep it locked.
    // Without rules it stays locked too.
    const bool complete = rules && raisedCount == rules->GetHideCardsCount();
    if (auto b = button("btn_hideCard")) {
        b->setEnabled(complete);
        b->setBright(complete);
    }
}

void GameCardsLayer::onBtnHideCard()
{
    playEffect(GameSoundMgr::Effect::CLICK);
    store().sender().SendHideCards(_handCardView->getShootedCards());
}

void GameCardsLayer::onBtnAutoHideCard()
{
    if (!store().tableState())
        return;
    // raiseCards only raises, so cards picked by hand must go down first or they would add to the
    // suggested ones.
    _handCardView->setAllCardsShoot(false);
    raiseCards(store().tipHideCard());
}

// Runs for a bury by any seat, but the controls disappear only for the player's own. On chao-di
// tables the seat after the current caller is asked next.
void GameCardsLayer::onPutHideCard(const BusPayload::View& p)
{
    showHideMarks(false);
    removeClock(TAG_CLOCK_HIDECARD);
    if (p.view == 1) {
        showHandCards(false);
        hideButtons({"btn_hideCard", "btn_autohideCard", "img_hideCard"});
    }
    // Only chao-di tables give the bottom another round.
    if (store().isChaoDiMode() && isView(store().callCardViewId()))
        turnToChaoDiPi(nextView(store().callCardViewId()));
}

// --- chao di ---

void GameCardsLayer::turnToChaoDiPi(uint16_t view)
{
    // The question travels round the table and ends, without a clock, when it reaches the seat
    // that holds the call.
    const uint16_t caller = store().callCardViewId();
    if (!isView(view) || view == caller)
        return;
    // The seat that buried last is not asked. With caller 4 and last bury by 1, a question for 1
    // moves to 2. With last bury by 3, the step lands on caller 4 and the round is over.
    if (view == store().lastHideViewId()) {
        view = nextView(view);
        if (view == caller)
            return;
    }
    showChaoDiPiClock(view);
    if (view == 1)
        showJiaoZhuUI(true, false);
    else
        showJiaoZhuUI(false);
}

void GameCardsLayer::showChaoDiPiClock(uint16_t view)
{
    // Removed before the checks, so a bad seat leaves no old clock running.
    removeClock(TAG_CLOCK_CHAODI);
    const auto* table = store().tableState();
    if (!table || !isView(view))
        return;
    // An empty pack declines; onChaoDi reads an empty card list the same way.
    if (view == 1 && store().isDelegate()[1])
        store().sender().SendChaoDiPack({});
    const double seconds = table->_chaoDiTime - getSceneTimePass();
    const engine::Vec2 at = view == 1 ? engine::Vec2{centre().x - 430, centre().y - 50} : _shared->OUT_CARD_POS[view - 1];
    startClock(TAG_CLOCK_CHAODI, seconds, at);
}

void GameCardsLayer::onChaoDi(const BusPayload::ChaoDi& p)
{
    removeClock(TAG_CLOCK_CHAODI);
    if (p.view == 1)
        showJiaoZhuUI(false);
    if (p.cards.empty()) {
        playVoice(GameSoundMgr::Voice::BUCHAODI, p.view);
        setShown(chaoDiMark(p.view), true);
        // Passing the question on from each refusal is what moves it round the table.
        turnToChaoDiPi(nextView(p.view));
        return;
    }
    playVoice(GameSoundMgr::Voice::CHAODI, p.view);
    // The store names the new caller, while the message names the seat whose cards have to go.
    showCallCards(p.callerView);
    postEvent(E::E_EVENT_GAME_MAINCOLOR_CHANGE, p.cards);
    postEvent(E::E_EVENT_TIMES_CHANGE,
              {p.cards, static_cast<int>(p.view), ConstDef::CALLCARD_CHAODI, store().gameTimes()});
    postEvent(E::E_EVENT_CALLCARD_CHANGE, sortedShownHand());
    if (store().gameTimes() > 1)
        postEvent(E::EVENT_PLAY_ANI, {"times_update", {}});
}

void GameCardsLayer::showGameSceneChaoDiPi()
{
    removeAllClock();
    const GameData& s = store();
    // For a seat that is the caller, turnToChaoDiPi returns at once and would leave the table
    // without a clock. When that seat was also the last to bury, the bury scene is shown instead.
    if (isView(s.chaodiViewId()) && s.callCardViewId() == s.chaodiViewId() && s.chaodiViewId() == s.lastHideViewId()) {
        showGameSceneHideCards();
        return;
    }
    showHandCards(false);
    turnToChaoDiPi(s.chaodiViewId());
}

// --- doubling ---

void GameCardsLayer::showGameSceneDouble(bool showPanel, double seconds)
{
    showJiaoZhuUI(false);
    for (uint16_t v = 1; v <= 4; ++v)
        setShown(chaoDiMark(v), false);
    hideButtons({"img_hideCard", "btn_hideCard", "btn_autohideCard"});
    showHandCards(false);
    // A hand that still holds the bottom (a full hand plus the buried cards) loses it here; one the
    // server already answered for keeps every card, also a second copy of a buried card.
    const GameLogic* rules = logic();
    // Without rules the limit for two packs applies.
    const int fullHand = rules && rules->GetPackCount() == 3 ? GS::MAX_HAND_CARD_COUNT_3 : GS::MAX_HAND_CARD_COUNT_2;
    if (_hideCardViewID == 1 && _handCardView->getCardCount() >= fullHand)
        for (uint8_t card : store().hideCards())
            _handCardView->removeCard(card);
    showHideMarks(false);
    // Posted after the buried cards have left the hand, so listeners that read it see the hand
    // that will be played.
    postEvent(E::E_EVENT_HIDE_END);
    removeAllClock();
    showDoubleUI(showPanel);
    if (showPanel)
        showDoubleClock(seconds);
}

void GameCardsLayer::showDoubleClock(double seconds)
{
    // With no time left there is neither a clock nor an automatic refusal.
    if (seconds <= 0)
        return;
    startClock(TAG_CLOCK_DOUBLE, seconds, {centre().x - 438, centre().y - 60}, [this] { showDoubleUI(false); });
    // Follows the start of the clock, so a handler that answers the refusal by removing clocks
    // finds this one running.
    if (store().isDelegate()[1]) {
        store().sender().sendDoubleTimes(0);
        host::theAnalyticsMgr().LogEvent("undouble_btn_clicked", "game", 0);
        postEvent(E::E_EVENT_BU_JIABEI);
    }
}

void GameCardsLayer::onDoubleTimesStart()
{
    const auto* table = store().tableState();
    // Without table data the time is 0, which shows the panel but no clock.
    showGameSceneDouble(true, table ? table->_doubleTimesTime : 0);
}

void GameCardsLayer::onDoubleTimesSingle()
{
    removeClock(TAG_CLOCK_DOUBLE);
    showDoubleUI(false);
}

void GameCardsLayer::onBuJiaBei()
{
    removeAllClock();
    showDoubleUI(false);
}

void GameCardsLayer::onDoubleTimesResult(const BusPayload::DoubleResult& p)
{
    // A seat that declined counts 1, whatever multiplier the server reported for it.
    const auto times = BusPayload::normaliseDoubleTimes(p.flags, p.times);
    postEvent(E::E_EVENT_RESULT_TIME_INFO, {p.flags, times, true});
    static constexpr const char* kImages[] = {"TrelMoor/images/callcard/tip_nodouble.png",
                                              "TrelMoor/images/callcard/tip_double.png",
                                              "TrelMoor/images/callcard/tip_double_super.png"};
    // Starting at 0 keeps negative flags out of the result.
    int64_t strongest = 0;
    for (uint16_t v = 1; v <= 4; ++v) {
        const int64_t flag = p.flags[v - 1];
        strongest = std::max(strongest, flag);
        // The flag is the index into kImages, so a value outside 0 to 2 has no picture and leaves
        // the image as it was.
        if (auto image = doubleImage(v); image && flag >= 0 && flag <= 2) {
            image->loadTexture(kImages[flag]);
            image->setVisible(true);
        }
    }
    // Table times own times the sum of seats 2 and 4, halved: with 2, 2, 1 and 2 this is 2 * 2 * 3
    // / 2 = 6. The sum is done in double, because 1 * 1 * 3 / 2 must stay 1.5 and not fall to 1,
    // which would suppress the animation below.
    const double mine =
        static_cast<double>(store().gameTimes()) * static_cast<double>(times[0]) * static_cast<double>(times[1] + times[3]) / 2;
    // The strongest flag of all four seats picks the animation, but only if the player's own
    // product rose. At table times 1, when only seat 3 doubles, the product is 1 and nothing
    // plays.
    if (mine > 1 && strongest == 1)
        postEvent(E::EVENT_PLAY_ANI, {"doubletimes_update", BusPayload::AniNumbers{2}});
    else if (mine > 1 && strongest == 2)
        postEvent(E::EVENT_PLAY_ANI, {"doubletimes_update", BusPayload::AniNumbers{4}});
}

bool GameCardsLayer::isCanDouble() const
{
    const auto& me = store().myself();
    const auto* table = store().tableState();
    if (!me || !table)
        return false;
    // The mask is kept by chair, not by view, and it outranks both money and item.
    if (store().isDoubleMasked(me->GetChairId()))
        return false;
    if (me->GetWealth() >= table->_minDoubleMoney)
        return true;
    auto card = store().getItemInfo(kSuperDoubleCard);
    return card && card->count >= 1;
}

// --- hand helpers of the bury ---

void GameCardsLayer::raiseCards(const Cards& cards)
{
    // Equal cards can occur more than once. Marking used places makes a list with the same card
    // twice raise two sprites, where the second search would otherwise find the first again. Cards
    // not in the hand are passed over.
    std::vector<bool> taken(static_cast<size_t>(_handCardView->getCardCount()), false);
    for (uint8_t card : cards)
        for (int i = 0; i < _handCardView->getCardCount(); ++i) {
            auto sprite = _handCardView->getCardSprite(i);
            if (!taken[size_t(i)] && sprite && sprite->getCard() == card) {
                taken[size_t(i)] = true;
                sprite->setShooted(true);
                break;
            }
        }
}

void GameCardsLayer::showHideMarks(bool show)
{
    if (show)
        ExtCardView::showHideCard(_handCardView.get(), store().hideCards());
    else
        ExtCardView::hideHideCard(_handCardView.get());
}

} // namespace TrelMoor
