// The tutorial's points fly-in, bottom-card panel and result panel.
#include "GuideFixture.h"
#include "GuideHarness.h"

#include "cardgame/models/CardView.h"
#include "cardgame/models/utility.h"
#include "cardgame/views/ViewLayout.h"
#include "cardgame/views/guide/GuideEndCardUI.h"
#include "cardgame/views/guide/GuideGameInfoLayer.h"
#include "cardgame/views/guide/GuideGameResult.h"

#include "engine/ui/Widget.h"

namespace TrelMoor::testing {
namespace {

namespace E = GameEvents;

// Each test adds a panel or animation to a harness scene, moves the director's clock by hand, then
// reads visibility, widget text and the posted guide events. SetUp opens the table through the
// base fixture first, swaps in a new harness, and empties the recorded posts last, so counts start
// at zero. The script reached through script() is the same one the views read, so moving its
// cursor changes the totals they report.
class GuideEndPanelsTest : public GuideFixture {
protected:
    void SetUp() override
    {
        GuideFixture::SetUp();
        harness = GuideHarnessScene::create(loader);
        director().replaceScene(harness);
        director().stepFrames(1);
        posts.clear();
    }
    // A null node counts as not shown, so a false result does not tell a missing widget from a
    // hidden one.
    bool shown(const engine::NodePtr& n) const { return n && n->isVisible(); }

