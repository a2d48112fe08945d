/*
 * Checks the start-up that builds the hall's shared managers in a fixed order and then shows the
 * login scene. Cases hand a ModuleRegistry to HallStartup: createSingletons() makes the managers
 * and loads the extra configuration plug-in last, and run() goes on to the first scene. A probe
 * takes the plug-in's place and notes what was ready before it. Accessors such as
 * theHallEventMgr() reach the newest living start-up and throw when there is none, so a case keeps
 * its start-up object while it uses them.
 */
#include "hall/init/HallStartup.h"

#include "support/PrivateUserDefaults.h"
#include "support/StartedHall.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/AudioEngine.h"
#include "hall/mgrs/GameClientLibUtil.h"
#include "hall/config/ConfigIds.h"
#include "hall/core/TmApiRequest.h"
#include "hall/common/HallScreens.h"
#include "hall/common/ModuleRegistry.h"
#include "hall/common/TmTable.h"
#include "hall/mgrs/AudioMgr.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/ui/LoginScene.h"
#include "host/HostObjects.h"
#include "host/fake/FakeConfigMgr.h"
#include "host/fake/FakePlazaController.h"
#include "support/HostFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace hall {
namespace {

// A plug-in double that looks at what the start-up made before it.
struct ExConfigProbe : HallPluginModule {
    // Runs when the start-up asks the registry for the plug-in, so a manager that was not made by
    // then would throw here. The name has been moved into `loaded`, which is why that member is
    // logged.
    ExConfigProbe(std::string name, std::vector<std::string>& seen) : loaded(std::move(name))
    {
        seen.push_back(loaded);
        sawApiBase = theTmApiRequest().apiBase();
        sawMusicVolume = engine::AudioEngine::instance().getBackgroundMusicVolume();
        sawHub = &theHallEventMgr();
        sawStore = &theHallDataMgr();
    }
    std::string loaded;
    std::string sawApiBase;
    float sawMusicVolume = 0;
    // Kept as bare addresses, to be compared with the accessors while the start-up is alive.
    HallEventMgr* sawHub = nullptr;
    HallDataMgr* sawStore = nullptr;
};

// Holds the log and the probe's notes. The registry's factories refer to these members, so a
// start-up made from modules() must not outlive the fixture.
class HallStartupTest : public testsupport::HostFixture {
protected:
    // Fresh sound settings: the audio manager's start values are checked.
    testsupport::PrivateUserDefaults defaults;

    // The hall's modules with the plug-in probe under both names.
    ModuleRegistry modules()
    {
        ModuleRegistry registry = testing::hallModules();
        // Which name is asked for depends on the build width; the factory passes its own name on,
        // so the probe tells which one was loaded.
        for (std::string name : {"plugin.tmPluginHallExConfig.src.init", "plugin.tmPluginHallExConfig.src.64bit.init"})
            registry.addModule<HallPluginModule>(name, [this, name] {
                auto probe = std::make_shared<ExConfigProbe>(name, pluginsLoaded);
                // Keeps the newest probe within reach of the case, since the registry gives it to
                // the start-up alone.
                lastProbe = probe;
                return probe;
            });
        return registry;
    }
    size_t logged(std::string_view text) const { return log.count(text); }
    static std::string apiDomain()
    {
        // Asks the host directly, for comparison with the address that the hall stored.
        return host::theConfigMgr().GetUrl(static_cast<int>(ConfigUrlIndex::CONFIG_URL_API_DOMAIN), true);
    }

