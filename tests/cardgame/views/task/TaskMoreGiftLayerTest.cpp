// The more-benefits panel: which cells show and where, the offer's countdown, taps against drags,
// the novice cell's ready, and the lucky cell's one ring.
#include "support/GameDataProbe.h"
#include "TaskFixture.h"

#include "cardgame/conf/ConstDef.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/task/TaskMoreGiftLayer.h"

#include "engine/nodes/ProgressTimer.h"
#include "engine/ui/Widget.h"
#include "hall/mgrs/GameClientLibUtil.h"

#include <gmock/gmock.h>

namespace TrelMoor::testing {
namespace {

namespace E = GameEvents;
using T = TaskManager;
using P = TaskMoreGiftLayer;

// The panel is not opened in SetUp, because each test first prepares the quests, wager or offer
// that decide which cells show.
class TaskMoreGiftLayerTest : public TaskFixture {
protected:
    void SetUp() override
    {
        TaskFixture::SetUp();
        openTable();
    }
    // The member keeps the panel alive after it has been removed from the scene, so tests can
    // still ask for its parent. Opening again replaces it.
    std::shared_ptr<P> open()
    {
        panel = openLayer<P>(P::kModuleName, {}, 1, ConstDef::Tags::GAME_MORE_GIFT_LAYER);
        return panel;
    }
    // Sorting by x gives the kinds in the order seen on the strip, independent of their order in
    // the enum. Cells that are missing or hidden are left out.
    std::vector<int> shownCells() const
    {
        std::vector<std::pair<float, int>> cells;
        for (int kind = P::kLimitTask; kind <= P::kBoxTask; ++kind)
            if (auto cell = panel->cell(P::Kind(kind)); cell && cell->isVisible())
                cells.emplace_back(cell->getPositionX(), kind);
        std::ranges::sort(cells);
        std::vector<int> kinds;
        for (const auto& [x, kind] : cells)
            kinds.push_back(kind);
        return kinds;
    }
    // Worked out at each call, because the strip may have scrolled since the last one.
    engine::Vec2 centreOf(P::Kind kind) const
    {
        auto button = panel->cellButton(kind);
        return button->convertToWorldSpace({button->getContentSize().width / 2, button->getContentSize().height / 2});
    }
    std::shared_ptr<P> panel;
};

TEST_F(TaskMoreGiftLayerTest, TheShownCellsComeFirstInTheirFixedOrder)
{
    tasks().setGuessState(true);
    give({{.id = 1, .title = "打满5局"}});
    open();
    ASSERT_THAT(shownCells(), ::testing::ElementsAre(P::kGuessTask, P::kBoxTask));
    // The first shown cell sits at half a button's width plus 20 and the next one 194 further on.
    // Hidden cells leave no gap, so the wager takes the first place when there is no offer.
    const float half = panel->cellButton(P::kGuessTask)->getContentSize().width / 2;
    EXPECT_FLOAT_EQ(panel->cell(P::kGuessTask)->getPositionX(), half + 20);
    EXPECT_FLOAT_EQ(panel->cell(P::kBoxTask)->getPositionX(), 194 + half + 20);
    EXPECT_EQ(textOf(panel->cell(P::kBoxTask)->findDescendantByName("task_text")), "打满5局");

    // The flag is cleared before the event is posted, so a panel that reacts to the event finds
    // the new state.
    tasks().setGuessState(false);
    postEvent(E::E_EVENT_BUY_DOUBLE_CARD_RESULT, {true});
    EXPECT_THAT(shownCells(), ::testing::ElementsAre(P::kBoxTask));
    give({});
    EXPECT_THAT(shownCells(), ::testing::IsEmpty()) << "an empty strip; the panel stays";
    EXPECT_TRUE(panel->getParent());
}

TEST_F(TaskMoreGiftLayerTest, TheOfferCellCountsDownAndGoesAfterItsWindow)
{
    // Starts the offer's window of 30 minutes. It has to come before the panel opens, which then
    // already shows 29:59.
    hall::theGameClientLibUtil().resetGameRechargeTime();
    open();
    ASSERT_THAT(shownCells(), ::testing::ElementsAre(P::kLimitTask));
    EXPECT_EQ(textOf(panel->cell(P::kLimitTask)->findDescendantByName("time_text")), "29:59");
    // Half a second past the 1800 seconds. The cell goes, its timer stops, and a later refresh
    // must not bring the cell back.
    director().advance(1800.5);
    EXPECT_THAT(shownCells(), ::testing::IsEmpty());
    EXPECT_FALSE(panel->isScheduled("offer"));
    panel->refresh();
    EXPECT_THAT(shownCells(), ::testing::IsEmpty()) << "the window is over";
}

TEST_F(TaskMoreGiftLayerTest, ADragOfTheStripOpensNothingATapActs)
{
    // All five cells: the strip is wider than its view and scrolls.
    hall::theGameClientLibUtil().resetGameRechargeTime();
    tasks().setGuessState(true);
    // Quest 1 gives the treasure cell, 12 the novice cell and 332 the lucky cell. With the offer
    // and the wager that makes five.
    give({{.id = 1}, {.id = 12, .type = T::Novice}, {.id = 332}});
    open();
    ASSERT_EQ(shownCells().size(), 5u);
    posts.clear();
    const engine::Vec2 at = centreOf(P::kGuessTask);
    events().touchBegan(at);
    // Six moves of 5 points each, 30 to the left in all, as a finger would travel. The strip has
    // to follow by more than 19 of them.
    for (float dx = -5; dx >= -30; dx -= 5)
        events().touchMoved(at + engine::Vec2{dx, 0});
    events().touchEnded(at + engine::Vec2{-30, 0});
    EXPECT_EQ(countPosts(E::EVENT_CREATE_LAYER), 0u) << "a drag";
    EXPECT_LT(centreOf(P::kGuessTask).x, at.x - 19) << "the strip moved";
    // The centre is asked for again, since the cell is no longer where the drag began. The same
    // cell that stayed quiet after the drag now opens its layer.
    tap(centreOf(P::kGuessTask));
    EXPECT_EQ(countPosts(E::EVENT_CREATE_LAYER), 1u);
}

TEST_F(TaskMoreGiftLayerTest, TheTreasureCellOpensTheDailyTasksOverTheTable)
{
    give({{.id = 1}});
    open();
    // The dialog goes straight into the scene, not into the panel, so one more child is expected
    // there, the last in the list and at the dialog's own z-order.
    const size_t before = scene->getChildrenCount();
    tap(centreOf(P::kBoxTask));
    ASSERT_EQ(scene->getChildrenCount(), before + 1);
    EXPECT_EQ(scene->getChildren().back()->getLocalZOrder(), P::kTaskDialogZ);
}

TEST_F(TaskMoreGiftLayerTest, ANoviceTapAtTheTableReadiesOnceAndCloses)
{
    // The stage has 60 - 20 = 40 seconds left, written with a colon here and with a dot on the
    // corner widget.
    give({{.id = 12, .type = T::Novice, .count = 20, .goal = 60}});
    open();
    EXPECT_EQ(textOf(panel->cell(P::kNewTask)->findDescendantByName("time_text")), "00:40");
    // Takes the seconds left, not the seconds played.
    panel->updateNewTaskTime(39);
    EXPECT_EQ(textOf(panel->cell(P::kNewTask)->findDescendantByName("time_text")), "00:39");
    // Earlier calls are dropped so that only a ready sent by the tap is counted.
    host().calls().clear();
    tap(centreOf(P::kNewTask));
    pump();
    EXPECT_EQ(host().calls().count("GameFrame", "SendGetReady"), 1u);
    EXPECT_FALSE(panel->getParent());
}

TEST_F(TaskMoreGiftLayerTest, TheLuckyCellKeepsOneRingAndTheWagerCellOpensTheOffer)
{
    give({{.id = 332, .count = 2, .goal = 3}});
    tasks().setGuessState(true);
    // The price and item are written straight into the table's state, and the wager cell must pass
    // them on in its request.
    TrelMoor::GameDataProbe::state(store())._buyDoubleCardPrice = 500;
    TrelMoor::GameDataProbe::state(store())._buyDoubleCardID = 2012;
    open();
    // Each refresh fills the same cell again. It must reuse the ring already there, or the rings
    // would pile up on the button.
    for (int i = 0; i < 5; ++i)
        panel->refresh();
    size_t rings = 0;
    for (const auto& child : panel->cellButton(P::kLuckTask)->getChildren())
        rings += std::dynamic_pointer_cast<engine::ProgressTimer>(child) != nullptr;
    EXPECT_EQ(rings, 1u);
    EXPECT_EQ(textOf(panel->cell(P::kLuckTask)->findDescendantByName("count_text")), "2/3");

    posts.clear();
    // The wager cell does not open the offer itself. It posts a request with the tag, the z-order
    // and the price item as argument.
    tap(centreOf(P::kGuessTask));
    auto* request = lastPayload(E::EVENT_CREATE_LAYER);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->tag, ConstDef::Tags::GAME_DEPOSITEGG_LAYER);
    EXPECT_EQ(request->zOrder, 10);
    // The pointer form of any_cast gives null for another type, so a wrong argument fails the next
    // check instead of throwing.
    auto* offer = std::any_cast<BusPayload::PriceItem>(&request->argument);
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->price, 500);
    EXPECT_EQ(offer->itemId, 2012u);
}

