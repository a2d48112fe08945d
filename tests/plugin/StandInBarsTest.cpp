#include "hall/HallUiFixture.h"
#include "engine/ui/ListView.h"
#include "hall/config/HallResourceReaders.h"
#include "hall/init/HallStartup.h"
#include "hall/ui/plugin/PluginBottomLayer.h"
#include "hall/ui/plugin/PluginTopLayer.h"
#include "plugin/PluginModules.h"

#include <gtest/gtest.h>

namespace plugin {
namespace {

class StandInBarsTest : public hall::testing::HallUiFixture {};

TEST_F(StandInBarsTest, TheStandInButtonsFillBothBarsOfTheSampleLists)
{
    hall::theHallResourceReaders().reset();
    plugin::registerModules(hall::theModuleRegistry());
    auto top = hall::PluginTopLayer::create(0);
    auto bottom = hall::PluginBottomLayer::create(0);
    EXPECT_EQ(top->list()->getItemCount(), 3u);
    ASSERT_EQ(bottom->list()->getItemCount(), 6u) << "five buttons and the more button";
    EXPECT_EQ(bottom->list()->getItem(5)->getChildren().front()->getName(), "PluginMoreLayer");
    auto lobby = hall::PluginBottomLayer::create(1);
    EXPECT_EQ(lobby->list()->getItemCount(), 4u) << "Bank, Task, Setting, GameHelp";
    auto lobbyTop = hall::PluginTopLayer::create(1);
    EXPECT_EQ(lobbyTop->list()->getItemCount(), 1u) << "FirstRecharge";
    hall::theHallResourceReaders().reset();
}

} // namespace
} // namespace plugin
