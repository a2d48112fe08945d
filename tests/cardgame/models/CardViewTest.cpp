/*
 * Drives a row of card sprites through layout, touch, change reports, sprite reuse and images, and
 * checks exact positions and event sequences. New cards are laid out at once, while raises,
 * removals and overlay changes are settled on the next frame, which is why tests step the director
 * between acting and checking. Reports collect in one list of the fixture, so a test clears it
 * before each phase it wants to look at alone. Sprites are fetched by index from 0, whereas hit
 * tests, widening and the touch tables count cards from 1.
 */
#include "CardWidgetFixture.h"

#include "engine/base/EventDispatcher.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace TrelMoor::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using Type = CardView::EventType;
constexpr auto S = CardView::SHOOT_CHANGED;
constexpr auto D = CardView::TOUCH_DESK;
constexpr auto T = CardView::TOUCH_TIP;

class CardViewTest : public CardWidgetFixture {
protected:
    // Counts cards by the row index stored in each sprite, so the result shows where the layout
    // broke the row without looking at coordinates. A row index that was skipped would show up as
    // a 0.
    static std::vector<int> cardsPerRow(const CardView& view)
    {
        std::vector<int> rows;
        for (int i = 0; i < view.getCardCount(); ++i) {
            int row = view.getCardSprite(i)->getVertIndex();
            if (row >= static_cast<int>(rows.size()))
                rows.resize(row + 1);
            ++rows[row];
        }
        return rows;
    }
    // Gives positions from 1, to compare directly with the numbers in the touch table.
    static std::vector<int> raisedPositions(const CardView& view)
    {
        std::vector<int> raised;
        for (int i = 0; i < view.getCardCount(); ++i)
            if (view.getCardSprite(i)->isShooted())
                raised.push_back(i + 1);
        return raised;
    }
};

// --- layout ---

struct LayoutCase {
    const char* name;
    int cards;
    // Runs after the width is set to 1200 and before the cards are shown, so the first layout
    // already uses these bounds.
    std::function<void(CardView&)> configure;
    std::vector<int> rows;
    float step;
};

