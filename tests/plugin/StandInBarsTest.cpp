/*
 * Registers the plug-in modules with the hall and checks the bars built from them, from item
 * counts and captions to real taps. The plain tests create bar layers directly for arguments 0 and
 * 1. The scene tests run a whole hall, find its layers by type and follow a tap from the more
 * button to the settings dialog. The resource readers are shared through a global accessor, so
 * they are reset before the modules are registered and again after use.
 */
#include "hall/ClientLogicFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "hall/config/HallResourceReaders.h"
#include "hall/init/HallStartup.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/ui/HallScene.h"
#include "hall/ui/SettingLayer.h"
#include "hall/ui/plugin/PluginBottomLayer.h"
#include "hall/ui/plugin/PluginBottomMoreLayer.h"
#include "hall/ui/plugin/PluginMoreLayer.h"
#include "hall/ui/plugin/PluginTopLayer.h"
#include "plugin/PluginModules.h"

#include <gtest/gtest.h>

namespace plugin {
namespace {

class StandInBarsTest : public hall::testing::HallUiFixture {};

TEST_F(StandInBarsTest, TheStandInButtonsFillBothBarsOfTheSampleLists)
{
    // A failed ASSERT leaves the test before its closing reset, so this opening one also covers
    // what such a test left behind.
    hall::theHallResourceReaders().reset();
    plugin::registerModules(hall::theModuleRegistry());
    auto top = hall::PluginTopLayer::create(0);
    auto bottom = hall::PluginBottomLayer::create(0);
    EXPECT_EQ(top->list()->getItemCount(), 3u);
    ASSERT_EQ(bottom->list()->getItemCount(), 6u) << "five buttons and the more button";
    // Index 5 is the last of the six items: the more button follows the five ordinary ones.
    EXPECT_EQ(bottom->list()->getItem(5)->getChildren().front()->getName(), "PluginMoreLayer");
    auto lobby = hall::PluginBottomLayer::create(1);
    EXPECT_EQ(lobby->list()->getItemCount(), 4u) << "Bank, Task, Setting, GameHelp";
    auto lobbyTop = hall::PluginTopLayer::create(1);
    EXPECT_EQ(lobbyTop->list()->getItemCount(), 1u) << "FirstRecharge";
    hall::theHallResourceReaders().reset();
}

TEST_F(StandInBarsTest, TheStandInButtonsReadInChinese)
{
    hall::theHallResourceReaders().reset();
    plugin::registerModules(hall::theModuleRegistry());
    const auto bottom = hall::PluginBottomLayer::create(0);
    const auto top = hall::PluginTopLayer::create(0);
    std::vector<std::string> captions;
    // The top list is read first, so the captions come as three from the top bar, then five and
    // the more button from the bottom: 3 + 6 = 9. An item without a "btn" is skipped, which shows
    // up as a missing caption in the comparison.
    for (const auto& list : {top->list(), bottom->list()})
        for (const auto& item : list->getItems())
            if (auto button = std::dynamic_pointer_cast<engine::Button>(item->findDescendantByName("btn")))
                captions.push_back(button->getTitleText());
    EXPECT_EQ(captions, (std::vector<std::string>{"首充", "签到", "抽奖", "银行", "兑换", "任务", "消息", "排行", "更多"}));
    hall::theHallResourceReaders().reset();
}

class StandInHallBarTest : public hall::testing::ClientLogicFixture {
protected:
    void SetUp() override
    {
        ClientLogicFixture::SetUp();
        hall::theHallResourceReaders().reset();
        plugin::registerModules(hall::theModuleRegistry());
        host().plazaController().plazaInitFinished = true;
        hall::theHallConfigMgr()._firstNoviceBootDate = "01/01/26"; // no guide over the hall
    }
    void TearDown() override
    {
        // Reverse of the set-up: the readers are reset while the base fixture is still up.
        hall::theHallResourceReaders().reset();
        ClientLogicFixture::TearDown();
    }
    // Searches depth first and returns the first match, testing a child before that child's own
    // subtree. The starting node itself is not tested, and null means no descendant has the type.
    template <class T>
    static std::shared_ptr<T> findOf(const engine::Node& node)
    {
        for (const auto& child : node.getChildren()) {
            if (auto found = std::dynamic_pointer_cast<T>(child))
                return found;
            if (auto found = findOf<T>(*child))
                return found;
        }
        return nullptr;
    }
    static bool inside(const engine::Node& node, engine::Vec2 at) { return node.getWorldBoundingBox().containsPoint(at); }
};

TEST_F(StandInHallBarTest, SettingsOpensThroughTheMoreButtonOfTheHallsBottomBar)
{
    auto hall = hall::HallScene::create();
    director().replaceScene(hall);
    step(0.5);
    auto more = findOf<hall::PluginMoreLayer>(*hall);
    ASSERT_TRUE(more);
    auto moreButton = more->findDescendantByName("btn");
    ASSERT_TRUE(moreButton);
    // The point is taken once, after the scene has had half a second to run, and is the one tapped
    // below; the checks in between show that it belongs to the more button alone and not to the
    // quick start.
    const engine::Vec2 at = centreOf(*moreButton);
    const float screen = director().getWinSize().width;
    EXPECT_LT(moreButton->getWorldBoundingBox().maxX(), screen);
    EXPECT_FALSE(inside(*hall->findDescendantByName("gamebox_btn"), at)) << "the quick start lies beside the bar";
    auto bottom = findOf<hall::PluginBottomLayer>(*hall);
    ASSERT_TRUE(bottom);
    for (const auto& item : bottom->list()->getItems())
        EXPECT_LE(item->getWorldBoundingBox().maxX(), bottom->list()->getWorldBoundingBox().maxX() + 0.5f)
            << "every slot inside the bar";

    tap(at);
    // Searched from the running scene and not from the more button, so the pop-up is found
    // wherever in the scene it was attached.
    auto strip = findOf<hall::PluginBottomMoreLayer>(*director().getRunningScene());
    ASSERT_TRUE(strip) << "the pop-up opened";
    auto setting = strip->findDescendantByName("SettingBtnLayer");
    ASSERT_TRUE(setting);
    auto settingButton = setting->findDescendantByName("btn");
    ASSERT_TRUE(settingButton);
    // Both edges are checked, because a tap on a button lying off the screen would prove nothing
    // about what a player can reach.
    EXPECT_LT(settingButton->getWorldBoundingBox().maxX(), screen);
    EXPECT_GT(settingButton->getWorldBoundingBox().minX(), 0);
    tap(centreOf(*settingButton));
    step(0.3);
    EXPECT_TRUE(findOf<hall::SettingLayer>(*director().getRunningScene())) << "the settings dialog opened";
}

TEST_F(StandInHallBarTest, TheLobbysFourButtonsAllLieOnItsBar)
{
    // four buttons in the lobby: the plain gap would put the last one off the screen
    auto lobby = hall::PluginBottomLayer::create(1);
    ASSERT_EQ(lobby->list()->getItemCount(), 4u);
    director().getRunningScene()->addChild(lobby);
    // Lays the list out now, since no frame is stepped before the boxes are measured.
    lobby->list()->refreshView();
    const float right = lobby->list()->getWorldBoundingBox().maxX();
    for (const auto& item : lobby->list()->getItems())
        EXPECT_LE(item->getWorldBoundingBox().maxX(), right + 0.5f);
    EXPECT_FLOAT_EQ(hall::PluginBottomLayer::fittingGap(6, 1364, 100, 1210), hall::PluginBottomLayer::itemGap(6, 1364, 100))
        << "six buttons keep the plain gap";
    // The gap makes the row fill the last argument exactly: 4 x 100 + 3 x 270 = 1210.
    EXPECT_FLOAT_EQ(hall::PluginBottomLayer::fittingGap(4, 1364, 100, 1210), 270) << "four buttons spread over the bar";
}

} // namespace
} // namespace plugin
