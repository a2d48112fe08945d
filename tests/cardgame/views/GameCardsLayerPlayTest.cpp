// Trick play on the card table: the player's turn (usable cards, forced plays, the play button,
// hints, automatic play, the cover, the tips and guides) and the table side (plays arriving,
// trick ends with their pause, failed throws, allowed wrong plays), through the real client and
// store, from snapshots and table messages.
#include "PlayTableFixture.h"
#include "TablePicture.h"
#include "support/GameDataProbe.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/conf/ConstDef.h"
#include "cardgame/conf/ConstDefData.h"
#include "cardgame/views/GamePlayAnim.h"
#include "cardgame/views/GameManager.h"
#include "cardgame/views/GameSoundMgr.h"
#include "cardgame/views/guide/GuideLabel.h"

#include "engine/nodes/ArmatureDataManager.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/UserDefault.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace TrelMoor::testing {
namespace {

using ::testing::ElementsAre;
namespace E = GameEvents;

// Base of both groups of tests here. Messages name chairs from 0 while the layer's rows are
// numbered by view from 1: the player in chair 0 is view 1, and chairs 1, 2 and 3 are views 2, 3
// and 4. Tests that walk through cases call TearDown and SetUp themselves after each round, so
// TearDown runs several times in one test and must cope with a fixture on which no table has been
// opened.
class PlayTest : public PlayTableFixture {
protected:
    void TearDown() override
    {
        // The counters decide whether a guide is shown, so a value left behind would change what a
        // later test sees. They are zeroed through the layer, which is why this comes before the
        // base class takes the table down; without a layer there is nothing to reset them with.
        for (const char* key : {GameCardsLayer::kTurnEndKey, GameCardsLayer::kPlayCountKey, GameCardsLayer::kTouchGuideKey})
            if (layer)
                layer->setCounter(key, 0);
        PlayTableFixture::TearDown();
    }

    void trickEnd(uint16_t winner)
    {
        // The winner is a chair, not a view. The table takes it from this message, so a test may
        // name a winner the cards themselves would not give.
        tableMessage(GameOpcode::SUB_S_TURN_END, TrelMoor::msg::TurnEnd{winner, std::nullopt});
    }
    void option(uint32_t bits)
    {
        tableMessage(GameOpcode::SUB_S_GAME_OPTION, TrelMoor::msg::GameOption{bits});
    }

