/*
 * Shows the passive hints of a hand: the trick's suit and points, the raised cards' count and
 * comparison, notices of waiting for another player, and a one-time fee line. Bus events drive it:
 * onCreate looks up the layout nodes, resets them and then binds the listeners. Plays and
 * selection changes end in showTrick, which derives its facts anew from GameData instead of
 * keeping its own copy of the trick. Scene changes go through reset, while waiting notices go
 * through showWaiting. View 1 is the local player, so notices about waiting are skipped for that
 * view.
 */
#include "cardgame/views/GamePlayStatus.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/Loader.h"
#include "cardgame/TrelMoorTable.h"
#include "cardgame/conf/ConstDefData.h"
#include "cardgame/conf/GameShare.h"
#include "cardgame/models/CardView.h"
#include "cardgame/models/core/GameClientState.h"
#include "cardgame/views/GameConfigMgr.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/ViewLayout.h"
#include "cardgame/views/models/GameData.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Director.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/TextureCache.h"

#include <cstdio>
#include <stdexcept>

namespace TrelMoor {

namespace GS = GameShare;

namespace {

// Nodes looked up in the layout may be null, so a missing one is skipped here instead of being
// checked at the callers.
void show(const engine::NodePtr& node, bool on)
{
    if (node)
        node->setVisible(on);
}

} // namespace

std::shared_ptr<GamePlayStatus> GamePlayStatus::create(Loader& loader)
{
    return make<GamePlayStatus>(loader);
}

GamePlayStatus::GamePlayStatus(Key, Loader& loader)
    : WindowBase("GamePlayStatus")
    , _loader(&loader)
    , _data(loader.require<GameData>(ModuleName::GameData))
    , _shared(loader.require<ConstDef::Data>(ModuleName::ConstDefData))
{
    // Only the table state is mandatory, because the handlers use _data without a check; _shared
    // may be null and is tested where it is used.
    if (!_data)
        throw std::runtime_error("GamePlayStatus: the table-state store is required");
}

int GamePlayStatus::pointsOf(uint8_t card)
{
    // The low four bits hold the rank, so the suit bits don't matter: 0x35 gives rank 5 and 5
    // points, 0x1A gives rank 10 and 10 points, 0x2D gives rank 13 and 10 points.
    switch (card & 0x0F) {
    case 5: return 5;
    case 10:
    case 13: return 10;
    default: return 0;
    }
}

void GamePlayStatus::onCreate()
{
    // A passive strip: the table's touches and the back key pass by.
    setTouchEnabled(false);
    setKeyboardEnabled(false);
    loadLayout(kLayout);
    _strip = find("img_turnlogiccolor");
    _mainValue = find("img_turnlogiccolor/img_mainvalue");
    _colour = find("img_turnlogiccolor/img_color");
    _colourHolder = find("img_turnlogiccolor/node_color");
    _splitLine = find("img_turnlogiccolor/img_splitline");
    _scoreMark = find("img_turnlogiccolor/img_labelscore");
    _score = find("img_turnlogiccolor/label_score");
    _aboveFour = find("img_cardselecttip");
    _leadCount = find("img_cardselecttip/Image_55/label_expert");
    _raisedCount = find("img_cardselecttip/Image_55/label_sels");
    _compare = find("img_comparecard");
    _waiting = find("img_discard");
    _waitingText = find("img_discard/label_tip");
    _fee = find("img_taxbg");
    _feeText = find("img_taxbg/label_tip");
    _cardStatus = find("img_cardstatus");
    // The layout's own size and positions are saved before anything can switch the strip to its
    // compact form, since showStrip overwrites them and restores them from these values.
    if (_strip) {
        _stripSize = _strip->getContentSize();
        _stripX = _strip->getPositionX();
    }
    if (_score)
        _scoreX = _score->getPositionX();
    if (_scoreMark)
        _scoreMarkX = _scoreMark->getPositionX();
    // The fee line is hidden here on its own because reset leaves it alone; a reset from a later
    // event therefore doesn't cut its animation short.
    show(_fee, false);
    reset();
    // Listeners are bound last, so a handler finds the nodes looked up and the saved geometry
    // filled in.
    bindEvents();
}

void GamePlayStatus::bindEvents()
{
    namespace E = GameEvents;
    // A listener that ignores the event's payload.
    auto always = [this](void (GamePlayStatus::*method)()) {
        return [this, method](const auto&...) { (this->*method)(); };
    };
    listen(E::EVENT_FRAME_INIT_COMPLETE, always(&GamePlayStatus::onFrameInit));
    listen(E::EVENT_GAME_START, always(&GamePlayStatus::onGameStart));
    listen(E::E_EVENT_HIDE_CARDS, always(&GamePlayStatus::onHideCards));
    listen(E::E_EVENT_PUT_HIDECARD, always(&GamePlayStatus::hideWaiting));
    listen(E::E_EVENT_HIDE_END, always(&GamePlayStatus::hideWaiting));
    listen(E::E_EVENT_CHAODI, always(&GamePlayStatus::hideWaiting));
    listen(E::E_EVENT_GAME_PLAY, always(&GamePlayStatus::reset));
    listen(E::E_EVENT_OUT_CARD, always(&GamePlayStatus::onPlay));
    listen(E::EVENT_CLEAR_OUT_CARDS, always(&GamePlayStatus::reset));
    listen(E::EVENT_GAME_END, always(&GamePlayStatus::reset));
    listen(E::EVENT_CHAODI_PLAYER, [this](const BusPayload::View& p) { onChaoDiPlayer(p.view); });
    listen(E::EVENT_CARDS_SELECT_CHANGED, [this](const BusPayload::Cards1& p) { onSelectionChanged(p.cards); });
    // Only the trick hints go; unlike reset, this leaves the waiting notice, the comparison mark
    // and the card status as they are.
    listen(E::E_EVENT_MATCHTBL_AGAIN, [this](const std::optional<int64_t>&) {
        show(_strip, false);
        show(_aboveFour, false);
    });
}

void GamePlayStatus::onEnter()
{
    WindowBase::onEnter();
    if (_shared)
        _hand = _shared->HAND_CARD_VIEW;
}

CardView* GamePlayStatus::hand()
{
    // The hand view is held weakly and fetched again once it has expired, so a replaced view is
    // picked up. The result is null when there is no view or it isn't a CardView, and it doesn't
    // keep the view alive, so use it at once and don't store it.
    if (_hand.expired() && _shared)
        _hand = _shared->HAND_CARD_VIEW;
    return dynamic_cast<CardView*>(_hand.lock().get());
}

void GamePlayStatus::reset()
{
    show(_aboveFour, false);
    show(_cardStatus, false);
    show(_strip, false);
    hideWaiting();
    show(_compare, false);
}

std::string GamePlayStatus::text(std::string_view key) const
{
    auto table = _loader->require<TrelMoorTable>(ModuleName::TrelMoor);
    // Gives an empty string when the table or its configuration is absent; showWaiting takes that
    // as a request to hide the notice.
    return table && table->ConfigMgr ? table->ConfigMgr->getStrCfg().text(key) : std::string();
}

void GamePlayStatus::onFrameInit()
{
    // Rebuilds the notice from the stored scene, for a table entered in the middle of a hand when
    // the events that would have raised it are already past. Without table state everything stays
    // hidden.
    reset();
    if (!_data->tableState())
        return;
    const auto burying = text("GAME_TIP_HIDECARD");
    const int scene = _data->gameScene();
    if (scene == GS::GAME_SCENE_HIDECARD) {
        if (_data->lastHideViewId() != 1)
            showWaiting(burying);
    } else if (scene == GS::GAME_SCENE_CHAODI) {
        const uint16_t seat = _data->chaodiViewId();
        if (seat == _data->lastHideViewId()) {
            // While the recorded seat is still the one that last buried cards, the notice is about
            // burying. Otherwise the wait is for the next seat, seat % 4 + 1: seat 2 gives 3 and
            // shows the notice, seat 4 wraps to 1 and shows none, as the local player is then the
            // one to act.
            if (_data->lastHideViewId() != 1)
                showWaiting(burying);
        } else if (Seats<int>::isSeat(seat) && seat % 4 + 1 != 1) {
            showWaiting(text("GAME_TIP_WAIT_CHAODI"));
        }
    }
}

void GamePlayStatus::onGameStart()
{
    reset();
    showFee();
}

void GamePlayStatus::onHideCards()
{
    if (_data->lastHideViewId() != 1)
        showWaiting(text("GAME_TIP_HIDECARD"));
}

void GamePlayStatus::onChaoDiPlayer(uint16_t view)
{
    if (view != 1)
        showWaiting(text("GAME_TIP_WAIT_CHAODI"));
}

void GamePlayStatus::onPlay()
{
    // The mark was judged against the trick before this play, so it is dropped until the selection
    // changes again.
    show(_compare, false);
    showTrick();
}

void GamePlayStatus::onSelectionChanged(const std::vector<uint8_t>& raised)
{
    show(_compare, false);
    // The legality test comes first, so the comparison runs only for cards that may be played; a
    // result other than 1 leaves the mark hidden.
    if (_data->canOutCards(raised) && _data->compareWithTrick(raised) == 1)
        show(_compare, true);
    showTrick();
}

GamePlayStatus::TrickFacts GamePlayStatus::trickFacts() const
{
    TrickFacts facts;
    const GameClientState* table = _data->tableState();
    if (!table || _data->gameScene() != GS::GAME_SCENE_PLAY)
        return facts;
    // The suit is of use only when someone else led; on the player's own lead the strip shows
    // points alone.
    facts.colour = _data->firstOutViewId() != 1;
    facts.points = true;
    if (facts.colour && _data->turnOutViewId() == 1) {
        // The lead is indexed by chair, not by view, and the bound check keeps an invalid chair
        // out of the array. On the local player's turn a lead of five or more cards swaps the
        // strip for the card counter; a lead of four keeps the strip.
        const uint16_t leader = table->_firstOutChairId;
        if (leader < 4 && table->_outCards[leader].size() > 4) {
            facts.colour = facts.points = false;
            facts.aboveFour = true;
        }
    }
    for (const auto& row : _data->outCards())
        for (uint8_t card : row)
            facts.score += pointsOf(card);
    return facts;
}

void GamePlayStatus::showTrick()
{
    const auto facts = trickFacts();
    showStrip(facts);
    showAboveFour(facts.aboveFour);
}

void GamePlayStatus::showStrip(const TrickFacts& facts)
{
    if (!_strip)
        return;
    // Neither fact is set outside the play scene, without table state, or while the card counter
    // takes the strip's place.
    if (!facts.colour && !facts.points) {
        _strip->setVisible(false);
        return;
    }
    // The full layout is restored first each time, because an earlier call may have left the
    // compact size, anchor and positions behind.
    _strip->setVisible(true);
    _strip->setAnchorPoint({0.5f, 0.5f});
    _strip->setPositionX(_stripX);
    _strip->setContentSize(_stripSize);
    if (_score)
        _score->setPositionX(_scoreX);
    if (_scoreMark)
        _scoreMark->setPositionX(_scoreMarkX);
    ViewLayout::setText(_score, std::to_string(facts.score));

    for (const auto& part : {_mainValue, _colour, _colourHolder, _splitLine})
        show(part, facts.colour);
    if (!facts.colour) {
        // With the anchor on the left edge, the unchanged x becomes the compact strip's left end
        // instead of its middle.
        _strip->setAnchorPoint({0, 0.5f});
        _strip->setContentSize({kCompactWidth, _stripSize.height});
        if (_score)
            _score->setPositionX(kCompactScoreX);
        if (_scoreMark)
            _scoreMark->setPositionX(kCompactScoreMarkX);
        return;
    }
    const GameClientState* table = _data->tableState();
    showSuit(table ? table->_turnLogicColor : 0);
}

void GamePlayStatus::showSuit(int logicColour)
{
    // showStrip has just made all the suit parts visible, so this hides those that don't apply:
    // trump keeps the main value, a plain suit keeps the suit picture.
    if (logicColour == GS::LOGIC_CARD_COLOR_MAIN) {
        show(_colour, false);
        show(_colourHolder, false);
        return;
    }
    show(_mainValue, false);
    if (!_colourHolder || logicColour < 1 || logicColour > 4)
        return;
    // The previous suit's sprite is removed by its tag, otherwise sprites would pile up in the
    // holder with every refresh.
    _colourHolder->removeChildByTag(kSuitSpriteTag);
    auto texture = engine::TextureCache::instance().addImage(kSuitImage);
    if (!texture)
        return;
    const auto size = texture->getContentSize();
    // The image holds four equal columns and suits count from 1: at a width of 160, suit 3 starts
    // at x = 40 * 2 = 80.
    const float column = size.width / 4;
    auto sprite = engine::Sprite::createWithTexture(texture, {column * float(logicColour - 1), 0, column, size.height});
    _colourHolder->addChild(sprite, 0, kSuitSpriteTag);
}

void GamePlayStatus::showAboveFour(bool on)
{
    show(_aboveFour, on);
    if (!on)
        return;
    const GameClientState* table = _data->tableState();
    const uint16_t leader = table ? table->_firstOutChairId : GS::INVALID_CHAIR_ID;
    const size_t lead = table && leader < 4 ? table->_outCards[leader].size() : 0;
    ViewLayout::setText(_leadCount, std::to_string(lead));
    auto cards = hand();
    // The raised count is read from the hand view at this moment; it stays current because every
    // selection change runs through showTrick again.
    ViewLayout::setText(_raisedCount, std::to_string(cards ? cards->getShootedCardCount() : 0));
}

void GamePlayStatus::showWaiting(const std::string& message)
{
    if (!_waiting)
        return;
    if (message.empty()) {
        _waiting->setVisible(false);
        return;
    }
    ViewLayout::setText(_waitingText, message);
    const auto screen = engine::Director::instance().getVisibleSize();
    _waiting->setPosition({screen.width / 2, screen.height / 2 + 90});
    // Measured after the text is set, so the box fits the new message: a text 200 wide gives a box
    // of 240 with the label placed at x = 120.
    const float textWidth = _waitingText ? _waitingText->getContentSize().width : 0;
    const float width = textWidth + 40;
    _waiting->setContentSize({width, _waiting->getContentSize().height});
    if (_waitingText)
        _waitingText->setPositionX(width / 2);
    _waiting->setVisible(true);
}

void GamePlayStatus::showFee()
{
    const uint32_t fee = _data->taxValue().value_or(0);
    // Shown only at a wealth table, for a non-zero fee and while the first-fee flag is set. The
    // flag is cleared at the end, so an early return here leaves it set for a later game start.
    if (!_fee || _data->scoreType() != host::ScoreType::WEALTH || !_data->isFirstTaifei() || fee == 0)
        return;
    char line[64];
    std::snprintf(line, sizeof line, "本场门票消耗%u金蛋", fee);
    ViewLayout::setText(_feeText, line);
    // Actions still running from an earlier showing would fight over the opacity, so they are
    // stopped first. Opacity starts at 0 for the fade-in, and the sequence hides the node after
    // 0.2 + 0.2 + 2 + 0.3 = 2.7 seconds.
    _fee->stopAllActions();
    _fee->setOpacity(0);
    _fee->setVisible(true);
    _fee->runAction(engine::Sequence::create({engine::DelayTime::create(0.2), engine::FadeIn::create(0.2),
                                              engine::DelayTime::create(2), engine::FadeOut::create(0.3),
                                              engine::Hide::create()}));
    _data->setFirstTaifei(false);
}

} // namespace TrelMoor
