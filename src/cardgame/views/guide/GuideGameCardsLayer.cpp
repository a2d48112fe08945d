/*
 * Builds the tutorial table and runs it up to the end of the bury, and computes the screen
 * positions that hints point at. The scene starts each step and an event posted here reports its
 * end: two timed deals that share one timer key, then the bury, where a touch raises a fixed set
 * of cards and a button installs a fixed hand. The card rows, the hand and the blink hang on
 * m_cardNode, while the button panel, clocks and other animations are children of the layer
 * itself, so positions must be converted between the two.
 */
#include "cardgame/views/guide/GuideGameCardsLayer.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/Print.h"
#include "cardgame/conf/ConstDef.h"
#include "cardgame/conf/GameShare.h"
#include "cardgame/models/CardView.h"
#include "cardgame/models/ExtCardView.h"
#include "cardgame/views/ClockUI.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/GameManager.h"
#include "cardgame/views/GameSoundMgr.h"
#include "cardgame/views/ViewLayout.h"
#include "cardgame/views/guide/GuideJiaoZhuUI.h"
#include "cardgame/views/guide/GuideKit.h"
#include "cardgame/views/guide/GuidePlayData.h"

#include "engine/actions/Actions.h"
#include "engine/base/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/actions/Timeline.h"
#include "engine/nodes/Armature.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/ui/Widget.h"

#include <algorithm>

