/*
 * Drives the download progress dialog through hall events and checks what a player would see.
 * Tests open it for a game id, send status events through the hall event manager and step the
 * director so that the pop-in and pop-out can run. Closing has two stages: the dialog stops
 * hearing events and stops counting as open at once, but it leaves its parent after the animation
 * has been stepped through. That is why checks stand both before and after settle().
 */
#include "hall/ui/DownloadProgressLayer.h"

#include "HallUiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "hall/config/ClientString.h"
#include "hall/mgrs/HallEventType.h"
#include "host/GameAppInfo.h"
#include "host/MessageBoxLayer.h"
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

namespace hall {
namespace {

constexpr int64_t kGame = 230;

class DownloadProgressLayerTest : public testing::HallUiFixture {
protected:
    // The result of sendUiHandler is passed on because the cancel test reads it: false means that
    // no handler took the event.
    static bool status(int64_t gameId, int updateStatus, int percent = 0)
    {
        auto app = std::make_shared<host::GameAppInfo>();
        app->gameId = static_cast<uint32_t>(gameId);
        app->updateStatus = updateStatus;
        app->updatePercent = percent;
        return theHallEventMgr().sendUiHandler(HallEventType::EVENT_GAMEAPP_UPDATE_STATUS_CHANGED, app);
    }
    static float percent(DownloadProgressLayer& dialog)
    {
        return dialog.find<engine::LoadingBar>("loadingbar")->getPercent();
    }
    // Past the pop-out.
    void settle() { director().step(0.25); }
};

TEST_F(DownloadProgressLayerTest, OpensAtZeroPercentPopsInAndFollowsItsGame)
{
    auto dialog = DownloadProgressLayer::open(kGame);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->getParent(), scene.get());
    EXPECT_EQ(dialog->getFillColor(), (engine::Color4B{0, 0, 0, 0}));
    EXPECT_EQ(percent(*dialog), 0);
    // One hundredth less than settle() steps, yet the scale is compared for exact equality, so the
    // pop-in has to be finished by then.
    director().step(0.24);
    EXPECT_EQ(dialog->find("root")->getScale(), 1.0f) << "popped in";

    status(kGame, 1, 40);
    EXPECT_EQ(percent(*dialog), 40);
    status(kGame + 1, 1, 90);
    EXPECT_EQ(percent(*dialog), 40) << "another game's status leaves it unchanged";
    // Status 3 closes the dialog of its own game. Sent for kGame + 1 and followed by a full
    // settle(), it shows that the id is checked for completion as well as for progress.
    status(kGame + 1, 3);
    settle();
    EXPECT_EQ(dialog->getParent(), scene.get());

    status(kGame, 3);
    EXPECT_EQ(dialog->getParent(), scene.get()) << "pops out first";
    settle();
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_TRUE(host::MessageBoxLayer::shownBoxes().empty());
}

TEST_F(DownloadProgressLayerTest, AFailedDownloadShowsTheErrorThenCloses)
{
    auto dialog = DownloadProgressLayer::open(kGame);
    status(kGame, 2);
    // An ASSERT, because top() is dereferenced on the next line and needs a box to exist.
    ASSERT_EQ(host::MessageBoxLayer::shownBoxes().size(), 1u);
    EXPECT_EQ(host::MessageBoxLayer::top()->getText(), ClientString::STRING_GAMEAPP_UPDATE_STATUS_ERROR);
    settle();
    EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST_F(DownloadProgressLayerTest, DecliningMobileDataCloses)
{
    auto dialog = DownloadProgressLayer::open(kGame);
    // This event carries no game id, so the close cannot depend on a match with kGame.
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_CANCEL_DOWNLOAD_WHILE_IN_LTE);
    settle();
    EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST_F(DownloadProgressLayerTest, CancelClosesAndALaterStatusReachesNoDialog)
{
    auto dialog = DownloadProgressLayer::open(kGame);
    director().step(0.24);
    auto cancel = dialog->find<engine::Button>("cancel_btn");
    ASSERT_TRUE(cancel);
    tap(centreOf(*cancel));
    // Sent before settle(), while the pop-out is still to run, so the false result shows that the
    // handlers go when the close starts and not when the node is removed.
    EXPECT_FALSE(status(kGame, 1, 70)) << "its registrations ended with the close";
    settle();
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_FALSE(status(kGame, 2));
    EXPECT_TRUE(host::MessageBoxLayer::shownBoxes().empty());
}

TEST_F(DownloadProgressLayerTest, TheCancelButtonReadsAndTakesTapsAndTheBarShowsThePart)
{
    auto dialog = DownloadProgressLayer::open(kGame);
    settle();
    auto cancel = dialog->find<engine::Button>("cancel_btn");
    ASSERT_TRUE(cancel);
    EXPECT_EQ(cancel->getTitleText(), "取消");
    const engine::Size size = cancel->getContentSize();
    EXPECT_GT(size.width, 60);
    EXPECT_GT(size.height, 30);
    auto& files = engine::FileUtils::instance();
    for (const char* image : {"images/Common3/dialog_bg.png", "images/Common3/progress_bg.png", "images/Common3/progress.png",
                              "images/Common3/btn_cancel.png"})
        EXPECT_TRUE(files.isFileExist(image)) << image;
    status(kGame, 1, 40);
    EXPECT_FLOAT_EQ(percent(*dialog), 40);
    // a tap near the button's corner closes
    const engine::Rect box = cancel->getWorldBoundingBox();
    // Six units inside the box's minimum corner, which shows that the touch area reaches well
    // beyond the caption in the middle.
    tap({box.minX() + 6, box.minY() + 6});
    settle();
    EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST_F(DownloadProgressLayerTest, OneDialogPerGame)
{
    auto first = DownloadProgressLayer::open(kGame);
    EXPECT_EQ(DownloadProgressLayer::open(kGame), first);
    auto other = DownloadProgressLayer::open(kGame + 1);
    EXPECT_NE(other, first);
    EXPECT_EQ(DownloadProgressLayer::findOpen(kGame + 1), other);

    status(kGame, 1, 30);
    EXPECT_EQ(percent(*first), 30);
    EXPECT_EQ(percent(*other), 0);

    // No settle() follows until the end, so the closing dialog and its replacement for the same
    // game exist side by side. The reopened one must be a new object and must survive the removal
    // of the first.
    first->onClose();
    EXPECT_FALSE(DownloadProgressLayer::findOpen(kGame)) << "a closing dialog no longer counts";
    auto again = DownloadProgressLayer::open(kGame);
    EXPECT_NE(again, first);
    settle();
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(again->getParent(), scene.get());
}

TEST_F(DownloadProgressLayerTest, ADialogThatLeftTheSceneAnyOtherWayHearsNothing)
{
    auto dialog = DownloadProgressLayer::open(kGame);
    // Bypasses onClose(), so the clean-up has to hang on leaving the scene. The local pointer
    // keeps the dialog alive, which lets its bar be read afterwards.
    dialog->removeFromParent();
    status(kGame, 1, 10);
    EXPECT_EQ(percent(*dialog), 0);
    EXPECT_FALSE(DownloadProgressLayer::findOpen(kGame));
}

} // namespace
} // namespace hall