TEST_F(CardViewTest, LayoutTable)
{
    // Equal bounds leave the view a single possible step. For 34 cards it is 70.59 and 1200 /
    // 70.59 gives 17 steps, hence 18 cards in the first row; for 33 it is 72.73, only 16 whole
    // steps fit, hence 17.
    auto bury = [](int n) {
        return [n](CardView& v) {
            v.setMaxHoriSpace(2 * 1200.f / n);
            v.setMinHoriSpace(2 * 1200.f / n);
        };
    };
    // The step is the width divided by the number of cards, held between the bounds. 25 cards get
    // 1200 / 25 = 48; 3 would get 400 and are cut to 72; 60 would get 20 and are raised to 24,
    // where 50 steps fill 1200, so 51 cards stay in the first row and 9 move down. In the last
    // case 1200 / 10 = 120 is cut to 80.
    const std::vector<LayoutCase> cases = {
        {"25 cards share the width", 25, [](CardView&) {}, {25}, 48},
        {"few cards take the maximum step", 3, [](CardView&) {}, {3}, 72},
        {"many cards keep the minimum step and break", 60, [](CardView&) {}, {51, 9}, 24},
        {"bury style with 34 cards: 17 steps fit within the tolerance", 34, bury(34), {18, 16}, 2 * 1200.f / 34},
        {"bury style with 33 cards", 33, bury(33), {17, 16}, 2 * 1200.f / 33},
        {"the horizontal setters keep the bounds ordered", 10,
         [](CardView& v) {
             v.setMaxHoriSpace(30);
             v.setMinHoriSpace(90); // raises the maximum to 90 too
             v.setMaxHoriSpace(80); // lowers the minimum to 80
         },
         {10}, 80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = CardView::createWithFile(kHandAtlas);
        view->setMaxWidth(1200);
        c.configure(*view);
        view->setCards(hand(c.cards));
        EXPECT_THAT(cardsPerRow(*view), ElementsAreArray(c.rows));
        EXPECT_FLOAT_EQ(view->getCurrentHoriSpace(), c.step);
        auto first = view->getCardSprite(0)->getNormalPos();
        // A row of n cards spans n - 1 steps: 25 cards at 48 span 1152, so the first sits at -576.
        float rowWidth = (c.rows[0] - 1) * c.step;
        EXPECT_NEAR(first.x, -rowWidth / 2, 1e-3) << "rows are centred on the origin";
    }
}

// For the hand sheet's 120 by 159 card the horizontal bounds are 1/5 and 3/5 of the width, 24 and
// 72, and the vertical ones 1/5 and 1/2 of the height, 31.8 and 79.5. The default width depends on
// the visible size, so layouts that need fixed numbers set their own.
TEST_F(CardViewTest, StepBoundsFollowTheCardSize)
{
    auto view = CardView::createWithFile(kHandAtlas);
    EXPECT_EQ(view->getCardSize(), (engine::Size{120, 159}));
    EXPECT_FLOAT_EQ(view->getMinHoriSpace(), 24);
    EXPECT_FLOAT_EQ(view->getMaxHoriSpace(), 72);
    EXPECT_FLOAT_EQ(view->getMinVertSpace(), 31.8f);
    EXPECT_FLOAT_EQ(view->getMaxVertSpace(), 79.5f);
    EXPECT_FLOAT_EQ(view->getMaxWidth(), director().getVisibleSize().width - 140);
    auto desk = CardView::createWithFile(kDeskAtlas);
    EXPECT_EQ(desk->getCardSize(), (engine::Size{84, 111})) << "measured from the desk atlas's face-down card";
    EXPECT_FLOAT_EQ(desk->getMaxHoriSpace(), 84 * 3 / 5.f);
}

TEST_F(CardViewTest, TappedCardWidensItsNeighbourhoodAndTheOthersShareTheRest)
{
    auto view = handView(25);
    EXPECT_FLOAT_EQ(view->getCurrentHoriSpace(), 48);
    // Widens 5 cards around card 10, that is 8 to 12, to the maximum step of 72. The other 20
    // share what is left: (1200 - 5 * 72) / 20 = 42. The change takes effect on the next frame.
    view->expandCards(10, 5);
    director().stepFrames(1);
    EXPECT_FLOAT_EQ(view->getCurrentHoriSpace(), 42);
    for (int i = 1; i <= 25; ++i)
        EXPECT_FLOAT_EQ(view->getCardSprite(i - 1)->getHoriRealSpace(), i >= 8 && i <= 12 ? 72 : 42) << "card " << i;
    auto first = view->getCardSprite(0)->getNormalPos().x;
    auto last = view->getCardSprite(24)->getNormalPos().x;
    // 25 cards have 24 gaps. All five widened steps fall among them, so 19 of the 20 narrow ones
    // remain: 360 + 798 = 1158.
    EXPECT_NEAR(last - first, 72 * 5 + 42 * 19, 1e-3) << "the first card's step is not spanned";
    view->expandCards(0, 0);
    EXPECT_FLOAT_EQ(view->getCurrentHoriSpace(), 48) << "(0, 0) only resets, at once";
    EXPECT_FALSE(view->getCardSprite(9)->isExpanded());
}

TEST_F(CardViewTest, CrossedVerticalBoundsSetRowsCardHeightPlus30Apart)
{
    auto view = CardView::createWithFile(kHandAtlas);
    view->setMaxWidth(1200);
    view->setMaxHoriSpace(2 * 1200.f / 34);
    view->setMinHoriSpace(2 * 1200.f / 34);
    // The minimum is deliberately above the maximum. Here the rows end up 189 apart, the minimum,
    // and not 159, so a change that puts the vertical bounds in order the way the horizontal
    // setters do would alter this layout.
    view->setMinVertSpace(159 + 30);
    view->setMaxVertSpace(159);
    view->setCards(hand(34));
    auto top = view->getCardSprite(0)->getNormalPos().y;
    // The first row holds 18 cards, so index 18 opens the second one. Two rows 189 apart and
    // centred lie at +94.5 and -94.5.
    auto bottom = view->getCardSprite(18)->getNormalPos().y;
    EXPECT_FLOAT_EQ(top - bottom, 189);
    EXPECT_FLOAT_EQ(top, 189 * 0.5f) << "the block is centred vertically";
}

TEST_F(CardViewTest, AnchorsPlaceTheRowAndOneCardSitsAtTheOrigin)
{
    struct Case {
        float anchor;
        float firstX;
    };
    // 3 cards at the maximum step 72: the row spans 144.
    for (auto c : std::vector<Case>{{0, 0}, {0.5f, -72}, {1, -144}}) {
        SCOPED_TRACE(c.anchor);
        auto view = CardView::createWithFile(kHandAtlas);
        view->setAnchorPoint({c.anchor, c.anchor});
        view->setCards(hand(3));
        EXPECT_FLOAT_EQ(view->getCardSprite(0)->getNormalPos().x, c.firstX);
        EXPECT_FLOAT_EQ(view->getCardSprite(2)->getNormalPos().x, c.firstX + 144);
        EXPECT_FLOAT_EQ(view->getCardSprite(0)->getNormalPos().y, 0);
        // One card spans no steps, so whatever the anchor it lands on the origin.
        view->setCards(hand(1));
        EXPECT_EQ(view->getCardSprite(0)->getPosition(), (engine::Vec2{0, 0}));
    }
}

TEST_F(CardViewTest, EmptyViewAndOutOfRangeOperationsAreHarmless)
{
    // The same calls must work before any card exists: ranges find nothing to act on, removal
    // reports false and lookups give null instead of failing.
    auto view = handView(0);
    view->updateCardMetrics();
    view->setCardsShoot(1, 5, true);
    view->setCardsExpand(-3, 40);
    view->setCardShoot(0x11, true);
    EXPECT_FALSE(view->removeCard(0x11));
    EXPECT_EQ(view->getCardSprite(0), nullptr);
    EXPECT_THAT(view->getShootedCards(), IsEmpty());
    view->setCards(hand(4));
    EXPECT_EQ(view->getCardSprite(-1), nullptr);
    EXPECT_EQ(view->getCardSprite(4), nullptr);
    // The ends 9 and -2 become -2 to 9 and are then cut to the four cards present. The count is
    // right at once, without a frame in between.
    view->setCardsShoot(9, -2, true);
    EXPECT_EQ(view->getShootedCardCount(), 4) << "reversed ends are swapped and clamped to the row";
}

// --- touch ---

struct TouchCase {
    const char* name;
    int cards;
    std::vector<int> disabled;
    std::vector<int> raisedBefore;
    // Points: a card's centre by 1-based position, or a point off the cards (0) shifted by dx.
    std::function<void(std::function<engine::Vec2(int card, float dx)> at, engine::EventDispatcher&)> touch;
    // Reports are checked twice: those sent while the touch ends, and those the raised-card
    // batching sends one frame later.
    std::vector<Type> atEnd;
    std::vector<Type> nextFrame;
    std::vector<int> raisedAfter;
    int sounds;
    // Whether the widening set up before the touch is undone by it. It is compared just for cases
    // that have cards and play no sound.
    bool spacingReset = false;
    // The default covers the whole scene, so a touch that ends off the cards lowers them unless a
    // case narrows the area.
    engine::Rect shootDown{0, 0, 1364, 768};
};

TEST_F(CardViewTest, TouchTable)
{
    auto tap = [](int card) {
        return [card](auto at, engine::EventDispatcher& e) { e.tap(at(card, 0)); };
    };
    // Starts 50 left of the middle and ends at distance - 50, so the total travel is exactly the
    // distance given. 100 keeps the spacing and 101 resets it, which makes the limit exclusive.
    auto swipe = [](float distance) {
        return [distance](auto at, engine::EventDispatcher& e) {
            e.touchBegan(at(0, -50));
            e.touchMoved(at(0, 0));
            e.touchEnded(at(0, distance - 50));
        };
    };
    // The S at the end of a touch comes even when no card changes, as the swipes show; the S on
    // the next frame needs a card that was really raised or lowered. A slide acts on the range
    // between its first and last card, so jumping from 7 straight to 3 still raises 4, 5 and 6. An
    // end in the tip area reports T in place of D. When the end lies outside the lowering area,
    // both S reports stay away and card 2 stays raised.
    const std::vector<TouchCase> cases = {
        {"tap on card 3", 10, {}, {}, tap(3), {S, D}, {S}, {3}, 1},
        {"tap on a raised card lowers it", 10, {}, {3}, tap(3), {S, D}, {S}, {}, 1},
        {"slide from 3 to 7 across disabled 5", 10, {5}, {},
         [](auto at, engine::EventDispatcher& e) {
             e.touchBegan(at(3, 0));
             for (int k = 4; k <= 7; ++k)
                 e.touchMoved(at(k, 0));
             e.touchEnded(at(7, 0));
         },
         {S, D}, {S}, {3, 4, 6, 7}, 1},
        {"slide backwards from 7 to 3", 10, {}, {},
         [](auto at, engine::EventDispatcher& e) {
             e.touchBegan(at(7, 0));
             e.touchMoved(at(3, 0));
             e.touchEnded(at(3, 0));
         },
         {S, D}, {S}, {3, 4, 5, 6, 7}, 1},
        {"slide ending off the cards lowers everything", 10, {}, {2},
         [](auto at, engine::EventDispatcher& e) {
             e.touchBegan(at(3, 0));
             e.touchMoved(at(4, 0));
             e.touchEnded(at(0, 0));
         },
         {S, D}, {S}, {}, 0, true},
        {"tap on a disabled card acts as a touch off the cards", 10, {3}, {4}, tap(3), {S, D}, {S}, {}, 0},
        {"swipe of 100 keeps the spacing", 10, {}, {}, swipe(100), {S, D}, {}, {}, 0, false},
        {"swipe of 101 resets the spacing", 10, {}, {}, swipe(101), {S, D}, {}, {}, 0, true},
        {"end in the tip area", 10, {}, {},
         [](auto at, engine::EventDispatcher& e) {
             e.touchBegan(at(0, 0));
             e.touchEnded(at(0, 400));
         },
         {S, T}, {}, {}, 0, true},
        {"end outside the auto-lower area reports the desk only", 10, {}, {2}, tap(0), {D}, {}, {2}, 0, false,
         engine::Rect{0, 0, 10, 10}},
        {"empty view", 0, {}, {}, tap(0), {S, D}, {}, {}, 0},
    };
    const engine::Vec2 place{682, 300};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The list belongs to the fixture and outlives a case, so leftovers from the one before
        // must go.
        reports.clear();
        auto view = handView(c.cards);
        view->setPosition(place);
        // An 80 by 80 square centred on (1082, 500), the point that a shift of 400 from x = 682
        // reaches. The other end points stay well to its left.
        view->setTipBound({1082 - 40, 500 - 40, 80, 80});
        view->setShootDownBound(c.shootDown);
        for (int k : c.disabled)
            view->getCardSprite(k - 1)->setDisabled(true);
        for (int k : c.raisedBefore)
            view->getCardSprite(k - 1)->setShooted(true);
        // Widens cards 3 to 7, so the sprite at index 4 is marked as expanded before the touch. An
        // empty view has no such sprite to look at later.
        if (c.cards)
            view->expandCards(5, 5);
        view->addTouchListener();
        view->setTouchEnabled(true);
        // Lets the preparation settle before recording starts. Otherwise the cards raised above
        // would send their own S on the next frame and it would be counted as part of the touch.
        director().stepFrames(1);
        record(*view);
        engine::AudioEngine::instance().clearLog();
        // Card 0 means a point at y = 500, 200 above the row and clear of even a raised card,
        // whose top is at 300 + 79.5 + 27 = 406.5. For real cards the centre can be hit although
        // the cards overlap: at a step of 72 the next card begins 12 to its right.
        auto at = [&](int card, float dx) {
            if (card == 0)
                return engine::Vec2{place.x + dx, 500};
            return view->convertToWorldSpace(view->getCardSprite(card - 1)->getPosition());
        };
        c.touch(at, events());
        EXPECT_THAT(reports, ElementsAreArray(c.atEnd)) << "at the end of the touch";
        reports.clear();
        director().stepFrames(1);
        EXPECT_THAT(reports, ElementsAreArray(c.nextFrame)) << "on the next frame";
        EXPECT_THAT(raisedPositions(*view), ElementsAreArray(c.raisedAfter));
        // One sound goes with a touch that hits a card, however many cards it raises, and none
        // with a touch that ends off them.
        EXPECT_EQ(effectsPlayed("TrelMoor/sound/effect/select_card.mp3"), c.sounds);
        if (c.cards && c.sounds == 0) { // a tap widens on its own
            // Read from the flag and not from positions, because ten cards already lie at the
            // maximum step of 72.
            EXPECT_EQ(!view->getCardSprite(4)->isExpanded(), c.spacingReset) << "spacing reset";
        }
        for (int i = 0; i < view->getCardCount(); ++i)
            EXPECT_FALSE(view->getCardSprite(i)->isSelected()) << "highlights end with the touch";
        // The scene is shared by all cases, so the view leaves it before the next one is added.
        view->removeFromParent();
    }
}