namespace TrelMoor {

namespace {

namespace E = GameEvents;
// Both deal parts run under this one key, so a single unschedule or isScheduled covers whichever
// is active.
constexpr const char* kDealTimer = "guide_deal";
constexpr float kScreenMargin = 140;
constexpr engine::Size kNormalCardSize{120, 159};
constexpr uint8_t kCallCard = 66; // the spade 2 the player calls with
const char* const kHandAtlas = ConstDef::TM_FILE_CARD_LARGE;
const char* const kDeskAtlas = ConstDef::TM_FILE_CARD_NORMAL;

float screenWidth() { return engine::Director::instance().getVisibleSize().width; }

} // namespace

// Dealt from the back: the two 67s come first and 66, the card the player calls with, comes last,
// just before the event that leads on to the call.
const CardList GuideGameCardsLayer::kDealPart1 = {66, 77, 76, 76, 69, 69, 68, 68, 67, 67};
const CardList GuideGameCardsLayer::kDealPart2 = {95, 95, 61, 61, 56, 54, 54, 33, 33, 41, 40, 29, 29, 27, 27};
const CardList GuideGameCardsLayer::kBottomCards = {66, 60, 60, 41, 40, 22, 20, 20};
const CardList GuideGameCardsLayer::kBuryCards = {56, 54, 54, 40, 40, 22, 20, 20};
// The 10 and 15 dealt cards plus the 8 bottom cards make 33; taking away the 8 of kBuryCards
// leaves these 25. Nothing computes this, so a change to one of the lists has to be carried
// through to the others by hand.
const CardList GuideGameCardsLayer::kHandAfterBury = {95, 95, 61, 61, 33, 33, 41, 29, 29, 27, 27, 66, 77,
                                                      76, 76, 69, 69, 68, 68, 67, 67, 66, 60, 60, 41};

GuideGameCardsLayer::GuideGameCardsLayer(Key, Loader& loader)
    : WindowBase("GuideGameCardsLayer")
    , m_loader(loader)
{
}

std::shared_ptr<GuideGameCardsLayer> GuideGameCardsLayer::create(Loader& loader)
{
    return make<GuideGameCardsLayer>(loader);
}

// --- building ---

void GuideGameCardsLayer::onCreate()
{
    // The hand and the buttons take their own touches; the layer lets the rest through.
    setTouchEnabled(false);
    setKeyboardEnabled(false);
    m_data = guide::script(m_loader);
    // The two rule objects differ on purpose. Sorting treats spades as trump from the start, while
    // the stars have no trump suit until dispatchCardStep2 sets it.
    m_sort.SetMainValue(kLevel);
    m_sort.SetMainColor(kSpades);
    m_stars.SetMainValue(kLevel);
    m_stars.SetMainColor(Card::CARD_COLOR_NULL);
    for (const char* atlas : {kHandAtlas, kDeskAtlas})
        ExtCardView::initSpriteFrameWithFile(atlas);
    ExtCardView::initHideMask(kHandAtlas);

    const auto& root = loadLayout(kLayout);
    for (const char* name : {"panel_auto", "panel_btn/btn_hideCard", "panel_btn/btn_autohideCard", "panel_btn/btn_tip",
                             "panel_btn/btn_outCard", "panel_btn/img_hideCard", "panel_hide_bg", "img_dipi_1",
                             "img_dipi_2", "img_dipi_3", "img_dipi_4", "unique_out_img"})
        if (auto n = find(name))
            n->setVisible(false);
    // The button panel is stacked apart from the layout, so the bury view can draw the hand
    // between them.
    m_btnPanel = find("panel_btn");
    if (m_btnPanel && m_btnPanel->getParent()) {
        // The position has to be taken while the panel still has its parent; going through world
        // space keeps it at the same place on the screen once it hangs on the layer.
        const auto at = convertToNodeSpace(m_btnPanel->getParent()->convertToWorldSpace(m_btnPanel->getPosition()));
        m_btnPanel->removeFromParent();
        m_btnPanel->setPosition(at);
        addChild(m_btnPanel);
    }
    // The panels are hidden but stay in the layout, because anchorOf reads the seats' positions
    // from them.
    for (uint16_t chair = 0; chair < 4; ++chair)
        if (auto anchor = find("Panel_outcard" + std::to_string(chair + 1)))
            anchor->setVisible(false);
    m_cardNode = engine::Node::create();
    addChild(m_cardNode, -1);
    (void)root;
    // Needs the layout and m_cardNode to exist already: the rows are placed by anchorOf and added
    // to that node.
    buildRows();
    buildAnimations();
    bindButtons();
    listen(E::E_EVENT_GUIDE_3, [this] { onGuide3(); });
}

void GuideGameCardsLayer::buildRows()
{
    // Chair 1's row is held by its right edge and chair 3's by its left, so longer plays grow
    // towards the middle of the table. The fixed step of 50 is also the figure showAniBlink uses
    // to work out a row's width.
    const auto centre = guide::screenCentre();
    for (uint16_t chair = 0; chair < 4; ++chair) {
        auto row = CardView::createWithFile(kDeskAtlas);
        row->setMinHoriSpace(50);
        row->setMaxHoriSpace(50);
        if (chair == 1)
            row->setAnchorPoint({1, 0.5f});
        else if (chair == 3)
            row->setAnchorPoint({0, 0.5f});
        row->setPosition(anchorOf(chair));
        m_cardNode->addChild(row);
        m_outRows[chair] = row;

        auto call = CardView::createWithFile(kDeskAtlas);
        call->setPosition(chair == 0 ? engine::Vec2{centre.x, centre.y + 90} : anchorOf(chair));
        m_cardNode->addChild(call);
        m_callRows[chair] = call;
    }
    m_hand = CardView::createWithFile(kHandAtlas);
    m_hand->setAnchorPoint({0.5f, 0.5f});
    m_hand->setPosition(centre.x, 180);
    m_hand->addTouchListener();
    // Touch stays off until toHideCards or showUseableCards opens it, so nothing can be picked
    // during the deal.
    m_hand->setTouchEnabled(false);
    // One listener is installed for good and forwards to m_handCallback, which the bury and each
    // of the player's turns replace through setHandCallback.
    m_hand->addEventListener([this](CardView&, CardView::EventType type) {
        if (m_handCallback)
            m_handCallback(type);
    });
    m_cardNode->addChild(m_hand);
}

void GuideGameCardsLayer::buildAnimations()
{
    m_throwAni = engine::Armature::create(kThrowAni);
    if (m_throwAni) {
        m_throwAni->setVisible(false);
        // The callback is stored in the armature itself; a strong pointer here would make the
        // armature own itself and never be freed.
        std::weak_ptr<engine::Armature> weak = m_throwAni;
        m_throwAni->setMovementEventCallFunc([weak](engine::Armature&, engine::Armature::MovementEventType type,
                                                    const std::string& id) {
            auto ani = weak.lock();
            // The start report must not hide the animation; the reports after it do, which leaves
            // the node ready for the next throw.
            if (!ani || type == engine::Armature::MovementEventType::Start)
                return;
            ani->stopAllActions();
            ani->setVisible(false);
            if (id.empty())
                ani->runAction(engine::RemoveSelf::create());
        });
        addChild(m_throwAni, 5);
    } else {
        // m_throwAni stays null here, and showAniThrowCard then plays the sounds alone.
        print(std::string("GuideGameCardsLayer: animation ") + kThrowAni + " is missing");
    }

    const auto centre = guide::screenCentre();
    m_blink = engine::Scale9Sprite::create(kBlinkImage);
    m_blinkChild = engine::Scale9Sprite::create(kBlinkImage);
    m_blinkChild->setName("blink_s9s");
    m_blinkChild->setBlendFunc(engine::BlendFunc::additive());
    m_blink->addChild(m_blinkChild);
    m_blink->setPosition(centre);
    m_blink->setVisible(false);
    // The negative order puts the highlight behind the card rows, which are added to the same node
    // with the default order.
    m_cardNode->addChild(m_blink, -2);

    // Loads an animation once, hidden and not yet playing. A missing file gives an empty node and
    // a null timeline, so showAniBiPai has to test the timeline but not the node.
    auto still = [this](const char* file, std::shared_ptr<engine::Timeline>& timeline) {
        auto node = engine::LayoutLoader::load(file);
        if (!node) {
            print(std::string("GuideGameCardsLayer: animation ") + file + " is missing");
            node = engine::Node::create();
        } else if ((timeline = engine::LayoutLoader::loadTimeline(file))) {
            node->runAction(timeline);
        }
        node->setVisible(false);
        addChild(node, 5);
        return node;
    };
    m_ruffAni = still(ConstDef::TM_FILE_BIPAI_ANI, m_ruffAniTimeline);
    m_ruffText = still(ConstDef::TM_FILE_BIPAI_TEXT_ANI, m_ruffTextTimeline);
}

void GuideGameCardsLayer::bindButtons()
{
    // Both buttons end the bury in the same way, because the buried cards are fixed whichever one
    // is pressed.
    for (const char* name : {"btn_hideCard", "btn_autohideCard"})
        if (auto b = widget(std::string("panel_btn/") + name))
            b->addClickEventListener([this](engine::Widget&) { onHideCardPressed(); });
    if (auto b = widget("panel_btn/btn_outCard"))
        b->addClickEventListener([this](engine::Widget&) { onBtnOutCard(); });
    // The tip button is shown on the player's turn but does nothing.
}

void GuideGameCardsLayer::onExit()
{
    // Leaving in the middle of a deal stops it, so no further tick changes the hand or posts an
    // event.
    unschedule(kDealTimer);
    WindowBase::onExit();
}

// --- helpers ---

std::shared_ptr<engine::Widget> GuideGameCardsLayer::widget(const std::string& path)
{
    // The button panel no longer hangs under the layout root, so its widgets are looked up in the
    // panel itself. The prefix has 10 characters: "panel_btn/btn_tip" is searched as "btn_tip".
    if (m_btnPanel && path.starts_with("panel_btn/"))
        return find<engine::Widget>(m_btnPanel, path.substr(10));
    return find<engine::Widget>(path);
}

engine::Vec2 GuideGameCardsLayer::worldOf(const std::string& path)
{
    auto w = widget(path);
    // A missing widget gives the point (0, 0), which a caller can't tell from a real position.
    return w ? w->getWorldPosition() : engine::Vec2{};
}

// Chair 0 reads Panel_outcard1, chair 3 Panel_outcard4. The result is in m_cardNode's coordinates,
// so code that places a child of the layer has to convert it through world space, as showOutClock
// does.
engine::Vec2 GuideGameCardsLayer::anchorOf(uint16_t chair) const
{
    auto anchor = _rootNode ? _rootNode->findDescendantByName("Panel_outcard" + std::to_string(chair + 1)) : nullptr;
    if (!anchor)
        return guide::screenCentre();
    return m_cardNode ? m_cardNode->convertToNodeSpace(anchor->getWorldPosition()) : anchor->getWorldPosition();
}

std::shared_ptr<GuideJiaoZhuUI> GuideGameCardsLayer::jiaoZhu() const
{
    // Looked up by tag rather than stored, so the result is null before the first deal and again
    // once setHideCards has removed the panel.
    return std::dynamic_pointer_cast<GuideJiaoZhuUI>(getChildByTag(kTagJiaoZhu));
}

std::shared_ptr<ClockUI> GuideGameCardsLayer::clock(int tag) const
{
    return std::dynamic_pointer_cast<ClockUI>(getChildByTag(tag));
}

bool GuideGameCardsLayer::isDealing() const { return isScheduled(kDealTimer); }

CardList GuideGameCardsLayer::sorted(CardList cards) const
{
    // Works on the by-value copy, which leaves the constant lists in their dealing order.
    m_sort.SortCards(cards, false);
    return cards;
}

void GuideGameCardsLayer::setCards(CardView& view, const CardList& cards, bool stars, int style)
{
    // The atlas follows from which view is passed: the hand uses the large cards, the rows on the
    // table the normal ones.
    ExtCardView::setCards(m_stars, &view == m_hand.get() ? kHandAtlas : kDeskAtlas, &view, cards, stars, style);
}

void GuideGameCardsLayer::showButtons(std::initializer_list<const char*> names, bool shown)
{
    for (const char* name : names)
        if (auto w = widget(std::string("panel_btn/") + name))
            w->setVisible(shown);
}

void GuideGameCardsLayer::setResponding(const char* name, bool on)
{
    if (auto w = widget(std::string("panel_btn/") + name)) {
        // Both are switched together so that a button that takes no touch also looks dimmed.
        w->setEnabled(on);
        w->setBright(on);
    }
}

void GuideGameCardsLayer::setHandCallback(HandCallback fn) { m_handCallback = std::move(fn); }

// Switches between the bury view and the play view. From back to front the bury has the layout at
// 0, the buttons at 1 and the cards at 10; in play the layout rises to 1, with cards and buttons
// at 0. The hand must already hold its cards for the bury, since the step is worked out from their
// number.
void GuideGameCardsLayer::setHandCardStyle(bool bury)
{
    const float width = screenWidth();
    if (auto bg = find("panel_hide_bg"))
        bg->setVisible(bury);
    m_hand->setMaxWidth(width - kScreenMargin);
    if (bury) {
        m_cardNode->setLocalZOrder(10);
        _rootNode->setLocalZOrder(0);
        if (m_btnPanel)
            m_btnPanel->setLocalZOrder(1);
        setLocalZOrder(10);
        // The step gives the cards twice the usable width, enough for two rows: 33 cards on a
        // screen 1280 wide get (1280 - 140) * 2 / 33, about 69. The lower bound of 1 avoids a
        // division by zero for an empty hand.
        const int n = std::max(1, m_hand->getCardCount());
        const float step = (width - kScreenMargin) * 2 / static_cast<float>(n);
        m_hand->setMinHoriSpace(step);
        m_hand->setMaxHoriSpace(step);
        const float h = m_hand->getCardHeight();
        m_hand->setMaxVertSpace(h);
        m_hand->setMinVertSpace(h + 30);
        m_hand->setPosition(guide::screenCentre().x, 250);
    } else {
        _rootNode->setLocalZOrder(1);
        m_cardNode->setLocalZOrder(0);
        if (m_btnPanel)
            m_btnPanel->setLocalZOrder(0);
        setLocalZOrder(0);
        m_hand->setPosition(guide::screenCentre().x, 160);
        m_hand->setCardSize(kNormalCardSize);
    }
}

// --- the deal ---

void GuideGameCardsLayer::dispatchCardStep1()
{
    // dealTick1 takes its progress from the number of cards in the hand, so cards left over here
    // would make the deal start part-way or end at once.
    m_hand->clearCards();
    setHandCardStyle(false);
    m_hand->setMoveAnimationEnable(false);
    // Calling this step again reuses a panel that is still on the table.
    if (!jiaoZhu()) {
        auto panel = GuideJiaoZhuUI::create(m_loader);
        const auto centre = guide::screenCentre();
        panel->setPosition(centre.x, centre.y - 70);
        addChild(panel, 20, kTagJiaoZhu);
    }
    schedule(kDealTimer, [this](double) { dealTick1(); }, kDealSeconds);
}

void GuideGameCardsLayer::dealTick1()
{
    // The count of cards shown is the deal's only counter. With n = 0 the last card, 67, appears;
    // with n = 9 all ten are shown; the next tick finds n = 10 and ends the deal.
    const size_t n = static_cast<size_t>(m_hand->getCardCount());
    auto panel = jiaoZhu();
    if (n >= kDealPart1.size()) {
        // Stopped before the event goes out, so that a listener that starts the second part at
        // once, under the same key, doesn't lose its new timer.
        unschedule(kDealTimer);
        if (panel)
            panel->freshUI(true, GuideJiaoZhuUI::kSpades);
        postEvent(E::E_EVENT_GUIDE_2);
        return;
    }
    const CardList shown(kDealPart1.end() - static_cast<std::ptrdiff_t>(n + 1), kDealPart1.end());
    setCards(*m_hand, shown, true, 1);
    if (panel)
        panel->freshCardsCnt(shown);
    guide::playEffect(GameSoundMgr::Effect::DISPATCH);
}

std::optional<engine::Vec2> GuideGameCardsLayer::getJiaoZhuPos() const
{
    // Empty when the panel is not on the table, so the caller must check before placing a hint.
    auto panel = jiaoZhu();
    return panel ? panel->getUIPos(GuideJiaoZhuUI::kSpades) : std::nullopt;
}

void GuideGameCardsLayer::onGuide3()
{
    // Puts the call on the table in front of the player; it stays until hideCallCards clears it.
    setCards(*m_callRows[0], {kCallCard}, false, 2);
    m_callRows[0]->setVisible(true);
}

void GuideGameCardsLayer::dispatchCardStep2()
{
    // The call has settled the trump, so from here on the stars count spades too.
    m_stars.SetMainColor(kSpades);
    // A counter of its own is needed here because the hand already holds the ten cards of the
    // first part.
    m_dealt2 = 0;
    schedule(kDealTimer, [this](double) { dealTick2(); }, kDealSeconds);
}

void GuideGameCardsLayer::dealTick2()
{
    const int total = static_cast<int>(kDealPart2.size());
    if (m_dealt2 >= total) {
        unschedule(kDealTimer);
        postEvent(E::E_EVENT_GUIDE_3_0);
        return;
    }
    // The hand is rebuilt and sorted on every tick, so a new card lands in its sorted place
    // instead of at the end. The first part is always whole.
    CardList cards = kDealPart1;
    // Takes the second part from its back: with 15 cards and m_dealt2 = 2 the indices are 14, 13
    // and 12, which adds 27, 27 and 29.
    for (int i = 0; i <= m_dealt2; ++i)
        cards.push_back(kDealPart2[static_cast<size_t>(total - 1 - i)]);
    cards = sorted(std::move(cards));
    setCards(*m_hand, cards, true, 1);
    if (auto panel = jiaoZhu())
        panel->freshCardsCnt(cards);
    guide::playEffect(GameSoundMgr::Effect::DISPATCH);
    ++m_dealt2;
}

// --- the bury ---

void GuideGameCardsLayer::setHideCards()
{
    // Gathers all 33 cards, the 25 dealt and the 8 from the bottom, so that the player sees the
    // full choice for the bury.
    CardList all = kDealPart2;
    all.insert(all.end(), kDealPart1.begin(), kDealPart1.end());
    all.insert(all.end(), kBottomCards.begin(), kBottomCards.end());
    setCards(*m_hand, sorted(std::move(all)), true, 1);
    ExtCardView::showHideCard(m_hand.get(), kBottomCards);
    // Must follow setCards, because the bury view derives its step from the number of cards in the
    // hand.
    setHandCardStyle(true);
    if (auto panel = jiaoZhu())
        panel->removeFromParent();
    setHandCallback([this](int type) {
        if (type == CardView::SHOOT_CHANGED)
            onHidecardSelected();
    });
    showButtons({"btn_hideCard", "btn_autohideCard", "img_hideCard"}, true);
    // Both buttons are visible but dead until a touch on the hand has raised the bury cards in
    // onHidecardSelected.
    setResponding("btn_hideCard", false);
    setResponding("btn_autohideCard", false);
    ViewLayout::setText(find(m_btnPanel, "img_hideCard/atlas_hide_num"), "0");
    auto c = ClockUI::create(m_loader.require<GameManager>(ModuleName::GameManager));
    const auto centre = guide::screenCentre();
    c->setPosition(centre.x, centre.y + 125);
    c->setClockTimeAndInterval(kClockSeconds);
    addChild(c, 30, kTagHideClock);
}

// Chair 0's row is enough, as onGuide3 puts the call there.
void GuideGameCardsLayer::hideCallCards() { m_callRows[0]->clearCards(); }

void GuideGameCardsLayer::toHideCards()
{
    showButtons({"btn_hideCard", "btn_autohideCard"}, true);
    // Kept apart from setHideCards so the scene can explain the bury before the hand reacts to
    // touches.
    m_hand->setTouchEnabled(true);
}

void GuideGameCardsLayer::onHidecardSelected()
{
    // The raising below comes back as another selection report; without this test that report
    // would raise the cards and post the event again, over and over.
    if (takeOwnRaise())
        return;
    // Whatever the player picked is dropped and the scripted eight are raised instead, so a touch
    // decides when to bury but not what. This repeats on each later touch until onHideCardPressed
    // removes the callback.
    m_hand->setAllCardsShoot(false);
    raiseOwn(kBuryCards);
    setResponding("btn_hideCard", true);
    setResponding("btn_autohideCard", true);
    ViewLayout::setText(find(m_btnPanel, "img_hideCard/atlas_hide_num"), std::to_string(kBuryCards.size()));
    postEvent(E::E_EVENT_GUIDE_4);
}

// The hand reports our own raising on its next frame, as it reports a touch; that report is not
// the player's and is passed over.
void GuideGameCardsLayer::raiseOwn(const CardList& cards)
{
    CardList before = m_hand->getShootedCards();
    ExtCardView::setCardShoot(m_hand.get(), cards, true);
    CardList after = m_hand->getShootedCards();
    // The mark is set if the selection really changed. When the player has touched exactly the
    // scripted card, raising it changes nothing, and a mark left behind would swallow the player's
    // next touch. Both lists are sorted so that a different order alone doesn't count as a change.
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    m_ownRaise = before != after || m_hand->getShootedCardCount() != static_cast<int>(before.size());
}

bool GuideGameCardsLayer::takeOwnRaise()
{
    // Reading clears the mark, so one raising excuses one report; call it once per selection
    // report and for no other event.
    const bool own = m_ownRaise;
    m_ownRaise = false;
    return own;
}

void GuideGameCardsLayer::onHideCardPressed()
{
    // Removed first, so that lowering and replacing the cards below is not taken for a new choice
    // by the player.
    setHandCallback({});
    m_hand->setAllCardsShoot(false);
    // The hand becomes the fixed list, whatever cards are raised at this moment.
    setCards(*m_hand, sorted(kHandAfterBury), true, 1);
    for (int i = 0; i < m_hand->getCardCount(); ++i)
        m_hand->getCardSprite(i)->setShooted(false);
    ExtCardView::hideHideCard(m_hand.get());
    setHandCardStyle(false);
    showButtons({"btn_hideCard", "btn_autohideCard", "img_hideCard"}, false);
    if (auto c = clock(kTagHideClock))
        c->removeFromParent();
    // Posted last, when the hand, the buttons and the clock are already in their state for play.
    postEvent(E::E_EVENT_GUIDE_5);
}

// --- positions for the scene's hints ---

engine::Vec2 GuideGameCardsLayer::getHideCardPos() const { return m_hand->getWorldPosition(); }

engine::Vec2 GuideGameCardsLayer::getHideCardPos1() const
{
    // The cast is needed because worldOf and widget are not const; the lookup changes nothing in
    // the layer.
    auto self = const_cast<GuideGameCardsLayer*>(this);
    return self->worldOf("panel_btn/btn_hideCard");
}

engine::Vec2 GuideGameCardsLayer::getBtnOutPos() const
{
    auto self = const_cast<GuideGameCardsLayer*>(this);
    return self->worldOf("panel_btn/btn_outCard");
}

GuideGameCardsLayer::MidPos GuideGameCardsLayer::getMidPos() const
{
    // The spread and metrics are brought up to date first, since the edges below are read from the
    // sprites' positions.
    m_hand->expandCards(0, 0);
    m_hand->updateCardMetrics();
    MidPos at;
    const int n = m_hand->getCardCount();
    // An empty hand gives zero for all positions and the height.
    if (n == 0)
        return at;
    // Takes the sprite's position as its centre: a card 120 wide at x = 500 has its left edge at
    // 440 and its right edge at 560.
    auto edge = [](const CardSprite& s, float side) {
        const auto p = s.getWorldPosition();
        return engine::Vec2{p.x + side * s.getContentSize().width / 2, p.y};
    };
    at.left = edge(*m_hand->getCardSprite(0), -1);
    at.right = edge(*m_hand->getCardSprite(n - 1), 1);
    // Stays at the right edge when no plain card is found, so the trump part then covers the whole
    // hand.
    at.middle = at.right;
    at.height = m_hand->getCardHeight();
    // Relies on the sorted hand having its trumps in front, and starts at the second card; the
    // first plain card it meets marks the border.
    for (int i = 1; i < n; ++i) {
        const uint8_t card = m_hand->getCardSprite(i)->getCard();
        if (RePlayGameLogic::GetLogicColor(card, kSpades, kLevel) != GameShare::LOGIC_CARD_COLOR_MAIN) {
            at.middle = edge(*m_hand->getCardSprite(i), -1);
            break;
        }
    }
    return at;
}

engine::Vec2 GuideGameCardsLayer::getCardPos() const
{
    const GuideRound* r = m_data ? m_data->curRound() : nullptr;
    m_hand->expandCards(0, 0);
    m_hand->updateCardMetrics();
    // With no record, an empty play or a card that isn't in the hand, the hint falls back to the
    // hand's own position.
    if (!r || r->outcards.empty())
        return m_hand->getWorldPosition();
    for (int i = 0; i < m_hand->getCardCount(); ++i) {
        auto sprite = m_hand->getCardSprite(i);
        if (sprite->getCard() != r->outcards.front())
            continue;
        engine::Vec2 at = sprite->getWorldPosition();
        const size_t n = r->outcards.size();
        if (n == 1)
            return {at.x, at.y + 30};
        // Aims at the middle of n neighbouring cards, counted from the left edge of the first: at
        // x = 500, with width 120, a step of 50 and two cards, it is 440 + 2 * 50 / 2 = 490. The
        // cards of the play have to lie side by side for this to hold.
        at.x -= sprite->getContentSize().width / 2;
        return {at.x + static_cast<float>(n) * sprite->getHoriRealSpace() / 2, at.y + 30};
    }
    return m_hand->getWorldPosition();
}

} // namespace TrelMoor