    void tapWidget(const char* name)
    {
        // The widget must exist, because the pointer is dereferenced unchecked. The frame that
        // follows lets the tap take effect before the caller looks at the result.
        tap(*layer->widget(name));
        director().stepFrames(1);
    }
    std::vector<bool> greyed() const
    {
        std::vector<bool> out;
        for (int i = 0; i < layer->handCardView()->getCardCount(); ++i)
            out.push_back(layer->handCardView()->getCardSprite(i)->isDisabled());
        return out;
    }
    Bytes sorted(Bytes cards)
    {
        // Works on its own copy and uses the client's own ordering, so an expected hand can be
        // compared with the one on screen, which is shown sorted while the client keeps the order
        // of the deal.
        client().logic().SortCards(cards);
        return cards;
    }
    // What SendOutCards would send for these cards, built from the client's hand positions.
    std::string clockText() const
    {
        // A missing clock becomes the text "none", so a comparison fails with a readable message
        // instead of a null pointer.
        auto c = clock(GameCardsLayer::TAG_CLOCK_OUTCARD);
        return c ? c->getTimeText() : "none";
    }
};

// --- the player's turn ---

TEST_F(PlayTest, AForcedFollowIsRaisedMarkedAndSentByARelease)
{
    // A pair of hearts led from the left; the player holds exactly two hearts.
    auto t = following({0x39, 0x39, 0x15, 0x16, 0x27, 0x41}, {0x3A, 0x3A});
    t.turn = 0;
    openPlay(t);
    director().stepFrames(1);
    EXPECT_THAT(raised(), ElementsAre(0x39, 0x39));
    EXPECT_TRUE(shown("unique_out_img"));
    EXPECT_TRUE(layer->_isOnlyCards);
    // A forced play gets a clock of 2 seconds instead of the usual 30.
    EXPECT_EQ(clockText(), "2");
    EXPECT_TRUE(enabled("btn_outCard"));
    // Only the two forced cards stay usable; each of the other cards in the hand must be grey.
    for (int i = 0; i < layer->handCardView()->getCardCount(); ++i) {
        auto sprite = layer->handCardView()->getCardSprite(i);
        EXPECT_EQ(sprite->isDisabled(), sprite->getCard() != 0x39) << "card " << int(sprite->getCard());
    }
    // A touch ending in the auto-lower area off the cards lowers both: that plays them.
    const size_t before = requestCount();
    // The count is taken before the touch so that the assertion measures this one play, whatever
    // was sent while the table opened.
    const auto c = screenCentre();
    events().tap({40, c.y + 200});
    director().stepFrames(2);
    ASSERT_EQ(requestCount(), before + 1);
    // The payload ends with positions in the hand, not card values: the two hearts stand at 0 and
    // 1, hence the closing 0, 1.
    EXPECT_EQ(lastRequest(), std::make_pair(GameOpcode::SUB_C_OUT_CARD, Bytes{2, 2, 0, 0, 1}));
}

TEST_F(PlayTest, TheForcedPlayMarkerSaysSoAndLeavesTheHandAndTheButtonsClear)
{
    // Eight cards make a wider hand than in the test before, which gives the marker more sprites
    // to collide with.
    auto t = following({0x39, 0x39, 0x15, 0x16, 0x27, 0x41, 0x4B, 0x1C}, {0x3A, 0x3A});
    t.turn = 0;
    openPlay(t);
    director().step(0.5); // the forced cards glide up
    auto* marker = layer->widget("unique_out_img");
    ASSERT_TRUE(marker && shown("unique_out_img"));
    ASSERT_THAT(raised(), ElementsAre(0x39, 0x39));
    // The box is taken only after the cards have risen, since raised cards reach higher than
    // resting ones and are the likeliest to touch the marker.
    const auto box = marker->getWorldBoundingBox();
    for (int i = 0; i < layer->handCardView()->getCardCount(); ++i)
        EXPECT_FALSE(overlaps(box, layer->handCardView()->getCardSprite(i)->getWorldBoundingBox())) << "card " << i;
    for (const char* other : {"btn_tip", "btn_outCard"})
        EXPECT_FALSE(overlaps(box, layer->widget(other)->getWorldBoundingBox())) << other;
    auto* words = dynamic_cast<engine::Text*>(marker->findDescendantByName("text_unique_out").get());
    ASSERT_TRUE(words);
    EXPECT_EQ(words->getString(), "唯一出法");
    // The right string in the node does not prove that anything is visible, so the rendered
    // picture is checked as well: more than 40 light pixels must lie inside the marker's box.
    EXPECT_GT(countPixels(fullSizePicture(*scene), box).light, 40) << "its words are drawn";
}

TEST_F(PlayTest, TheHintAndPlayButtonsSayWhatTheyDoAndThePlayButtonGreysWhileTheCardsCannotGo)
{
    // Two hearts can answer the single heart, so nothing is forced or raised in advance and the
    // play button starts out disabled.
    auto t = following({0x39, 0x35, 0x17, 0x28, 0x2A, 0x41, 0x4B, 0x1C}, {0x3A});
    t.turn = 0;
    openPlay(t);
    director().stepFrames(1);
    auto* tip = layer->button("btn_tip");
    auto* play = layer->button("btn_outCard");
    ASSERT_TRUE(tip && play);
    EXPECT_EQ(tip->getTitleText(), "提示");
    EXPECT_EQ(play->getTitleText(), "出牌");
    struct Case {
        Bytes raisedCards;
        bool playable;
    };
    for (const Case& c : {Case{{}, false}, Case{{0x39}, true}}) {
        SCOPED_TRACE(c.playable ? "a heart raised" : "nothing raised");
        // Lowering everything first keeps one round's selection out of the next; the empty case
        // then really has nothing raised.
        layer->handCardView()->setAllCardsShoot(false);
        layer->raiseCards(c.raisedCards);
        director().stepFrames(1);
        ASSERT_EQ(enabled("btn_outCard"), c.playable);
        const auto picture = fullSizePicture(*scene);
        // The look is judged by the share of coloured pixels within the button: over half when it
        // is usable, under a tenth when grey. The hint button is measured in the same picture and
        // must stay coloured in both rounds.
        const auto playLooks = countPixels(picture, play->getWorldBoundingBox());
        if (c.playable)
            EXPECT_GT(playLooks.colouredShare(), 0.5);
        else
            EXPECT_LT(playLooks.colouredShare(), 0.1) << "grey while the cards cannot go";
        EXPECT_GT(playLooks.light, 40) << "the title shows in both looks";
        const auto tipLooks = countPixels(picture, tip->getWorldBoundingBox());
        EXPECT_GT(tipLooks.colouredShare(), 0.5);
        EXPECT_GT(tipLooks.light, 40);
    }
}

TEST_F(PlayTest, AForcedFollowGoesOutWhenItsShortClockEndsExceptInAFriendRoom)
{
    // The two rounds differ only in the kind of room, so the differing request count can come from
    // nothing else.
    for (bool friendRoom : {false, true}) {
        SCOPED_TRACE(friendRoom ? "friend room" : "other room");
        auto t = following({0x39, 0x39, 0x15, 0x16, 0x27, 0x41}, {0x3A, 0x3A});
        t.friendRoom = friendRoom;
        openPlay(t);
        const size_t before = requestCount();
        // The forced clock runs for 2 seconds. After the first nothing may have been sent; after
        // the second the raised pair goes out by itself, except in a friend room, where the count
        // stays as it was.
        director().step(1.0);
        EXPECT_EQ(requestCount(), before);
        director().step(1.0);
        EXPECT_EQ(requestCount(), before + (friendRoom ? 0 : 1));
        if (!friendRoom) {
            EXPECT_EQ(lastRequest(), std::make_pair(GameOpcode::SUB_C_OUT_CARD, Bytes{2, 2, 0, 0, 1}));
        }
        // Each round needs an untouched table, so the fixture is taken down and set up by hand;
        // the framework does this only once per test.
        TearDown();
        SetUp();
    }
}

TEST_F(PlayTest, FollowingASingleANewCardReplacesTheRaisedOne)
{
    // With 0x39 and 0x35 both able to follow 0x3A there is a real choice, so no card is marked or
    // raised and the clock is the full 30 seconds.
    openPlay(following({0x39, 0x35, 0x17, 0x28}, {0x3A}));
    EXPECT_FALSE(layer->_isOnlyCards);
    EXPECT_FALSE(shown("unique_out_img"));
    EXPECT_TRUE(raised().empty());
    EXPECT_EQ(clockText(), "30");
    tapCard(0x39);
    director().stepFrames(1);
    EXPECT_THAT(raised(), ElementsAre(0x39));
    // One card is all this trick allows. Touching a second candidate must lower the first instead
    // of leaving two raised, which could not be played.
    tapCard(0x35);
    director().stepFrames(2);
    EXPECT_THAT(raised(), ElementsAre(0x35));
    EXPECT_TRUE(enabled("btn_outCard"));
    // The event must carry the final selection, so that its listeners agree with the cards seen
    // raised.
    EXPECT_EQ(lastPayload(E::EVENT_CARDS_SELECT_CHANGED)->cards, Bytes{0x35});
}

TEST_F(PlayTest, FollowingAPairATouchRaisesTheCandidatePairAndAnotherSwitches)
{
    // Two pairs of hearts can answer the led pair. One touch has to raise both cards of a pair,
    // and a touch on the other pair has to lower the first two.
    openPlay(following({0x39, 0x39, 0x35, 0x35, 0x17}, {0x3A, 0x3A}));
    ASSERT_TRUE(layer->_autotips);
    tapCard(0x35);
    director().stepFrames(2);
    EXPECT_THAT(raised(), ElementsAre(0x35, 0x35));
    tapCard(0x39);
    director().stepFrames(2);
    EXPECT_THAT(raised(), ElementsAre(0x39, 0x39));
}

TEST_F(PlayTest, ThePlayButtonSendsOncePerTwoSeconds)
{
    openPlay(following({0x39, 0x35, 0x17, 0x28}, {0x3A}));
    tapCard(0x39);
    director().stepFrames(1);
    ASSERT_TRUE(enabled("btn_outCard"));
    const size_t before = requestCount();
    // The second tap falls inside the 2 second lock and must not send the cards again.
    tapWidget("btn_outCard");
    tapWidget("btn_outCard");
    EXPECT_EQ(requestCount(), before + 1);
    EXPECT_EQ(lastRequest(), std::make_pair(GameOpcode::SUB_C_OUT_CARD, Bytes{1, 1, 0, 0}));
    EXPECT_THAT(hand(), ::testing::Contains(0x39)) << "the hand waits for the server";
    // No answer from the server has arrived, so the card is still in the hand and still raised.
    // Once the lock has run out the same play can be sent again.
    director().step(2.0);
    tapWidget("btn_outCard");
    EXPECT_EQ(requestCount(), before + 2);
}

TEST_F(PlayTest, AnUnplayableSelectionTouchedOnThePlayButtonShowsTheReason)
{
    // An empty lead means the player leads the trick. The key names the text expected in the tip.
    struct Case {
        const char* name;
        Bytes lead;
        Bytes raise;
        const char* key;
    };
    const std::vector<Case> cases = {
        {"leading two colours", {}, {0x39, 0x15}, "SHOOT_DIFF_COLOR"},
        {"following with too many", {0x3A}, {0x39, 0x35}, "SHOOT_MANEY_CARD"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        PlayTable t;
        t.hand = {0x39, 0x35, 0x15, 0x28};
        // A led card is placed in front of chair 3, which makes the player a follower. With no
        // lead the table keeps its defaults.
        if (!k.lead.empty()) {
            t.trick[3] = k.lead;
            t.leader = 3;
        }
        openPlay(t);
        layer->raiseCards(k.raise);
        director().stepFrames(1);
        EXPECT_FALSE(enabled("btn_outCard"));
        // The greyed button must still notice the touch, because this is how the player learns why
        // the cards cannot go.
        tap(*layer->widget("btn_outCard"));
        director().stepFrames(1);
        ASSERT_TRUE(lastPayload(E::EVENT_SHOW_TIP));
        EXPECT_EQ(lastPayload(E::EVENT_SHOW_TIP)->text, tableText(loader, k.key));
        // Without this check the comparison above would also pass if the key were missing and both
        // sides came out empty.
        EXPECT_FALSE(lastPayload(E::EVENT_SHOW_TIP)->text.empty());
        TearDown();
        SetUp();
    }
}

TEST_F(PlayTest, TheHintCyclesThroughEveryCandidate)
{
    openPlay(following({0x39, 0x35, 0x17, 0x28}, {0x3A}));
    // The expected order is read from the client, so the test fixes the cycling and not the
    // ranking of the candidates.
    const auto tips = client().TipCards();
    ASSERT_EQ(tips.size(), 2u);
    std::vector<Bytes> shownTips;
    // Three taps on two candidates show the wrap: first, second, then the first again.
    for (int i = 0; i < 3; ++i) {
        tapWidget("btn_tip");
        director().stepFrames(1);
        shownTips.push_back(raised());
    }
    EXPECT_EQ(shownTips, (std::vector<Bytes>{tips[0], tips[1], tips[0]}));
}

TEST_F(PlayTest, TheHintWithoutACandidateDoesNothing)
{
    PlayTable t;
    // An empty hand is the one sure way to have no candidate. The hint then has nothing to cycle
    // through and must neither raise a card nor fail.
    t.hand = {};
    t.turn = 0;
    openPlay(t);
    ASSERT_TRUE(client().TipCards().empty());
    tapWidget("btn_tip");
    EXPECT_TRUE(raised().empty());
}

TEST_F(PlayTest, AutomaticPlaySendsTheFirstCandidateOneSecondIntoTheTurnButNotInThePause)
{
    auto t = following({0x39, 0x35, 0x17, 0x28}, {0x3A});
    t.delegated = true;
    // Opened with false, the table is still before the player's first clock. The 1.51 seconds
    // below bring it to the start of the turn, and the automatic play follows one second later.
    openPlay(t, false);
    EXPECT_TRUE(shown("panel_auto"));
    director().step(1.51);
    EXPECT_FALSE(shown("unique_out_img"));
    size_t before = requestCount();
    director().step(1.0);
    ASSERT_EQ(requestCount(), before + 1);
    const auto tips = client().TipCards();
    EXPECT_EQ(lastRequest().first, GameOpcode::SUB_C_OUT_CARD);
    // The play arrives and wins the trick for the player: no play during the pause.
    play(0, GS::CARD_TYPE_SINGLE, tips[0], 1);
    // Each play names the chair to act next. The last one and the trick end both point back to
    // chair 0, so the player is due to lead, with only the pause in between.
    play(1, GS::CARD_TYPE_SINGLE, {0x33}, 2);
    play(2, GS::CARD_TYPE_SINGLE, {0x34}, 0);
    trickEnd(0);
    before = requestCount();
    // The pause lasts 2 seconds: at 1.9 nothing may go out, and at 2.1 the full clock is running.
    // One more second puts the new turn at 1.1 seconds, past the point where automatic play acts.
    director().step(1.9);
    EXPECT_EQ(requestCount(), before) << "nothing during the pause";
    director().step(0.2);
    EXPECT_EQ(clockText(), "30");
    director().step(1.0);
    EXPECT_EQ(requestCount(), before + 1);
}

TEST_F(PlayTest, TheAutoPlayCoverFollowsTheServerAndItsTapLeavesAutoPlay)
{
    PlayTable t;
    t.hand = {0x39, 0x35};
    t.turn = 1;
    openPlay(t);
    EXPECT_FALSE(shown("panel_auto"));
    // The message names a chair. Chair 2 going automatic must leave the player's own table
    // uncovered.
    tableMessage(GameOpcode::SUB_S_TRUSTEE, TrelMoor::msg::Trustee{2, true});
    EXPECT_FALSE(shown("panel_auto")) << "another seat";
    tableMessage(GameOpcode::SUB_S_TRUSTEE, TrelMoor::msg::Trustee{0, true});
    ASSERT_TRUE(shown("panel_auto"));
    EXPECT_TRUE(enabled("panel_auto"));
    tapWidget("panel_auto");
    // The tap only asks to leave automatic play. The cover is tied to the server's answer, so it
    // stays until the message for chair 0 says false.
    EXPECT_EQ(lastRequest(), std::make_pair(GameOpcode::SUB_C_TRUSTEE, Bytes{0}));
    EXPECT_TRUE(shown("panel_auto")) << "until the server confirms";
    tableMessage(GameOpcode::SUB_S_TRUSTEE, TrelMoor::msg::Trustee{0, false});
    EXPECT_FALSE(shown("panel_auto"));
}

TEST_F(PlayTest, TheBuyToolsGuideFiresOnTheFirstPlayAfterTheFirstTrickOfTheFourthDeal)
{
    // Only the pair 3 and 1 fires. The other rows each change one of the two counters, so a test
    // of just one of them could not pass.
    struct Case {
        int playCount;
        int turnEnd;
        bool fires;
    };
    for (const Case& k : {Case{3, 1, true}, Case{2, 1, false}, Case{3, 0, false}, Case{3, 2, false}}) {
        SCOPED_TRACE(std::to_string(k.playCount) + "/" + std::to_string(k.turnEnd));
        PlayTable t;
        t.hand = {0x39, 0x35, 0x17, 0x28};
        openPlay(t);
        // The counters are written directly, after the table has opened, in place of playing three
        // deals and a trick.
        layer->setCounter(GameCardsLayer::kPlayCountKey, k.playCount);
        layer->setCounter(GameCardsLayer::kTurnEndKey, k.turnEnd);
        layer->raiseCards({0x39});
        director().stepFrames(1);
        tapWidget("btn_outCard");
        EXPECT_EQ(countPosts(E::EVENT_GUIDE_BUYTOOLS), k.fires ? 1u : 0u);
        // Firing raises the trick counter from 1 to 2, which is the state of the last row, where
        // nothing fires. That step is what keeps the guide from appearing twice in a deal.
        EXPECT_EQ(layer->counter(GameCardsLayer::kTurnEndKey), k.turnEnd + (k.fires ? 1 : 0));
        TearDown();
        SetUp();
    }
}

TEST_F(PlayTest, TheFingerGuideIsShownOncePerUser)
{
    PlayTable t;
    t.hand = {0x39, 0x35, 0x15, 0x28};
    openPlay(t);
    // The guide appears only while this counter is 0, so it is cleared whatever earlier runs may
    // have stored.
    layer->setCounter(GameCardsLayer::kTouchGuideKey, 0);
    // Two raised cards of different colours cannot be led, so the touch that follows cannot turn
    // into a play.
    layer->raiseCards({0x39, 0x15});
    director().stepFrames(1);
    events().tap({20, 20}); // below the hand's auto-lower area, off the cards
    director().stepFrames(1);
    ASSERT_TRUE(layer->fingerGuide());
    EXPECT_EQ(layer->fingerGuide()->getPosition(), (engine::Vec2{screenCentre().x + 320, screenCentre().y + 170}));
    EXPECT_EQ(layer->fingerGuide()->getLocalZOrder(), 1000);
    ASSERT_TRUE(layer->fingerGuide()->getChildByName("GuideFiger"));
    auto label = dynamic_cast<GuideLabel*>(layer->fingerGuide()->getChildByName("GuideLabel").get());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), tableText(loader, "GUIDE_TOUCH_CARD"));
    EXPECT_FALSE(label->arrowVisible());
    EXPECT_EQ(label->getPosition(), (engine::Vec2{60, -170}));
    EXPECT_EQ(layer->counter(GameCardsLayer::kTouchGuideKey), 1);
    // The next touch removes it, and it never comes back.
    events().tap({20, 20});
    director().stepFrames(1);
    EXPECT_FALSE(layer->fingerGuide());
    // The same selection and touch as the first time. With the counter at 1 they must no longer
    // bring up the guide.
    layer->raiseCards({0x39, 0x15});
    events().tap({20, 20});
    director().stepFrames(1);
    EXPECT_FALSE(layer->fingerGuide());
}