TEST_F(CardViewTest, SlideHighlightsTheRangeSkippingDisabledCardsAndKeepsItBetweenCards)
{
    auto view = handView(10);
    view->setPosition(682, 300);
    view->getCardSprite(4)->setDisabled(true);
    view->addTouchListener();
    view->setTouchEnabled(true);
    auto centre = [&](int k) { return view->convertToWorldSpace(view->getCardSprite(k - 1)->getPosition()); };
    events().touchBegan(centre(3));
    // A single move from card 3 to card 7 must light up the cards between them as well, because
    // the range is taken from where the touch began to where it is now.
    events().touchMoved(centre(7));
    std::vector<int> highlighted;
    for (int i = 0; i < 10; ++i)
        if (view->getCardSprite(i)->isSelected())
            highlighted.push_back(i + 1);
    EXPECT_THAT(highlighted, ElementsAre(3, 4, 6, 7));
    EXPECT_EQ(view->getCardSprite(2)->getColor(), CardSprite::_selectColor);
    EXPECT_EQ(view->getCardSprite(4)->getColor(), CardSprite::_disableColor);
    EXPECT_EQ(view->getCardSprite(2)->faceLayer().getColor(), CardSprite::_selectColor) << "the layers are tinted too";
    // A point between or beyond cards leaves the range as it was, so a finger that strays does not
    // lose the selection. Coming back to card 4 recomputes it from card 3, which drops 5 to 7.
    events().touchMoved({682, 700}); // off the cards: unchanged
    EXPECT_TRUE(view->getCardSprite(6)->isSelected());
    events().touchMoved(centre(4)); // back: the range shrinks
    EXPECT_FALSE(view->getCardSprite(6)->isSelected());
    EXPECT_TRUE(view->getCardSprite(3)->isSelected());
    // Cancelling ends the highlight and gives the normal colour back.
    events().touchCancelled();
    EXPECT_FALSE(view->getCardSprite(3)->isSelected());
    EXPECT_EQ(view->getCardSprite(3)->getColor(), CardSprite::_normalColor);
}

