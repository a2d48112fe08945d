// The status strip over a real card table: trick facts from plays that arrive through the real
// client and store, the count notice and the compare mark from taps on the hand, and the waiting,
// reconnection and fee notices from the store's bus events.
#include "PlayTableFixture.h"
#include "support/GameDataProbe.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/views/GamePlayStatus.h"
#include "cardgame/views/ViewLayout.h"

#include "engine/nodes/Sprite.h"

namespace TrelMoor::testing {
namespace {

namespace E = GameEvents;

// Drives the status strip with real plays, taps and bus events, then reads back its widgets by
// path. For a table in play, openPlay hands a PlayTable to the base fixture, and onLayerMade adds
// the strip to the scene; the notice tests open the bare card table and call makeStatus
// themselves. Facts no play supplies are written into the store through GameDataProbe first, and
// the event that makes the strip look at them is posted after that. Seats passed to play count
// from 0, while the view ids in the store and in event arguments count from 1, with 1 for the
// player.
class StatusTest : public PlayTableFixture {
protected:
    void TearDown() override
    {
        // Null when a test never made a strip, as in the card points test, and when TearDown has
        // already run once.
        if (status)
            status->removeFromParent();
        // The test's own reference goes before the base fixture takes down the scene and the
        // loader that the strip was made with.
        status.reset();
        PlayTableFixture::TearDown();
    }

    // The play scene from a snapshot; the strip is made through the loader right after the card
    // table layer.
    void openPlay(Bytes hand, uint16_t leader, uint16_t turn, TrelMoor::msg::PerChair<Bytes> trick = {})
    {
        PlayTable t;
        t.hand = std::move(hand);
        t.trick = std::move(trick);
        t.leader = leader;
        t.turn = turn;
        PlayTableFixture::openPlay(t);
    }
    void onLayerMade() override { makeStatus(); }
    void makeStatus()
    {
        auto kind = loader.require<LayerClass>(ModuleName::GamePlayStatus);
        // A failed assertion leaves just this helper, not the test that called it, so status is
        // still null afterwards.
        ASSERT_TRUE(kind);
        status = std::dynamic_pointer_cast<GamePlayStatus>(kind->create(loader, {}));
        ASSERT_TRUE(status);
        scene->addChild(status);
    }
    bool visible(std::string_view path) const
    {
        // A path with no widget counts as hidden, so a false result covers both cases.
        auto node = status->widget(path);
        return node && node->isVisible();
    }
    std::string textOf(std::string_view path) const { return ViewLayout::textOf(status->widget(path)); }
    engine::NodePtr strip() const { return status->widget("img_turnlogiccolor"); }
    // Column 0 to 3 of the suit image shown, or -1 when none is.
    int suitColumn() const
    {
        // The sprite is found by its tag under the holder, so a missing holder, a missing sprite
        // and a child of another type all end in -1.
        auto holder = status->widget("img_turnlogiccolor/node_color");
        auto sprite = holder ? std::dynamic_pointer_cast<engine::Sprite>(holder->getChildByTag(GamePlayStatus::kSuitSpriteTag))
                             : nullptr;
        if (!sprite)
            return -1;
        // The suit images lie side by side in one texture, so the left edge divided by the width
        // of one image gives the column: a rectangle 50 wide that starts at 100 is column 2.
        return int(sprite->getTextureRect().origin.x / sprite->getTextureRect().size.width);
    }