TEST_F(TaskMoreGiftLayerTest, TheCloseButtonAndTheAreaAroundRemoveThePanel)
{
    open();
    auto close = std::dynamic_pointer_cast<engine::Widget>(panel->findDescendantByName("btn_close"));
    tap(close->convertToWorldSpace({close->getContentSize().width / 2, close->getContentSize().height / 2}));
    EXPECT_FALSE(panel->getParent());
    // The first close removed the panel, so a new one is opened before the tap in the corner,
    // outside the panel's content.
    open();
    tap({5, 5});
    EXPECT_FALSE(panel->getParent());
}

} // namespace
} // namespace TrelMoor::testing

#include "support/GoldenPicture.h"

namespace TrelMoor::testing {
namespace {

// Uses the fixture from the unnamed namespace above, so it has to stay in the same source file.
TEST_F(TaskMoreGiftLayerTest, ScreenshotOfTheStripWithThreeBenefits)
{
    // The wager, quest 332 and novice stage 12 give the three cells. The offer is not started, as
    // its running countdown would alter the picture.
    tasks().setGuessState(true);
    give({{.id = 332, .count = 1, .goal = 3, .title = "完成3局送福袋"}, {.id = 12, .type = T::Novice, .count = 20, .goal = 60}});
    open();
    director().advance(0.5);
    const auto image = testsupport::halfSizePicture(*scene, {20, 90, 50, 255});
    // The last argument grows with the picture: it is half a percent of its rgba values.
    testsupport::expectLooksLikeGolden(image, std::string(TM_TEST_DATA_DIR) + "/cardgame/screens/more_benefits.png", 6,
                                       image.rgba().size() / 200);
}

} // namespace
} // namespace TrelMoor::testing