TEST_F(CardViewTest, TouchIsOffUntilEnabledAndTheTopMostRaisedCardIsHit)
{
    auto view = handView(10);
    view->setPosition(682, 300);
    record(*view);
    view->addTouchListener();
    auto centre = view->convertToWorldSpace(view->getCardSprite(2)->getPosition());
    // Adding the listener is not enough; until touch is enabled the tap reaches no card and sends
    // no report.
    events().tap(centre);
    EXPECT_THAT(reports, IsEmpty()) << "touch starts disabled";
    view->setTouchEnabled(true);
    view->getCardSprite(3)->setShooted(true);
    // Settles the raise of card 4 and then drops its report, so the list holds nothing from the
    // setup.
    director().stepFrames(1);
    reports.clear();
    // Above card 3's top edge, inside only raised card 4's box.
    auto sprite4 = view->getCardSprite(3);
    // The point is 100 above the resting centre. A resting card reaches up 79.5 and a raised one
    // 79.5 + 27 = 106.5, so only card 4 contains it, although it is also within card 3's width. It
    // has to be taken from the resting height; the raised one would put it above the card.
    auto above = view->convertToWorldSpace({sprite4->getPosition().x - 50, sprite4->getNormalPos().y + 100});
    EXPECT_EQ(view->hitTest(view->convertToNodeSpace(above)), 4);
    events().tap(above);
    EXPECT_FALSE(view->getCardSprite(3)->isShooted());
}