// --- plays arriving and tricks ---

TEST_F(PlayTest, PlaysArriveInOverlappingRowsAndALeadClearsTheLastTrick)
{
    // Chair 1 leads and the player comes last, so the trick fills views 2, 3, 4 and then 1.
    openPlay(chairOneLeads({0x39, 0x35, 0x17, 0x28, 0x2A}));
    play(1, GS::CARD_TYPE_SINGLE, {0x3A}, 2);
    play(2, GS::CARD_TYPE_SINGLE, {0x3B}, 3);
    play(3, GS::CARD_TYPE_SINGLE, {0x3C}, 0);
    EXPECT_EQ(clockText(), "30");
    tapCard(0x39);
    tapWidget("btn_outCard");
    play(0, GS::CARD_TYPE_SINGLE, {0x39}, 1);
    // The player's own card flies from the hand to the row. The row stays hidden until it lands,
    // or the card would be seen in both places.
    EXPECT_FALSE(layer->outCardView(1)->isVisible()) << "during the flight";
    director().step(0.1);
    EXPECT_THAT(hand(), ::testing::Not(::testing::Contains(0x39))) << "the card flew to the row";
    EXPECT_TRUE(layer->outCardView(1)->isVisible());
    EXPECT_THAT(layer->outCardView(1)->getCards(), ElementsAre(0x39));
    std::vector<int> z;
    // The views are listed in the order of play. Each later play lies one step higher, so it
    // overlaps the ones before it.
    for (uint16_t v : {2, 3, 4, 1})
        z.push_back(layer->outCardView(v)->getLocalZOrder());
    EXPECT_EQ(z, (std::vector<int>{0, 1, 2, 3}));
    trickEnd(3);
    // This passes the 2 second pause. The event then goes out once, yet the rows keep their cards:
    // it is the next lead that empties them.
    director().step(2.1);
    EXPECT_EQ(countPosts(E::EVENT_CLEAR_OUT_CARDS), 1u);
    for (uint16_t v = 1; v <= 4; ++v)
        EXPECT_EQ(layer->outCardView(v)->getCardCount(), 1) << "the finished trick stays, view " << v;
    // A lead starts the stacking over, so the winner's row drops from order 2 to 0 while the other
    // three rows are emptied.
    play(3, GS::CARD_TYPE_SINGLE, {0x21}, 0);
    EXPECT_EQ(layer->outCardView(4)->getLocalZOrder(), 0);
    for (uint16_t v : {1, 2, 3})
        EXPECT_EQ(layer->outCardView(v)->getCardCount(), 0) << "the lead cleared view " << v;
    EXPECT_THAT(layer->outCardView(4)->getCards(), ElementsAre(0x21));
}

TEST_F(PlayTest, ABigJokerSingleStaysHiddenUntilTheAnimationHandsItBack)
{
    openPlay(chairOneLeads({0x39, 0x35}));
    // The row is shown again by an event from the animation layer, so that layer has to be in the
    // scene; without it the joker would stay hidden.
    auto kind = loader.require<LayerClass>(GamePlayAnim::kModuleName);
    scene->addChild(kind->create(loader, {}));
    play(1, GS::CARD_TYPE_SINGLE, {0x5F}, 2);
    EXPECT_FALSE(layer->outCardView(2)->isVisible());
    auto ani = lastPayload(E::EVENT_PLAY_ANI);
    ASSERT_TRUE(ani);
    EXPECT_EQ(ani->key, "out_kingcard");
    // The animation lasts between 1.2 and 1.4 seconds. The row must still be hidden at the first
    // mark and visible at the second.
    director().step(1.2);
    EXPECT_FALSE(layer->outCardView(2)->isVisible());
    director().step(0.2);
    EXPECT_EQ(countPosts(E::E_EVENT_KING_OUTCARD), 1u);
    EXPECT_TRUE(layer->outCardView(2)->isVisible());
    // An ordinary single takes the other path: it uses a different animation key and its row is
    // visible straight away.
    play(2, GS::CARD_TYPE_SINGLE, {0x33}, 3);
    EXPECT_TRUE(layer->outCardView(3)->isVisible());
    EXPECT_EQ(lastPayload(E::EVENT_PLAY_ANI)->key, "out_card");
}