    std::shared_ptr<GamePlayStatus> status;
};

TEST_F(StatusTest, CardPointsAreFivesTensAndKings)
{
    // The low four bits decide the points: 5 gives 5, A and D give 10, the other values here give
    // 0. The high four bits differ between the scoring cards without changing that.
    for (auto [card, points] : {std::pair{0x35, 5}, {0x2A, 10}, {0x1D, 10}, {0x4C, 0}, {0x41, 0}, {0x4E, 0}, {0x19, 0}})
        EXPECT_EQ(GamePlayStatus::pointsOf(uint8_t(card)), points) << int(card);
}

TEST_F(StatusTest, ThePlayersOwnLeadShowsOnlyThePointsInTheCompactFormUntilAnotherSeatLeads)
{
    openPlay({0x35, 0x16, 0x27, 0x3D, 0x33}, 0, 0);
    auto s = strip();
    ASSERT_TRUE(s);
    // The layout's full form.
    const engine::Size wide{200, 44};
    // Where the full form keeps the strip, the score and its mark. The compact form moves the
    // score and the mark, so these are checked again once the full form returns.
    const float x = 682, scoreX = 120, markX = 165;

    play(0, GS::CARD_TYPE_SINGLE, {0x35}, 1);
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(textOf("img_turnlogiccolor/label_score"), "5");
    for (auto part : {"img_mainvalue", "img_color", "node_color", "img_splitline"})
        EXPECT_FALSE(visible(std::string("img_turnlogiccolor/") + part)) << part;
    // The compact form is anchored at its left middle and the full form at its centre, so the
    // anchor has to change together with the width.
    EXPECT_EQ(s->getAnchorPoint(), (engine::Vec2{0, 0.5f}));
    EXPECT_FLOAT_EQ(s->getContentSize().width, GamePlayStatus::kCompactWidth);
    EXPECT_FLOAT_EQ(s->getContentSize().height, wide.height);
    EXPECT_FLOAT_EQ(status->widget("img_turnlogiccolor/label_score")->getPositionX(), GamePlayStatus::kCompactScoreX);
    EXPECT_FLOAT_EQ(status->widget("img_turnlogiccolor/img_labelscore")->getPositionX(), GamePlayStatus::kCompactScoreMarkX);

    // The ten adds to the five already on the table: 5 + 10 = 15.
    play(1, GS::CARD_TYPE_SINGLE, {0x3A}, 2);
    EXPECT_EQ(textOf("img_turnlogiccolor/label_score"), "15");

    // The trick is cleared: the strip goes; a lead by the right-hand seat brings the full form back.
    postEvent(E::EVENT_CLEAR_OUT_CARDS);
    EXPECT_FALSE(s->isVisible());
    // The event below carries no arguments, so the leading seat has to be in the store before it
    // is posted. View id 4 stands for a seat other than the player's, which ends the compact form.
    TrelMoor::GameDataProbe::state(store())._firstOutViewId = 4;
    postEvent(E::E_EVENT_OUT_CARD, {});
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(s->getAnchorPoint(), (engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(s->getContentSize(), wide);
    EXPECT_FLOAT_EQ(s->getPositionX(), x);
    EXPECT_FLOAT_EQ(status->widget("img_turnlogiccolor/label_score")->getPositionX(), scoreX);
    EXPECT_FLOAT_EQ(status->widget("img_turnlogiccolor/img_labelscore")->getPositionX(), markX);
}

TEST_F(StatusTest, APlainSuitLeadShowsItsColumnAndTheTricksPoints)
{
    // Hearts (suit 3) led as a pair by chair 2; chair 3 follows with a king and a five.
    openPlay({0x36, 0x37, 0x16, 0x27}, 2, 2);
    play(2, GS::CARD_TYPE_SAME_2, {0x39, 0x39}, 3);
    // The pair of nines is worth nothing; the king brings 10 and the five 5, which makes the 15
    // expected below.
    play(3, GS::CARD_TYPE_NULL, {0x3D, 0x35}, 0);
    EXPECT_TRUE(visible("img_turnlogiccolor"));
    EXPECT_EQ(textOf("img_turnlogiccolor/label_score"), "15");
    EXPECT_FALSE(visible("img_turnlogiccolor/img_mainvalue"));
    EXPECT_TRUE(visible("img_turnlogiccolor/node_color"));
    // Columns count from 0 and suits from 1, so suit 3 is expected in column 2.
    EXPECT_EQ(suitColumn(), 2);
    EXPECT_FALSE(visible("img_cardselecttip"));
}

// The table in play with the strip above it: hearts led as a pair, followed with a king and a
// five, and the player to follow with a raised card that beats the trick.
TEST_F(StatusTest, TheTableInPlayWithTheStripLooksAsStored)
{
    openPlay({0x3D, 0x3C, 0x33, 0x36, 0x17, 0x1B, 0x28, 0x2A, 0x45, 0x4C}, 2, 2);
    play(2, GS::CARD_TYPE_SAME_2, {0x39, 0x39}, 3);
    play(3, GS::CARD_TYPE_NULL, {0x3D, 0x35}, 0);
    director().step(0.1);
    tapLoweredCard(0x3D);
    tapLoweredCard(0x3C);
    // These assertions stop the test before the picture is compared, so a missing strip or a wrong
    // score is reported as such and not as a picture difference.
    ASSERT_TRUE(visible("img_turnlogiccolor"));
    ASSERT_EQ(textOf("img_turnlogiccolor/label_score"), "15");
    director().stepFrames(2);
    expectTableLooksLike("table_in_play_with_strip.png");
}

TEST_F(StatusTest, ATrumpLeadShowsTheMarkAndTheSplitLine)
{
    openPlay({0x36, 0x37, 0x16, 0x27}, 3, 3);
    // This card carries no points, and the score label is still expected to read 0 rather than be
    // empty.
    play(3, GS::CARD_TYPE_SINGLE, {0x41}, 0);
    EXPECT_TRUE(visible("img_turnlogiccolor/img_mainvalue"));
    EXPECT_TRUE(visible("img_turnlogiccolor/img_splitline"));
    EXPECT_FALSE(visible("img_turnlogiccolor/img_color"));
    EXPECT_FALSE(visible("img_turnlogiccolor/node_color"));
    EXPECT_EQ(textOf("img_turnlogiccolor/label_score"), "0");
}

TEST_F(StatusTest, AFiveCardLeadOnThePlayersTurnShowsTheCountsInsteadOfTheStrip)
{
    openPlay({0x31, 0x33, 0x34, 0x36, 0x37, 0x38, 0x16}, 3, 3);
    play(3, GS::CARD_TYPE_THROW_CARD, {0x3D, 0x3C, 0x3B, 0x3A, 0x39}, 0);
    director().step(0.1);
    EXPECT_FALSE(visible("img_turnlogiccolor"));
    ASSERT_TRUE(visible("img_cardselecttip"));
    EXPECT_EQ(textOf("img_cardselecttip/Image_55/label_expert"), "5");
    const std::string before = textOf("img_cardselecttip/Image_55/label_sels");
    // The number of raised cards is read, not assumed to be zero, because the label must agree
    // with the hand whatever is already raised at this point.
    const int raisedBefore = layer->handCardView()->getShootedCardCount();
    EXPECT_EQ(before, std::to_string(raisedBefore));
    // Raise one more card: the count follows.
    for (uint8_t card : {uint8_t(0x16), uint8_t(0x38)}) {
        // The second card is tapped only if the first tap left the count unchanged, so the loop
        // stops acting after the first tap that counts.
        if (layer->handCardView()->getShootedCardCount() == raisedBefore)
            tapLoweredCard(card);
    }
    EXPECT_EQ(textOf("img_cardselecttip/Image_55/label_sels"),
              std::to_string(layer->handCardView()->getShootedCardCount()));
    // Without this check the comparison above would also hold if neither tap had changed anything.
    EXPECT_NE(layer->handCardView()->getShootedCardCount(), raisedBefore);
}

TEST_F(StatusTest, TheCompareMarkShowsOnlyForAPlayableSelectionThatBeatsTheTrick)
{
    openPlay({0x3D, 0x33, 0x17, 0x28}, 3, 3);
    play(3, GS::CARD_TYPE_SINGLE, {0x35}, 0);
    director().step(0.1);
    struct Case {
        uint8_t card;
        bool shown;
    };
    // The king of the led suit beats the five, the three of that suit does not, and 0x17 is of
    // another suit while the hand still holds the led one. The shown case comes first, so the two
    // after it also prove that the mark is taken down again.
    for (auto [card, shown] : {Case{0x3D, true}, Case{0x33, false}, Case{0x17, false}}) {
        SCOPED_TRACE(int(card));
        tapLoweredCard(card);
        EXPECT_EQ(visible("img_comparecard"), shown);
    }
}

TEST_F(StatusTest, WaitingNoticesFollowBuryingAndReGrabbing)
{
    openCardTable();
    makeStatus();
    // Gives one string for both facts, so a hidden notice and a wrong text fail in the same
    // comparison.
    auto waiting = [&] { return visible("img_discard") ? textOf("img_discard/label_tip") : std::string("none"); };

    // The player is the one burying, so there is nobody to wait for; view id 3 below is another
    // seat and brings the notice up.
    TrelMoor::GameDataProbe::state(store())._lastHideViewId = 1;
    postEvent(E::E_EVENT_HIDE_CARDS);
    EXPECT_EQ(waiting(), "none");
    TrelMoor::GameDataProbe::state(store())._lastHideViewId = 3;
    postEvent(E::E_EVENT_HIDE_CARDS);
    EXPECT_EQ(waiting(), "等待其他玩家埋底牌");
    auto bg = status->widget("img_discard");
    auto label = status->widget("img_discard/label_tip");
    // The background is sized from its text, with 40 added to the width, and the label is centred
    // in it. A text 200 wide gives a background of 240 with the label at 120.
    EXPECT_FLOAT_EQ(bg->getContentSize().width, label->getContentSize().width + 40);
    EXPECT_FLOAT_EQ(label->getPositionX(), bg->getContentSize().width / 2);
    // The notice sits 90 above the middle of the visible height: a height of 750 puts it at 465.
    EXPECT_FLOAT_EQ(bg->getPositionY(), engine::Director::instance().getVisibleSize().height / 2 + 90);
    postEvent(E::E_EVENT_PUT_HIDECARD, {3});
    EXPECT_EQ(waiting(), "none");

    // The argument is the seat now asked to re-grab: the player's own seat shows no notice, seat 2
    // does.
    postEvent(E::EVENT_CHAODI_PLAYER, {1});
    EXPECT_EQ(waiting(), "none");
    postEvent(E::EVENT_CHAODI_PLAYER, {2});
    EXPECT_EQ(waiting(), "等待其他玩家炒底");
    postEvent(E::E_EVENT_CHAODI, {});
    EXPECT_EQ(waiting(), "none");
}

TEST_F(StatusTest, TheReconnectionNoticeFollowsTheSceneAndTheSeats)
{
    struct Case {
        const char* name;
        int scene;
        uint16_t lastBurier;
        uint16_t chaoDiSeat;
        const char* shown;
    };
    // In the re-grab scene, equal seats mean that the re-grabber is burying again. Otherwise the
    // seat after chaoDiSeat is next, wrapping from 4 to 1: 4 leads to the player and shows
    // nothing, 2 leads to seat 3 and shows the wait.
    const Case cases[] = {
        {"burying, the player buries", GS::GAME_SCENE_HIDECARD, 1, 65535, "none"},
        {"burying, another buries", GS::GAME_SCENE_HIDECARD, 2, 65535, "等待其他玩家埋底牌"},
        {"re-grab seat re-buries, the player", GS::GAME_SCENE_CHAODI, 1, 1, "none"},
        {"re-grab seat re-buries, another", GS::GAME_SCENE_CHAODI, 3, 3, "等待其他玩家埋底牌"},
        {"re-grab, the player is next", GS::GAME_SCENE_CHAODI, 2, 4, "none"},
        {"re-grab, another is next", GS::GAME_SCENE_CHAODI, 4, 2, "等待其他玩家炒底"},
        {"playing", GS::GAME_SCENE_PLAY, 2, 65535, "none"},
    };
    openCardTable();
    makeStatus();
    // One strip serves every row, and each hidden row after the first follows a shown one, so the
    // rows also check that an old notice is cleared.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        client().SetGameScene(c.scene);
        TrelMoor::GameDataProbe::state(store())._lastHideViewId = c.lastBurier;
        TrelMoor::GameDataProbe::state(store())._chaodiViewId = c.chaoDiSeat;
        postEvent(E::EVENT_FRAME_INIT_COMPLETE);
        EXPECT_EQ(visible("img_discard") ? textOf("img_discard/label_tip") : std::string("none"), c.shown);
    }
}

TEST_F(StatusTest, TheFeeNoticeShowsOncePerTableInWealthRoomsWithAFee)
{
    struct Case {
        const char* name;
        host::ScoreType kind;
        // An empty value means the fee is not known, which is a separate case from a known fee of
        // 0; neither brings up the notice.
        std::optional<uint32_t> fee;
        bool shown;
    };
    const Case cases[] = {
        {"wealth room, fee 30", host::ScoreType::WEALTH, 30, true},
        {"wealth room, fee 0", host::ScoreType::WEALTH, 0, false},
        {"wealth room, no fee known", host::ScoreType::WEALTH, std::nullopt, false},
        {"score room, fee 30", host::ScoreType::NORMAL, 30, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openCardTable();
        makeStatus();
        TrelMoor::GameDataProbe::state(store())._scoreType = c.kind;
        TrelMoor::GameDataProbe::state(store())._taxValue = c.fee;
        // The notice depends on this once-per-table flag, so each case must start with it still
        // set.
        ASSERT_TRUE(store().isFirstTaifei());
        postEvent(E::EVENT_GAME_START);
        auto fee = status->widget("img_taxbg");
        EXPECT_EQ(fee->isVisible(), c.shown);
        if (c.shown) {
            EXPECT_EQ(textOf("img_taxbg/label_tip"), "本场门票消耗30金蛋");
            // The notice is visible but fully transparent at first. It reaches full opacity after
            // 0.4 seconds, and a further 2.35 seconds see it hidden again.
            EXPECT_EQ(fee->getOpacity(), 0);
            director().step(0.2);
            director().step(0.2);
            EXPECT_EQ(fee->getOpacity(), 255);
            director().step(2.0);
            director().step(0.35);
            EXPECT_FALSE(fee->isVisible());
            // The next deal at the same table: no notice.
            EXPECT_FALSE(store().isFirstTaifei());
            postEvent(E::EVENT_GAME_START);
            EXPECT_FALSE(fee->isVisible());
        }
        // The flag lasts as long as the table, so each case gets a new fixture. The last SetUp
        // leaves one standing for the TearDown that the test framework runs itself.
        TearDown();
        SetUp();
    }
}

} // namespace
} // namespace TrelMoor::testing
