// The tutorial card table's tricks: the player's forced plays, the bots' timed plays, the trick
// boundaries with their highlight and points, and the animation and voice of every play.
#include "cardgame/views/guide/GuideGameCardsLayer.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/conf/ConstDef.h"
#include "cardgame/conf/GameShare.h"
#include "cardgame/models/CardView.h"
#include "cardgame/models/ExtCardView.h"
#include "cardgame/views/ClockUI.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/GameManager.h"
#include "cardgame/views/GameSoundMgr.h"
#include "cardgame/views/guide/GuideGamePlayAnim.h"
#include "cardgame/views/guide/GuideKit.h"
#include "cardgame/views/guide/GuidePlayData.h"

#include "engine/actions/Actions.h"
#include "engine/base/Director.h"
#include "engine/base/RandomSource.h"
#include "engine/actions/Timeline.h"
#include "engine/nodes/Armature.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/ui/Widget.h"

#include <algorithm>

namespace TrelMoor {

namespace {

namespace GS = GameShare;
using SoundVoice = GameSoundMgr::Voice;
// Also the time after which showAniBiPai hides its two nodes again.
constexpr double kBurstSeconds = 0.8;
constexpr double kTractorSeconds = 1.2;
constexpr int kBlinkActionTag = 7001;

bool isTrump(uint8_t card)
{
    // Judged by the tutorial's fixed trump, spades at level 2, and not by the suit bits alone.
    return RePlayGameLogic::GetLogicColor(card, GuideGameCardsLayer::kSpades, GuideGameCardsLayer::kLevel) ==
           GS::LOGIC_CARD_COLOR_MAIN;
}

} // namespace

// --- the voice of a play ---

GuideGameCardsLayer::Voice GuideGameCardsLayer::voiceOf(const GuidePlayData& data, int index, int pick)
{
    // The name is settled in stages and the last match wins: first the type of play, then a lead
    // in trump, then a ruff. It reads only the script and plays nothing itself.
    Voice v;
    const GuideRound* r = data.getRoundByIdx(index);
    if (!r || r->outcards.empty())
        return v;
    const size_t which = pick == 1 ? 1 : 0;
    const uint8_t first = r->outcards.front();
    const bool lead = r->cid == r->firstCid;
    // Tested before the lead, so a tractor gets its own line when it follows as well.
    if (r->cardType == GS::CARD_TYPE_TRACTOR_2)
        v.name = SoundVoice::TRACTOR;
    else if (r->cardType == GS::CARD_TYPE_THROW_CARD && lead)
        v.name.clear();
    else if (lead)
        v.name = r->cardType == GS::CARD_TYPE_SINGLE ? SoundVoice::SINGLE(Card::value(first))
                 : r->cardType == GS::CARD_TYPE_SAME_2 ? SoundVoice::DOUBLE(Card::value(first))
                                                       : std::string();
    else if (r->wincid == r->cid)
        v.name = SoundVoice::DANI[which];
    else
        v.name = SoundVoice::GENPAI[which];
    // Overrides the names chosen above, including a tractor's and the empty name of a throw.
    if (lead && r->logicColor == GS::LOGIC_CARD_COLOR_MAIN)
        v.name = SoundVoice::DIAOZHU;
    // The record's suit is not trump but its first card is, and the play is now the winning one:
    // someone has trumped a lead in another suit.
    if (r->cid == r->wincid && r->logicColor != GS::LOGIC_CARD_COLOR_MAIN && isTrump(first) &&
        r->cardType != GS::CARD_TYPE_TRACTOR_2) {
        // Whether it is an over-ruff depends on the play it beats. If chair 0 led a plain card and
        // chair 1 trumps it, the beaten card is plain and the result is BiLe at chair 0; if chair
        // 2 then beats chair 1's trump, it is GaiBi at chair 1. If the beaten play can't be found,
        // it counts as BiLe.
        const GuideRound* before = data.getTurnRoundByCid(index, r->lastwincid);
        const bool overRuff = before && !before->outcards.empty() && isTrump(before->outcards.front());
        v.ruff = overRuff ? Ruff::GaiBi : Ruff::BiLe;
        v.ruffChair = r->lastwincid;
        v.name = overRuff ? SoundVoice::GAIBI : SoundVoice::BILE;
    }
    return v;
}

host::GenderType GuideGameCardsLayer::genderOf(uint16_t chair) const
{
    // Without a script, or for a chair beyond 3, the male voice is used.
    return m_data && chair < 4 ? guide::genderOf(m_loader, m_data->seats[chair]) : host::GenderType::MALE;
}

// --- a turn of the player ---

void GuideGameCardsLayer::showOutCards()
{
    const GuideRound* r = m_data ? m_data->curRound() : nullptr;
    if (!r)
        return;
    // Chair 0 is the player; the other chairs are played by the clock that is started below.
    if (r->cid == 0) {
        // The hand stays closed and the play button dead until showUseableCards opens them, which
        // leaves the scene room for a hint in between.
        m_hand->setTouchEnabled(false);
        showButtons({"btn_tip", "btn_outCard"}, true);
        setResponding("btn_outCard", false);
        m_hand->setAllCardsShoot(false);
    } else {
        showButtons({"btn_tip", "btn_outCard"}, false);
    }
    // The deal switched this off; from here on cards move when the hand closes up after a play.
    m_hand->setMoveAnimationEnable(true);
    // Drops the handler of the previous turn, which still holds that turn's cards.
    setHandCallback({});
    showOutClock(true);
}

void GuideGameCardsLayer::showUseableCards()
{
    const GuideRound* r = m_data ? m_data->curRound() : nullptr;
    if (!r)
        return;
    if (r->cid != 0) {
        ExtCardView::resetUsableCards(m_hand.get());
        setHandCallback({});
        return;
    }
    ExtCardView::setUsableCards(m_hand.get(), r->outcards);
    // The handler runs later, so it keeps its own copies of the cards and the tip instead of a
    // pointer into the script.
    const CardList cards = r->outcards;
    const auto tip = r->tipevent;
    setHandCallback([this, cards, tip](int type) {
        // The order of the tests matters: the mark of our own raising is used up by a selection
        // report and by no other event. A player's touch raises the scripted cards and posts the
        // tip; the report of that raising then skips this block. The count test ignores a change
        // that leaves no card raised.
        if (type == CardView::SHOOT_CHANGED && !takeOwnRaise() && m_hand->getShootedCardCount() > 0) {
            raiseOwn(cards);
            if (tip)
                postEvent(*tip);
        }
        setResponding("btn_outCard", true);
    });
    m_hand->setAllCardsShoot(false);
    m_hand->setTouchEnabled(true);
}

void GuideGameCardsLayer::onBtnOutCard()
{
    // Plays the cards of the current record without looking at which ones are raised. It leaves
    // the cursor where it is, unlike onAutoOutcard, which advances it itself.
    const GuideRound* r = m_data ? m_data->curRound() : nullptr;
    if (!r)
        return;
    const GuideRound round = *r; // the cursor moves on while the scene hears E_EVENT_GUIDE_7
    ExtCardView::resetUsableCards(m_hand.get());
    setCards(*m_outRows[round.cid % 4], round.outcards, true, 2);
    showCardsBig(round);
    showOutAni(round);
    guide::playEffect(GameSoundMgr::Effect::OUTCARD);
    // Just the player's cards are held in a visible hand, so a bot's play has nothing to remove.
    if (round.cid == 0)
        for (uint8_t card : round.outcards)
            m_hand->removeCard(card);
    showButtons({"btn_tip", "btn_outCard"}, false);
    showOutClock(false);
    postEvent(GameEvents::E_EVENT_GUIDE_7);
}

void GuideGameCardsLayer::showCardsBig(const GuideRound& r)
{
    ExtCardView::resetUsableCards(m_hand.get());
    setCards(*m_outRows[r.cid % 4], r.outcards, true, 2);
    // All four rows are set, not just the winner's, so the flag disappears from the row that was
    // winning before.
    for (uint16_t chair = 0; chair < 4; ++chair)
        ExtCardView::showBigFlag(ConstDef::TM_FILE_CARD_NORMAL, m_outRows[chair].get(), chair == r.biggest);
}

// --- clocks and the bots ---

void GuideGameCardsLayer::showOutClock(bool on)
{
    const GuideRound* r = m_data ? m_data->curRound() : nullptr;
    // This also stops a request to remove the clock, so showOutClock(false) has to come while the
    // cursor still points at a record.
    if (!r)
        return;
    if (!on) {
        if (auto c = clock(kTagOutClock))
            c->removeFromParent();
        return;
    }
    // A clock still on the table is reused and moved to the chair whose turn it is.
    auto c = clock(kTagOutClock);
    if (!c) {
        c = ClockUI::create(m_loader.require<GameManager>(ModuleName::GameManager));
        addChild(c, 30, kTagOutClock);
    }
    c->setClockTimeAndInterval(kClockSeconds);
    // The anchor is in m_cardNode's coordinates but the clock is a child of the layer.
    c->setPosition(convertToNodeSpace(m_cardNode->convertToWorldSpace(anchorOf(r->cid))));
    if (r->cid != 0) {
        // The full 30 seconds are only displayed for a bot; its play comes after 2 or 3. For chair
        // 0 no play is set up, and the table waits for the button. The layer is passed as a weak
        // pointer, so the clock doesn't keep it alive.
        const int delay = engine::Director::instance().getRandom().uniformInt(2, 3);
        c->setClockInvoke(delay, weak_from_this(), [this](engine::Node&) { onAutoOutcard(); });
    }
    c->startClock();
}

void GuideGameCardsLayer::onAutoOutcard()
{
    const GuideRound* r = m_data ? m_data->curRound() : nullptr;
    if (!r)
        return;
    guide::playEffect(GameSoundMgr::Effect::OUTCARD);
    // Must come before nextRound, because showVoice looks up the record by the cursor's index.
    showOutAni(*r);
    setCards(*m_outRows[r->cid % 4], r->outcards, true, 2);
    showCardsBig(*r);
    // Also before nextRound: after the last record there may be no current one, and showOutClock
    // would then return without removing the clock.
    showOutClock(false);
    m_data->nextRound();
    turnToNextOutcard();
}

// --- moving on ---

void GuideGameCardsLayer::turnToNextOutcard()
{
    if (!m_data)
        return;
    // Doesn't end the method; the test for a current record below does that when the script has
    // run out.
    if (m_data->endRound())
        postEvent(GameEvents::E_EVENT_GUIDE_16);
    const GuideRound* r = m_data->curRound();
    if (!r)
        return;
    // Four plays make a trick, so index 4, 8 and so on opens a new one. No clock is started on
    // this path: the cards stay for 2 seconds, are cleared, and the record's event then hands
    // control back to the scene.
    if (m_data->getRoundIdx() % 4 == 0) {
        const auto next = r->eventid;
        runAction(engine::Sequence::of(engine::DelayTime::create(kTrickClearSeconds),
                                       engine::CallFunc::create([this, next] {
                                           // Cleared before the event, so whoever hears it starts
                                           // the trick on an empty table.
                                           clearOutCards();
                                           ExtCardView::resetUsableCards(m_hand.get());
                                           if (next)
                                               postEvent(*next);
                                       })));
        // The points come from the record that opens the new trick: a prescore of 5 and a score of
        // 15 show 10. Missing or equal values show nothing.
        if (r->score && r->prescore && *r->score != *r->prescore)
            if (auto anim = guide::aniLayerOf(*this)) {
                anim->setAddSubScore(*r->score - *r->prescore);
                anim->playAddSubScore();
            }
        // The highlight hides itself after 1.8 seconds, just before the rows are cleared at 2.
        if (r->lastBigCid)
            showAniBlink(*r->lastBigCid);
        return;
    }
    // Within a trick a bot simply gets its clock, while the player's turn also shows the buttons
    // and posts the event, if the record has one.
    if (r->cid == 0) {
        showButtons({"btn_tip", "btn_outCard"}, true);
        if (r->eventid)
            postEvent(*r->eventid);
    }
    showOutClock(true);
}

void GuideGameCardsLayer::clearOutCards()
{
    for (const auto& row : m_outRows)
        row->clearCards();
    hideBlink();
}

void GuideGameCardsLayer::showLastOutCards()
{
    const int at = m_data ? m_data->getRoundIdx() : -1;
    // Brings back the four plays before the cursor: at index 8 these are records 7, 6, 5 and 4.
    // Indices without a record are skipped, and the winner's flag is switched off in each restored
    // row.
    for (int i = at - 1; i >= at - 4; --i)
        if (const GuideRound* r = m_data ? m_data->getRoundByIdx(i) : nullptr) {
            setCards(*m_outRows[r->cid % 4], r->outcards, true, 2);
            ExtCardView::showBigFlag(ConstDef::TM_FILE_CARD_NORMAL, m_outRows[r->cid % 4].get(), false);
        }
}

// --- animations ---

void GuideGameCardsLayer::showOutAni(const GuideRound& r)
{
    // A throw takes precedence over a tractor, and either one brings its own voice; voiceOf is
    // consulted for the remaining plays.
    if (r.throwcard)
        showAniThrowCard(r);
    else if (r.tractor)
        showAniTractor(r);
    else
        showVoice(r);
}

void GuideGameCardsLayer::showAniThrowCard(const GuideRound& r)
{
    guide::playVoice(SoundVoice::THROWCARD, genderOf(r.cid));
    guide::playEffect(GameSoundMgr::Effect::THROWAWARD);
    if (!m_throwAni)
        return;
    m_throwAni->setPosition(convertToNodeSpace(m_cardNode->convertToWorldSpace(anchorOf(r.cid))));
    // Hidden again by the movement callback set in buildAnimations, so no timer is needed here.
    m_throwAni->setVisible(true);
    m_throwAni->playWithIndex(0);
}

void GuideGameCardsLayer::showAniTractor(const GuideRound& r)
{
    guide::playVoice(SoundVoice::TRACTOR, genderOf(r.cid));
    guide::playEffect(GameSoundMgr::Effect::TRACTOR);
    const auto centre = guide::screenCentre();
    guide::playTimelineNode(*this, ConstDef::TM_FILE_TRACTOR_UI, centre, kTractorSeconds);
    guide::playTimelineNode(*this, ConstDef::TM_FILE_TRACTOR_TXT, centre, kBurstSeconds);
}

void GuideGameCardsLayer::showVoice(const GuideRound& r)
{
    // Chooses between the two spoken lines for a take-over or a follow; other plays sound the same
    // with either value.
    const int pick = engine::Director::instance().getRandom().uniformInt(0, 1);
    // The record is found by the cursor and not from r, so this must run before the cursor moves
    // on.
    const int index = m_data ? m_data->getRoundIdx() : -1;
    const Voice v = m_data ? voiceOf(*m_data, index, pick) : Voice{};
    if (v.ruff != Ruff::None)
        showAniBiPai(v.ruff, v.ruffChair);
    guide::playVoice(v.name, genderOf(r.cid));
}

void GuideGameCardsLayer::showAniBiPai(Ruff kind, uint16_t chair)
{
    // Shows a node kept from buildAnimations, restarts its timeline if it has one, and hides it
    // after 0.8 seconds so it can be used again.
    auto replay = [](const engine::NodePtr& node, const std::shared_ptr<engine::Timeline>& timeline, engine::Vec2 at) {
        node->setPosition(at);
        node->setVisible(true);
        if (timeline)
            timeline->gotoFrameAndPlay(0, false);
        node->runAction(engine::Sequence::of(engine::DelayTime::create(kBurstSeconds), engine::Hide::create()));
    };
    const auto at = convertToNodeSpace(m_cardNode->convertToWorldSpace(anchorOf(chair)));
    replay(m_ruffAni, m_ruffAniTimeline, {at.x - 260, at.y - 60});
    // One text animation serves both cases; the picture is swapped in its three sprites before it
    // plays. If the frame isn't in the cache, the sprites keep the picture they had.
    auto frame = engine::SpriteFrameCache::instance().getSpriteFrameByName(
        kind == Ruff::GaiBi ? "TrelMoor/animation/ani_bile/gaibi.png" : "TrelMoor/animation/ani_bile/bile.png");
    if (frame)
        for (const char* name : {"bile_1", "bile_2", "bile_3"})
            if (auto sprite = std::dynamic_pointer_cast<engine::Sprite>(m_ruffText->findDescendantByName(name)))
                sprite->setSpriteFrame(frame);
    const auto centre = guide::screenCentre();
    replay(m_ruffText, m_ruffTextTimeline, {centre.x, centre.y + 90});
}

void GuideGameCardsLayer::showAniBlink(uint16_t chair)
{
    const auto& row = m_outRows[chair % 4];
    // The image's own size is remembered on the first call, before setContentSize overwrites it;
    // otherwise the highlight would grow with each use.
    if (!m_blinkSize)
        m_blinkSize = m_blinkChild->getContentSize();
    const float halfCard = row->getCardWidth() / 2;
    // The first card is covered by the image's own width and each further one adds the row step of
    // 50: four cards add 150, one card or none adds nothing.
    const float width = 50 * static_cast<float>(std::max(0, row->getCardCount() - 1)) + m_blinkSize->width;
    const engine::Size size{width, m_blinkSize->height};
    m_blink->setContentSize(size);
    m_blinkChild->setContentSize(size);
    m_blinkChild->setPosition(size.width / 2, size.height / 2);
    // The highlight is anchored on the same side as the row in buildRows. For chairs 1 and 3 it is
    // moved outwards by half a card plus 31 so that it reaches past the outermost card.
    engine::Vec2 at = row->getPosition();
    if (chair == 1) {
        m_blink->setAnchorPoint({1, 0.5f});
        at.x += halfCard + 31;
    } else if (chair == 3) {
        m_blink->setAnchorPoint({0, 0.5f});
        at.x -= halfCard + 31;
    } else {
        m_blink->setAnchorPoint({0.5f, 0.5f});
    }
    m_blink->setPosition(at);
    // An earlier blink may still be running and would go on changing the scale and opacity set
    // below.
    m_blinkChild->stopAllActions();
    m_blink->stopAllActions();
    // Starts 22.5 units narrower than the row's highlight and ends 60 wider: for a width of 300
    // that is 277.5 growing to 360. The opacity has to be set again because the fade of the last
    // blink left it at 0.
    m_blinkChild->setScale(1 - 22.5f / width, 0.85f);
    m_blinkChild->setOpacity(128);
    m_blink->setVisible(true);
    m_blinkChild->runAction(engine::Sequence::of(
        engine::ScaleTo::create(0.2, 1, 1),
        engine::Spawn::of(engine::ScaleTo::create(0.6, 1 + 60 / width, 1.3f), engine::FadeOut::create(0.6))));
    auto hide = engine::Sequence::of(engine::DelayTime::create(1.8), engine::Hide::create());
    hide->setTag(kBlinkActionTag);
    m_blink->runAction(hide);
}

void GuideGameCardsLayer::hideBlink()
{
    // The actions are stopped as well, so no leftover fade or delayed hide reaches into the next
    // blink.
    m_blinkChild->stopAllActions();
    m_blink->stopAllActions();
    m_blink->setVisible(false);
}

} // namespace TrelMoor
