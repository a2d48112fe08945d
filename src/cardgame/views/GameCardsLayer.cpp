/*
 * Owns the card rows on the table: the player's hand, the unknown cards, and an out row and a call
 * row per seat, together with the buttons, clocks and panels around them. The build order in
 * onCreate matters, since the rows take positions from the loaded layout and the hand style needs
 * both. After that, bus events drive everything: a new deal clears the table, and a snapshot
 * clears it and then rebuilds it for the current scene. Seats are numbered by view from 1 to 4,
 * view 1 being the player, while the arrays count from 0. Clocks and panels are children found by
 * tag, so there is one per slot.
 */
#include "cardgame/views/GameCardsLayer.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/Loader.h"
#include "cardgame/Print.h"
#include "cardgame/TrelMoorTable.h"
#include "cardgame/conf/ConstDef.h"
#include "cardgame/conf/ConstDefData.h"
#include "cardgame/conf/GameShare.h"
#include "cardgame/models/ExtCardView.h"
#include "cardgame/models/core/GameLogic.h"
#include "cardgame/views/ClockUI.h"
#include "cardgame/views/DoubleUI.h"
#include "cardgame/views/GameConfigMgr.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/GameManager.h"
#include "cardgame/views/GameSoundMgr.h"
#include "cardgame/views/JiaoZhuUI.h"
#include "cardgame/views/models/GameData.h"

#include "engine/actions/Actions.h"
#include "engine/base/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/platform/AudioEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "host/Config.h"
#include "host/HostObjects.h"
#include "host/RoomUser.h"