// --- batching ---

TEST_F(CardViewTest, ChangesReportOnceOnTheNextFrame)
{
    auto view = handView(20);
    record(*view);
    view->setCardsShoot(1, 8, true);
    EXPECT_THAT(reports, IsEmpty());
    director().stepFrames(1);
    EXPECT_THAT(reports, ElementsAre(S)) << "8 cards, one report";
    // The report marks a change and does not repeat while the cards stay raised.
    director().stepFrames(3);
    EXPECT_THAT(reports, ElementsAre(S));

    reports.clear();
    view->setCardsShoot(10, 20, false);
    // 0x1D is the 13th card of this hand and was never raised, like 10 to 20, so neither call
    // changes a state and no report falls due.
    view->setCardShoot(0x1D, false);
    director().stepFrames(2);
    EXPECT_THAT(reports, IsEmpty()) << "lowering lowered cards changes nothing";

    view->setVisible(false);
    // The change made while hidden is kept, not lost: its report comes on the first frame after
    // the view is shown again.
    view->getCardSprite(15)->setShooted(true);
    director().stepFrames(5);
    EXPECT_THAT(reports, IsEmpty()) << "a hidden view waits";
    view->setVisible(true);
    director().stepFrames(1);
    EXPECT_THAT(reports, ElementsAre(S));

    reports.clear();
    // Raised cards disappear here too, yet replacing or clearing the hand does not count as a
    // change of the raised set. Code that depends on that set must refresh it itself after these
    // calls.
    view->setCards(hand(12));
    view->clearCards();
    director().stepFrames(2);
    EXPECT_THAT(reports, IsEmpty()) << "showing and clearing never report";
}

