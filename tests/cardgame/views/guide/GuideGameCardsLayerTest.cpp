// The tutorial's card table on the driven clock: the deal, the bury, the forced plays and the
// bots, the trick boundaries, the voices, and the whole script played through.
#include "GuideTableHarness.h"

#include "cardgame/views/ClockUI.h"
#include "cardgame/views/GameSoundMgr.h"
#include "cardgame/views/ViewLayout.h"

#include "engine/nodes/Scale9Sprite.h"
#include "engine/platform/AudioEngine.h"
#include "support/GoldenPicture.h"

namespace TrelMoor::testing {
namespace {

namespace E = GameEvents;
using V = GameSoundMgr::Voice;
using Layer = GuideGameCardsLayer;

// Takes the scripted hand through its stages in order: the first part of the deal, the spade call,
// the rest of the deal, the bury, then 24 play records in six tricks of four. The stages report
// through numbered guide events, so the tests advance the clock and check both the cards on the
// table and how often each event was posted. Chair 0 is the player, whose turns need a touch and a
// button tap, while the other chairs play by themselves as time passes. The script's cursor ties
// it together, as it names the record whose turn it is.
class GuideGameCardsLayerTest : public GuideTableHarness {};

TEST_F(GuideGameCardsLayerTest, TheDealComesInTwoPartsAroundTheSpadeCall)
{
    table->dispatchCardStep1();
    auto panel = table->jiaoZhu();
    ASSERT_TRUE(panel);
    // All of the first part is in the hand at 5.4 seconds, but the event and the spade button
    // follow only by 5.6, so the call cannot be made early.
    director().advance(5.4);
    EXPECT_EQ(table->hand()->getCards(), Layer::kDealPart1);
    EXPECT_EQ(count(E::E_EVENT_GUIDE_2), 0u);
    EXPECT_FALSE(panel->isEnabled(GuideJiaoZhuUI::kSpades));
    director().advance(0.2);
    EXPECT_EQ(count(E::E_EVENT_GUIDE_2), 1u);
    EXPECT_TRUE(panel->isEnabled(GuideJiaoZhuUI::kSpades));
    EXPECT_FALSE(table->isDealing());
    // Before the call only 66 carries a star.
    for (int i = 0; i < table->hand()->getCardCount(); ++i) {
        const auto& s = *table->hand()->getCardSprite(i);
        EXPECT_EQ(stars(s), s.getCard() == 66 ? 1 : 0) << int(s.getCard());
    }
    // The labels sit below the panel's first child, so the search starts there.
    auto label = [&](const char* name) {
        return ViewLayout::textOf(panel->getChildren().front()->findDescendantByName(name));
    };
    EXPECT_EQ(label("label_hei"), "9");

    // The call puts a single 66 in the player's call row and posts its event at once.
    tapNode(panel->background(GuideJiaoZhuUI::kSpades)->shared_from_this());
    EXPECT_EQ(count(E::E_EVENT_GUIDE_3), 1u);
    EXPECT_EQ(table->callRow(0)->getCards(), (CardList{66}));
    EXPECT_TRUE(table->callRow(0)->isVisible());

    table->dispatchCardStep2();
    // One card arrives every half second: 11 cards after the first tick, 25 after the fifteenth.
    for (int tick = 1; tick <= 15; ++tick) {
        director().advance(0.5);
        CardList shown = table->hand()->getCards();
        EXPECT_EQ(shown.size(), 10u + static_cast<size_t>(tick)) << "tick " << tick;
        // A copy is sorted again with main value 2 and main colour 0x40. It stays equal only if
        // the table put each new card in its sorted place instead of at the end.
        CardList again = shown;
        RePlayGameLogic rules;
        rules.SetMainValue(2);
        rules.SetMainColor(0x40);
        rules.SortCards(again, false);
        EXPECT_EQ(shown, again) << "sorted after tick " << tick;
    }
    // The closing event waits a little after the last card: not there at 7.5 seconds, there by
    // 8.1.
    EXPECT_EQ(count(E::E_EVENT_GUIDE_3_0), 0u);
    director().advance(0.6);
    EXPECT_EQ(count(E::E_EVENT_GUIDE_3_0), 1u);
    EXPECT_EQ(table->hand()->getCardCount(), 25);
    // The four labels add up to 22, three short of the 25 cards in the hand.
    EXPECT_EQ(label("label_hei"), "9");
    EXPECT_EQ(label("label_hong"), "5");
    EXPECT_EQ(label("label_mei"), "4");
    EXPECT_EQ(label("label_fang"), "4");
    // With the colour called, stars are dealt out again: 95 and 66 get two, other cards of colour
    // 0x40 get one, the rest none.
    for (int i = 0; i < table->hand()->getCardCount(); ++i) {
        const auto& s = *table->hand()->getCardSprite(i);
        const uint8_t c = s.getCard();
        const int want = (c == 95 || c == 66) ? 2 : (Card::color(c) == 0x40 ? 1 : 0);
        EXPECT_EQ(stars(s), want) << int(c);
    }
}

TEST_F(GuideGameCardsLayerTest, TheBuryRaisesTheScriptsEightWhateverIsTouched)
{
    for (const char* button : {"panel_btn/btn_hideCard", "panel_btn/btn_autohideCard"}) {
        SCOPED_TRACE(button);
        // Burying uses up the table's cards, so each button gets a new table, and the posts are
        // emptied to count only this pass.
        table->removeFromParent();
        table = GuideGameCardsLayer::create(loader);
        harness->addChild(table);
        director().stepFrames(1);
        posts.clear();
        dealBoth();
        table->setHideCards();
        table->hideCallCards();
        EXPECT_FALSE(table->jiaoZhu());
        EXPECT_TRUE(table->callRow(0)->getCards().empty());
        // The 25 dealt cards and the eight from the bottom make 33.
        EXPECT_EQ(table->hand()->getCardCount(), 33);
        EXPECT_EQ(masked(), 8) << "one mark per bottom card although S2, C9 and C8 come twice";
        EXPECT_FALSE(table->widget("panel_btn/btn_hideCard")->isEnabled());
        EXPECT_EQ(table->getLocalZOrder(), 10);
        auto clock = table->clock(Layer::kTagHideClock);
        ASSERT_TRUE(clock);
        EXPECT_FALSE(table->hand()->isTouchEnabled()) << "until the tip is dismissed";
        // The clock still reads 30 after three seconds, so it does not run until toHideCards
        // starts the turn.
        director().advance(3);
        EXPECT_EQ(clock->getTimeText(), "30");

        table->toHideCards();
        // Either touch leaves the same eight raised, so a second touch does not lower them, and
        // each one posts its event. The lists are compared sorted because the order of raising
        // does not matter.
        for (uint8_t touched : {uint8_t(95), uint8_t(27)}) {
            touchCard(touched);
            EXPECT_EQ(sorted(table->hand()->getShootedCards()), sorted(Layer::kBuryCards));
        }
        EXPECT_EQ(count(E::E_EVENT_GUIDE_4), 2u);
        EXPECT_TRUE(table->widget(button)->isEnabled());

        // The bury takes 33 cards back to 25 and clears what the stage had set up: marks, clock,
        // button and the raised draw order of 10.
        tapNode(table->widget(button));
        EXPECT_EQ(count(E::E_EVENT_GUIDE_5), 1u);
        EXPECT_EQ(sorted(table->hand()->getCards()), sorted(Layer::kHandAfterBury));
        EXPECT_EQ(table->hand()->getShootedCardCount(), 0);
        EXPECT_EQ(masked(), 0);
        EXPECT_FALSE(table->clock(Layer::kTagHideClock));
        EXPECT_FALSE(table->widget("panel_btn/btn_hideCard")->isVisible());
        EXPECT_EQ(table->getLocalZOrder(), 0);
    }
}

TEST_F(GuideGameCardsLayerTest, EveryPlayHasItsVoiceAndTheOnlyRuffIsTheSpadeKing)
{
    // The place in the list is the record number, and each row of four is one trick: record 17 is
    // the second play of the fifth trick.
    const std::vector<std::string> want = {
        std::string(V::TRACTOR), std::string(V::GENPAI[0]), std::string(V::TRACTOR), std::string(V::GENPAI[0]),
        std::string(V::DIAOZHU), std::string(V::GENPAI[0]), std::string(V::GENPAI[0]), std::string(V::GENPAI[0]),
        V::DOUBLE(13),           std::string(V::GENPAI[0]), std::string(V::GENPAI[0]), std::string(V::DANI[0]),
        std::string(V::TRACTOR), std::string(V::GENPAI[0]), std::string(V::GENPAI[0]), std::string(V::GENPAI[0]),
        V::SINGLE(3),            std::string(V::BILE),      std::string(V::GENPAI[0]), std::string(V::GENPAI[0]),
        std::string(V::DIAOZHU), std::string(V::GENPAI[0]), std::string(V::GENPAI[0]), std::string(V::TRACTOR),
    };
    for (int i = 0; i < 24; ++i) {
        const auto v = Layer::voiceOf(script(), i, 0);
        EXPECT_EQ(v.name, want[static_cast<size_t>(i)]) << "record " << i;
        EXPECT_FALSE(v.name.empty()) << "record " << i;
        EXPECT_EQ(v.ruff != Layer::Ruff::None, i == 17) << "record " << i;
    }
    // The last argument picks the variant of a voice, as the [0] and [1] entries show, and leaves
    // the ruff itself in place.
    const auto ruff = Layer::voiceOf(script(), 17, 1);
    EXPECT_EQ(ruff.ruff, Layer::Ruff::BiLe);
    EXPECT_EQ(ruff.ruffChair, 3);
    EXPECT_EQ(Layer::voiceOf(script(), 1, 1).name, V::GENPAI[1]);
    EXPECT_EQ(Layer::voiceOf(script(), 11, 1).name, V::DANI[1]);
    // Record 24 is one past the end and gives an empty name instead of failing.
    EXPECT_TRUE(Layer::voiceOf(script(), 24, 0).name.empty());
}

TEST_F(GuideGameCardsLayerTest, TheWholeScriptPlaysOnTheDrivenClock)
{
    driveLikeTheScene();
    dealBoth();
    buryWith();
    // Step 6 and 7 of the scene.
    script().nextRound();
    table->showOutCards();
    EXPECT_FALSE(table->widget("panel_btn/btn_outCard")->isEnabled()) << "a lead waits for the first touch";
    table->showUseableCards();

    struct Seen {
        int cursor;
        double at;
    };
    std::vector<Seen> botPlays;
    std::vector<int> pointsAt;
    int playerPlays = 0;
    bool ruffShown = false;
    // The guard ends the loop if the closing event never comes: waiting passes move 0.1 seconds
    // each, so it gives up after at most about 200 seconds of driven time.
    for (int guard = 0; guard < 2000 && count(E::E_EVENT_GUIDE_16) == 0; ++guard) {
        const GuideRound* r = script().curRound();
        // The player's turn is open only when the record is chair 0's, the hand takes touches and
        // the play button is visible. Until then the loop lets time run.
        if (r && r->cid == 0 && table->hand()->isTouchEnabled() && table->widget("panel_btn/btn_outCard")->isVisible()) {
            // Kept now because the tap below moves the script on.
            const int cursor = script().getRoundIdx();
            // Only the record's cards can be touched.
            for (int i = 0; i < table->hand()->getCardCount(); ++i) {
                const auto& s = *table->hand()->getCardSprite(i);
                // Cards are matched by value, so both copies of a pair stay open.
                const bool inPlay = std::find(r->outcards.begin(), r->outcards.end(), s.getCard()) != r->outcards.end();
                EXPECT_EQ(s.isDisabled(), !inPlay) << "cursor " << cursor << " card " << int(s.getCard());
            }
            // Whoever has the turn as firstCid leads the trick. A leader's button waits for a
            // touch, while a follower's is enabled from the start.
            const bool follow = r->cid != r->firstCid;
            EXPECT_EQ(table->widget("panel_btn/btn_outCard")->isEnabled(), follow) << "cursor " << cursor;
            // Touching the first card raises the whole record: at cursor 0 a touch on 61 raises
            // 61, 61, 60 and 60.
            touchCard(r->outcards.front());
            EXPECT_EQ(sorted(table->hand()->getShootedCards()), sorted(r->outcards)) << "cursor " << cursor;
            // Posts add up over the whole test, so the check asks for at least one. The pointer is
            // tested first because it is dereferenced.
            EXPECT_TRUE(r->tipevent && countPosts(*r->tipevent) >= 1) << "cursor " << cursor;
            const size_t before = table->hand()->getCardCount();
            const CardList played = r->outcards;
            tapNode(table->widget("panel_btn/btn_outCard"));
            EXPECT_EQ(table->outRow(0)->getCards(), played) << "cursor " << cursor;
            EXPECT_EQ(static_cast<size_t>(table->hand()->getCardCount()), before - played.size());
            if (cursor == 17) {
                ruffShown = table->ruffAni()->isVisible();
            }
            ++playerPlays;
            continue;
        }
        const int cursor = script().getRoundIdx();
        const size_t scoreAnims = pointsAt.size();
        director().advance(0.1);
        // A cursor that moved during this step means the record it stood on was played, and a
        // chair other than 0 makes that a bot's play.
        if (script().getRoundIdx() != cursor && cursor >= 0 && script().getRoundByIdx(cursor) &&
            script().getRoundByIdx(cursor)->cid != 0)
            botPlays.push_back({cursor, 0});
        // A cursor that reaches a multiple of four has just finished a trick, as from 15 to 16.
        // Asking for a current record leaves out 24, the end of the script.
        if (script().getRoundIdx() != cursor && script().getRoundIdx() % 4 == 0 && script().curRound()) {
            // A boundary: the winner's row blinks at once.
            EXPECT_TRUE(table->blink()->isVisible()) << "cursor " << script().getRoundIdx();
            if (script().curRound()->score)
                pointsAt.push_back(script().getRoundIdx());
        }
        (void)scoreAnims;
    }
    // Six tricks of four records make 24 plays: one per trick for the player and 18 for the three
    // bots.
    EXPECT_EQ(playerPlays, 6);
    EXPECT_EQ(botPlays.size(), 18u);
    EXPECT_EQ(pointsAt, (std::vector<int>{12, 16}));
    EXPECT_TRUE(ruffShown);
    EXPECT_EQ(count(E::E_EVENT_GUIDE_16), 1u);
    EXPECT_EQ(table->hand()->getCardCount(), 0);
    EXPECT_EQ(table->outRow(3)->getCards(), (CardList{36, 36, 35, 35})) << "the last trick stays";
    EXPECT_EQ(info->scoreText(), "60");
    // Five more seconds must neither post the closing event again nor sweep the last trick away.
    director().advance(5);
    EXPECT_EQ(count(E::E_EVENT_GUIDE_16), 1u);
    EXPECT_EQ(table->outRow(3)->getCards(), (CardList{36, 36, 35, 35}));
    for (const auto* e : {&E::E_EVENT_GUIDE_8, &E::E_EVENT_GUIDE_10, &E::E_EVENT_GUIDE_11, &E::E_EVENT_GUIDE_12,
                          &E::E_EVENT_GUIDE_13, &E::E_EVENT_GUIDE_14, &E::E_EVENT_GUIDE_15})
        EXPECT_EQ(countPosts(*e), 1u) << e->id;
    // This event repeats, as many times as the player has turns, while those in the list above
    // come once.
    EXPECT_EQ(count(E::E_EVENT_GUIDE_7), 6u);
}

TEST_F(GuideGameCardsLayerTest, ABotPlaysTwoOrThreeSecondsAfterItsClockStarts)
{
    driveLikeTheScene();
    openFirstTurn();
    touchCard(61);
    tapNode(table->widget("panel_btn/btn_outCard"));
    ASSERT_EQ(script().getRoundIdx(), 1);
    ASSERT_TRUE(table->clock(Layer::kTagOutClock));
    int frames = 0;
    // The limit of 400 frames, about 6.7 seconds, keeps a bot that never plays from hanging the
    // test.
    while (script().getRoundIdx() == 1 && frames < 400) {
        director().stepFrames(1);
        ++frames;
    }
    const double seconds = frames / 60.0;
    // Either delay is accepted, within 0.05 seconds or three frames: 120 frames give 2.0 and 180
    // give 3.0.
    EXPECT_TRUE(std::abs(seconds - 2) < 0.05 || std::abs(seconds - 3) < 0.05) << seconds;
    EXPECT_EQ(table->outRow(1)->getCards(), script().rounds[1].outcards);
    EXPECT_EQ(countPosts(E::E_EVENT_GUIDE_7), 1u);
}

TEST_F(GuideGameCardsLayerTest, ThePlayersClockRunningOutChangesNothing)
{
    openFirstTurn();
    // After 31 seconds the clock is gone, yet the cursor, the hand and its touches are as before:
    // running out of time plays nothing for the player.
    director().advance(31);
    EXPECT_FALSE(table->clock(Layer::kTagOutClock));
    EXPECT_EQ(script().getRoundIdx(), 0);
    EXPECT_TRUE(table->hand()->isTouchEnabled());
    EXPECT_EQ(table->hand()->getCardCount(), 25);
    // The play button plays the record whatever is raised, also after the touch lowered all.
    touchCard(61);
    touchCard(61);
    tapNode(table->widget("panel_btn/btn_outCard"));
    EXPECT_EQ(table->outRow(0)->getCards(), (CardList{61, 61, 60, 60}));
}

TEST_F(GuideGameCardsLayerTest, TheFirstTrickLooksLikeItsPicture)
{
    driveLikeTheScene();
    openFirstTurn();
    touchCard(61);
    tapNode(table->widget("panel_btn/btn_outCard"));
    // 3.2 seconds is past the longest bot delay of 3 and short of 4, the earliest end of two
    // delays of 2, so exactly one bot has played whichever delay it took.
    director().advance(3.2); // the partner's turn, the right seat has played
    const auto image = testsupport::halfSizePicture(*harness, {20, 90, 50, 255});
    // The last argument grows with the picture, at one two-hundredth of its rgba size: 80,000
    // entries would give 400.
    testsupport::expectLooksLikeGolden(image, std::string(TM_TEST_DATA_DIR) + "/cardgame/screens/guide_card_table.png",
                                       6, image.rgba().size() / 200);
}

} // namespace
} // namespace TrelMoor::testing