TEST_F(PlayTest, TheBiggestFlagFollowsTheTrickWinnerWithTheOptionBit)
{
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        openPlay(chairOneLeads({0x39, 0x35}));
        option(on ? GS::GAME_OPT_SHOWBIGGESTFLAG : 0);
        play(1, GS::CARD_TYPE_SINGLE, {0x3A}, 2);
        // The only play so far must be winning, so the flag stands at the view the store reports.
        // Without the option bit the layer holds the invalid view.
        EXPECT_EQ(layer->bigFlagView(), on ? store().turnWinViewId() : GameCardsLayer::kInvalidView);
        // The ace has the smallest number of its colour, 0x31, yet beats 0x3A. A flag that
        // compared raw card values would stay at view 2 instead of moving to view 3.
        play(2, GS::CARD_TYPE_SINGLE, {0x31}, 3);
        EXPECT_EQ(layer->bigFlagView(), on ? 3 : GameCardsLayer::kInvalidView) << "the ace of hearts wins";
        TearDown();
        SetUp();
    }
}

TEST_F(PlayTest, APlayInsideThePauseCancelsIt)
{
    openPlay(chairOneLeads({0x39, 0x35}));
    play(1, GS::CARD_TYPE_SINGLE, {0x3A}, 2);
    play(2, GS::CARD_TYPE_SINGLE, {0x3B}, 3);
    play(3, GS::CARD_TYPE_SINGLE, {0x3C}, 0);
    play(0, GS::CARD_TYPE_SINGLE, {0x39}, 1);
    trickEnd(2);
    // The flag is false while the pause is running and becomes true once it is over or has been
    // cancelled.
    EXPECT_FALSE(layer->_isTurnEnd);
    director().step(1.0);
    // The play comes one second into the 2 second pause. It ends the pause at once and the next
    // turn gets its clock without waiting.
    play(2, GS::CARD_TYPE_SINGLE, {0x21}, 3);
    EXPECT_TRUE(layer->_isTurnEnd);
    EXPECT_TRUE(clock(GameCardsLayer::TAG_CLOCK_OUTCARD)) << "the next turn at once";
    // Now 2.5 seconds have passed since the trick ended. Had the pause timer survived the play,
    // its event would have been posted by now and the new lead's cards would be at risk.
    director().step(1.5);
    EXPECT_EQ(countPosts(E::EVENT_CLEAR_OUT_CARDS), 0u);
}

TEST_F(PlayTest, ThePlayViewOfARebuildAndTheClocksAfterIt)
{
    auto t = following({0x39, 0x35, 0x17}, {0x3A});
    // Ten seconds of the turn are already gone when the table is rebuilt, so the first clock shows
    // 30 - 10 = 20.
    t.turnSecondsPassed = 10;
    openPlay(t, false);
    EXPECT_THAT(layer->outCardView(4)->getCards(), ElementsAre(0x3A)) << "the trick at once";
    director().stepFrames(2);
    EXPECT_THAT(layer->outCardView(4)->getCards(), ElementsAre(0x3A)) << "and it stays";
    // The pictures are switched on by hand so that the start of play has something to hide;
    // otherwise the check below would pass without any work being done.
    for (uint16_t v = 1; v <= 4; ++v)
        layer->doubleImage(v)->setVisible(true);
    EXPECT_FALSE(clock(GameCardsLayer::TAG_CLOCK_OUTCARD));
    director().step(1.51);
    for (uint16_t v = 1; v <= 4; ++v)
        EXPECT_FALSE(layer->doubleImage(v)->isVisible());
    EXPECT_EQ(clockText(), "20") << "shortened by the time already spent";
    tapCard(0x39);
    tapWidget("btn_outCard");
    play(0, GS::CARD_TYPE_SINGLE, {0x39}, 1);
    // The ten seconds belong to the rebuilt turn only. Carrying them over would cut the next
    // player's time as well.
    EXPECT_EQ(clockText(), "30") << "the next clock is full length";
    const auto shared = loader.require<ConstDef::Data>(ModuleName::ConstDefData);
    // The positions are indexed from 0 and the views from 1, so view 2 uses entry 1. Its clock
    // stands 75 to the right of the row.
    EXPECT_EQ(clock(GameCardsLayer::TAG_CLOCK_OUTCARD)->getPosition(),
              (engine::Vec2{shared->OUT_CARD_POS[1].x + 75, shared->OUT_CARD_POS[1].y}));
}

TEST_F(PlayTest, TheWinnersRowBlinks)
{
    struct Case {
        uint16_t winnerChair;
        engine::Vec2 anchor;
        float dx; // from the trick-row place
    };
    // Half a card plus the margin: 84 / 2 + 31 = 73. The right-hand winner's frame is anchored at
    // its right edge, 73 to the right of the row; the left-hand one mirrors this, and the facing
    // player's is centred.
    const float half = 84.0f / 2 + 31;
    for (const Case& k : {Case{1, {1, 0.5f}, half}, Case{3, {0, 0.5f}, -half}, Case{2, {0.5f, 0.5f}, 0}}) {
        SCOPED_TRACE(k.winnerChair);
        openPlay(chairOneLeads({0x39, 0x35}));
        play(1, GS::CARD_TYPE_SINGLE, {0x3A}, 2);
        play(2, GS::CARD_TYPE_SINGLE, {0x3B}, 3);
        play(3, GS::CARD_TYPE_SINGLE, {0x3C}, 0);
        play(0, GS::CARD_TYPE_SINGLE, {0x39}, 1);
        trickEnd(k.winnerChair);
        const uint16_t view = store().viewOfChair(k.winnerChair);
        auto* blink = dynamic_cast<engine::Scale9Sprite*>(layer->blinkImage());
        ASSERT_TRUE(blink);
        EXPECT_TRUE(blink->isVisible());
        EXPECT_EQ(blink->getPreferredSize(), (engine::Size{150, 150})) << "one card: 50 x 0 + 150";
        EXPECT_EQ(blink->getAnchorPoint(), k.anchor);
        const auto shared = loader.require<ConstDef::Data>(ModuleName::ConstDefData);
        EXPECT_FLOAT_EQ(blink->getPositionX(), shared->OUT_CARD_POS[view - 1].x + k.dx);
        auto glow = blink->getChildByName("blink_s9s");
        // The glow starts smaller than its frame by 22.5 of 150, a scale of 0.85, and at opacity
        // 128.
        EXPECT_NEAR(glow->getScaleX(), 1 - 22.5f / 150, 0.01);
        EXPECT_EQ(glow->getOpacity(), 128);
        // At 0.81 seconds the glow has faded out for a moment while the frame is still there.
        // After one more second the blinking is over and the frame is hidden.
        director().step(0.81);
        EXPECT_EQ(glow->getOpacity(), 0);
        EXPECT_TRUE(blink->isVisible());
        director().step(1.0);
        EXPECT_FALSE(blink->isVisible());
        TearDown();
        SetUp();
    }
}

TEST_F(PlayTest, AFailedThrowShowsTheAttemptForASecondThenThePlayedCards)
{
    for (bool trickEndsFirst : {false, true}) {
        SCOPED_TRACE(trickEndsFirst ? "the trick ends first" : "one second");
        openPlay(chairOneLeads({0x39, 0x35}));
        // Chair 1 tried to throw three cards, and only 0x13 counts as played. The row shows the
        // attempt first, so the table can see what failed.
        TrelMoor::msg::ThrowCardsError failed{1, {0x1D, 0x1C, 0x13}, {0x13}, 2, 10};
        tableMessage(GameOpcode::SUB_S_THROW_CARDS_ERROR, failed);
        EXPECT_THAT(layer->outCardView(2)->getCards(), ElementsAre(0x1D, 0x1C, 0x13));
        EXPECT_EQ(effectsPlayed("TrelMoor/sound/voice/man/throw_card.mp3"), 1);
        if (trickEndsFirst) {
            // No time passes in this branch, so the swap to the played card has to come from the
            // trick end itself. The second that follows must then change nothing.
            play(2, GS::CARD_TYPE_SINGLE, {0x14}, 3);
            play(3, GS::CARD_TYPE_SINGLE, {0x15}, 0);
            play(0, GS::CARD_TYPE_SINGLE, {0x35}, 1);
            trickEnd(3);
            EXPECT_THAT(layer->outCardView(2)->getCards(), ElementsAre(0x13));
            director().step(1.0);
            EXPECT_THAT(layer->outCardView(2)->getCards(), ElementsAre(0x13));
        } else {
            // The marks at 0.9 and 1.1 seconds enclose the one second for which the attempt is
            // shown.
            director().step(0.9);
            EXPECT_THAT(layer->outCardView(2)->getCards(), ElementsAre(0x1D, 0x1C, 0x13));
            director().step(0.2);
            EXPECT_THAT(layer->outCardView(2)->getCards(), ElementsAre(0x13));
        }
        TearDown();
        SetUp();
    }
}

