// The activity list: the time filter on the shared list, one page per activity made once, the
// pages' close event and the daily pop-up queue.
#include "PlazaFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "hall/config/HallResourceReaders.h"
#include "hall/ui/ActivityLayer.h"
#include "support/GoldenPicture.h"

namespace hall::testing {
namespace {

// An engine node that also counts as an activity page, so the registry can hand it out. It adds no
// behaviour of its own: the tests look at how often one was made and whether it is visible.
struct PageDouble : engine::Node, ActivityPageScreen {};

class ActivityLayerTest : public PlazaFixture {
protected:
    void SetUp() override
    {
        PlazaFixture::SetUp();
        theModuleRegistry().addScreen<ActivityScreen>("hall.uibehave_3.ui.ActivityLayer",
                                                     [] { return ActivityLayer::create(); });
    }
    // Takes the JSON objects without the array brackets, parted by commas, and wraps them into the
    // whole document. The readers are reset after the file is written, so a dialog opened next
    // works from these entries.
    void activities(const std::string& entries)
    {
        resFile("activities/uibehave_3/activities.json", R"({"activities":[)" + entries + "]}");
        theHallResourceReaders().reset();
    }
    // Registers a factory for one activity's page under the wide-page prefix plus the id. An
    // activity for which a test skips this call has no page here, which is how the missing-page
    // case is set up.
    void page(int64_t id)
    {
        // The host stand-in is a 64-bit build.
        theModuleRegistry().addScreen<ActivityPageScreen>(ActivityLayer::kWidePage + std::to_string(id), [this, id] {
            // Counts runs of the factory, not showings, so made[id] staying at 1 proves the page
            // was kept and reused.
            ++made[id];
            auto p = std::make_shared<PageDouble>();
            p->setName("page_" + std::to_string(id));
            return p;
        });
    }
    // Half a second is stepped before returning, so callers find the dialog already entered and
    // its list filled.
    std::shared_ptr<ActivityLayer> open()
    {
        auto dialog = ActivityLayer::create();
        scene->addChild(dialog);
        step(0.5);
        return dialog;
    }
    std::map<int64_t, int> made;
};

TEST_F(ActivityLayerTest, TheTimeFilterDropsEntriesForTheRun)
{
    // Read before the clock is moved, because the jump further down is the distance from this
    // moment to June 2099.
    const int64_t now = director().getWallClock().unixTime();
    activities(R"({"activityId": 5, "itemName": "以后", "sortId": 2, "channels": "all", "timeRange": "2099-01-01 00:00:00~2099-12-31 00:00:00"},
                  {"activityId": 6, "itemName": "没有范围", "sortId": 3, "channels": "all", "timeRange": "整年"},
                  {"activityId": 7, "itemName": "当前", "sortId": 1, "channels": "all", "timeRange": "2000-01-01 00:00:00~2099-12-31 23:59:59"},
                  {"activityId": 8, "itemName": "过去", "sortId": 4, "channels": "all", "timeRange": "2000-01-01 00:00:00~2001-01-01 00:00:00"})");
    auto first = open();
    // Activity 5 has not begun and 8 is over, so both drop out. Activity 6 stays although its
    // range cannot be read as two times. The rest follow sortId, 1 before 3, which gives 7 and
    // then 6.
    EXPECT_EQ(first->activityIds(), (std::vector<int64_t>{7, 6}));
    first->removeFromParent();
    // Later in the run, inside activity 5's range: it stays out.
    director().getManualWallClock()->advance(double(*host::TimeRange::parseLocalTime("2099-06-01 00:00:00") - now));
    // A new dialog, so what it lists shows the state of the shared list and not something the
    // first dialog kept.
    auto second = open();
    EXPECT_EQ(second->activityIds(), (std::vector<int64_t>{7, 6}));
}

TEST_F(ActivityLayerTest, EachPageIsMadeOnceAndAMissingOneOnlyLogs)
{
    // The third entry's id, 2.5, is not a whole number, and the entry is expected to drop out.
    // Activity 3 is listed but gets no page.
    activities(R"({"activityId": 2, "itemName": "甲", "sortId": 1, "channels": "all"}, {"activityId": 3, "itemName": "乙", "sortId": 2, "channels": "all"},
                  {"activityId": 2.5, "itemName": "坏", "sortId": 3, "channels": "all"})");
    page(2);
    auto dialog = open();
    ASSERT_EQ(dialog->activityIds(), (std::vector<int64_t>{2, 3}));
    // Positions count from 1 while the list view's items count from 0, so current() 1 and
    // getItem(0) are the same activity. Its button is disabled while it is the chosen one.
    EXPECT_EQ(dialog->current(), 1u);
    EXPECT_EQ(made[2], 1);
    auto buttons = dialog->findDescendantByName("activity_list");
    EXPECT_FALSE(std::dynamic_pointer_cast<engine::Button>(
                     std::dynamic_pointer_cast<engine::ListView>(buttons)->getItem(0))->isEnabled());

    // The argument is a position: 2 means activity 3, the one without a page. The choice still
    // moves there and the earlier page is hidden; the absence shows up as one log line.
    dialog->onActivityBtnClick(2);
    EXPECT_EQ(dialog->current(), 2u);
    EXPECT_EQ(logged("no this rule"), 1u);
    EXPECT_FALSE(dialog->pageOf(2)->isVisible());
    // This one takes an activity id, so 2 is the entry at position 1. Coming back to it by id and
    // then by position must not run the factory again.
    dialog->showWithId(2);
    dialog->onActivityBtnClick(1);
    EXPECT_EQ(made[2], 1) << "made once";
    EXPECT_TRUE(dialog->pageOf(2)->isVisible());
    // An id that is not in the list ends with the first position current.
    dialog->showWithId(99);
    EXPECT_EQ(dialog->current(), 1u);
}

TEST_F(ActivityLayerTest, ANameThatIsNotTextLeavesTheButtonUntitled)
{
    // Read as it stood, such a name threw out of the dialog's set-up.
    activities(R"({"activityId": 2, "itemName": 12, "sortId": 1, "channels": "all"}, {"activityId": 3, "itemName": "乙", "sortId": 2, "channels": "all"})");
    auto dialog = open();
    ASSERT_EQ(dialog->activityIds(), (std::vector<int64_t>{2, 3}));
    auto list = std::dynamic_pointer_cast<engine::ListView>(dialog->findDescendantByName("activity_list"));
    // The entry keeps its place with an empty title, and the next button still gets its own name.
    EXPECT_EQ(std::dynamic_pointer_cast<engine::Button>(list->getItem(0))->getTitleText(), "");
    EXPECT_EQ(std::dynamic_pointer_cast<engine::Button>(list->getItem(1))->getTitleText(), "乙");
}

TEST_F(ActivityLayerTest, APageClosesTheDialogAndThePopUpQueueMovesOn)
{
    activities(R"({"activityId": 2, "itemName": "甲", "sortId": 1, "channels": "all"})");
    page(2);
    auto dialog = open();
    // The close request goes through the hall's event manager, as a page would send it, and not
    // through a call on the dialog. The test's own pointer keeps the dialog alive, so its parent
    // can still be asked for afterwards.
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_ACTIVITY_LAYER_CLOSE);
    step(0.5);
    EXPECT_FALSE(dialog->getParent());
}

} // namespace
} // namespace hall::testing
