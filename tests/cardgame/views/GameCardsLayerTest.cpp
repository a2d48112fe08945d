// The card table layer's skeleton: how it is made, its hand layouts, the elapsed-time rule,
// clearing the table, card frames, the new-deal events and the rebuild of the free and dealing
// scenes from a snapshot.
#include "CardTableFixture.h"
#include "support/GameDataProbe.h"
#include "support/LogCapture.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/conf/ConstDefData.h"

#include <gmock/gmock.h>

namespace TrelMoor::testing {
namespace {

namespace E = GameEvents;

// Drives the table layer through calls and posted events, then reads its rows, marks and widgets
// back. fillTable puts something in every place a clear touches, and the three query helpers split
// the result into trick rows, call rows and the rest, because the trick rows empty later than the
// others.
class GameCardsLayerTest : public CardTableFixture {
protected:
    engine::Size screen() const { return engine::Director::instance().getVisibleSize(); }
    // Derived from the visible size, so the expected positions below hold at whatever resolution
    // the tests run.
    engine::Vec2 centre() const { return {screen().width / 2, screen().height / 2}; }

    // Something on every row, a panel and a clock, so that clearing shows.
    void fillTable()
    {
        // Views are numbered from 1 to 4. The call row, the bottom mark and the double image are
        // made visible by hand, so a later hidden state can only come from the code under test.
        for (uint16_t v = 1; v <= 4; ++v) {
            layer->outCardView(v)->setCards({0x11, 0x12});
            layer->callCardView(v)->setCards({0x22});
            layer->callCardView(v)->setVisible(true);
            layer->chaoDiMark(v)->setVisible(true);
            layer->doubleImage(v)->setVisible(true);
        }
        layer->handCardView()->setCards({0x31, 0x32, 0x33});
        layer->showUnknownCards(true);
        layer->showJiaoZhuUI(true);
        for (const char* name : {"btn_tip", "btn_outCard", "btn_hideCard", "btn_autohideCard", "img_hideCard", "panel_auto"})
            layer->widget(name)->setVisible(true);
        // The slot number doubles as the child tag, which is how the tests later find and remove
        // each clock.
        for (int slot : GameCardsLayer::kClockSlots)
            layer->addChild(ClockUI::create(), 0, slot);
    }

