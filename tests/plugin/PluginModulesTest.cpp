/*
 * Starts the hall with its own modules and the plug-ins' in one registry, then checks the outcome.
 * One test flips the fake controller's width flag and asks the started hall for the matching
 * configuration module; the other sends a line from each layer and looks for them in a single log
 * capture.
 */
#include "plugin/PluginModules.h"

#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "hall/common/HallLog.h"
#include "hall/init/HallModules.h"
#include "hall/init/HallStartup.h"
#include "hall/common/TmTable.h"
#include "host/fake/FakePlazaController.h"
#include "plugin/tmPluginHallExConfig/HallExConfig.h"
#include "support/HostFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace plugin {
namespace {

class PluginModulesTest : public testsupport::HostFixture {
protected:
    // Both groups go into one registry, the hall's first; it is returned by value, so each
    // start-up gets a fresh one.
    static hall::ModuleRegistry allModules()
    {
        hall::ModuleRegistry modules;
        hall::registerModules(modules);
        plugin::registerModules(modules);
        return modules;
    }
    bool logged(std::string_view text) const { return log.count(text) > 0; }

    testsupport::LogCapture log;
};

TEST_F(PluginModulesTest, TheStartUpLoadsTheExtraConfigurationOfTheBuildsWidth)
{
    for (bool wide : {false, true}) {
        // Set before the start-up is built, so its modules load under this width.
        host().plazaController().sixtyFourBit = wide;
        hall::HallStartup hall(allModules());
        hall.createSingletons();
        // The cast gives null for a module of another type, and the assertion then stops before
        // the dereference.
        auto loaded = std::dynamic_pointer_cast<HallExConfig>(hall.modules().require<hall::HallPluginModule>(
            wide ? "plugin.tmPluginHallExConfig.src.64bit.init" : "plugin.tmPluginHallExConfig.src.init"));
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->isSixtyFourBit(), wide);
        EXPECT_TRUE(hall::tm().get<ExtendProperties>("ExtendProperties"));
    }
}

TEST_F(PluginModulesTest, ALineFromEveryLayerReachesTheOneSink)
{
    host().setEcho(true);
    hall::HallStartup hall(allModules());
    hall.run();
    engine::LayoutLoader::load("ui/no_such_layout.csb"); // engine
    host().log("host line");                              // host
    hall::hallLog("hall line");                           // hall
    EXPECT_TRUE(logged("no_such_layout"));
    EXPECT_TRUE(logged("[host] host line"));
    EXPECT_TRUE(logged("hall line"));
    // No statement here writes this text itself; it has to come out of the start-up.
    EXPECT_TRUE(logged("tmPluginHallExConfig: loaded")); // plug-in
}

} // namespace
} // namespace plugin