    std::shared_ptr<GuideHarnessScene> harness;
};

TEST_F(GuideEndPanelsTest, ThePointsFlyToTheInfoBarAndReportTheNewTotal)
{
    auto info = GuideGameInfoLayer::create();
    harness->addChild(info);
    director().stepFrames(1);
    auto& anim = *harness->anim;
    auto& data = script();
    data.reset();

    // Three seconds is longer than the 2.9 that a real run takes below, so a late event would
    // still be caught.
    anim.setAddSubScore(0);
    anim.playAddSubScore();
    director().advance(3);
    EXPECT_EQ(count(E::E_EVENT_GUIDE_SCORE), 0u) << "no points, nothing shown";

    // A trick is four records, so cursors 12 and 16 stand just after the third and fourth tricks,
    // where the current record carries a score. The cursor is only moved forward, so the second
    // pass goes on from 12.
    for (int cursor : {12, 16}) {
        while (data.getRoundIdx() < cursor)
            data.nextRound();
        posts.clear();
        anim.setAddSubScore(30);
        anim.playAddSubScore();
        director().advance(1.95);
        EXPECT_TRUE(shown(anim.addLabel()));
        EXPECT_EQ(ViewLayout::textOf(anim.addLabel()), ".30");
        EXPECT_EQ(count(E::E_EVENT_GUIDE_SCORE), 0u);
        director().advance(0.95);
        // The event comes at the end of the flight, between 1.95 and 2.9 seconds. Its payload is
        // the record's running total, not the 30 just added: at cursor 16 it is 60. The count is
        // asserted first because the payload is dereferenced next.
        ASSERT_EQ(count(E::E_EVENT_GUIDE_SCORE), 1u);
        EXPECT_EQ(*lastPayload(E::E_EVENT_GUIDE_SCORE), *data.curRound()->score);
        EXPECT_FALSE(shown(anim.addLabel()));
        EXPECT_EQ(info->scoreText(), std::to_string(*data.curRound()->score));
    }
    EXPECT_EQ(info->scoreText(), "60");
}

TEST_F(GuideEndPanelsTest, ThePointsAnimationLogsWhatItLacks)
{
    // This animation is created here instead of taken from the harness, so it starts without score
    // or position. Only the score is set between the calls, which leaves the second one to stop at
    // the position.
    auto anim = GuideGamePlayAnim::create(loader);
    harness->addChild(anim);
    anim->playAddSubScore();
    EXPECT_TRUE(printedLine("score of animation of AddSub is nil"));
    anim->setAddSubScore(30);
    anim->playAddSubScore();
    EXPECT_TRUE(printedLine("pos of animation of AddSub is nil"));
    director().advance(3);
    EXPECT_EQ(count(E::E_EVENT_GUIDE_SCORE), 0u);
}

TEST_F(GuideEndPanelsTest, TheBottomPanelShowsTheEightBuriedCardsKept)
{
    auto panel = GuideEndCardUI::create(loader);
    panel->setPosition(guide::screenCentre());
    harness->addChild(panel, 999);
    panel->resetUI();
    director().stepFrames(1);
    ASSERT_TRUE(panel->cards());
    // 54, 40 and 20 each appear twice, because both copies of a card keep their own place in the
    // row.
    EXPECT_EQ(panel->cards()->getCards(), (CardList{56, 54, 54, 40, 40, 22, 20, 20}));
    EXPECT_FLOAT_EQ(panel->cards()->getMinHoriSpace(), 50);
    EXPECT_TRUE(shown(panel->widget("img_lost")));
    EXPECT_TRUE(shown(panel->widget("img_baodi")));
    EXPECT_FALSE(shown(panel->widget("img_win")));
    EXPECT_FALSE(shown(panel->widget("img_koudi")));
    EXPECT_EQ(ViewLayout::textOf(panel->widget("label_score")), "0");
    // The rate label is filled in although its parent img_koudi stays hidden.
    EXPECT_EQ(ViewLayout::textOf(panel->widget("img_koudi/label_rate")), "0");
}

TEST_F(GuideEndPanelsTest, TheResultClosesOnceAfterItsFirstSecondAndAHalf)
{
    auto result = GuideGameResult::create(loader);
    harness->addChild(result, 999);
    director().stepFrames(1);
    const auto& seats = script().seats;
    // Seats 1 and 3 show the win label, seats 2 and 4 the lost one: 3 % 2 is 1, so seat 3 is ours.
    for (int seat = 1; seat <= 4; ++seat) {
        const bool ours = seat % 2 == 1;
        EXPECT_EQ(shown(result->widget("Panel_bg/label_wingold" + std::to_string(seat))), ours) << seat;
        EXPECT_EQ(shown(result->widget("Panel_bg/label_lostgold" + std::to_string(seat))), !ours) << seat;
    }
    EXPECT_EQ(ViewLayout::textOf(result->widget("Panel_bg/label_wingold1")), ".1");
    EXPECT_EQ(ViewLayout::textOf(result->widget("Panel_bg/label_lostgold2")), "/1");
    EXPECT_FALSE(shown(result->widget("Panel_bg/Panel_2")));

    // Both taps fall inside the opening second and a half, at the start and after 1.4 seconds, and
    // must neither close the panel nor be remembered for later.
    tap({100, 100});
    director().advance(1.4);
    tap({100, 100});
    director().stepFrames(1);
    EXPECT_EQ(count(E::E_EVENT_GUIDE_END), 0u);
    EXPECT_TRUE(result->getParent());

    // 1.4 plus 0.2 seconds passes the 1.5 limit, and the panels hidden so far appear along with
    // the right to close.
    director().advance(0.2);
    EXPECT_TRUE(result->isClosable());
    EXPECT_TRUE(shown(result->widget("Panel_bg/Panel_win")));
    EXPECT_TRUE(shown(result->widget("Panel_bg/Panel_2")));
    EXPECT_FALSE(shown(result->widget("Panel_bg/Panel_lose")));
    EXPECT_FALSE(shown(result->widget("Panel_bg/Panel_win/wealth_atlas")));
    EXPECT_EQ(ViewLayout::textOf(result->widget("Panel_bg/Panel_win/score_atlas")), "60");
    EXPECT_EQ(ViewLayout::textOf(result->widget("Panel_bg/Panel_2/lv_1_atlas")), "2");
    EXPECT_EQ(ViewLayout::textOf(result->widget("Panel_bg/Panel_2/up_lv_img/num_atlas")), "1");
    // Widget names count seats from 1 while the script's list counts from 0, hence seat - 1.
    for (int seat = 1; seat <= 4; ++seat)
        EXPECT_EQ(ViewLayout::textOf(result->widget("Panel_bg/Panel_2/name_" + std::to_string(seat) + "_text")),
                  utility::GetShortName(seats[static_cast<size_t>(seat - 1)].name_));
    // The first tap removes the panel and posts the end event, the second must not post another.
    // The local pointer keeps the node alive, so its parent can still be asked for.
    tap({100, 100});
    director().stepFrames(1);
    tap({100, 100});
    director().stepFrames(1);
    EXPECT_EQ(count(E::E_EVENT_GUIDE_END), 1u);
    EXPECT_FALSE(result->getParent());
}

} // namespace
} // namespace TrelMoor::testing