    // Returns a count instead of a yes or no, so a partial clear shows up as 1 to 3. Full is 4 and
    // cleared is 0.
    int trickRowsHolding() const
    {
        int n = 0;
        for (uint16_t v = 1; v <= 4; ++v)
            n += layer->outCardView(v)->getCardCount() > 0;
        return n;
    }
    // A single leftover in any view makes this false: cards in the call row, the row still
    // visible, or either of its two marks still shown.
    bool callRowsCleared() const
    {
        for (uint16_t v = 1; v <= 4; ++v)
            if (layer->callCardView(v)->getCardCount() > 0 || layer->callCardView(v)->isVisible() ||
                layer->chaoDiMark(v)->isVisible() || layer->doubleImage(v)->isVisible())
                return false;
        return true;
    }
    // Covers the hand, the unknown cards, the panel and the widgets fillTable switched on. Clocks
    // and trick rows are left out because they follow rules of their own and are checked
    // separately.
    bool restCleared() const
    {
        return hand().empty() && layer->unknownCardView()->getCardCount() == 0 && !panel() && !shown("btn_tip") &&
               !shown("btn_outCard") && !shown("btn_hideCard") && !shown("btn_autohideCard") &&
               !shown("img_hideCard") && !shown("panel_auto");
    }
};

TEST_F(GameCardsLayerTest, IsMadeByItsModuleNameWithItsRowsAndPublishesTheHandAndTrickPlaces)
{
    openCardTable();
    // The shared data holds the hand view weakly, hence the lock before its address is compared
    // with the layer's own view.
    auto shared = loader.require<ConstDef::Data>(ModuleName::ConstDefData);
    EXPECT_EQ(shared->HAND_CARD_VIEW.lock().get(), layer->handCardView());
    for (uint16_t v = 1; v <= 4; ++v) {
        SCOPED_TRACE(v);
        // The shared positions are indexed from 0 and the views from 1, so view 3 is found at
        // index 2.
        EXPECT_EQ(shared->OUT_CARD_POS[v - 1], layer->widget("Panel_outcard" + std::to_string(v))->getWorldPosition());
        EXPECT_EQ(layer->outCardView(v)->getPosition(), shared->OUT_CARD_POS[v - 1]);
        EXPECT_EQ(layer->outCardView(v)->getMinHoriSpace(), 50);
        EXPECT_EQ(layer->outCardView(v)->getMaxHoriSpace(), 50);
        EXPECT_FALSE(layer->callCardView(v)->isVisible());
    }
    // The anchor sets which way a row grows: view 2 is pinned at its right edge and spreads left,
    // view 4 is pinned at its left edge and spreads right, and view 1 stays centred.
    EXPECT_EQ(layer->outCardView(2)->getAnchorPoint(), (engine::Vec2{1, 0.5f}));
    EXPECT_EQ(layer->outCardView(4)->getAnchorPoint(), (engine::Vec2{0, 0.5f}));
    EXPECT_EQ(layer->outCardView(1)->getAnchorPoint(), (engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(layer->callCardView(1)->getPosition(), (engine::Vec2{centre().x, centre().y + 90}));
    EXPECT_EQ(layer->unknownCardView()->getPosition(), (engine::Vec2{centre().x, centre().y + 240}));
    EXPECT_EQ(layer->cardsNode()->getLocalZOrder(), 0);
    EXPECT_EQ(layer->blinkImage()->getLocalZOrder(), -2);
    EXPECT_FALSE(layer->blinkImage()->isVisible());
    ASSERT_TRUE(layer->blinkImage()->getChildByName("blink_s9s"));
    // The tip area of the hand is the play button.
    EXPECT_EQ(layer->handCardView()->getTipBound(), layer->widget("btn_outCard")->getWorldBoundingBox());
    EXPECT_FALSE(printedLine("is missing"));
}

TEST_F(GameCardsLayerTest, TheBuryAndTheNormalHandLayouts)
{
    openCardTable();
    gameStart();
    Bytes cards;
    // Suit repeats every 4 and value every 13, so the 25 cards are all different: i = 0 gives
    // 0x11, i = 1 gives 0x22 and i = 24 gives 0x1C.
    for (int i = 0; i < 25; ++i)
        cards.push_back(uint8_t(0x10 * (1 + i % 4) + 1 + i % 13));
    deal(cards);
    const float w = screen().width;
    const float h = screen().height;
    const engine::Vec2 c = centre();
    auto& view = *layer->handCardView();

    // The expected state after one showHandCards call: draw orders, the backdrop, the area in
    // which raised cards are lowered, and the width and place of the hand.
    struct Case {
        bool bury;
        int rootZ, cardsZ, buttonsZ, layerZ;
        bool backdrop;
        engine::Rect autoLower;
        float maxWidth;
        engine::Vec2 at;
    };
    // Bury comes first, so the normal case also proves that every bury setting is undone. The
    // lowering area always reaches the top of the screen: with a height of 720, bury starts at 360
    // + 210 = 570 and is 150 high, while normal starts at 360 and is 360 high.
    const std::vector<Case> cases = {
        {true, 0, 10, 1, 10, true, {0, c.y + 210, w, h - c.y - 210}, w - 90, {c.x, 250}},
        {false, 1, 0, 0, 0, false, {0, c.y, w, h - c.y}, w - 140, {c.x, 160}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.bury ? "bury" : "normal");
        layer->showHandCards(k.bury);
        EXPECT_EQ(hand().size(), 25u);
        EXPECT_TRUE(view.isTouchEnabled());
        EXPECT_EQ(layer->rootNode()->getLocalZOrder(), k.rootZ);
        EXPECT_EQ(layer->cardsNode()->getLocalZOrder(), k.cardsZ);
        EXPECT_EQ(layer->widget("panel_btn")->getLocalZOrder(), k.buttonsZ);
        EXPECT_EQ(layer->getLocalZOrder(), k.layerZ);
        EXPECT_EQ(shown("panel_hide_bg"), k.backdrop);
        EXPECT_EQ(view.getShootDownBound(), k.autoLower);
        EXPECT_EQ(view.getMaxWidth(), k.maxWidth);
        EXPECT_EQ(view.getPosition(), k.at);
    }
    layer->showHandCards(true);
    // Minimum and maximum are equal, which fixes the spacing. The factor 2 comes from the two rows
    // sharing 25 cards: at a width of 1280 it is 2 * 1190 / 25 = 95.2.
    EXPECT_FLOAT_EQ(view.getMinHoriSpace(), 2 * (w - 90) / 25);
    EXPECT_FLOAT_EQ(view.getMaxHoriSpace(), 2 * (w - 90) / 25);
    EXPECT_EQ(view.getMinVertSpace(), view.getCardHeight() + 30);
    EXPECT_EQ(view.getMaxVertSpace(), view.getCardHeight());
    // The current spacing is read only after a frame has run, since the lines above check just the
    // configured limits.
    director().stepFrames(1);
    EXPECT_EQ(view.getCurrentVertSpace(), view.getCardHeight() + 30) << "two rows, card height + 30 apart";
    // Back to the normal layout: one row again, card size as the hand atlas has it.
    layer->showHandCards(false);
    director().stepFrames(1);
    EXPECT_EQ(view.getCardSize(), CardView::kDefaultCardSize);
    // One row has to fit all 25 cards, so they sit closer together than in the two-row layout.
    EXPECT_LT(view.getCurrentHoriSpace(), 2 * (w - 90) / 25);
    // The hand is the store's, sorted, with nothing raised.
    Bytes sorted = store().handCards()[1];
    // Sorts a local copy, so the store's own order stays as it was dealt.
    client().logic().SortCards(sorted);
    EXPECT_EQ(hand(), sorted);
    EXPECT_TRUE(raised().empty());
}

TEST_F(GameCardsLayerTest, TheElapsedTimeOfTheSceneIsUsedOncePerLayer)
{
    TrelMoor::msg::Scene dealing;
    dealing.phase = GS::GAME_SCENE_SENDCARDS;
    // The snapshot carries milliseconds and the layer answers in seconds, so 3500 becomes 3.5.
    dealing.sceneTimerPassed = 3500;
    openCardTable(0, dealing);
    EXPECT_DOUBLE_EQ(layer->getSceneTimePass(), 3.5);
    // The first read uses the time up, so a second caller in the same layer gets 0 and does not
    // skip ahead again.
    EXPECT_DOUBLE_EQ(layer->getSceneTimePass(), 0);
    // A new layer starts afresh.
    layer->removeFromParent();
    makeLayer();
    // The same 3.5 comes back without a new snapshot, so the used-up state belongs to the layer
    // and not to the stored time.
    EXPECT_DOUBLE_EQ(layer->getSceneTimePass(), 3.5);
}

TEST_F(GameCardsLayerTest, ClearingTheTableNowOrWithTheTrickRowsLater)
{
    openCardTable();
    struct Case {
        double delay;
        double early;   // seconds after which the trick rows still hold their cards
        double cleared; // seconds after which they are empty
    };
    // A negative early value skips the check before the deadline, for the case where the rows go
    // on the very next frame.
    for (const Case& k : {Case{0, -1, 1.0 / 60}, Case{2, 1.9, 2.05}}) {
        SCOPED_TRACE(k.delay);
        fillTable();
        layer->timerClearTable(k.delay);
        // Checked before any time is stepped: everything but the trick rows must be cleared within
        // the call itself, whatever the delay.
        EXPECT_TRUE(callRowsCleared());
        EXPECT_TRUE(restCleared());
        EXPECT_EQ(trickRowsHolding(), 4) << "the trick rows wait at least a frame";
        if (k.early > 0) {
            director().step(k.early);
            EXPECT_EQ(trickRowsHolding(), 4);
        }
        // Steps only the time that remains. For the delayed case that is 2.05 - 1.9 = 0.15
        // seconds, and for the immediate one 1/60 - 0, a single frame.
        director().step(k.cleared - std::max(0.0, k.early));
        EXPECT_EQ(trickRowsHolding(), 0);
        for (int slot : GameCardsLayer::kClockSlots)
            layer->removeChildByTag(slot);
    }
}

TEST_F(GameCardsLayerTest, CardFramesFollowTheirTriggers)
{
    openCardTable();
    constexpr uint32_t kFrame = 2701;
    const std::string normal = "public/images/card_frame/frame_hai_1.png";
    const std::string small = "public/images/card_frame/frame_hai_2.png";
    struct Case {
        const char* name;
        std::function<void()> trigger;
        std::vector<uint16_t> views; // the views whose rows take the frame
        bool hand;
    };
    const std::vector<Case> cases = {
        {"data ready", [] { postEvent(E::EVENT_DATA_INIT_COMPLETE); }, {1}, true},
        {"player 3 came", [] { postEvent(E::EVENT_USER_COME, {3}); }, {3}, false},
        {"the player left", [] { postEvent(E::EVENT_USER_LEFT, {1}); }, {2, 3, 4}, false},
        {"player 2 left", [] { postEvent(E::EVENT_USER_LEFT, {2}); }, {2}, false},
        {"tools used", [] { postEvent(E::EVENT_ALL_USE_TOOL); }, {2, 3, 4}, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        for (uint16_t v = 1; v <= 4; ++v) {
            // Wipes the frames left by the previous case, then writes the id straight into the
            // store without an event, so any frame seen afterwards was put there by the trigger.
            layer->updateFrame(v, 0);
            TrelMoor::GameDataProbe::state(store())._userData[v].cardFrame = kFrame;
        }
        k.trigger();
        std::vector<uint16_t> framed;
        for (uint16_t v = 1; v <= 4; ++v) {
            const std::string& f = layer->outCardView(v)->getCardFrame();
            // The call row and the trick row of a view must always carry the same frame, so the
            // trick row can stand for both below.
            EXPECT_EQ(layer->callCardView(v)->getCardFrame(), f);
            if (!f.empty()) {
                EXPECT_EQ(f, small);
                framed.push_back(v);
            }
        }
        // The views are collected in ascending order, so the expected lists must be ascending too.
        EXPECT_EQ(framed, k.views);
        // The hand takes the normal image while the rows take the small one, and only the
        // data-ready trigger reaches the hand.
        EXPECT_EQ(layer->handCardView()->getCardFrame(), k.hand ? normal : "");
    }
    // An id without an entry gives no frame.
    TrelMoor::GameDataProbe::state(store())._userData[1].cardFrame = 9999;
    postEvent(E::EVENT_DATA_INIT_COMPLETE);
    EXPECT_EQ(layer->handCardView()->getCardFrame(), "");
    EXPECT_EQ(layer->outCardView(1)->getCardFrame(), "");
}

TEST_F(GameCardsLayerTest, ANewDealAndTheClearingEvents)
{
    openCardTable();
    // One event, whether it clears the table, and the clock slots that must survive it.
    struct Case {
        const char* name;
        std::function<void()> post;
        bool clears;
        std::vector<int> clocksLeft;
    };
    const std::vector<int> all(GameCardsLayer::kClockSlots.begin(), GameCardsLayer::kClockSlots.end());
    const std::vector<Case> cases = {
        {"game start", [] { postEvent(E::EVENT_GAME_START); }, true, all},
        {"the player is ready", [] { postEvent(E::EVENT_USER_READY, {1}); }, true, all},
        {"another player is ready", [] { postEvent(E::EVENT_USER_READY, {3}); }, false, all},
        {"clean result", [] { postEvent(E::E_EVENT_CLEAN_RESULT); }, true, {GameCardsLayer::TAG_CLOCK_CHAODI}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        fillTable();
        // Raised in every round but checked only after the loop, where one more game start has to
        // lower it.
        layer->_hadDepositEgg = true;
        k.post();
        // The trick rows need at least a frame to empty, so checking straight after the event
        // would be too early.
        director().stepFrames(2);
        EXPECT_EQ(callRowsCleared(), k.clears);
        EXPECT_EQ(restCleared(), k.clears);
        EXPECT_EQ(trickRowsHolding(), k.clears ? 0 : 4);
        EXPECT_EQ(clocksShown(), k.clocksLeft);
        for (int slot : GameCardsLayer::kClockSlots)
            layer->removeChildByTag(slot);
    }
    postEvent(E::EVENT_GAME_START);
    EXPECT_FALSE(layer->_hadDepositEgg);
}

TEST_F(GameCardsLayerTest, ARebuildInTheFreeAndDealingScenesLeavesAnEmptyTable)
{
    for (int phase : {GS::GAME_SCENE_FREE, GS::GAME_SCENE_PLAYBEGIN, GS::GAME_SCENE_SENDCARDS}) {
        SCOPED_TRACE(phase);
        openCardTable();
        fillTable();
        // Set to the opposite of the expected result, so the check below passes only if the
        // rebuild turns it on.
        layer->_canOutcard = false;
        TrelMoor::msg::Scene body;
        body.phase = uint16_t(phase);
        body.handCards[0] = {0x11, 0x12, 0x13};
        // The snapshot has to be delivered before the frame event, which is what leads to the
        // single rebuild event counted below.
        sceneMessage(body);
        frameEvent("FRAME_INIT_COMPLETE");
        ASSERT_EQ(countPosts(E::EVENT_FRAME_INIT_COMPLETE), 1u);
        director().stepFrames(2);
        EXPECT_TRUE(layer->_canOutcard);
        EXPECT_TRUE(callRowsCleared());
        EXPECT_TRUE(restCleared());
        EXPECT_EQ(trickRowsHolding(), 0);
        // Clocks are checked in the free scene alone; the other two phases make no claim about
        // them.
        if (phase == GS::GAME_SCENE_FREE) {
            EXPECT_TRUE(clocksShown().empty());
        }
        EXPECT_TRUE(hand().empty()) << "the hand waits for the next phase";
        EXPECT_FALSE(panel());
        for (int slot : GameCardsLayer::kClockSlots)
            layer->removeChildByTag(slot);
        // Gives the next phase a fresh fixture, so nothing from this one carries over, the count
        // of posted events included. Ending on SetUp keeps the pairs balanced, as the framework
        // runs TearDown once more after the body.
        TearDown();
        SetUp();
    }
}

TEST_F(GameCardsLayerTest, AMissingLayoutIsLoggedAndTheLayerStillWorks)
{
    openCardTable();
    engine::FileUtils::instance().setSearchPaths({"/nonexistent"});
    // Without the purge a layout loaded by openCardTable could still be served from the cache, and
    // the bad search path would go unnoticed.
    engine::LayoutLoader::purgeCache();
    layer->removeFromParent();
    {
        // The capture must exist before the layer is made, because the message is logged while it
        // is being built.
        testsupport::LogCapture log;
        makeLayer();
        EXPECT_EQ(log.count("GameCardsLayer: layout TrelMoor/ui/GameCardsLayer.csb is missing"), 1u);
    }
    // These calls run on a layer that has no layout behind it. Getting through them is the main
    // point, and the hand stays empty because nothing was dealt.
    layer->showHandCards(false);
    layer->timerClearTable(0);
    postEvent(E::EVENT_GAME_START);
    director().stepFrames(2);
    EXPECT_TRUE(hand().empty());
}

} // namespace
} // namespace TrelMoor::testing
