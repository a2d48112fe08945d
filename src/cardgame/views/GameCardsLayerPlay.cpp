// Plays and tricks on the table: the play view, plays arriving, the end of a trick with its pause,
// failed throws and allowed wrong plays.
#include "cardgame/views/GameCardsLayer.h"

#include "cardgame/conf/Card.h"
#include "cardgame/conf/ConstDef.h"
#include "cardgame/conf/ConstDefData.h"
#include "cardgame/conf/GameShare.h"
#include "cardgame/config/StringConfig.h"
#include "cardgame/models/ExtCardView.h"
#include "cardgame/TrelMoorTable.h"
#include "cardgame/views/GameConfigMgr.h"
#include "cardgame/models/core/GameLogic.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/GameManager.h"
#include "cardgame/views/GameSoundMgr.h"
#include "cardgame/views/models/GameData.h"

#include "engine/actions/Actions.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/ui/ImageView.h"

namespace TrelMoor {

namespace E = GameEvents;
namespace GS = GameShare;

namespace {

// Draws the play phase for four seats, with view 1 as the local player. Each arriving play fills
// its seat's row, starts the animations and hands the turn on, except the fourth of a trick. The
// end of a trick then starts a tagged pause whose callback clears the rows and opens the next
// turn, and a play that arrives earlier cancels that pause. A failed throw first shows the tried
// cards, while _cloneOutCards keeps the store's cards for the seat until a timer or the trick end
// draws the right ones.
constexpr uint8_t kSmallJoker = 0x5E;
constexpr uint8_t kBigJoker = 0x5F;

bool isView(uint16_t view) { return view >= 1 && view <= 4; }
// Seats form a ring: 1 gives 2, and 4 gives 4 % 4 + 1 = 1.
uint16_t nextView(uint16_t view) { return static_cast<uint16_t>(view % 4 + 1); }

} // namespace

// --- the play view ---

void GameCardsLayer::showGameScenePlay()
{
    removeAllClock();
    showHandCards(false);
    showJiaoZhuUI(false);
    showDoubleUI(false);
    showUnknownCards(false);
    for (uint16_t v = 1; v <= 4; ++v) {
        callCardView(v)->clearCards();
        callCardView(v)->setVisible(false);
        setShown(chaoDiMark(v), false);
    }
    // The doubling images stay 1.5 seconds into the play, while the chao di marks above go at
    // once.
    after(1.5, [this] {
        for (uint16_t v = 1; v <= 4; ++v)
            setShown(doubleImage(v), false);
    });
    // Draws from the store, so a scene rebuilt in the middle of a trick shows the cards already on
    // the table.
    showOutCards();
    hideButtons({"btn_tip", "btn_outCard", "btn_hideCard", "btn_autohideCard", "img_hideCard"});
    const bool delegated = store().isDelegate()[1];
    setButtonShown("panel_auto", delegated, delegated);
}

void GameCardsLayer::showOutCards()
{
    // A clearing still pending from the rebuild would empty the rows drawn here.
    stopAllActionsByTag(TAG_DELAY_CLEAR);
    const uint16_t leader = store().firstOutViewId();
    for (uint16_t v = 1; v <= 4; ++v) {
        setRowCards(*outCardView(v), store().outCards()[v]);
        if (v == leader)
            showCountBadge(v);
    }
    if (hasBiggestFlag())
        setBigFlag(store().turnOutViewId());
}

void GameCardsLayer::onGamePlay()
{
    // Releases the lock that onBtnOutCard sets, in case a new round starts within its two seconds.
    _canOutcard = true;
    manager().resetJiaoZhuState();
    showHideMarks(false);
    // With the value emptied, the next clock interval marks the pairs of the new hand once more.
    _tractorTips.reset();
    showGameScenePlay();
    after(1.5, [this] { turnToOutCard(); });
}

// --- a play arrives ---

void GameCardsLayer::onOutCard(const BusPayload::OutCard& p)
{
    const uint16_t view = p.view;
    postEvent(E::EVENT_SHOW_TIP_LAYER, {false});
    setShown(widget("unique_out_img"), false);
    removeClock(TAG_CLOCK_OUTCARD);
    auto row = outCardView(view);
    if (!row)
        return;
    const Cards& cards = p.cards;
    // Two tests hang on the leader: view == leader opens a trick, and nextView(view) == leader
    // closes it.
    const uint16_t leader = p.leaderView;
    // The previous trick stays on the table until the next one is led.
    if (view == leader)
        for (uint16_t v = 1; v <= 4; ++v)
            clearOutRow(v);
    clearOutRow(view);
    setRowCards(*row, cards);
    if (view == leader)
        showCountBadge(view);
    row->setLocalZOrder(_outZorder);
    // Runs 0, 1, 2, 3 and back to 0, so in a trick that begins at 0 the later rows lie over the
    // earlier ones.
    _outZorder = (_outZorder + 1) % 4;
    if (p.cardType == GS::CARD_TYPE_THROW_CARD && view == leader)
        markRowSplit(view);

    // The test for an empty list has to come first, because front() needs at least one card.
    const bool joker = !cards.empty() && (cards.front() == kBigJoker || cards.front() == kSmallJoker) &&
                       (p.cardType == GS::CARD_TYPE_SINGLE || p.cardType == GS::CARD_TYPE_SAME_2);
    if (joker) {
        // The row is already filled and only hidden; onKingOutCard shows it later.
        row->setVisible(false);
        postEvent(E::EVENT_PLAY_ANI, {"out_kingcard", BusPayload::AniKingCard{view, p.cardType, cards}});
    } else {
        row->setVisible(true);
        postEvent(E::EVENT_PLAY_ANI, {"out_card", BusPayload::AniNumbers{view, p.cardType}});
    }
    // Has to follow the joker branch, because flyCardsToRow passes on whether the row is visible,
    // and that was settled just above.
    if (view == 1) {
        flyCardsToRow(cards);
        postEvent(E::EVENT_PLAY_ANI, {"remoe_tuolaji_fire", BusPayload::AniNumbers{}});
    }
    hideButtons({"btn_tip", "btn_outCard"});
    if (hasBiggestFlag())
        setBigFlag(p.trickWinnerView);
    // With leader 3, the plays of 3, 4 and 1 hand the turn on. After 2 the next seat is the leader
    // again, so the trick is full and onTurnEnd opens the next turn.
    if (nextView(view) != leader)
        turnToOutCard();
    // A play inside the pause after a trick ends the pause.
    if (getActionByTag(TAG_DELAY_CLEAR)) {
        // Stopping the action also drops its callback, so the flag must be set here. Left false,
        // it would hold back every automatic play of the turn clock.
        stopAllActionsByTag(TAG_DELAY_CLEAR);
        _isTurnEnd = true;
    }
    removeFingerGuide();
}

void GameCardsLayer::onKingOutCard(const BusPayload::View& p)
{
    if (auto row = outCardView(p.view))
        row->setVisible(true);
}

// --- a trick ends ---

void GameCardsLayer::onTurnEnd(const BusPayload::TurnEnd& p)
{
    // playBlinkAni indexes a position table with view - 1, so a seat outside 1 to 4 ends the work
    // before any state changes.
    if (!isView(p.view))
        return;
    // While this is false, the interval and the time-out of the turn clock send no automatic play.
    _isTurnEnd = false;
    // Must come before the blink, whose width follows the number of cards in the row.
    showWaitingThrowCards(true);
    playBlinkAni(p.view);
    after(
        delaytime_clean,
        [this] {
            postEvent(E::EVENT_CLEAR_OUT_CARDS);
            // Set before turnToOutCard, so that the new clock starts with automatic plays allowed.
            _isTurnEnd = true;
            if (!store().handCards()[1].empty())
                turnToOutCard();
        },
        TAG_DELAY_CLEAR);
    postEvent(E::EVENT_PLAY_ANI, {"add_sub", BusPayload::AniNumbers{p.points}});
    // Only the step from 0 to 1 happens here; onBtnOutCard later moves it to 2 when it posts the
    // guide event.
    if (counter(kTurnEndKey) == 0)
        setCounter(kTurnEndKey, 1);
}

void GameCardsLayer::playBlinkAni(uint16_t view)
{
    auto row = outCardView(view);
    if (!row)
        return;
    const float cardWidth = row->getCardWidth();
    engine::Vec2 at = _shared->OUT_CARD_POS[view - 1];
    engine::Vec2 anchor{0.5f, 0.5f};
    // The side seats pin the frame at one edge, so a longer row widens it one way only: view 2
    // grows to the left, view 4 to the right. The other two grow evenly from the middle.
    if (view == 2) {
        anchor = {1, 0.5f};
        at.x += cardWidth / 2 + 31;
    } else if (view == 4) {
        anchor = {0, 0.5f};
        at.x -= cardWidth / 2 + 31;
    }
    // One card gives 150 and five give 50 * 4 + 150 = 350. The max keeps an empty row at 150
    // instead of 100.
    const float width = 50.0f * static_cast<float>(std::max(0, row->getCardCount() - 1)) + 150;
    const engine::Size size{width, 150};
    // The hiding step of an earlier blink may still be pending and would cut this one short.
    _blink->stopAllActions();
    _blink->setAnchorPoint(anchor);
    _blink->setPosition(at);
    _blink->setPreferredSize(size);
    _blink->setVisible(true);
    if (auto glow = _blink->getChildByName("blink_s9s")) {
        glow->stopAllActions();
        if (auto nine = std::dynamic_pointer_cast<engine::Scale9Sprite>(glow))
            nine->setPreferredSize(size);
        glow->setAnchorPoint({0.5f, 0.5f});
        glow->setPosition(width / 2, 75);
        // Dividing by the width keeps the margin the same for any row: the glow starts 22.5
        // narrower than the frame and ends 60 wider. At width 150 that is a scale from 0.85 to
        // 1.4.
        glow->setScale(1 - 22.5f / width, 0.85f);
        // The FadeOut of the last run ended at 0, so without this the glow would stay invisible.
        glow->setOpacity(128);
        glow->runAction(engine::Sequence::of(
            engine::ScaleTo::create(0.2, 1, 1),
            engine::Spawn::of(engine::ScaleTo::create(0.6, 1 + 60 / width, 1.3f), engine::FadeOut::create(0.6))));
    }
    // The node owns the action, so a strong pointer inside it would make the node keep itself
    // alive.
    std::weak_ptr<engine::Node> blink = _blink;
    _blink->runAction(engine::Sequence::of(engine::DelayTime::create(0.8 + 1.0), engine::CallFunc::create([blink] {
                                               if (auto b = blink.lock())
                                                   b->setVisible(false);
                                           })));
}

// --- a failed throw ---

void GameCardsLayer::onThrowCardsError(const BusPayload::PlayError& p)
{
    const uint16_t view = p.view;
    auto row = outCardView(view);
    if (!row)
        return;
    playVoice(GameSoundMgr::Voice::THROWCARD, view);
    const uint16_t leader = store().firstOutViewId();
    // As in onOutCard, a lead clears the last trick, but here the leader is read from the store.
    if (view == leader)
        for (uint16_t v = 1; v <= 4; ++v)
            clearOutRow(v);
    clearOutRow(view);
    setRowCards(*row, p.cards);
    row->setVisible(true);
    if (view == leader)
        showCountBadge(view);
    postEvent(E::EVENT_PLAY_ANI, {"throw_card_err", BusPayload::AniNumbers{view}});
    postEvent(E::EVENT_PLAY_ANI, {"add_sub", BusPayload::AniNumbers{p.penalty}});
    if (view == 1) {
        // The tried cards leave the hand only for the moment; the correction rebuilds the hand
        // from sortedHand.
        for (uint8_t card : p.cards)
            _handCardView->removeCard(card);
        hideButtons({"btn_outCard", "btn_tip"});
    }
    if (nextView(view) != leader)
        turnToOutCard();
    // These are the cards to show once the tried ones have been seen. An empty list counts as no
    // throw waiting.
    _cloneOutCards[view - 1] = store().outCards()[view];
    after(1.0, [this] { afterThrownErrorAni(); });
}

void GameCardsLayer::afterThrownErrorAni()
{
    // The order matters: away from the table the second call is skipped and the waiting cards are
    // kept. If onTurnEnd has already used them, it returns false and nothing is redrawn.
    if (!store().isAtTable() || !showWaitingThrowCards(false))
        return;
    const uint16_t leader = store().firstOutViewId();
    if (auto row = outCardView(leader)) {
        setRowCards(*row, store().outCards()[leader]);
        showCountBadge(leader);
    }
    if (leader == 1) {
        setRowCards(*_handCardView, sortedHand());
        _handCardView->setAllCardsShoot(false);
    }
}

// Empties the waiting lists and tells whether any held cards, so a second call in a row returns
// false. With show it draws them first; without it the drawing is left to the caller.
bool GameCardsLayer::showWaitingThrowCards(bool show)
{
    bool waiting = false;
    for (uint16_t v = 1; v <= 4; ++v) {
        Cards& cards = _cloneOutCards[v - 1];
        if (cards.empty())
            continue;
        waiting = true;
        if (show) {
            setRowCards(*outCardView(v), cards);
            if (v == 1) {
                setRowCards(*_handCardView, sortedHand());
                _handCardView->setAllCardsShoot(false);
            }
        }
        cards.clear();
    }
    return waiting;
}

// --- an allowed wrong play ---

void GameCardsLayer::onOutCardError(const BusPayload::PlayError& p)
{
    playEffect(GameSoundMgr::Effect::OUTCARD);
    auto row = outCardView(p.view);
    if (!row)
        return;
    // The hand is drawn anew from the store instead of taking out the played cards one by one.
    if (p.view == 1)
        setRowCards(*_handCardView, sortedHand());
    setRowCards(*row, p.cards);
    row->setVisible(true);
    if (p.view == store().firstOutViewId())
        showCountBadge(p.view);
}

// --- decorations of the rows ---

bool GameCardsLayer::hasBiggestFlag() const { return store().hasGameOption(GS::GAME_OPT_SHOWBIGGESTFLAG); }

// Visits all four rows, so the former holder loses the flag in the same pass. A seat outside 1 to
// 4 becomes kInvalidView and leaves no row flagged.
void GameCardsLayer::setBigFlag(uint16_t view)
{
    _bigFlagView = isView(view) ? view : kInvalidView;
    for (uint16_t v = 1; v <= 4; ++v)
        ExtCardView::showBigFlag(ConstDef::TM_FILE_CARD_NORMAL, outCardView(v), v == _bigFlagView);
}

// The number is read from the row, so this has to follow setRowCards or it would show the old
// count.
void GameCardsLayer::showCountBadge(uint16_t view)
{
    if (auto row = outCardView(view))
        ExtCardView::showCardCountFlag(ConstDef::TM_FILE_CARD_NORMAL, row, row->getCardCount(), true);
}

void GameCardsLayer::markRowSplit(uint16_t view)
{
    const GameLogic* rules = logic();
    auto row = outCardView(view);
    if (rules && row && _table && _table->ConfigMgr)
        ExtCardView::setSplit(*rules, _table->ConfigMgr->getStrCfg(), row, row->getCards());
}

// Marks the hand as it stands now; onOutCardInterval asks for it once a round, and onBtnOutCard
// clears it before sending.
void GameCardsLayer::markHandPairs()
{
    if (const GameLogic* rules = logic())
        ExtCardView::setSplit2(*rules, _handCardView.get(), _handCardView->getCards());
}

void GameCardsLayer::clearHandPairs()
{
    ExtCardView::clearSplit2(_handCardView.get());
    ExtCardView::RemoveshowTractorCard(_handCardView.get());
}

void GameCardsLayer::flyCardsToRow(const Cards& cards)
{
    auto row = outCardView(1);
    // A missing row counts as not visible.
    ExtCardView::moveCardsTo(_handCardView.get(), row, cards, row && row->isVisible());
}

} // namespace TrelMoor