namespace TrelMoor {

namespace E = GameEvents;
namespace GS = GameShare;

namespace {

constexpr int kPokerAnimationSetting = 1; // CONFIG_BOOL_POKER_ANIMATION

std::string indexed(std::string_view base, uint16_t view) { return std::string(base) + std::to_string(view); }

// Every widget the layer looks up; a missing one is logged once when the layer is built.
std::vector<std::string> requiredWidgets()
{
    std::vector<std::string> names = {"panel_auto",   "panel_btn",       "btn_hideCard",   "btn_autohideCard",
                                      "btn_tip",      "btn_outCard",     "img_hideCard",   "atlas_hide_num",
                                      "unique_out_img", "panel_hide_bg"};
    // Three widgets per seat follow a numbered pattern, so the list grows to 10 + 4 * 3 = 22
    // names.
    for (uint16_t v = 1; v <= 4; ++v) {
        names.push_back(indexed("Panel_outcard", v));
        names.push_back(indexed("img_dipi_", v));
        names.push_back(indexed("img_double_", v));
    }
    return names;
}

} // namespace

std::shared_ptr<GameCardsLayer> GameCardsLayer::create(Loader& loader)
{
    return make<GameCardsLayer>(loader);
}

GameCardsLayer::GameCardsLayer(Key, Loader& loader)
    : WindowBase("GameCardsLayer")
    , _loader(&loader)
    , _data(loader.require<GameData>(ModuleName::GameData))
    , _manager(loader.require<GameManager>(ModuleName::GameManager))
    , _table(loader.require<TrelMoorTable>(ModuleName::TrelMoor))
    , _shared(loader.require<ConstDef::Data>(ModuleName::ConstDefData))
{
    // These two are used without null checks throughout the layer, so building stops here instead
    // of failing at a later event.
    if (!_data || !_manager)
        throw std::runtime_error("GameCardsLayer: the table-state store and the table flags are required");
    // The rows write the hand view and the out-row positions into this object. A private one gives
    // those writes a target when the module is absent.
    if (!_shared)
        _shared = std::make_shared<ConstDef::Data>();
}

void GameCardsLayer::onCreate()
{
    // Only its buttons and the hand take touches; the back key stays the table's.
    setTouchEnabled(false);
    setKeyboardEnabled(false);
    _screen = engine::Director::instance().getVisibleSize();
    setContentSize(_screen);
    // Read once when the layer is built; a change of the setting reaches the hand only with a new
    // layer.
    _pokerAnimation = host::theConfigMgr().GetBoolConfig(kPokerAnimationSetting);
    buildLayout();
    buildCardRows();
    buildBlink();
    subscribe();
    // Must come last: it reorders the layout and card nodes and places the hand, so all of them
    // must exist.
    setHandCardStyle(false);
}

void GameCardsLayer::buildLayout()
{
    loadLayout(kLayout)->setLocalZOrder(1);
    // A missing widget is reported but does not stop the build. The lookups return null and the
    // helpers that use them skip null nodes.
    for (const auto& name : requiredWidgets())
        if (!widget(name))
            print("GameCardsLayer: widget " + name + " is missing in " + kLayout);

    if (auto b = button("btn_hideCard"))
        b->addClickEventListener([this](engine::Widget&) { onBtnHideCard(); });
    if (auto b = button("btn_autohideCard"))
        b->addClickEventListener([this](engine::Widget&) { onBtnAutoHideCard(); });
    if (auto b = button("btn_tip"))
        b->addClickEventListener([this](engine::Widget&) { onBtnTip(); });
    if (auto b = button("btn_outCard"))
        b->addClickEventListener([this](engine::Widget&) { onBtnOutCard(); });
    // The cover shown during automatic play takes touches itself, so a tap anywhere on it cancels
    // that mode.
    if (auto cover = dynamic_cast<engine::Widget*>(widget("panel_auto"))) {
        cover->setTouchEnabled(true);
        cover->addClickEventListener([this](engine::Widget&) { onBtnCancelAuto(); });
    }
    setShown(widget("panel_auto"), false);
    setShown(widget("unique_out_img"), false);
    setShown(widget("panel_hide_bg"), false);
    for (uint16_t v = 1; v <= 4; ++v) {
        setShown(chaoDiMark(v), false);
        setShown(doubleImage(v), false);
    }
    hideButtons({"btn_hideCard", "btn_autohideCard", "btn_tip", "btn_outCard", "img_hideCard"});
}

void GameCardsLayer::buildCardRows()
{
    // Both card sheets are loaded before any row is created from them: the large one for the hand,
    // the normal one for the other rows.
    ExtCardView::initSpriteFrameWithFile(ConstDef::TM_FILE_CARD_LARGE);
    ExtCardView::initSpriteFrameWithFile(ConstDef::TM_FILE_CARD_NORMAL);
    ExtCardView::initHideMask(ConstDef::TM_FILE_CARD_LARGE);
    _cardsNode = engine::Node::create();
    // All rows share one parent, so setHandCardStyle() can lift them above the layout or drop them
    // below it in one step.
    addChild(_cardsNode, -1);
    const engine::Vec2 c = centre();

    _handCardView = CardView::createWithFile(ConstDef::TM_FILE_CARD_LARGE);
    _handCardView->setMoveAnimationEnable(_pokerAnimation);
    _handCardView->setPosition(c.x, 180);
    _handCardView->setAnchorPoint({0.5f, 0.5f});
    _handCardView->addTouchListener();
    if (auto play = widget("btn_outCard"))
        _handCardView->setTipBound(play->getWorldBoundingBox());
    // The default spacing is saved before the bury style overwrites it, and
    // setHandCardStyle(false) restores these four values.
    _handMinHori = _handCardView->getMinHoriSpace();
    _handMaxHori = _handCardView->getMaxHoriSpace();
    _handMinVert = _handCardView->getMinVertSpace();
    _handMaxVert = _handCardView->getMaxVertSpace();
    _cardsNode->addChild(_handCardView);
    _shared->HAND_CARD_VIEW = _handCardView;

    _unknownCardView = CardView::createWithFile(ConstDef::TM_FILE_CARD_NORMAL);
    _unknownCardView->setPosition(c.x, c.y + 240);
    _unknownCardView->setAnchorPoint({0.5f, 0.5f});
    _cardsNode->addChild(_unknownCardView);

    for (uint16_t v = 1; v <= 4; ++v) {
        engine::Vec2 at = c;
        // The layout's panel gives the position and the table centre stands in when it is missing.
        // World coordinates are used as local ones, which holds while this layer and the card node
        // sit at the origin.
        if (auto anchor = widget(indexed("Panel_outcard", v)))
            at = anchor->getWorldPosition();
        _shared->OUT_CARD_POS[v - 1] = at;

        auto row = CardView::createWithFile(ConstDef::TM_FILE_CARD_NORMAL);
        // With minimum and maximum equal, the gap stays at 50 however many cards are played.
        row->setMinHoriSpace(50);
        row->setMaxHoriSpace(50);
        row->setPosition(at);
        // The anchor decides which way a row grows. View 2 is fixed at its right edge and extends
        // to the left, view 4 at its left edge and extends to the right, and views 1 and 3 spread
        // from the middle.
        row->setAnchorPoint(v == 2 ? engine::Vec2{1, 0.5f} : v == 4 ? engine::Vec2{0, 0.5f} : engine::Vec2{0.5f, 0.5f});
        _cardsNode->addChild(row);
        _outCardViews[v - 1] = row;

        auto call = CardView::createWithFile(ConstDef::TM_FILE_CARD_NORMAL);
        // The player's own call row sits 90 above the centre, apart from the out row; for the
        // other seats the two rows share a position.
        call->setPosition(v == 1 ? engine::Vec2{c.x, c.y + 90} : at);
        call->setAnchorPoint(row->getAnchorPoint());
        call->setVisible(false);
        _cardsNode->addChild(call);
        _callCardViews[v - 1] = call;
    }
}

void GameCardsLayer::buildBlink()
{
    _blink = engine::Scale9Sprite::create(kBlinkImage);
    _blink->setPosition(centre());
    _blink->setVisible(false);
    auto glow = engine::Scale9Sprite::create(kBlinkImage);
    glow->setName("blink_s9s");
    // The same image is laid over itself with additive blending, which brightens it instead of
    // covering it.
    glow->setBlendFunc(engine::BlendFunc::additive());
    _blink->addChild(glow);
    // Order -2 keeps the image behind the cards in both hand styles, as the card node is never
    // placed lower than -1.
    addChild(_blink, -2);
}

void GameCardsLayer::subscribe()
{
    using L = GameCardsLayer;
    // A listener that hands the event's payload, if any, to a method.
    auto on = [this](const auto& event, auto method) {
        // The generic lambda takes however many arguments the event carries, so one helper serves
        // handlers with a payload and those without. The handler's signature must match its event,
        // or this line does not compile.
        listen(event, [this, method](const auto&... payload) { (this->*method)(payload...); });
    };
    on(E::EVENT_DATA_INIT_COMPLETE, &L::onDataInitComplete);
    on(E::EVENT_USER_COME, &L::onUserCome);
    on(E::EVENT_USER_LEFT, &L::onUserLeft);
    on(E::EVENT_ALL_USE_TOOL, &L::onAllUseTool);
    on(E::EVENT_GAME_START, &L::onGameStart);
    on(E::EVENT_USER_READY, &L::onUserReady);
    on(E::E_EVENT_CLEAN_RESULT, &L::onCleanResult);
    on(E::EVENT_FRAME_INIT_COMPLETE, &L::onFrameInitComplete);

    on(E::E_EVENT_DISPATCH_CARDS, &L::onDispatchCards);
    on(E::E_EVENT_PLAY_DISPATCH_ANI, &L::onPlayDispatchAni);
    on(E::E_EVENT_CALL_CARD, &L::onCallCard);
    on(E::E_EVENT_CHANGEBANKCALLCARD, &L::onChangeBankCallCard);
    on(E::E_EVENT_SYSTEM_CALL_CARD, &L::onSystemCallCard);
    on(E::E_EVENT_BEGIN_FANZHU, &L::onBeginFanZhu);
    on(E::E_EVENT_BU_JIAOZHU, &L::onBuJiaoZhu);
    on(E::E_EVENT_HIDE_CARDS, &L::onHideCards);
    on(E::E_EVENT_PUT_HIDECARD, &L::onPutHideCard);
    on(E::E_EVENT_CHAODI, &L::onChaoDi);
    on(E::E_EVENT_DOUBLE_TIMES_START, &L::onDoubleTimesStart);
    on(E::E_EVENT_DOUBLE_TIMES_SINGLE, &L::onDoubleTimesSingle);
    on(E::E_EVENT_DOUBLE_TIMES_RESULT, &L::onDoubleTimesResult);
    on(E::E_EVENT_BU_JIABEI, &L::onBuJiaBei);

    on(E::EVENT_TRUSTEE, &L::onTrustee);
    on(E::E_EVENT_GAME_PLAY, &L::onGamePlay);
    on(E::E_EVENT_OUT_CARD, &L::onOutCard);
    on(E::E_EVENT_KING_OUTCARD, &L::onKingOutCard);
    on(E::E_EVENT_TURN_END, &L::onTurnEnd);
    on(E::E_EVENT_THROW_CARDS_ERROR, &L::onThrowCardsError);
    on(E::E_EVENT_OUT_CARD_ERROR, &L::onOutCardError);

    on(E::EVENT_GAME_END, &L::onGameEnd);
    on(E::E_EVENT_KOUDI_BOX_DISAPPR, &L::onKoudiBoxDisappear);
    on(E::E_EVENT_START_BUY_DOUBLE_CARD, &L::onStartBuyDoubleCard);
    on(E::E_EVENT_BUY_DOUBLE_CARD_RESULT, &L::onBuyDoubleCardResult);
    on(E::E_EVENT_LAST_PRESENT, &L::onLastPresent);
    on(E::EVENT_RESULT_CLOSE, &L::onResultClose);
}

// --- lookups ---

CardView* GameCardsLayer::outCardView(uint16_t view) const
{
    // Views 1 to 4 map to indexes 0 to 3. Any other number, such as 0 for no seat, gives null, so
    // callers taking a view from an event must check the result.
    return view >= 1 && view <= 4 ? _outCardViews[view - 1].get() : nullptr;
}

CardView* GameCardsLayer::callCardView(uint16_t view) const
{
    return view >= 1 && view <= 4 ? _callCardViews[view - 1].get() : nullptr;
}

engine::Node* GameCardsLayer::blinkImage() const { return _blink.get(); }

// The pointer is borrowed: the child list owns the node, and the pointer goes stale once the child
// is removed.
engine::Node* GameCardsLayer::slot(int tag) const { return getChildByTag(tag).get(); }

ClockUI* GameCardsLayer::clock(int slotTag) const { return dynamic_cast<ClockUI*>(slot(slotTag)); }

engine::Node* GameCardsLayer::widget(std::string_view name) const
{
    // Null until the layout is loaded, and for a name the layout does not have.
    return _rootNode ? _rootNode->findDescendantByName(name).get() : nullptr;
}

engine::Button* GameCardsLayer::button(std::string_view name) const
{
    return dynamic_cast<engine::Button*>(widget(name));
}

engine::Node* GameCardsLayer::chaoDiMark(uint16_t view) const { return widget(indexed("img_dipi_", view)); }

engine::ImageView* GameCardsLayer::doubleImage(uint16_t view) const
{
    return dynamic_cast<engine::ImageView*>(widget(indexed("img_double_", view)));
}

const GameLogic* GameCardsLayer::logic() const { return _data->logic(); }

uint16_t GameCardsLayer::myChairOrInvalid() const { return _data->myChair(); }

// --- shared operations ---

void GameCardsLayer::setRowCards(CardView& row, const Cards& cards)
{
    const GameLogic* rules = logic();
    // Without the game rules the cards are still shown, only without the extra treatment that
    // ExtCardView bases on them.
    if (!rules) {
        row.setCards(cards);
        return;
    }
    // The row is recognised by its address: the hand uses the large sheet and each other row the
    // normal one. The sheet must match the one the row was created with.
    const char* atlas = &row == _handCardView.get() ? ConstDef::TM_FILE_CARD_LARGE : ConstDef::TM_FILE_CARD_NORMAL;
    ExtCardView::setCards(*rules, atlas, &row, cards, true);
}

void GameCardsLayer::sortCards(Cards& cards) const
{
    if (auto rules = logic())
        rules->SortCards(cards);
}

GameCardsLayer::Cards GameCardsLayer::sortedHand() const
{
    // The hand as the data store knows it, copied so that sorting does not disturb the stored
    // order. sortedShownHand() starts from the cards on screen instead, and the two can differ
    // while an event is being worked through.
    Cards cards = _data->handCards()[1];
    sortCards(cards);
    return cards;
}

GameCardsLayer::Cards GameCardsLayer::sortedShownHand() const
{
    Cards cards = _handCardView->getCards();
    sortCards(cards);
    return cards;
}

void GameCardsLayer::setShown(engine::Node* node, bool shown)
{
    if (node)
        node->setVisible(shown);
}

void GameCardsLayer::setButtonShown(std::string_view name, bool shown, std::optional<bool> enabled)
{
    auto node = widget(name);
    setShown(node, shown);
    // With no value for enabled, only visibility changes and the button keeps its previous state.
    // When a value is given, brightness follows it so that a disabled button also looks disabled.
    if (auto w = dynamic_cast<engine::Widget*>(node); w && enabled) {
        w->setEnabled(*enabled);
        w->setBright(*enabled);
    }
}

void GameCardsLayer::hideButtons(std::initializer_list<std::string_view> names)
{
    for (auto name : names)
        setShown(widget(name), false);
}

void GameCardsLayer::clearOutRow(uint16_t view)
{
    if (auto row = outCardView(view)) {
        // The split marks are taken off while the row still has its cards, and only then is the
        // row emptied.
        ExtCardView::clearSplit(row);
        row->clearCards();
    }
}

void GameCardsLayer::after(double seconds, std::function<void()> fn, int tag)
{
    auto action = engine::Sequence::of(engine::DelayTime::create(seconds), engine::CallFunc::create(std::move(fn)));
    // -1 means untagged. A tag lets the pending step be found again later; several pending steps
    // may share one, as the four row clears do.
    if (tag != -1)
        action->setTag(tag);
    runAction(action);
}

void GameCardsLayer::playEffect(std::string_view name)
{
    // Without a sound manager the path is put together from the base folder, so effects do not
    // depend on the table module being there.
    std::string path = _table && _table->SoundMgr ? _table->SoundMgr->getSoundPath(name)
                                                  : std::string(GameSoundMgr::Base) + "effect/" + std::string(name);
    engine::AudioEngine::instance().playEffect(path);
}

void GameCardsLayer::playVoice(std::string_view name, uint16_t view)
{
    // The male voice is the default for a view out of range and for a seat with no user.
    host::GenderType gender = host::GenderType::MALE;
    if (view >= 1 && view <= 4)
        if (const auto& user = _data->userData()[view].gameUser)
            gender = user->GetGender();
    std::string path = _table && _table->SoundMgr ? _table->SoundMgr->getSoundPath(name, gender)
                                                  : std::string(GameSoundMgr::Base) + "voice/" +
                                                        (gender == host::GenderType::FEMALE ? "woman/" : "man/") +
                                                        std::string(name);
    engine::AudioEngine::instance().playEffect(path);
}

// --- hand layouts ---

void GameCardsLayer::setHandCardStyle(bool bury)
{
    const engine::Vec2 c = centre();
    auto panelBtn = widget("panel_btn");
    auto& hand = *_handCardView;
    setShown(widget("panel_hide_bg"), bury);
    if (bury) {
        // While burying, the cards go above the layout (10 over 0) and the layer itself is raised.
        // In normal play the layout lies above the cards (1 over 0), which keeps its buttons
        // reachable.
        _rootNode->setLocalZOrder(0);
        _cardsNode->setLocalZOrder(10);
        if (panelBtn)
            panelBtn->setLocalZOrder(1);
        setLocalZOrder(10);
        const float bottom = c.y + 210;
        hand.setShootDownBound({0, bottom, _screen.width, _screen.height - bottom});
        const float width = _screen.width - 90;
        hand.setMaxWidth(width);
        // The floor of 1 avoids dividing by zero when the hand is empty.
        const int n = std::max(1, hand.getCardCount());
        // Half the cards fill one row, so the step is twice the width over the count. On a screen
        // 1280 wide the width is 1190, and 33 cards are 2380 / 33, about 72, apart. Minimum and
        // maximum are both set to this, which fixes the gap.
        const float step = 2 * width / static_cast<float>(n);
        hand.setMinHoriSpace(step);
        hand.setMaxHoriSpace(step);
        hand.setMinVertSpace(hand.getCardHeight() + 30);
        hand.setMaxVertSpace(hand.getCardHeight());
        hand.setPosition(c.x, 250);
    } else {
        _rootNode->setLocalZOrder(1);
        _cardsNode->setLocalZOrder(0);
        if (panelBtn)
            panelBtn->setLocalZOrder(0);
        setLocalZOrder(0);
        // The bound is a rectangle from the middle of the screen to its top: on a height of 720 it
        // starts at 360 and is 360 high. While burying it starts 210 higher, because the two rows
        // of cards need the room.
        hand.setShootDownBound({0, c.y, _screen.width, _screen.height - c.y});
        hand.setMaxWidth(_screen.width - 140);
        hand.setCardSize(CardView::kDefaultCardSize);
        hand.setMinHoriSpace(_handMinHori);
        hand.setMaxHoriSpace(_handMaxHori);
        hand.setMinVertSpace(_handMinVert);
        hand.setMaxVertSpace(_handMaxVert);
        hand.setPosition(c.x, 160);
    }
}

void GameCardsLayer::showHandCards(bool bury)
{
    _handCardView->setTouchEnabled(true);
    // The cards are set before the style, because the bury spacing is worked out from the number
    // of cards in the hand.
    setRowCards(*_handCardView, sortedHand());
    _handCardView->setAllCardsShoot(false);
    setHandCardStyle(bury);
    installHandCallback(bury);
}

void GameCardsLayer::installHandCallback(bool bury)
{
    // While burying, only a change of selection matters. The tip and desk gestures belong to
    // normal play and are ignored in this mode.
    if (bury) {
        _handCardView->addEventListener([this](CardView&, CardView::EventType type) {
            if (type == CardView::SHOOT_CHANGED)
                onHideCardsSelectChange();
        });
        return;
    }
    _handCardView->addEventListener([this](CardView&, CardView::EventType type) {
        switch (type) {
        case CardView::SHOOT_CHANGED:
            onOutCardsSellectChange(true);
            break;
        case CardView::TOUCH_TIP:
            onTouchTip();
            break;
        case CardView::TOUCH_DESK:
            onTouchDesk();
            break;
        }
    });
}

// --- clocks ---

void GameCardsLayer::removeClock(int slotTag)
{
    if (auto c = clock(slotTag)) {
        // The clock is stopped first so that it is no longer counting when it leaves the scene.
        c->stopClock();
        removeChildByTag(slotTag);
    }
}

void GameCardsLayer::removeAllClock()
{
    for (int tag : kClockSlots)
        removeClock(tag);
}

double GameCardsLayer::getSceneTimePass()
{
    // The time already spent in the scene counts once, for the first clock after the layer is
    // built; later calls give 0. The stored value is in milliseconds, so 3500 becomes 3.5. The
    // first call uses up the flag even when there is no table state.
    if (!_isFirstUse)
        return 0;
    _isFirstUse = false;
    const auto* table = store().tableState();
    return table ? table->_sceneTimerPassed / 1000.0 : 0;
}

ClockUI* GameCardsLayer::startClock(int slotTag, double seconds, engine::Vec2 position, std::function<void()> onTimeOut,
                                    std::function<void()> onInterval, bool hideAlarm, int z)
{
    // A slot holds one clock. Clearing it first keeps an older countdown from firing its time-out
    // alongside the new one.
    removeClock(slotTag);
    auto c = ClockUI::create(_manager);
    c->setPosition(position);
    c->setClockTimeAndInterval(seconds, 1, 0);
    c->hideEffect(hideAlarm);
    // lock() yields null instead of throwing if no shared pointer owns the layer, as
    // shared_from_this() would.
    auto self = weak_from_this().lock();
    if (onTimeOut)
        c->setTimeOutInvoke(self, [fn = std::move(onTimeOut)](engine::Node&) { fn(); });
    if (onInterval)
        c->setIntervalInvoke(self, [fn = std::move(onInterval)](engine::Node&) { fn(); });
    addChild(c, z, slotTag);
    // The clock is started only after both callbacks are set and it is in the scene. The returned
    // pointer is borrowed and must not be kept past removeClock().
    c->startClock();
    return c.get();
}

// --- clearing ---

void GameCardsLayer::timerClearTable(double delay)
{
    for (uint16_t v = 1; v <= 4; ++v) {
        if (auto call = callCardView(v)) {
            call->clearCards();
            call->setVisible(false);
        }
        setShown(chaoDiMark(v), false);
        setShown(doubleImage(v), false);
        // Only the out rows wait for the delay, so the last cards played can stay in view;
        // everything else goes at once. The view is captured by value because the loop has moved
        // on by the time the step runs.
        after(delay, [this, v] { clearOutRow(v); }, TAG_DELAY_CLEAR);
    }
    _handCardView->clearCards();
    _unknownCardView->clearCards();
    showJiaoZhuUI(false);
    hideButtons({"btn_hideCard", "btn_autohideCard", "btn_tip", "btn_outCard", "img_hideCard", "panel_auto"});
}

// --- panels ---

void GameCardsLayer::showJiaoZhuUI(bool show, bool dealing)
{
    if (!show) {
        removeChildByTag(TAG_UI_CALLCOLOR);
        return;
    }
    auto panel = dynamic_cast<JiaoZhuUI*>(slot(TAG_UI_CALLCOLOR));
    if (!panel) {
        auto made = JiaoZhuUI::create(dealing, _data, _manager);
        made->setPosition(centre().x, centre().y - 70);
        addChild(made, 5, TAG_UI_CALLCOLOR);
        panel = made.get();
    }
    // An open panel is reused and only given the current cards, so the dealing argument has an
    // effect only when the panel is first created.
    panel->freshUI(_handCardView->getCards());
}

void GameCardsLayer::showDoubleUI(bool show)
{
    if (!show) {
        removeChildByTag(TAG_UI_DOUBLE);
        return;
    }
    // A panel that is already open is left untouched, so a repeated request does not replace it.
    if (slot(TAG_UI_DOUBLE))
        return;
    auto panel = DoubleUI::create(_data);
    panel->setPosition(centre().x, centre().y - 70);
    addChild(panel, 5, TAG_UI_DOUBLE);
}

void GameCardsLayer::showUnknownCards(bool show)
{
    if (show)
        _unknownCardView->setCards(Cards(8, 0));
    else
        _unknownCardView->clearCards();
}

// --- card frames ---

void GameCardsLayer::updateFrame(uint16_t view, uint32_t cardFrameId)
{
    // The row lookups below are used without a null check and rely on this range check.
    if (view < 1 || view > 4)
        return;
    const CardFrameLook* look = nullptr;
    // An unknown frame id or a missing config leaves look null, and the empty names passed on then
    // replace the frame of the previous user.
    if (_table && _table->ConfigMgr)
        look = _table->ConfigMgr->getEquipCfg().cardFrame(static_cast<int>(cardFrameId));
    if (view == 1)
        _handCardView->setCardFrame(look ? look->normal : "");
    const std::string small = look ? look->small : "";
    outCardView(view)->setCardFrame(small);
    callCardView(view)->setCardFrame(small);
}

void GameCardsLayer::applyFrameOf(uint16_t view)
{
    if (view >= 1 && view <= 4)
        updateFrame(view, _data->userData()[view].cardFrame);
}

void GameCardsLayer::onDataInitComplete() { applyFrameOf(1); }

void GameCardsLayer::onUserCome(const BusPayload::View& p) { applyFrameOf(p.view); }

void GameCardsLayer::onUserLeft(const BusPayload::View& p)
{
    // When another seat empties, only that seat is refreshed. When the player leaves, the other
    // three are refreshed and the player's own frame is kept.
    if (p.view != 1) {
        applyFrameOf(p.view);
        return;
    }
    for (uint16_t v = 2; v <= 4; ++v)
        applyFrameOf(v);
}

void GameCardsLayer::onAllUseTool()
{
    for (uint16_t v = 2; v <= 4; ++v)
        applyFrameOf(v);
}

// --- a new deal ---

void GameCardsLayer::onGameStart()
{
    timerClearTable(0);
    _aniDispatchCard = nullptr;
    _hadDepositEgg = false;
}

void GameCardsLayer::onUserReady(const BusPayload::View& p)
{
    if (p.view == 1)
        timerClearTable(0);
}

void GameCardsLayer::onCleanResult()
{
    timerClearTable(0);
    // Removes the clocks of these four phases by name; the free scene on a snapshot uses
    // removeAllClock() instead.
    for (int tag : {TAG_CLOCK_OUTCARD, TAG_CLOCK_FANZHU, TAG_CLOCK_DOUBLE, TAG_CLOCK_HIDECARD})
        removeClock(tag);
}

// --- rebuild from a snapshot ---

void GameCardsLayer::onFrameInitComplete()
{
    _canOutcard = true;
    // A snapshot can arrive in the middle of a hand, so whatever was on the table is cleared
    // before the current scene is drawn.
    timerClearTable(0);
    switch (store().gameScene()) {
    case GS::GAME_SCENE_FREE:
        removeAllClock();
        hideButtons({"btn_tip", "btn_outCard", "btn_hideCard", "btn_autohideCard", "img_hideCard"});
        for (uint16_t v = 1; v <= 4; ++v)
            clearOutRow(v);
        break;
    case GS::GAME_SCENE_FANZHU:
        showGameSceneFanZhu();
        break;
    case GS::GAME_SCENE_HIDECARD:
        showGameSceneHideCards();
        break;
    case GS::GAME_SCENE_PLAY:
        showGameScenePlay();
        // The turn is handed over 1.5 seconds after the rows are rebuilt, not in the same step.
        after(1.5, [this] { turnToOutCard(); });
        break;
    case GS::GAME_SCENE_CHAODI:
        showGameSceneChaoDiPi();
        break;
    case GS::GAME_SCENE_DOUBLE_TIMES: {
        const bool may = isCanDouble();
        const auto* table = store().tableState();
        // The remaining time is passed only when this player may still double; in the other cases
        // it is 0.
        showGameSceneDouble(may, may && table ? table->_leftDoubleTime : 0);
        break;
    }
    default: // 100, 101: the hand stays empty until the next phase event
        break;
    }
}

} // namespace TrelMoor