    testsupport::LogCapture log;
    // A second name for the capture's own list, so it has to be declared after `log`.
    std::vector<std::string>& lines = log.lines;
    std::vector<std::string> pluginsLoaded;
    std::shared_ptr<ExConfigProbe> lastProbe;
};

TEST_F(HallStartupTest, AccessorsFailLoudlyBeforeTheStartUpHasMadeTheirObject)
{
    // No start-up object exists yet; constructing one is not enough either, as the managers are
    // made by createSingletons().
    EXPECT_THROW(theHallEventMgr(), std::logic_error);
    EXPECT_THROW(theAudioMgr(), std::logic_error);
    HallStartup hall(modules());
    EXPECT_THROW(theTmApiRequest(), std::logic_error) << "constructed, not yet started";
    hall.createSingletons();
    EXPECT_NO_THROW(theTmApiRequest());
}

TEST_F(HallStartupTest, LaterSingletonsSeeTheEarlierOnesMadeAndInitialised)
{
    HallStartup hall(modules());
    hall.createSingletons();
    ASSERT_TRUE(lastProbe);
    EXPECT_EQ(lastProbe->sawApiBase, apiDomain()) << "the web catalogue read its address before the plug-in";
    // The volume is the manager's start value, which holds because the fixture's sound settings
    // are fresh.
    EXPECT_FLOAT_EQ(lastProbe->sawMusicVolume, 0.5f) << "the audio manager was initialised at its place";
    EXPECT_EQ(lastProbe->sawHub, &theHallEventMgr());
    EXPECT_EQ(lastProbe->sawStore, &theHallDataMgr());
    EXPECT_EQ(pluginsLoaded.size(), 1u) << "the plug-in is loaded once, last";
}

TEST_F(HallStartupTest, TheApiAddressIsReadOnceAtStartUp)
{
    HallStartup hall(modules());
    hall.createSingletons();
    const std::string before = theTmApiRequest().apiBase();
    // Two empty addresses would also be equal, so the first has to hold something.
    ASSERT_FALSE(before.empty());
    // Changes the host's setting after the start; the stored address must not follow it.
    host().configMgr().urls[static_cast<size_t>(ConfigUrlIndex::CONFIG_URL_API_DOMAIN)] = "http://other.test/";
    EXPECT_EQ(theTmApiRequest().apiBase(), before) << "until the app restarts";
}

TEST_F(HallStartupTest, PUtilAndGameClientLibUtilAreOneObject)
{
    auto hall = testing::startHall();
    EXPECT_EQ(&thePUtil(), &theGameClientLibUtil());
    // Replaces the clock through one name and reads it through the other, which works just when
    // both lead to the same object.
    thePUtil().today = [] { return std::string("12/31/26"); };
    EXPECT_EQ(theGameClientLibUtil().today(), "12/31/26");
}

TEST_F(HallStartupTest, TheExtraConfigurationPlugInFollowsTheBuildWidth)
{
    for (bool wide : {false, true}) {
        host().plazaController().sixtyFourBit = wide;
        pluginsLoaded.clear();
        // Lives for one pass of the loop, so the second width starts with no managers left from
        // the first.
        HallStartup hall(modules());
        hall.createSingletons();
        ASSERT_EQ(pluginsLoaded.size(), 1u);
        EXPECT_EQ(pluginsLoaded[0], wide ? "plugin.tmPluginHallExConfig.src.64bit.init" : "plugin.tmPluginHallExConfig.src.init");
    }
}

TEST_F(HallStartupTest, RatioRuleFitsBothFramesToTheHeightOfTheDesignSize)
{
    HallStartup::setConfigurationGlobals();
    struct Case {
        engine::Size frame;
        float winWidth;
    };
    // The height is always scaled to 768 and the width follows the frame: 2340 x 1080 gives 2340 *
    // 768 / 1080 = 1664, and 1024 x 768 stays 1024. The design width of 1364 does not limit
    // either.
    for (const Case& c : {Case{{1024, 768}, 1024}, Case{{2340, 1080}, 768.0f * 2340 / 1080}}) {
        director().setFrameSize(c.frame);
        EXPECT_EQ(director().getDesignResolutionSize(), engine::Size(1364, 768));
        EXPECT_EQ(director().getResolutionPolicy(), engine::ResolutionPolicy::FixedHeight);
        EXPECT_FLOAT_EQ(director().getWinSize().height, 768);
        EXPECT_NEAR(director().getWinSize().width, c.winWidth, 0.01);
    }
    EXPECT_FALSE(director().isDisplayStats());
}

TEST_F(HallStartupTest, RequireHallGivesOneManagerAndNewScreens)
{
    auto hall = testing::startHall();
    auto audio = requireHall<AudioMgr>("mgrs.AudioMgr");
    EXPECT_EQ(audio.get(), &theAudioMgr());
    // A manager is made once and then handed out again, while a screen is new for each request, as
    // its node can stand in one scene at a time.
    EXPECT_EQ(requireHall<AudioMgr>("mgrs.AudioMgr"), audio);
    auto first = requireHall<Screen>("ui.TaskLayer");
    auto second = requireHall<Screen>("ui.TaskLayer");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_TRUE(nodeOf(first));
    auto recharge = theModuleRegistry().require<RechargeLayerScreen>("hall.uibehave_3.ui.RechargeLayer");
    ASSERT_TRUE(recharge);
    recharge->showWithDiamond();
}

TEST_F(HallStartupTest, UnknownNamesAndOtherKindsAreLoggedAndGiveNothing)
{
    auto hall = testing::startHall();
    auto& registry = theModuleRegistry();
    EXPECT_FALSE(requireHall<Screen>("ui.NoSuchLayer"));
    EXPECT_EQ(logged("module hall.uibehave_3.ui.NoSuchLayer is not compiled in"), 1u);
    // Each of these four requests names a registered module but asks for the wrong type. They give
    // null and one line each, hence the 4 below; the unknown name above has a message of its own.
    EXPECT_FALSE(requireHall<AudioMgr>("ui.TaskLayer")) << "a screen asked for as a manager";
    EXPECT_FALSE(requireHall<HallDataMgr>("mgrs.AudioMgr")) << "a manager of another type";
    EXPECT_FALSE(registry.create<BankScreen>("hall.uibehave_3.ui.TaskLayer")) << "a screen of another kind";
    // The extra argument is the flag that the login scene's factory takes.
    EXPECT_FALSE(registry.create<LoginSceneScreen>("hall.uibehave_3.mgrs.AudioMgr", false));
    EXPECT_EQ(logged("is of another kind than asked for"), 4u);
}

TEST_F(HallStartupTest, EveryScreenKindIsListedAndCanBeMadeWithDefaultArguments)
{
    // A registry of its own, filled by hand, so the lists below hold nothing but these three
    // entries.
    ModuleRegistry registry;
    std::vector<int64_t> downloads;
    registry.addScreen<DownloadScreen>("hall.x.ui.Download", [&](int64_t game) {
        downloads.push_back(game);
        return std::make_shared<DownloadScreen>();
    });
    registry.addScreen<Screen>("hall.x.ui.Plain", [] { return std::make_shared<Screen>(); });
    registry.addModule<int>("hall.x.mgrs.Counter", [] { return std::make_shared<int>(7); });

    EXPECT_EQ(registry.screenNames(), (std::vector<std::string>{"hall.x.ui.Download", "hall.x.ui.Plain"}))
        << "screens in name order, no modules";
    EXPECT_TRUE(registry.createSample("hall.x.ui.Download"));
    // The factory needs a game id, and createSample() fills such arguments with zero values.
    EXPECT_EQ(downloads, std::vector<int64_t>{0}) << "made with a zero id";
    EXPECT_TRUE(registry.createSample("hall.x.ui.Plain"));
    // A plain module is registered but is no screen, so it gives no sample, just like a missing
    // name.
    EXPECT_FALSE(registry.createSample("hall.x.mgrs.Counter"));
    EXPECT_FALSE(registry.createSample("hall.x.ui.Missing"));
}

TEST_F(HallStartupTest, NamePartsFromDataMustBeLettersAndDigits)
{
    EXPECT_EQ(ModuleRegistry::nameWithPart("plugin.", "tmPluginBank", ".src.init"), "plugin.tmPluginBank.src.init");
    EXPECT_EQ(ModuleRegistry::nameWithPart("rules.uibehave_3.GameBoxRuleLayer", "230"), "rules.uibehave_3.GameBoxRuleLayer230");
    // Empty, a path, a dot, a space, a slash and a letter outside ASCII: each gives no name and
    // logs one line, six in all.
    for (std::string_view bad : {"", "../../lib", "tmPluginBank.src", "a b", "x/y", "名"})
        EXPECT_FALSE(ModuleRegistry::nameWithPart("plugin.", bad, ".src.init")) << bad;
    EXPECT_EQ(logged("letters and digits only"), 6u);
}

TEST_F(HallStartupTest, RunShowsTheLoginSceneMadeWithoutTheReturnFlag)
{
    HallStartup hall(modules());
    hall.run();
    // A new scene takes over with the next frame, so one has to pass before it is looked up.
    director().stepFrames(1);
    auto login = std::dynamic_pointer_cast<LoginScene>(director().getRunningScene());
    ASSERT_TRUE(login);
    EXPECT_FALSE(login->isReturning());
}

TEST_F(HallStartupTest, AFailingFirstSceneIsTracedAndReplacesNothing)
{
    // Fixes the build width, so that the short plug-in name is the one asked for and the one put
    // back below.
    host().plazaController().sixtyFourBit = false;
    std::vector<std::string> traced;
    // The hook returns the text that goes to the log, so each error is seen twice: raw in `traced`
    // and with the prefix in the lines.
    host::theProcessHooks().setErrorTrace([&](const std::string& error) {
        traced.push_back(error);
        return "traced: " + error;
    });
    struct Case {
        const char* what;
        std::function<void(ModuleRegistry&)> adjust;
    } cases[] = {
        {"a throwing scene", [](ModuleRegistry& m) {
             m.addScreen<LoginSceneScreen>("hall.uibehave_3.ui.LoginScene",
                                           [](bool) -> std::shared_ptr<LoginSceneScreen> { throw std::runtime_error("no art"); });
         }},
        {"a name the registry lacks", [](ModuleRegistry& m) { m = ModuleRegistry(); }},
    };
    for (auto& c : cases) {
        traced.clear();
        lines.clear();
        ModuleRegistry registry = modules();
        c.adjust(registry);
        // The case with an empty registry has lost the plug-in too. It is put back because its
        // absence would throw before run() starts to trap errors, and the login scene would never
        // be tried.
        if (!registry.has("plugin.tmPluginHallExConfig.src.init"))
            registry.addModule<HallPluginModule>("plugin.tmPluginHallExConfig.src.init",
                                                 [] { return std::make_shared<HallPluginModule>(); });
        HallStartup hall(std::move(registry));
        EXPECT_NO_THROW(hall.run()) << c.what;
        director().stepFrames(1);
        // The fixture's own scene is still running, so the failure left the screen as it was.
        EXPECT_EQ(director().getRunningScene(), scene) << c.what;
        ASSERT_EQ(traced.size(), 1u) << c.what;
        EXPECT_EQ(logged("[INFO] traced: "), 1u) << c.what;
    }
}

TEST_F(HallStartupTest, FailuresBeforeTheTrapReachTheCaller)
{
    ModuleRegistry registry;
    // Gives the hall's own modules without the plug-in. createSingletons() then fails ahead of the
    // trap, and the error leaves run().
    registerModules(registry); // no extra-configuration plug-in
    HallStartup hall(std::move(registry));
    EXPECT_THROW(hall.run(), std::runtime_error);
    EXPECT_EQ(director().getRunningScene(), scene);
}

TEST_F(HallStartupTest, FromTheTrapOnLinesGoToTheHostsDebuggerOutput)
{
    std::vector<std::string> debugger;
    host::theProcessHooks().setDebuggerOutput([&](const std::string& line) { debugger.push_back(line); });
    {
        HallStartup hall(modules());
        hall.run();
        // Drops what the start-up logged before it changed the sink, so that an empty list proves
        // the next line went elsewhere.
        lines.clear();
        hallPrint("%s %d", "scene", 7);
        EXPECT_EQ(debugger.back(), "scene 7");
        EXPECT_TRUE(lines.empty());
    }
    // The start-up has just been destroyed, which must put back the sink it found.
    engine::logLine("after the hall");
    EXPECT_EQ(lines.back(), "after the hall") << "the sink in place before is back";
}

TEST_F(HallStartupTest, TheLogFunctionHasTwoNamesForOneFunction)
{
    EXPECT_EQ(&hallPrint, &releasePrint);
    // Width 5, filled with zeros, one decimal: 2.25 lies exactly between 2.2 and 2.3 and is
    // rounded to the even digit, giving 002.2.
    releasePrint("%05.1f|%s", 2.25, "x");
    EXPECT_EQ(lines.back(), "002.2|x");
}

TEST_F(HallStartupTest, TmKeepsEntriesThatWereThereBefore)
{
    // Written before any start-up exists; starting the hall must add to the table and not replace
    // it.
    tm().set("Earlier", std::string("kept"));
    auto hall = testing::startHall();
    ASSERT_TRUE(tm().get<std::string>("Earlier"));
    EXPECT_EQ(*tm().get<std::string>("Earlier"), "kept");
}

} // namespace
} // namespace hall

namespace hall {
namespace {

TEST_F(HallStartupTest, TheNewestStartUpIsLiveWhicheverEndsFirst)
{
    auto older = testing::startHall();
    auto newer = testing::startHall();
    EXPECT_EQ(&theHallEventMgr(), &newer->eventMgr());
    // Ending the older start-up must not clear the pointer to the live one, which belongs to the
    // newer.
    older.reset();
    EXPECT_EQ(&theHallEventMgr(), &newer->eventMgr());
    newer.reset();
    // With the last one gone nothing is live, and the accessors throw again as before the first
    // start.
    EXPECT_FALSE(HallStartup::exists());
    EXPECT_THROW(theHallDataMgr(), std::logic_error);
}

} // namespace
} // namespace hall
