/*
 * Checks the toast notice: its box and text sizes, its slide in and out, the guard against showing
 * the same text twice, and the show service used by code below the screens. ToastLayer::show puts
 * a toast on the running scene and stores its text in the data manager's toastMsg, which acts as
 * the guard until that toast leaves. The tests step the director by exact times and look at the
 * scene's children and the guard after each step. With the default of 3 seconds a toast lives 0.5
 * + 3 + 0.6 = 4.1 seconds.
 */
#include "hall/ui/ToastLayer.h"

#include "HallUiFixture.h"
#include "hall/common/ToastService.h"
#include "hall/init/HallStartup.h"
#include "support/LogCapture.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/render/TextMetrics.h"

#include <gtest/gtest.h>

#include <cmath>

namespace hall {
namespace {

class ToastLayerTest : public testing::HallUiFixture {
protected:
    // Looks at the direct children of the scene and keeps their order, so a test can compare two
    // toasts by index.
    std::vector<std::shared_ptr<ToastLayer>> toasts() const
    {
        std::vector<std::shared_ptr<ToastLayer>> found;
        for (const auto& child : scene->getChildren())
            if (auto toast = std::dynamic_pointer_cast<ToastLayer>(child))
                found.push_back(toast);
        return found;
    }
    // Gives null for no toast and also for more than one, so a single ASSERT_TRUE rules out both.
    std::shared_ptr<ToastLayer> onlyToast() const
    {
        auto all = toasts();
        return all.size() == 1 ? all.front() : nullptr;
    }
};

TEST_F(ToastLayerTest, BoxAndTextHeightForOneLineWrappedAndExactlyTheLimit)
{
    director().setFrameSize({1400, 768}); // a limit of 0.6 x 1400 = 840
    ASSERT_EQ(director().getWinSize().width, 1400);
    const float limit = 840;
    // Fills the limit exactly. That holds only if the character's advance divides 840 evenly,
    // which the next assertion makes sure of.
    const std::string atLimit(static_cast<size_t>(limit / engine::TextMetrics::advance('x', 28)), 'x');
    ASSERT_EQ(engine::TextMetrics::lineWidth(atLimit, 28), limit);
    // Three characters more than two full lines, so the text is rounded up to a third line and the
    // height is 90.
    const std::string wrapped(atLimit.size() * 2 + 3, 'y');

    struct Case {
        std::string text;
        // A short text gets its own width plus 100; text that reaches the limit gets the limit
        // itself as box width.
        float box, height;
    } cases[] = {
        // One line is as high as the font's line.
        {"Saved", engine::TextMetrics::lineWidth("Saved", 28) + 100, engine::TextMetrics::lineHeight(28)},
        {atLimit, limit, 30},   // only a width below the limit stays on one line
        {wrapped, limit, 3 * 30}, // ceil(natural / limit) lines of 30
    };
    for (const Case& c : cases) {
        ToastLayer::show(c.text);
        auto toast = onlyToast();
        ASSERT_TRUE(toast) << c.text;
        EXPECT_FLOAT_EQ(toast->boxWidth(), c.box) << c.text;
        EXPECT_FLOAT_EQ(toast->textHeight(), c.height) << c.text;
        ASSERT_EQ(toast->getChildrenCount(), 1u);
        auto box = std::dynamic_pointer_cast<engine::Scale9Sprite>(toast->getChildren().front());
        ASSERT_TRUE(box);
        EXPECT_EQ(box->getImageName(), "images/Common3/img_exit_hosting.png");
        EXPECT_EQ(box->getPreferredSize(), engine::Size(c.box, c.height + 40));
        auto label = std::dynamic_pointer_cast<engine::Label>(box->getChildren().front());
        ASSERT_TRUE(label);
        EXPECT_EQ(label->getString(), c.text);
        EXPECT_EQ(label->getSystemFontSize(), 28);
        EXPECT_EQ(label->getTextColor(), (engine::Color4B{184, 111, 33, 255}));
        EXPECT_EQ(label->getDimensions(), engine::Size(c.box, c.height));
        // Half the text height plus 18: for one wrapped line of 30 that is y = 33 in a box 70
        // high.
        EXPECT_EQ(label->getPosition(), engine::Vec2(c.box / 2, c.height / 2 + 18));
        // Longer than the whole life of 4.1 seconds. A toast left over would make onlyToast() give
        // null in the next round.
        director().step(5); // gone
        ASSERT_TRUE(toasts().empty());
    }
}

TEST_F(ToastLayerTest, SlidesDownWaitsSlidesUpAndGoes)
{
    ToastLayer::show("Saved", 2);
    auto toast = onlyToast();
    ASSERT_TRUE(toast);
    const float h = toast->textHeight();
    EXPECT_EQ(toast->getLocalZOrder(), 20);
    // Starts above the top edge of the 768-high screen by its own text height.
    EXPECT_EQ(toast->getPosition(), engine::Vec2(682, 768 + h));
    EXPECT_EQ(theHallDataMgr().toastMsg, "Saved");

    director().step(0.5);
    // It comes down by 1.6 times the text height. With a height of 30 that would be from 798 to
    // 750.
    EXPECT_NEAR(toast->getPositionY(), 768 + h - 1.6f * h, 1e-3);
    director().step(2);
    EXPECT_NEAR(toast->getPositionY(), 768 + h - 1.6f * h, 1e-3) << "waits the given seconds";
    director().step(0.3);
    // Half of the 0.6 seconds upwards, so half the way back: 0.8 of the height is still to go.
    EXPECT_NEAR(toast->getPositionY(), 768 + h - 0.8f * h, 1e-3);
    director().step(0.3);
    EXPECT_TRUE(toasts().empty()) << "gone after 0.5 + 2 + 0.6 s";
    EXPECT_FALSE(theHallDataMgr().toastMsg);
}

TEST_F(ToastLayerTest, TheSameTextShowsOnceWhileOnScreenAndAgainAfterwards)
{
    ToastLayer::show("Saved");
    director().step(1);
    ToastLayer::show("Saved");
    EXPECT_EQ(toasts().size(), 1u);
    // Ends exactly 4.1 seconds after the first show. The ignored second call didn't prolong the
    // notice, or it would still be there.
    director().step(3.1); // 0.5 + 3 + 0.6
    EXPECT_TRUE(toasts().empty());
    ToastLayer::show("Saved");
    EXPECT_EQ(toasts().size(), 1u);
}

TEST_F(ToastLayerTest, AnOlderToastLeavingKeepsTheNewerOnesGuard)
{
    ToastLayer::show("first");
    director().step(1);
    ToastLayer::show("second");
    EXPECT_EQ(toasts().size(), 2u) << "no queue: both show at the same place";
    EXPECT_EQ(toasts()[0]->getPositionX(), toasts()[1]->getPositionX());
    // At 4.1 seconds the first toast ends; the second, shown at 1, lasts until 5.1. The guard must
    // survive this, so a leaving toast clears it only when it holds its own text.
    director().step(3.1); // the first has gone
    ASSERT_EQ(toasts().size(), 1u);
    EXPECT_EQ(theHallDataMgr().toastMsg, "second");
    ToastLayer::show("second");
    EXPECT_EQ(toasts().size(), 1u) << "the newer notice is still guarded";
    director().step(1);
    EXPECT_TRUE(toasts().empty());
    EXPECT_FALSE(theHallDataMgr().toastMsg);
}

// Code below the screens shows a notice through the toast's show service: it reaches the
// toast's operation with its time; a hall whose registry has no toast drops it after one line.
TEST_F(ToastLayerTest, TheShowServiceReachesTheToastAndAMissingOneDropsTheNotice)
{
    showToast("Saved", 5);
    auto toast = onlyToast();
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->text(), "Saved");