TEST_F(CardViewTest, RaiseAndLowerWithinAFrameLeaveTheCardAtRest)
{
    auto view = handView(5);
    auto card = view->getCardSprite(2);
    auto rest = card->getNormalPos();
    card->setShooted(true);
    // Without the glide a raise moves the sprite at once. The layout on the next frame must then
    // start from the final state and not apply the raise that was already taken back.
    EXPECT_EQ(card->getPosition(), (engine::Vec2{rest.x, rest.y + view->getShootAltitude()}));
    card->setShooted(false);
    director().stepFrames(1);
    EXPECT_EQ(card->getPosition(), rest);
    EXPECT_EQ(card->getDestPos(), rest);
}

TEST_F(CardViewTest, RemovingRenumbersAndRelaysOutOnTheNextFrame)
{
    auto view = handView(5);
    auto last = view->getCardSprite(4);
    auto before = last->getNormalPos();
    ASSERT_TRUE(view->removeCard(view->getCardSprite(1)->getCard()));
    // Removal takes the card out at once, but the drawing order and the positions are renewed on
    // the next frame. Until then the last card keeps order 5.
    EXPECT_EQ(last->getLocalZOrder(), 5);
    director().stepFrames(1);
    EXPECT_EQ(last->getLocalZOrder(), 4);
    // With five cards the last sits at 2 * 72 = 144, with four at 1.5 * 72 = 108, hence 36 less.
    EXPECT_FLOAT_EQ(last->getNormalPos().x, before.x - 36) << "four cards at 72, centred";
}

// --- two decks, reuse, glide ---

