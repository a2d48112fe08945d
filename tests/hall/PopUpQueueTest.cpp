// The daily pop-up series on the driven clock: built at login, shown by the hall scene, advanced
// by each screen's removePopUpHandler.
#include "PlazaFixture.h"

#include "hall/common/TextUtil.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/ui/SignInLayer.h"
#include "hall/ui/TaskLayer.h"

#include <gmock/gmock.h>

namespace hall::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using Strings = std::vector<std::string>;

// Starts with the pop-up switch and the three kinds that can be turned off all on, so a test
// changes just what it is about.
class PopUpQueueTest : public PlazaFixture {
protected:
    void SetUp() override
    {
        PlazaFixture::SetUp();
        // The constant's name reads the other way, but the series runs while this bit is set. With
        // the bit clear nothing is queued.
        host().configMgr().switchOptions = HallConstants::SWITCH_OPT_POPUP_HIDE;
        for (auto id : {ConfigBoolValues::CONFIG_BOOL_SHOW_ACTIVITY, ConfigBoolValues::CONFIG_BOOL_SHOW_TASK,
                        ConfigBoolValues::CONFIG_BOOL_SHOW_LOTTERY})
            setBool(id, true);
    }

    // Login builds the queue but shows nothing; PopUpEvent() opens the first screen. Clearing the
    // timeline here keeps login's own entries out of opened().
    void login()
    {
        raise("PlazaSession", "EVENT_LOGIN_SUCCESS");
        clearTimeline();
    }
    Strings queue() const { return theHallEventMgr().popUpEvents(); }
    // The screens opened since the timeline was last cleared.
    Strings opened() const
    {
        Strings screens;
        // The timeline holds other entries too. Those for screens lose their seven-letter prefix,
        // so "Screen.ui.TaskLayer" becomes "ui.TaskLayer".
        for (const auto& entry : timeline())
            if (entry.starts_with("Screen."))
                screens.push_back(entry.substr(7));
        return screens;
    }
    // Does what a closing screen reports, without taking the screen off the scene. The timeline is
    // cleared first, so opened() then lists just what this close brought up.
    void close(std::string_view event)
    {
        clearTimeline();
        theHallEventMgr().removePopUpHandler(event);
    }
    // Moves the wall clock, which gives the day marks, and not the clock that step() drives.
    void nextDay() { director().getManualWallClock()->advance(24 * 3600); }
    // Replaces the whole file, so earlier settings in it are lost. It has to come before login()
    // for the stored dates to count.
    void storeUserConfig(const std::string& text)
    {
        std::ofstream(host::theConfigMgr().GetCurrentUserDir() + "config.ini") << text;
    }
};

TEST_F(PopUpQueueTest, WithThePopUpBitClearNothingIsQueuedShownOrDated)
{
    // Undoes what SetUp turned on. The two entries would be shown otherwise, so an empty queue
    // comes from the switch.
    host().configMgr().switchOptions = 0;
    popUpFile(R"({"popups":[{"event":"signIn"},{"event":"task"}]})");
    login();
    theHallEventMgr().PopUpEvent();
    EXPECT_THAT(queue(), IsEmpty());
    EXPECT_THAT(opened(), IsEmpty());
    // The keys for the stored days contain "Date", so one search covers them all.
    EXPECT_THAT(userConfigText(), Not(HasSubstr("Date")));
    EXPECT_EQ(logged("popup_event:"), 0u);
}

TEST_F(PopUpQueueTest, SwitchedOffKindsAreLeftOutAndEachQueuedEntryIsPrinted)
{
    popUpFile(R"({"popups":[{"event":"lottery","sortId":5},{"event":"activity","sortId":1},{"event":"task","sortId":2},
                            {"event":"signIn","sortId":3},{"event":"promo","sortId":4,"src":"hall.uibehave_3.ui.PromoLayer"}]})");
    setBool(ConfigBoolValues::CONFIG_BOOL_SHOW_ACTIVITY, false);
    setBool(ConfigBoolValues::CONFIG_BOOL_SHOW_LOTTERY, false);
    login();
    // Sorted by sortId, the five would be activity, task, signIn, promo, lottery. Taking out the
    // two that are switched off leaves 2, 3 and 4 in order.
    EXPECT_EQ(queue(), (Strings{"task", "signIn", "promo"}));
    EXPECT_EQ(logged("popup_event:task"), 1u);
    EXPECT_EQ(logged("popup_event:promo"), 1u);
    EXPECT_EQ(logged("popup_event:activity"), 0u);

    // A second login empties the queue before building it again.
    login();
    EXPECT_EQ(queue(), (Strings{"task", "signIn", "promo"}));
}