TEST_F(PlayTest, TheTablesLetTheWrongPlayStandAndTheHandStaysEqual)
{
    // The player holds two hearts, so 0x17 on a led heart breaks the rule of following. With the
    // option set the table accepts it all the same.
    openPlay(following({0x17, 0x39, 0x35, 0x28}, {0x3A}));
    option(GS::GAME_OPT_ALLOWOUTCARDERROR);
    tableMessage(GameOpcode::SUB_S_OUT_CARD_ERROR, TrelMoor::msg::OutCardError{0, {0x17}, 5});
    // The card must leave three copies of the hand: the client's, the store's and the one on
    // screen. The first two keep the order of the deal, and only the last has to be compared in
    // sorted form.
    EXPECT_EQ(client().GetHandCards(0), (Bytes{0x39, 0x35, 0x28}));
    EXPECT_EQ(store().handCards()[1], client().GetHandCards(0));
    EXPECT_EQ(hand(), sorted(client().GetHandCards(0)));
    EXPECT_THAT(layer->outCardView(1)->getCards(), ElementsAre(0x17));
    EXPECT_TRUE(printedLine("took 1 played card"));
    // The next play's positions are those of the hand without the card: the hearts 9 moved to 0.
    layer->handCardView()->setAllCardsShoot(false);
    layer->raiseCards({0x39});
    director().stepFrames(1);
    tapWidget("btn_outCard");
    // The position sent is 0. Had the client kept 0x17 in its hand, 0x39 would still stand at 1
    // and the server would be told the wrong card.
    EXPECT_EQ(lastRequest(), std::make_pair(GameOpcode::SUB_C_OUT_CARD, Bytes{1, 1, 0, 0}));
}

TEST_F(PlayTest, ATrickInPlayLooksAsStored)
{
    PlayTable t;
    t.hand = {0x39, 0x35, 0x17, 0x28, 0x2A, 0x41, 0x4B, 0x1C};
    t.trick[1] = {0x3A, 0x3A};
    t.trick[2] = {0x3B, 0x3B};
    t.trick[3] = {0x36, 0x33};
    t.leader = 1;
    // Three seats have played and the player is to act, so the picture holds the rows, the hand
    // and the buttons together.
    t.turn = 0;
    openPlay(t);
    director().stepFrames(2);
    expectTableLooksLike("card_table_trick.png");
}

// --- the animation layer ---

class PlayAnimTest : public PlayTest {
protected:
    // `infoBar` and `seat`: the score and multiplier positions the info bar and the seat panels
    // publish before the layer enters (none: not published).
    void openAnimated(const PlayTable& t, std::optional<engine::Vec2> infoBar = std::nullopt,
                      std::optional<engine::Vec2> seat = std::nullopt)
    {
        openPlay(t);
        auto shared = loader.require<ConstDef::Data>(ModuleName::ConstDefData);
        // Both positions are written even when empty, which clears any value left in the shared
        // data. This must come before the layer is made, because the layer takes its targets as it
        // enters.
        shared->ADD_SUB_DATA_POS = infoBar;
        shared->GAME_TIMES_POS = seat;
        makeAnim();
    }
    // A new animation layer entering the scene (the old one, if any, goes).
    void makeAnim()
    {
        // The old layer would answer the same events, so each sound and each posted event would be
        // counted twice.
        if (anim)
            anim->removeFromParent();
        auto kind = loader.require<LayerClass>(GamePlayAnim::kModuleName);
        auto node = kind->create(loader, {});
        anim = std::dynamic_pointer_cast<GamePlayAnim>(node);
        ASSERT_TRUE(anim);
        scene->addChild(node, 1);
        // Opening the table may already have caused sounds, events and log lines. Clearing them
        // after the layer has entered lets the tests assert exact counts.
        engine::AudioEngine::instance().reset();
        posts.clear();
        printed.clear();
    }
    size_t printedCount(std::string_view line) const
    {
        // Counts whole lines that match exactly, so a longer message containing the text is not
        // included.
        return static_cast<size_t>(std::count(printed.begin(), printed.end(), line));
    }
    // Goes through the event bus, the same way the table asks for an animation. With no arguments
    // an empty value is sent, which the tests use to stand for missing data.
    void playAni(const char* key, std::any arguments = {}) { postEvent(E::EVENT_PLAY_ANI, {key, std::move(arguments)}); }
    // The placeholder pictures of the animations on screen, by file name without the folder.
    std::vector<std::string> shownAnimations() const
    {
        std::vector<std::string> names;
        // Looks only at direct children that have a child named "img"; particles, labels and the
        // layout are passed over.
        for (const auto& child : anim->getChildren())
            if (auto img = std::dynamic_pointer_cast<engine::ImageView>(child->getChildByName("img"))) {
                const std::string file = img->getRenderFile().name();
                // A name without a slash is kept whole: rfind then gives npos, and adding 1 wraps
                // it to 0.
                names.push_back(file.substr(file.rfind('/') + 1));
            }
        return names;
    }
    engine::NodePtr label(const char* name) const { return anim->findDescendantByName(name); }
    std::string labelText(const char* name) const
    {
        auto text = std::dynamic_pointer_cast<engine::Text>(label(name));
        // A label that is missing or is no text gives "?", which none of the expected texts
        // equals.
        return text ? text->getString() : "?";
    }
    static int voice(std::string_view name) { return effectsPlayed("TrelMoor/sound/voice/man/" + std::string(name)); }
    static int effect(std::string_view name) { return effectsPlayed("TrelMoor/sound/effect/" + std::string(name)); }
    std::shared_ptr<GamePlayAnim> anim;
};

TEST_F(PlayAnimTest, AScoreFliesToTheInfoBarAndIsAddedAfterItsFlight)
{
    PlayTable t;
    t.hand = {0x39, 0x35};
    openAnimated(t, engine::Vec2{300, 700});
    auto shared = loader.require<ConstDef::Data>(ModuleName::ConstDefData);
    struct Case {
        int64_t points;
        const char* label;
        const char* text;
        const char* burst;
    };
    for (const Case& c : {Case{30, "label_score_add", ".30", "01jiafen.png"}, Case{-20, "label_score_sub", "/-20", "02jianfen.png"}}) {
        SCOPED_TRACE(c.points);
        posts.clear();
        playAni("add_sub", BusPayload::AniNumbers{c.points});
        EXPECT_EQ(effect(c.points > 0 ? GameSoundMgr::Effect::SCOREADD : GameSoundMgr::Effect::SCORELES), 1);
        // The checks fall at 1.1, 2.0, 2.7 and 2.9 seconds: first the burst, then the number on
        // its way, then still no change, and finally the score event. Adding the points earlier
        // would change the total before the number has reached it.
        director().advance(1.1);
        EXPECT_THAT(shownAnimations(), ElementsAre(c.burst));
        director().advance(0.9);
        EXPECT_TRUE(label(c.label)->isVisible());
        EXPECT_EQ(labelText(c.label), c.text);
        director().advance(0.7);
        EXPECT_EQ(countPosts(E::E_EVENT_GAME_SCORE_CHANGE), 0u);
        director().advance(0.2);
        ASSERT_EQ(countPosts(E::E_EVENT_GAME_SCORE_CHANGE), 1u);
        EXPECT_EQ(lastPayload(E::E_EVENT_GAME_SCORE_CHANGE)->points, c.points);
        EXPECT_FALSE(label(c.label)->isVisible());
        // The hidden label rests at the target, which proves that the flight ended on the
        // published position.
        EXPECT_EQ(label(c.label)->getPosition(), engine::Vec2(300, 700));
        EXPECT_TRUE(shownAnimations().empty());
    }
    // No points, or nowhere to fly: nothing is shown or added.
    posts.clear();
    // Zero is treated like missing points, so it ends in the log and not in a flight of nothing.
    playAni("add_sub", BusPayload::AniNumbers{0});
    EXPECT_TRUE(printedLine("GamePlayAnim: AnimData - score of animation of AddSub is nil"));
    shared->ADD_SUB_DATA_POS.reset();
    playAni("add_sub", BusPayload::AniNumbers{10});
    EXPECT_TRUE(printedLine("GamePlayAnim: AnimData - pos of animation of AddSub is nil"));
    // Longer than a whole flight, so an event that was merely late would still be caught.
    director().advance(3);
    EXPECT_EQ(countPosts(E::E_EVENT_GAME_SCORE_CHANGE), 0u);
    EXPECT_TRUE(anim->getChildrenCount() == 1u) << "only the layout";
}