TEST_F(CardViewTest, TwoDecksTakeTheFirstCopy)
{
    auto view = handView(0);
    view->setCards({0x21, 0x31, 0x21, 0x4D});
    // Two decks make bytes repeat, so a byte alone does not name a sprite; raising and removing
    // both take the leftmost copy. That is why the removal below takes the raised 0x21 and leaves
    // none raised.
    view->setCardShoot(0x21, true);
    EXPECT_TRUE(view->getCardSprite(0)->isShooted());
    EXPECT_FALSE(view->getCardSprite(2)->isShooted());
    auto second = view->getCardSprite(2);
    EXPECT_TRUE(view->removeCard(0x21));
    EXPECT_THAT(view->getCards(), ElementsAre(0x31, 0x21, 0x4D));
    // The other copy keeps its sprite and moves from index 2 to 1.
    EXPECT_EQ(view->getCardSprite(1), second);
    EXPECT_FALSE(view->removeCard(0x5E));
    EXPECT_THAT(view->getShootedCards(), IsEmpty()) << "the raised copy went";
}

TEST_F(CardViewTest, ShorterListReusesSpritesAndKeepsTheirState)
{
    auto view = handView(6);
    std::vector<CardSpritePtr> before;
    // Holding the pointers keeps the dropped sprites alive, so their missing parent can be checked
    // after the list gets shorter.
    for (int i = 0; i < 6; ++i)
        before.push_back(view->getCardSprite(i));
    before[1]->setShooted(true);
    before[2]->setDisabled(true);
    view->setCards({0x5F, 0x5E, 0x41});
    ASSERT_EQ(view->getCardCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(view->getCardSprite(i), before[i]) << "reused in place";
    EXPECT_THAT(view->getCards(), ElementsAre(0x5F, 0x5E, 0x41));
    // Raised and disabled belong to the place in the row, not to the card: the sprite at index 1
    // now shows 0x5E and is still raised. Whoever shows a new hand must reset these states if they
    // are not wanted.
    EXPECT_TRUE(before[1]->isShooted());
    EXPECT_TRUE(before[2]->isDisabled());
    EXPECT_EQ(before[3]->getParent(), nullptr) << "removed from the end";
    EXPECT_EQ(before[5]->getParent(), nullptr);
    EXPECT_THAT(view->getShootedCards(), ElementsAre(0x5E));
}

TEST_F(CardViewTest, ACardHeldPastItsViewStillWorks)
{
    auto view = handView(3);
    auto held = view->getCardSprite(1);
    view->removeFromParent();
    // The scene and this pointer both let go of the view, so the sprite outlives it. It must cope
    // without a view to ask, and its step then falls back to 0.
    view.reset();
    held->setShooted(true);
    EXPECT_TRUE(held->isShooted());
    EXPECT_FLOAT_EQ(held->getHoriRealSpace(), 0);
}

TEST_F(CardViewTest, GlideReachesItsDestinationIn300ms)
{
    auto view = handView(5);
    view->setMoveAnimationEnable(true);
    auto card = view->getCardSprite(0);
    auto rest = card->getNormalPos();
    card->setShooted(true);
    director().advance(0.1);
    float y = card->getPositionY();
    EXPECT_GT(y, rest.y);
    EXPECT_LT(y, rest.y + 27);
    // After a third of the 0.3 s an even motion would have covered 9 of the 27; the eased one is
    // already past 13.5.
    EXPECT_GT(y - rest.y, 27 * 0.5f) << "eases out: most of the way early";
    director().advance(0.2);
    EXPECT_FLOAT_EQ(card->getPositionY(), rest.y + 27);
}

// --- images ---

TEST_F(CardViewTest, CardImagesFaceOverBackgroundBackForMissingFaces)
{
    auto view = handView(0);
    // The back is reached in two ways. 0x99 has no face image, so the back replaces the whole card
    // and the face layer is hidden; 0x00 is a face-down card, whose back is drawn as a face over
    // the normal background.
    view->setCards({0x41, 0x99, 0x00});
    auto ace = view->getCardSprite(0);
    EXPECT_EQ(ace->getSpriteFrame()->getName(), "TrelMoor/images/card_hand/card_bg.png");
    EXPECT_TRUE(ace->faceLayer().isVisible());
    EXPECT_EQ(ace->faceLayer().getSpriteFrame()->getName(), "TrelMoor/images/card_hand/card_41.png");
    EXPECT_EQ(ace->faceLayer().getPosition(), (engine::Vec2{60, 79.5f}));
    auto unknown = view->getCardSprite(1);
    EXPECT_EQ(unknown->getSpriteFrame()->getName(), "TrelMoor/images/card_hand/card_00.png") << "the back";
    EXPECT_FALSE(unknown->faceLayer().isVisible());
    auto faceDown = view->getCardSprite(2);
    EXPECT_EQ(faceDown->getSpriteFrame()->getName(), "TrelMoor/images/card_hand/card_bg.png");
    EXPECT_EQ(faceDown->faceLayer().getSpriteFrame()->getName(), "TrelMoor/images/card_hand/card_00.png");
    ace->setCard(0x5F);
    EXPECT_EQ(ace->faceLayer().getSpriteFrame()->getName(), "TrelMoor/images/card_hand/card_5f.png");

    // Empties the cache so that neither a background nor a back exists, then adds a single face.
    // The card must use that face as its own image instead of looking for a layer to put it on.
    engine::SpriteFrameCache::instance().removeSpriteFrames();
    engine::SpriteFrameCache::instance().addSpriteFrame(
        engine::SpriteFrame::create("x/card_21.png", nullptr, {0, 0, 50, 60}, {50, 60}), "x/card_21.png");
    auto bare = CardSprite::create(0x21, "x/", nullptr);
    EXPECT_EQ(bare->getSpriteFrame()->getName(), "x/card_21.png") << "no background: the face alone";
    EXPECT_FALSE(bare->faceLayer().isVisible());
}

TEST_F(CardViewTest, FrameOverlayIsAppliedOnTheNextFrame)
{
    auto view = handView(3);
    view->setCardFrame("TrelMoor/images/card_hand/card_light.png");
    EXPECT_FALSE(view->getCardSprite(0)->frameLayer().isVisible());
    director().stepFrames(1);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(view->getCardSprite(i)->frameLayer().isVisible());
    // The fourth card is new and has no overlay yet. It gets it during the call, without waiting
    // for a frame as after setCardFrame.
    view->setCards(hand(4));
    EXPECT_TRUE(view->getCardSprite(3)->frameLayer().isVisible()) << "setCards applies it at once";
    // An unknown frame name takes the overlay away; the one set before does not stay on.
    view->setCardFrame("no_such_frame.png");
    director().stepFrames(1);
    EXPECT_FALSE(view->getCardSprite(0)->frameLayer().isVisible());
    view->setCardFrame("");
    director().stepFrames(1);
    EXPECT_FALSE(view->getCardSprite(0)->frameLayer().isVisible());
}

TEST_F(CardViewTest, PrefixIsTheAtlasDirectory)
{
    EXPECT_EQ(CardView::prefixOf("TrelMoor/images/card_hand/card_hand.png"), "TrelMoor/images/card_hand/");
    EXPECT_EQ(CardView::prefixOf("card_hand.png"), "");
    EXPECT_EQ(CardView::prefixOf("TrelMoor/images/card_hand/"), "TrelMoor/images/card_hand/");
    // A last part without a file extension counts as a directory and gets its slash, while
    // card_hand.png is cut off as a file name.
    EXPECT_EQ(CardView::prefixOf("TrelMoor/images/card_hand"), "TrelMoor/images/card_hand/");
    // With no art to measure, the view falls back to the default card size, and cards are still
    // kept and counted.
    auto missing = CardView::createWithFile("TrelMoor/images/none/none.png");
    EXPECT_EQ(missing->getCardSize(), CardView::kDefaultCardSize);
    missing->setCards({0x41});
    EXPECT_EQ(missing->getCardCount(), 1) << "missing art is no crash";
}

} // namespace
} // namespace TrelMoor::testing