TEST_F(PopUpQueueTest, ASignInAlreadyShownTodayGoesStraightToTheTaskListAndClosingItFinishes)
{
    popUpFile(R"({"popups":[{"event":"signIn","sortId":1},{"event":"task","sortId":2}]})");
    // A stored date equal to today makes the sign-in count as shown, so the series passes over it.
    storeUserConfig("[Hall]\nLastLoginDate=" + TextUtil::dayMark() + "\n");
    login();
    theHallEventMgr().PopUpEvent();
    EXPECT_EQ(opened(), Strings{"ui.TaskLayer"});
    EXPECT_EQ(made("ui.TaskLayer")->getParent(), scene.get());
    // The sign-in has left the queue, but the task list stays at its head while it is open.
    // Closing it takes it out.
    EXPECT_EQ(queue(), Strings{"task"});
    EXPECT_EQ(theHallConfigMgr()._lastTaskDate, "01/01/26") << "stored when the screen opens";
    EXPECT_THAT(userConfigText(), HasSubstr("LastTaskDate=01/01/26"));
    // The finish date waits until the queue has run out, unlike the task's own date, which is
    // written on opening.
    EXPECT_THAT(userConfigText(), Not(HasSubstr("LastPopupFinishDate")));

    close("task");
    EXPECT_THAT(opened(), IsEmpty());
    EXPECT_THAT(queue(), IsEmpty());
    EXPECT_THAT(userConfigText(), HasSubstr("LastPopupFinishDate=01/01/26"));
}

TEST_F(PopUpQueueTest, TheRealSignInAndTaskDialogsComeInTheOrderOfTheProjectsFile)
{
    // Registers the real dialogs in place of the recording screens. No popUpFile() is called, so
    // the order comes from the project's own list.
    theModuleRegistry().addScreen<Screen>("hall.uibehave_3.ui.SignInLayer", [] { return SignInLayer::create(); });
    theModuleRegistry().addScreen<Screen>("hall.uibehave_3.ui.TaskLayer", [] { return TaskLayer::create(); });
    login();
    EXPECT_EQ(queue(), (Strings{"signIn", "activity", "task", "lottery", "guide"}));
    theHallEventMgr().PopUpEvent();
    auto signIn = std::dynamic_pointer_cast<SignInLayer>(scene->getChildByName("SignInLayer"));
    ASSERT_TRUE(signIn) << "the real sign-in dialog first";
    EXPECT_FALSE(scene->getChildByName("TaskLayer"));
    step(0.5);
    // Closing the real dialog must report to the queue by itself; the test does not call close()
    // for it.
    signIn->onClose();
    step(0.5);
    EXPECT_FALSE(signIn->getParent());
    // The real sign-in dialog leaves no "Screen." entry in the timeline, so the activity screen is
    // the first one listed although it came second.
    EXPECT_EQ(opened(), Strings{"ui.ActivityLayer"}) << "its close opens the next entry";
    close("activity");
    auto task = std::dynamic_pointer_cast<TaskLayer>(scene->getChildByName("TaskLayer"));
    ASSERT_TRUE(task) << "then the real task dialog";
    step(0.5);
    task->onClose();
    step(0.5);
    // Closing the task dialog takes its entry out, and the lottery is now at the head.
    EXPECT_EQ(queue(), (Strings{"lottery", "guide"}));
}

TEST_F(PopUpQueueTest, EachKindOnceADayAndTheGuideOncePerUser)
{
    popUpFile(R"({"popups":[{"event":"signIn","sortId":1},{"event":"activity","sortId":2},{"event":"task","sortId":3},
                            {"event":"lottery","sortId":4},{"event":"guide","sortId":5},
                            {"event":"promo","sortId":6,"src":"hall.uibehave_3.ui.PromoLayer"},{"event":"note","sortId":7}]})");
    // Seven entries but six screens: "note" names no screen of its own and gives no src.
    const Strings firstDay{"ui.SignInLayer", "ui.ActivityLayer", "ui.TaskLayer", "plugin.tmPluginNewLottery.src.64bit.NewLotteryLayer",
                           "ui.GuideLayer", "hall.uibehave_3.ui.PromoLayer"};
    const Strings kinds{"signIn", "activity", "task", "lottery", "guide", "promo"};
    login();
    clearTimeline();
    theHallEventMgr().PopUpEvent();
    Strings shown = opened();
    // PopUpEvent() opened the first screen, and each close should bring the next. The last close,
    // of promo, passes over the note and ends the series.
    for (const auto& kind : kinds) {
        close(kind);
        for (const auto& screen : opened())
            shown.push_back(screen);
    }
    EXPECT_EQ(shown, firstDay) << "the entry without a screen is passed over";
    EXPECT_THAT(queue(), IsEmpty());
    EXPECT_EQ(theHallConfigMgr()._lastPopupFinishDate, "01/01/26");
    EXPECT_EQ(theHallConfigMgr()._firstLoginDate, "01/01/26");

    // The same day: every kind by its own date, the rest by the finish date.
    login();
    theHallEventMgr().PopUpEvent();
    EXPECT_THAT(opened(), IsEmpty());
    EXPECT_THAT(queue(), IsEmpty());

    // The next day: all again but the guide.
    nextDay();
    // Days are written month, day, year, so the next day is 01/02/26. The first login date stays
    // at 01/01/26, and the guide does not come back.
    login();
    theHallEventMgr().PopUpEvent();
    shown = opened();
    // The guide is left out of the closes because it was not opened; closing the lottery leads
    // straight to promo.
    for (const auto& kind : {"signIn", "activity", "task", "lottery", "promo"}) {
        close(kind);
        for (const auto& screen : opened())
            shown.push_back(screen);
    }
    EXPECT_EQ(shown, (Strings{"ui.SignInLayer", "ui.ActivityLayer", "ui.TaskLayer",
                              "plugin.tmPluginNewLottery.src.64bit.NewLotteryLayer", "hall.uibehave_3.ui.PromoLayer"}));
    EXPECT_EQ(theHallConfigMgr()._firstLoginDate, "01/01/26");
    EXPECT_EQ(theHallConfigMgr()._lastLoginDate, "01/02/26");
}