    std::vector<std::pair<std::string, double>> shown;
    // Swaps the show operation for a recorder, which keeps these notices off the scene. The lambda
    // refers to a local vector, so the former operation is put back before the test goes on.
    auto previous = ToastLayer::setShowOperation(
        [&shown](std::string_view text, double seconds) { shown.emplace_back(std::string(text), seconds); });
    showToast("Done");
    showToast("Later", 7);
    ToastLayer::setShowOperation(previous);
    // Done was sent without a time and arrives with the default of 3 seconds.
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, double>>{{"Done", 3}, {"Later", 7}}));

    testsupport::LogCapture log;
    {
        // A hall with an empty registry, in force until the end of this block; the notice sent
        // meanwhile leaves one log line naming the toast.
        HallStartup bare{ModuleRegistry{}};
        showToast("Lost");
    }
    EXPECT_EQ(log.count("ui.ToastLayer"), 1u);
    EXPECT_EQ(toasts().size(), 1u) << "only the first notice is on the scene";
}

TEST_F(ToastLayerTest, WithoutARunningSceneNothingShowsAndNothingIsGuarded)
{
    // The reset takes the running scene away. The guard must stay empty then, since no toast would
    // ever leave and clear it, and the same text would be held back later.
    director().reset();
    ToastLayer::show("Saved");
    EXPECT_FALSE(theHallDataMgr().toastMsg);
    EXPECT_EQ(logged("no running scene"), 1u);
}

} // namespace
} // namespace hall
