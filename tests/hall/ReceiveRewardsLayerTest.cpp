/*
 * Checks the rewards pop-up from the outside: what it shows per page, how items are laid out and
 * popped in, and how it ends. Each test builds a numbered reward list, adds the pop-up to the
 * scene, drives it with taps, the back key or time steps, and reads the item widgets back. A
 * dismissal moves on to the next page of up to three, and on the last page it removes the pop-up
 * and sends an event. The fixture listens for that event from the start and counts it, so a test
 * can tell a page turn from the end.
 */
#include "hall/ui/ReceiveRewardsLayer.h"

#include "HallUiFixture.h"
#include "engine/ui/TextAtlas.h"
#include "engine/platform/AudioEngine.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "hall/mgrs/HallEventType.h"

#include <gtest/gtest.h>

namespace hall {
namespace {

class ReceiveRewardsLayerTest : public testing::HallUiFixture {
protected:
    void SetUp() override
    {
        HallUiFixture::SetUp();
        theHallEventMgr().registerUiHandler(HallEventType::EVENT_RECEIVE_REWARD_BTN_CLICK, opener, [this] { ++ended; });
    }

    // Entry i gets the amount i * 100 and the name "reward i", so a test can tell from the widgets
    // which entries are shown and in what order. With n = 0 the list is empty.
    static RewardList rewards(int n)
    {
        RewardList list;
        for (int i = 1; i <= n; ++i)
            {
            RewardEntry r;
            r.wealth = i * 100;
            r.img = "images/Task3/item.png";
            r.name = "reward " + std::to_string(i);
            list.push_back(r);
        }
        return list;
    }
    // The returned pointer keeps the pop-up alive after it has removed itself, which is what lets
    // a test check that its parent is null.
    std::shared_ptr<ReceiveRewardsLayer> open(RewardList list)
    {
        auto popup = ReceiveRewardsLayer::create(std::move(list));
        scene->addChild(popup);
        return popup;
    }
    static std::shared_ptr<engine::ScrollView> view(ReceiveRewardsLayer& popup)
    {
        return popup.find<engine::ScrollView>("rewards_scrollview");
    }
    // Reads the items now in the scroll view, in child order, so the result is the current page
    // and not the whole list. The search starts at each item because the widget name is the same
    // in all of them.
    static std::vector<std::string> names(ReceiveRewardsLayer& popup)
    {
        std::vector<std::string> shown;
        for (const auto& item : view(popup)->getChildren())
            shown.push_back(popup.find<engine::Text>(item, "rewards_name")->getString());
        return shown;
    }
    void tapOutsidePanel() { tap({5, 5}); }

    // The event handler is registered in this owner's name.
    UiHandlerOwner opener{"Opener"};
    int ended = 0;
};

TEST_F(ReceiveRewardsLayerTest, SevenRewardsShowAsPagesOfThreeThreeAndOne)
{
    // 7 entries make 3 + 3 + 1, so two dismissals turn pages and the third ends it. A tap outside
    // and the back key are mixed to show that both count as a dismissal.
    auto popup = open(rewards(7));
    EXPECT_EQ(names(*popup), (std::vector<std::string>{"reward 1", "reward 2", "reward 3"}));
    EXPECT_EQ(popup->shownCount(), 3u);
    tapOutsidePanel();
    EXPECT_EQ(names(*popup), (std::vector<std::string>{"reward 4", "reward 5", "reward 6"}));
    pressBack();
    EXPECT_EQ(names(*popup), (std::vector<std::string>{"reward 7"}));
    EXPECT_EQ(ended, 0);
    tapOutsidePanel();
    EXPECT_EQ(ended, 1) << "the third dismissal ends the pop-up";
    EXPECT_EQ(popup->getParent(), nullptr) << "removed at once";
}

TEST_F(ReceiveRewardsLayerTest, ItemsAreFilledFromTheTemplateAndLaidInOneCentredRow)
{
    RewardList list = rewards(2);
    list.push_back({}); // no image, amount or name: the template's stay, the amount shows "/0"
    auto popup = open(list);
    auto items = view(*popup)->getChildren();
    ASSERT_EQ(items.size(), 3u) << "the template itself is not among them";
    // The amount is written with a slash in front, so the first entry's 100 reads "/100".
    EXPECT_EQ(popup->find<engine::TextAtlas>(items[0], "wealth_atlas")->getString(), "/100");
    EXPECT_EQ(popup->find<engine::ImageView>(items[1], "wealth_img")->getRenderFile().name(), "images/Task3/item.png");
    EXPECT_EQ(popup->find<engine::TextAtlas>(items[2], "wealth_atlas")->getString(), "/0");
    EXPECT_EQ(popup->find<engine::ImageView>(items[2], "wealth_img")->getRenderFile().name(), "images/Task3/wealth.png");
    EXPECT_EQ(popup->find<engine::Text>(items[2], "rewards_name")->getString(), "");

    // view 760 wide, items 180 x 220: left edge floor((760 - 540 - 100) / 2) = 60, 50 apart, at
    // the view's height less half an item's
    const float xs[] = {60, 290, 520};
    // Taken from the view itself, since the items are placed from its top edge.
    const float height = view(*popup)->getContentSize().height;
    // One item and one gap take 180 + 50 = 230, which leads from 60 to 290 and 520. With the
    // anchor at the lower left corner, height - 110 is an item's bottom edge and its top is at
    // height + 110.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(items[i]->getAnchorPoint(), engine::Vec2(0, 0));
        EXPECT_EQ(items[i]->getPosition(), engine::Vec2(xs[i], height - 110));
    }
    EXPECT_FALSE(view(*popup)->isTouchEnabled());