TEST_F(PlayAnimTest, MultipliersFlyToTheSeatAndACallsFlightTellsTheSeats)
{
    PlayTable t;
    t.hand = {0x39, 0x35};
    const engine::Vec2 seat{200, 80};
    openAnimated(t, std::nullopt, seat);
    playAni("times_update");
    EXPECT_EQ(effect(GameSoundMgr::Effect::JIABEI), 1);
    EXPECT_TRUE(label("label_chaoditime")->isVisible());
    // The flight takes one second. The seats may learn of the new multiplier only when it lands,
    // between the marks at 0.9 and 1.1.
    director().advance(0.9);
    EXPECT_EQ(countPosts(E::E_EVENT_CHAODI_TIMES_CHANGE), 0u);
    director().advance(0.2);
    EXPECT_EQ(countPosts(E::E_EVENT_CHAODI_TIMES_CHANGE), 1u);
    EXPECT_FALSE(label("label_chaoditime")->isVisible());
    EXPECT_EQ(label("label_chaoditime")->getPosition(), seat);
    EXPECT_FLOAT_EQ(label("label_chaoditime")->getScale(), 1);
    EXPECT_THAT(shownAnimations(), ElementsAre("ani_jiabei.png"));

    playAni("doubletimes_update", BusPayload::AniNumbers{4});
    EXPECT_EQ(labelText("label_doubletime"), ".4");
    director().advance(1.1);
    EXPECT_FALSE(label("label_doubletime")->isVisible());
    // The total is still the one from the first flight, so the doubling added none of its own.
    EXPECT_EQ(countPosts(E::E_EVENT_CHAODI_TIMES_CHANGE), 1u) << "the doubling flight tells nobody";
    playAni("doubletimes_update", BusPayload::AniNumbers{0});
    EXPECT_TRUE(printedLine("GamePlayAnim: AnimData - score of animation of scoreDouble is nil"));
}