TEST_F(PopUpQueueTest, AMessageClosingWhileTheTaskListIsOpenMovesPastTheShownTask)
{
    popUpFile(R"({"popups":[{"event":"task","sortId":1},{"event":"message","sortId":2},{"event":"lottery","sortId":3}]})");
    login();
    theHallEventMgr().PopUpEvent();
    EXPECT_EQ(opened(), Strings{"ui.TaskLayer"});

    // The message is neither open nor at the head. Its close still moves the series on: the task
    // already has today's date from opening, so it is passed over and the lottery opens.
    close("message");
    EXPECT_EQ(opened(), Strings{"plugin.tmPluginNewLottery.src.64bit.NewLotteryLayer"}) << "no second task list";
    EXPECT_EQ(queue(), Strings{"lottery"});
    EXPECT_EQ(made("ui.TaskLayer")->getParent(), scene.get()) << "the first task list is still open";
}

TEST_F(PopUpQueueTest, AScreenThatIsNoEntryMovesNothingWhenItCloses)
{
    popUpFile(R"({"popups":[{"event":"task","sortId":1},{"event":"lottery","sortId":2}]})");
    login();
    theHallEventMgr().PopUpEvent();
    EXPECT_EQ(opened(), Strings{"ui.TaskLayer"});
    // No entry has this name, so the queue must stay as it is. A close that moved on regardless
    // would disturb the task list that is still open.
    close("DialogBase"); // a web page of the hall closing
    EXPECT_THAT(opened(), IsEmpty()) << "the task list is not shown a second time";
    EXPECT_EQ(queue(), (Strings{"task", "lottery"}));
    close("task");
    EXPECT_EQ(opened(), Strings{"plugin.tmPluginNewLottery.src.64bit.NewLotteryLayer"});
}

TEST_F(PopUpQueueTest, EntriesWithoutAScreenAndScreensThatAreNotThere)
{
    // Three kinds of bad entry. "odd" has no screen and is passed over, the object without an
    // event is queued under an empty name, and the bare string does not reach the queue.
    popUpFile(R"({"popups":[{"event":"odd","sortId":1},{"sortId":2},"junk",
                            {"event":"signIn","sortId":4,"src":"hall.uibehave_3.ui.NotBuilt"},{"event":"task","sortId":5}]})");
    login();
    theHallEventMgr().PopUpEvent();
    EXPECT_THAT(opened(), IsEmpty());
    // (An entry without a sort id goes last.)
    EXPECT_EQ(queue(), (Strings{"signIn", "task", ""})) << "the series stops at the missing screen, which stays at the head";
    EXPECT_EQ(logged("is not available; the series stops here"), 1u);
    // The date is written when a screen opens, so a failed one can be tried again the same day.
    EXPECT_EQ(theHallConfigMgr()._lastLoginDate, "") << "nothing was shown, so the day is not used up";

    // Closing with nothing queued stamps the finish date only.
    theHallEventMgr().cleanAllPopUpHandler();
    close("task");
    EXPECT_EQ(theHallConfigMgr()._lastPopupFinishDate, "01/01/26");
    EXPECT_THAT(opened(), IsEmpty());
}

TEST_F(PopUpQueueTest, ALongRunOfSkippedEntriesIsWalkedWithoutDeepCalls)
{
    // Builds the list as text, with a comma before each entry but the first. The one entry that
    // has a screen stands last, behind 20000 that have none.
    std::string entries;
    for (int i = 0; i < 20000; ++i)
        entries += std::string(entries.empty() ? "" : ",") + R"({"event":"skip"})";
    popUpFile(R"({"popups":[)" + entries + R"(,{"event":"task"}]})");
    login();
    // Passing over entries by nested calls would go 20000 deep here and could exhaust the stack,
    // so the walk has to be a loop. It ends with the task list open and alone in the queue.
    theHallEventMgr().PopUpEvent();
    EXPECT_EQ(opened(), Strings{"ui.TaskLayer"});
    EXPECT_EQ(queue(), Strings{"task"});
}

} // namespace
} // namespace hall::testing