    // So half of each item stands above the view: the whole item is drawn (the view does not
    // clip it), inside the panel and clear of the title.
    EXPECT_FALSE(view(*popup)->isClippingEnabled());
    // The items sit inside the view and the panel does not, so all boxes are compared in world
    // coordinates.
    const auto panel = popup->find<engine::Node>("receive_rewards_panel")->getWorldBoundingBox();
    const auto title = popup->find<engine::Node>("title")->getWorldBoundingBox();
    for (const auto& item : items) {
        const auto box = item->getWorldBoundingBox();
        EXPECT_TRUE(panel.minX() <= box.minX() && box.maxX() <= panel.maxX() && panel.minY() <= box.minY() &&
                    box.maxY() <= panel.maxY());
        EXPECT_LE(box.maxY(), title.minY());
    }
}

TEST_F(ReceiveRewardsLayerTest, ItemsOfAPagePopOnePointThreeSecondsApart)
{
    auto popup = open(rewards(3));
    auto items = view(*popup)->getChildren();
    // Reads the scales afresh at each call, so one line shows where all three items are at that
    // moment.
    auto scales = [&] {
        return std::vector<float>{items[0]->getScale(), items[1]->getScale(), items[2]->getScale()};
    };
    EXPECT_EQ(scales(), (std::vector<float>{0, 0, 0}));
    // The items start 0.3 seconds apart, and each reaches its peak of 1.3 after 0.168 seconds. The
    // peaks therefore fall at 0.168, 0.468 and 0.768, with the item before already back at 1 and
    // the one after still at 0.
    director().step(0.168);
    EXPECT_EQ(scales(), (std::vector<float>{1.3f, 0, 0}));
    director().step(0.3);
    EXPECT_EQ(scales(), (std::vector<float>{1, 1.3f, 0}));
    director().step(0.3);
    EXPECT_EQ(scales(), (std::vector<float>{1, 1, 1.3f}));
    // From the last peak to rest: 0.768 + 0.218 = 0.986 seconds in all.
    director().step(0.218);
    EXPECT_EQ(scales(), (std::vector<float>{1, 1, 1}));
}

TEST_F(ReceiveRewardsLayerTest, ATouchInsideThePanelDoesNothing)
{
    // Four entries leave a second page waiting, so a touch wrongly taken as a dismissal would show
    // "reward 4" and a count of 1.
    auto popup = open(rewards(4));
    tap(centreOf(*popup->find("receive_rewards_panel")));
    EXPECT_EQ(popup->shownCount(), 3u);
    EXPECT_EQ(names(*popup).front(), "reward 1");
}

TEST_F(ReceiveRewardsLayerTest, AnEmptyListEndsAtTheFirstDismissal)
{
    // No entries still make a pop-up, with an empty page that has to be dismissed once before the
    // event is sent.
    auto popup = open({});
    EXPECT_TRUE(view(*popup)->getChildren().empty());
    pressBack();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(popup->getParent(), nullptr);
}

TEST_F(ReceiveRewardsLayerTest, EnteringPlaysTheRewardsSoundOnce)
{
    auto& audio = engine::AudioEngine::instance();
    // The audio engine is shared, so calls logged earlier would otherwise be counted here.
    audio.clearLog();
    // Made without open(), to separate creation, which must be silent, from entering the scene,
    // which plays the sound.
    auto popup = ReceiveRewardsLayer::create(rewards(1));
    EXPECT_TRUE(audio.callLog().empty()) << "made, not yet shown";
    scene->addChild(popup);
    ASSERT_EQ(audio.callLog().size(), 1u);
    EXPECT_EQ(audio.callLog()[0].op, "playEffect");
    EXPECT_EQ(audio.callLog()[0].path, "sound/rewards.mp3");
    EXPECT_FALSE(audio.callLog()[0].loop);
    EXPECT_TRUE(audio.callLog()[0].found);
}

TEST_F(ReceiveRewardsLayerTest, TitleImageShowsAtItsOwnSize)
{
    auto popup = open(rewards(1));
    popup->setTitleImg("images/Common3/img_exit_hosting.png");
    auto title = popup->find<engine::ImageView>("title");
    EXPECT_EQ(title->getRenderFile().name(), "images/Common3/img_exit_hosting.png");
    // The title takes on the size of the new picture instead of stretching it to the old one.
    EXPECT_EQ(title->getContentSize(), engine::Size(64, 48));
}

} // namespace
} // namespace hall