TEST_F(PlayAnimTest, PointThresholdsSoundSwitchTheTuneAndPlayPo)
{
    // Each row gives the points before and after, whether play is under way, and the sound and
    // picture expected. A null means that none may appear.
    struct Case {
        const char* name;
        int64_t from, to;
        bool playScene;
        const char* sound; // null: none
        const char* picture; // null: none
    };
    const std::vector<Case> cases = {
        {"70 to 130: po only", 70, 130, true, "bgmturn-beipo80.mp3", "aniPo.png"},
        {"110 to 170: one zaipo", 110, 170, true, "bgmturn-haoduofen.mp3", "aniPo2.png"},
        {"60 to 100: the threshold only", 60, 100, true, "bgmturn-beipo80.mp3", "aniPo.png"},
        {"0 to 45: many points", 0, 45, true, "bgmturn-haoduofen.mp3", nullptr},
        {"10 to 50: exactly 40 counts", 10, 50, true, "bgmturn-haoduofen.mp3", nullptr},
        {"130 to 100: a fall", 130, 100, true, nullptr, nullptr},
        {"after the deal: sound but no po", 60, 100, false, "bgmturn-beipo80.mp3", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayTable t;
        t.hand = {0x39, 0x35};
        openAnimated(t);
        // The scene is changed after the table has opened, so only the scene differs from the row
        // that goes from 60 to 100.
        if (!c.playScene)
            client().SetGameScene(GS::GAME_SCENE_FREE);
        // Passing 80 comes before the size of the gain: 70 to 130 gains 60 but sounds as a broken
        // 80. From 110 to 170 the gain is the same with 80 already behind, so the many points
        // sound plays. A gain of exactly 40 is enough for that, and a fall gives nothing.
        playAni("po_and_zaipo", BusPayload::AniNumbers{c.from, c.to});
        // All three sounds are counted in every round, so a second one playing beside the right
        // one is noticed.
        for (const char* sound : {"bgmturn-po80.mp3", "bgmturn-beipo80.mp3", "bgmturn-haoduofen.mp3"})
            EXPECT_EQ(effect(sound), c.sound && std::string(c.sound) == sound ? 1 : 0) << sound;
        if (c.picture) {
            EXPECT_THAT(shownAnimations(), ElementsAre(c.picture));
        } else {
            EXPECT_TRUE(shownAnimations().empty());
        }
        EXPECT_EQ(effect(GameSoundMgr::Effect::PO), c.picture ? 1 : 0);
        director().advance(2.05);
        EXPECT_EQ(manager()._isChangeBGM, c.sound != nullptr);
        if (c.sound) {
            // Once the tense tune plays, thresholds sound no more.
            playAni("po_and_zaipo", BusPayload::AniNumbers{0, 45});
            // A rise from 0 to 45 sounds on its own, as an earlier row shows. Here the count must
            // not grow: it stays 1 where that sound already played and 0 elsewhere.
            EXPECT_EQ(effect("bgmturn-haoduofen.mp3"), std::string(c.sound) == "bgmturn-haoduofen.mp3" ? 1 : 0);
        }
        // Left set, the flag would silence the thresholds of the next round.
        manager()._isChangeBGM = false;
        TearDown();
        SetUp();
    }
    PlayTable t;
    t.hand = {0x39, 0x35};
    openAnimated(t);
    // One number where two are needed: the step cannot be judged without the earlier score, so it
    // is logged and dropped.
    playAni("po_and_zaipo", BusPayload::AniNumbers{10});
    EXPECT_TRUE(printedLine("GamePlayAnim: Logic Of Po lastscore and score is nil"));
}

TEST_F(PlayAnimTest, TheOpponentsBankBrokenSoundsPoEighty)
{
    PlayTable t;
    t.hand = {0x39, 0x35};
    openAnimated(t);
    // The banker is set directly in the store's state. With the bank at view 2, the same passing
    // of 80 is good news for the player and picks the other sound.
    TrelMoor::GameDataProbe::state(store())._bankerViewId = 2;
    playAni("po_and_zaipo", BusPayload::AniNumbers{70, 85});
    EXPECT_EQ(effect("bgmturn-po80.mp3"), 1);
    EXPECT_EQ(effect("bgmturn-beipo80.mp3"), 0);
}

TEST_F(PlayAnimTest, APoDuringATractorWaitsForItsEndAndPoComesBeforeZaipo)
{
    // The left opponent leads a tractor of hearts.
    PlayTable t;
    t.hand = {0x39, 0x35, 0x15};
    // Chair 3 must be both leader and next to act, so that its tractor arrives as a regular lead.
    t.leader = 3;
    t.turn = 3;
    openAnimated(t);
    play(3, GS::CARD_TYPE_TRACTOR_2, {0x3C, 0x3C, 0x3B, 0x3B}, 0);
    EXPECT_EQ(voice(GameSoundMgr::Voice::TRACTOR), 1);
    // This count of running animations is what a po waits on; it may start only when the count is
    // back at 0.
    EXPECT_EQ(anim->immediateAnimations(), 1);
    // Both steps arrive while the tractor runs. They are kept apart, one waiting as a po and one
    // as a zaipo, so neither overwrites the other.
    playAni("po_and_zaipo", BusPayload::AniNumbers{70, 90});
    playAni("po_and_zaipo", BusPayload::AniNumbers{110, 130});
    EXPECT_TRUE(anim->poWaiting());
    EXPECT_TRUE(anim->zaipoWaiting());
    EXPECT_EQ(effect(GameSoundMgr::Effect::PO), 0);
    director().advance(0.35);
    EXPECT_EQ(effect(GameSoundMgr::Effect::TRACTOR), 1) << "the tractor sound comes 0.3 s in";
    // At 1.25 seconds the tractor is over and its end releases just one of the two waiting, the
    // po.
    director().advance(0.9);
    EXPECT_EQ(anim->immediateAnimations(), 0);
    EXPECT_EQ(effect(GameSoundMgr::Effect::PO), 1);
    EXPECT_THAT(shownAnimations(), ElementsAre("aniPo.png"));
    EXPECT_TRUE(anim->zaipoWaiting()) << "zaipo waits for the next immediate animation";
    // A further immediate animation gives the zaipo its chance. Two seconds later it no longer
    // waits and the shared sound has been heard a second time.
    playAni("throw_card_err", BusPayload::AniNumbers{4});
    EXPECT_EQ(effect(GameSoundMgr::Effect::THROWERR), 1);
    director().advance(2);
    EXPECT_FALSE(anim->zaipoWaiting());
    EXPECT_EQ(effect(GameSoundMgr::Effect::PO), 2);
}

TEST_F(PlayAnimTest, TheVoiceOfEachPlay)
{
    // The earlier plays are listed by chair number, with an empty entry for a seat that has not
    // played yet. They decide whether the last play is a lead, a kill or an over-kill.
    struct Case {
        const char* name;
        uint16_t leader;
        Bytes trick[4]; // by chair, the plays before the last one
        uint16_t chair;
        uint8_t type;
        Bytes cards;
        std::string voice; // "" none
        const char* picture;
    };
    // Spades are trump at level 2.
    const std::vector<Case> cases = {
        {"a led single says its value", 1, {}, 1, GS::CARD_TYPE_SINGLE, {0x3A}, "1_10.mp3", nullptr},
        {"a led pair says its value", 1, {}, 1, GS::CARD_TYPE_SAME_2, {0x1D, 0x1D}, "2_13.mp3", nullptr},
        {"a trump lead says diaozhu", 1, {}, 1, GS::CARD_TYPE_SINGLE, {0x43}, "diaozhu.mp3", nullptr},
        {"trumping a plain trick is a kill", 1, {{}, {0x3A}, {}, {}}, 2, GS::CARD_TYPE_SINGLE, {0x45}, "bile.mp3",
         "ani_bile.png"},
        {"trumping over a trump is an over-kill", 1, {{}, {0x3A}, {0x45}, {}}, 3, GS::CARD_TYPE_SINGLE, {0x47},
         "gaibi.mp3", "ani_bile.png"},
        {"a follower's tractor that loses says nothing", 1, {{}, {0x3C, 0x3C, 0x3D, 0x3D}, {}, {}}, 2,
         GS::CARD_TYPE_TRACTOR_2, {0x33, 0x33, 0x34, 0x34}, "", nullptr},
        {"a thrown lead of five", 1, {}, 1, GS::CARD_TYPE_THROW_CARD, {0x3D, 0x3C, 0x3B, 0x3B, 0x39}, "throw_card.mp3",
         "01liandui.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayTable t;
        t.hand = {0x39, 0x35, 0x15};
        t.leader = c.leader;
        for (uint16_t chair = 0; chair < 4; ++chair)
            t.trick[chair] = c.trick[chair];
        // The seat about to play is also the one whose turn it is, so the play arrives in proper
        // order. The next chair wraps round, 3 being followed by 0.
        t.turn = c.chair;
        openAnimated(t);
        play(c.chair, c.type, c.cards, static_cast<uint16_t>((c.chair + 1) % 4));
        // Every voice in the log is counted, whatever its file, so an additional wrong voice fails
        // the test even when the right one was played too.
        int voices = 0;
        for (const auto& call : engine::AudioEngine::instance().callLog())
            voices += call.op == "playEffect" && call.path.find("/voice/") != std::string::npos;
        EXPECT_EQ(voices, c.voice.empty() ? 0 : 1);
        if (!c.voice.empty()) {
            // The file for a plain value combines the number of equal cards and the low half of
            // the card byte: 0x3A alone is 1_10 and a pair of 0x1D is 2_13.
            EXPECT_EQ(voice(c.voice), 1);
        }
        if (c.picture) {
            EXPECT_THAT(shownAnimations(), ::testing::Contains(c.picture));
        } else {
            EXPECT_TRUE(shownAnimations().empty());
        }
        TearDown();
        SetUp();
    }
}

TEST_F(PlayAnimTest, CallAnimationsByWhoCalledBefore)
{
    PlayTable t;
    t.hand = {0x39, 0x35};
    openAnimated(t);
    // View 2 holds the call in all three rounds. What changes is the previous caller: the same
    // view strengthens its call, 65535 stands for nobody, and another view has been over-called.
    TrelMoor::GameDataProbe::state(store())._callCardViewId = 2;
    struct Case {
        const char* name;
        int64_t previous;
        const char* picture;
    };
    for (const Case& c : {Case{"the caller strengthens", 2, "jiagu_ani.png"}, Case{"a first call", 65535, "jiaozhu_ani.png"},
                          Case{"an over-call", 3, "fanzhu_ani.png"}}) {
        SCOPED_TRACE(c.name);
        playAni("call_card", BusPayload::AniNumbers{c.previous});
        EXPECT_THAT(shownAnimations(), ElementsAre(c.picture));
        // The newest child is the animation just started. Entry 1 is the row of view 2, the
        // caller.
        EXPECT_EQ(anim->getChildren().back()->getPosition(), loader.require<ConstDef::Data>(ModuleName::ConstDefData)->OUT_CARD_POS[1]);
        // The animation has to be gone before the next round, or the list of pictures would hold
        // two entries.
        director().advance(0.85);
        EXPECT_TRUE(shownAnimations().empty());
    }
    EXPECT_EQ(voice(GameSoundMgr::Voice::ZIBAO), 1);
    EXPECT_EQ(voice(GameSoundMgr::Voice::LIANGZHU), 1);
    EXPECT_EQ(voice(GameSoundMgr::Voice::QIANGZHU), 1);
}

TEST_F(PlayAnimTest, AJokerPairFromTheLeftStandsRightOfItsRowWithTwoStarsEach)
{
    PlayTable t;
    t.hand = {0x39, 0x35};
    t.turn = 3;
    t.leader = 3;
    openAnimated(t);
    play(3, GS::CARD_TYPE_SAME_2, {0x5F, 0x5F}, 0);
    EXPECT_EQ(voice("2_15.mp3"), 1);
    EXPECT_EQ(effect(GameSoundMgr::Effect::DINGCARD), 1);
    auto row = anim->kingCards();
    ASSERT_TRUE(row);
    ASSERT_EQ(row->getCardCount(), 2);
    for (int i = 0; i < 2; ++i) {
        std::vector<engine::Vec2> stars;
        // The stars carry no name, so they are recognised by their corner anchor and half scale.
        for (const auto& child : row->getCardSprite(i)->getChildren())
            if (child->getAnchorPoint() == engine::Vec2(0, 0) && child->getScale() == 0.5f)
                stars.push_back(child->getPosition());
        ASSERT_EQ(stars.size(), 2u) << "card " << i;
        EXPECT_EQ(stars[0], engine::Vec2(8, 8));
        EXPECT_EQ(stars[1].x, 8);
        EXPECT_GT(stars[1].y, 8);
    }
    engine::NodePtr flame;
    // The flame is found by a panel inside it. Holding the node here also keeps it alive, so its
    // parent can still be asked for after the layer has removed it.
    for (const auto& child : anim->getChildren())
        if (child->findDescendantByName("Panel_1"))
            flame = child;
    ASSERT_TRUE(flame);
    const auto at = loader.require<ConstDef::Data>(ModuleName::ConstDefData)->OUT_CARD_POS[3];
    // Entry 3 is the row of view 4, the left-hand player. The flame stands 27.5 to its right and 7
    // above.
    EXPECT_EQ(flame->getPosition(), engine::Vec2(at.x + 27.5f, at.y + 7));
    director().advance(1.35);
    EXPECT_EQ(countPosts(E::E_EVENT_KING_OUTCARD), 1u);
    EXPECT_FALSE(flame->getParent());
}

TEST_F(PlayAnimTest, TractorFlamesSpanTheRaisedCardsAndGoAway)
{
    PlayTable t;
    t.hand = {0x39, 0x35};
    openAnimated(t);
    struct Case {
        float width, cardWidth;
        size_t flames;
        float step;
    };
    // A card no wider than 25, or no width at all, gives no flame (and no division by zero).
    for (const Case& c : {Case{240, 85, 4, 60}, Case{130, 85, 2, 65}, Case{70, 85, 1, 70}, Case{50, 85, 0, 0},
                          Case{240, 25, 0, 0}, Case{240, 20, 0, 0}, Case{0, 85, 0, 0}, Case{-5, 85, 0, 0}}) {
        SCOPED_TRACE(c.width);
        playAni("tuolaji_fire", BusPayload::AniTractorFire{{100, 200}, c.width, c.cardWidth});
        // Nothing is removed between the rounds, so an exact count also shows that each request
        // replaces the flames of the one before, even when the new one gives none.
        ASSERT_EQ(anim->fireNodes().size(), c.flames);
        for (size_t i = 0; i < c.flames; ++i) {
            EXPECT_FLOAT_EQ(anim->fireNodes()[i]->getPositionX(), 100 + float(i) * c.step);
            EXPECT_FLOAT_EQ(anim->fireNodes()[i]->getScaleX(), c.step / (c.cardWidth - 25));
        }
    }
    playAni("tuolaji_fire", BusPayload::AniTractorFire{{100, 200}, 240, 85});
    // The key is spelled this way in the event, and the lookup is by exact text. The flames lit
    // just before give it something to remove.
    playAni("remoe_tuolaji_fire");
    EXPECT_TRUE(anim->fireNodes().empty());
    EXPECT_TRUE(shownAnimations().empty());
}

TEST_F(PlayAnimTest, TargetsNobodyPublishedAreNotTakenAndFlyOncePublished)
{
    PlayTable t;
    t.hand = {0x39, 0x35};
    openAnimated(t);
    playAni("times_update");
    playAni("doubletimes_update", BusPayload::AniNumbers{2});
    // Both kinds of multiplier flight share one target and one message, hence two lines from two
    // requests.
    EXPECT_EQ(printedCount("GamePlayAnim: AnimData of animation of Times is nil"), 2u);
    playAni("add_sub", BusPayload::AniNumbers{20});
    EXPECT_EQ(printedCount("GamePlayAnim: AnimData - pos of animation of AddSub is nil"), 1u);
    director().advance(3);
    EXPECT_EQ(countPosts(E::E_EVENT_CHAODI_TIMES_CHANGE), 0u);
    EXPECT_EQ(countPosts(E::E_EVENT_GAME_SCORE_CHANGE), 0u);
    // The sound has to stay silent too, since a request without a target is dropped before
    // anything starts.
    EXPECT_EQ(effect(GameSoundMgr::Effect::JIABEI), 0);
    EXPECT_FALSE(label("label_chaoditime")->isVisible());
    EXPECT_EQ(anim->getChildrenCount(), 1u) << "only the layout";

    // The seat panels and the info bar publish; a layer entering then takes both.
    auto shared = loader.require<ConstDef::Data>(ModuleName::ConstDefData);
    shared->GAME_TIMES_POS = engine::Vec2{200, 80};
    shared->ADD_SUB_DATA_POS = engine::Vec2{300, 700};
    // The first layer found no targets when it entered, so the published positions are tried with
    // a fresh one.
    makeAnim();
    playAni("times_update");
    playAni("add_sub", BusPayload::AniNumbers{20});
    director().advance(3);
    EXPECT_EQ(countPosts(E::E_EVENT_CHAODI_TIMES_CHANGE), 1u);
    EXPECT_EQ(countPosts(E::E_EVENT_GAME_SCORE_CHANGE), 1u);
    EXPECT_EQ(label("label_chaoditime")->getPosition(), engine::Vec2(200, 80));
    EXPECT_EQ(label("label_score_add")->getPosition(), engine::Vec2(300, 700));
    // The log was cleared when the new layer was made, so the complaints of the first half do not
    // count here.
    EXPECT_FALSE(printedLine("is nil"));
}

TEST_F(PlayAnimTest, TheScoreParticlesLoadTheirDefinitions)
{
    PlayTable t;
    t.hand = {0x39, 0x35};
    openAnimated(t, engine::Vec2{300, 700});
    for (int64_t points : {30, -20}) {
        SCOPED_TRACE(points);
        playAni("add_sub", BusPayload::AniNumbers{points});
        std::shared_ptr<engine::ParticleSystem> particle;
        // The particle is a direct child of the layer without a name to look for, so it is found
        // by its type.
        for (const auto& child : anim->getChildren())
            if (auto p = std::dynamic_pointer_cast<engine::ParticleSystem>(child))
                particle = p;
        ASSERT_TRUE(particle);
        EXPECT_EQ(particle->getFile(),
                  points > 0 ? ConstDef::TM_FILE_PARTICLE_ADD_PLIST : ConstDef::TM_FILE_PARTICLE_SUB_PLIST);
        EXPECT_TRUE(particle->isLoaded());
        EXPECT_TRUE(particle->isActive()) << "it runs until the fly-in removes it";
        // The two kinds differ in size as well as in file: 3 for points won and 1.5 for points
        // lost.
        EXPECT_FLOAT_EQ(particle->getScale(), points > 0 ? 3.0f : 1.5f);
        director().advance(3);
        // The local pointer keeps the particle alive after its removal, which makes it possible to
        // check that it has no parent.
        EXPECT_FALSE(particle->getParent());
    }
}

TEST_F(PlayAnimTest, AKillShowsTheBileCaptionAndAnOverKillTheGaibiOne)
{
    auto& frames = engine::SpriteFrameCache::instance();
    // The captions are looked up by name in the shared frame cache, so the sheet has to be loaded
    // before the play arrives.
    ASSERT_TRUE(frames.addSpriteFramesWithFile("TrelMoor/plist/other_ani.plist"));
    struct Case {
        const char* name;
        Bytes before[4];
        uint16_t chair;
        Bytes cards;
        const char* frame;
    };
    const std::vector<Case> cases = {
        {"a kill", {{}, {0x3A}, {}, {}}, 2, {0x45}, "TrelMoor/animation/ani_bile/bile.png"},
        {"an over-kill", {{}, {0x3A}, {0x45}, {}}, 3, {0x47}, "TrelMoor/animation/ani_bile/gaibi.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayTable t;
        t.hand = {0x39, 0x35, 0x15};
        t.leader = 1;
        for (uint16_t chair = 0; chair < 4; ++chair)
            t.trick[chair] = c.before[chair];
        t.turn = c.chair;
        openAnimated(t);
        // A name that is not in the cache would make both sides of the comparison below null and
        // so equal; this stops the test before that.
        ASSERT_TRUE(frames.getSpriteFrameByName(c.frame));
        play(c.chair, GS::CARD_TYPE_SINGLE, c.cards, static_cast<uint16_t>((c.chair + 1) % 4));
        engine::NodePtr caption;
        for (const auto& child : anim->getChildren())
            if (child->findDescendantByName("bile_1"))
                caption = child;
        ASSERT_TRUE(caption);
        // The caption is built from three sprites, and each must carry the right frame. Changing
        // only one would mix the two captions.
        for (const char* part : {"bile_1", "bile_2", "bile_3"}) {
            auto sprite = std::dynamic_pointer_cast<engine::Sprite>(caption->findDescendantByName(part));
            ASSERT_TRUE(sprite) << part;
            EXPECT_EQ(sprite->getSpriteFrame(), frames.getSpriteFrameByName(c.frame)) << part;
        }
        TearDown();
        SetUp();
        // The next round starts from a rebuilt fixture, so the sheet is loaded once more before
        // its frames are asked for.
        ASSERT_TRUE(frames.addSpriteFramesWithFile("TrelMoor/plist/other_ani.plist"));
    }
}

TEST_F(PlayAnimTest, AFailedThrowThatCannotStartIsNotCountedAndAWaitingPoStillPlays)
{
    PlayTable t;
    t.hand = {0x39, 0x35, 0x15};
    t.leader = 3;
    t.turn = 3;
    openAnimated(t);
    // A tractor runs and a po waits behind it.
    play(3, GS::CARD_TYPE_TRACTOR_2, {0x3C, 0x3C, 0x3B, 0x3B}, 0);
    playAni("po_and_zaipo", BusPayload::AniNumbers{70, 90});
    ASSERT_TRUE(anim->poWaiting());
    // No armature data is loaded: the failed throw sounds but cannot run, and is not counted.
    playAni("throw_card_err", BusPayload::AniNumbers{4});
    EXPECT_EQ(effect(GameSoundMgr::Effect::THROWERR), 1);
    EXPECT_TRUE(printedLine("GamePlayAnim: animation throw_card_fail_ani is missing"));
    // An animation that never starts never ends either. Counted, it would keep the number above 0
    // for good and the po behind it would wait forever.
    EXPECT_EQ(anim->immediateAnimations(), 1) << "only the tractor";
    // The tractor's end brings the count to 0 and lets the po go, as if the failed throw had not
    // been asked for.
    director().advance(1.25);
    EXPECT_EQ(anim->immediateAnimations(), 0);
    EXPECT_FALSE(anim->poWaiting());
    EXPECT_EQ(effect(GameSoundMgr::Effect::PO), 1);

    // With its data the failed throw holds a po until its movement ends.
    auto& armatures = engine::ArmatureDataManager::instance();
    ASSERT_TRUE(armatures.addArmatureFileInfo("TrelMoor/animation/throw_card_fail_ani.json"));
    playAni("throw_card_err", BusPayload::AniNumbers{4});
    EXPECT_EQ(anim->immediateAnimations(), 1);
    playAni("po_and_zaipo", BusPayload::AniNumbers{110, 130});
    EXPECT_TRUE(anim->zaipoWaiting());
    // The movement now really runs, and its end does what the tractor's did: the count falls to 0
    // and the waiting zaipo plays.
    director().advance(1.2);
    EXPECT_EQ(anim->immediateAnimations(), 0);
    EXPECT_FALSE(anim->zaipoWaiting());
    EXPECT_EQ(effect(GameSoundMgr::Effect::PO), 2);
    // The manager is shared by the whole program. Left loaded, the data would undo the first half
    // of this test on a repeated run, where it must be absent.
    armatures.removeArmatureFileInfo("TrelMoor/animation/throw_card_fail_ani.json");
}

TEST_F(PlayAnimTest, TournamentKeysReachTheirRoutinesAndAnUnknownKeyIsLoggedOnce)
{
    PlayTable t;
    t.hand = {0x39, 0x35};
    openAnimated(t);
    playAni("match_result", BusPayload::AniMatchResult{true, 3, 16});
    EXPECT_TRUE(anim->getChildByTag(GamePlayAnim::kMatchResultTag));
    // A result without arguments has nothing to show and is logged, whereas the rank below accepts
    // the same lack.
    playAni("match_result");
    EXPECT_TRUE(printedLine("GamePlayAnim: AnimData of animation of MatchResult is nil"));
    playAni("match_rank");
    EXPECT_TRUE(anim->trophy()) << "missing rewards: an empty list";
    printed.clear();
    // The same unknown key three times must give one line, so that a repeated event does not flood
    // the log. The second key gets its own line, which shows that the memory is kept per key.
    for (int i = 0; i < 3; ++i)
        playAni("out_cards", BusPayload::AniNumbers{1, 1});
    playAni("po_and_zaipoo");
    EXPECT_EQ(printedCount("GamePlayAnim: no animation for key out_cards"), 1u);
    EXPECT_EQ(printedCount("GamePlayAnim: no animation for key po_and_zaipoo"), 1u);
}

} // namespace
} // namespace TrelMoor::testing
