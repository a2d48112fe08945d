/*
 * Takes the card game from its seed calculation to a running table scene, first through GameApp
 * with a local Loader, then through the shared tm() entry and the host's app runtime. A start
 * defines or reloads the modules, seeds the random generator, preloads resources and shows the
 * first scene. The director, file utilities, print hooks and tm() are process-wide, so the fixture
 * resets them around each test; without that, search paths, scenes or module state would leak into
 * the next one.
 */
#include "cardgame/CardGameEntry.h"
#include "cardgame/CardGameModules.h"
#include "cardgame/GameApp.h"
#include "cardgame/SceneClass.h"
#include "cardgame/views/GameScene.h"
#include "cardgame/Print.h"
#include "cardgame/TrelMoorTable.h"
#include "cardgame/views/GameConfigMgr.h"
#include "cardgame/views/GameSoundMgr.h"

#include "engine/nodes/ArmatureDataManager.h"
#include "engine/base/Director.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/base/Log.h"

#include "host/fake/Host.h"
#include "host/RoomInfo.h"
#include "host/fake/FakeGameAppRuntime.h"
#include "host/fake/FakeSessionMgr.h"

#include "support/StartedHall.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace TrelMoor {
namespace {

// Captures printed lines and error messages while it lives, and restores the earlier print
// function and hook on destruction. The installed lambdas hold its address, so an instance has to
// stay where it was built.
class QuietPrint {
public:
    QuietPrint()
    {
        _print = setPrintFunction([this](std::string_view l) { lines.emplace_back(l); });
        _hook = setErrorTraceHook([this](std::string_view m, std::string_view) { errors.emplace_back(m); });
    }
    ~QuietPrint()
    {
        setPrintFunction(std::move(_print));
        setErrorTraceHook(std::move(_hook));
    }
    std::vector<std::string> lines;
    std::vector<std::string> errors;

private:
    PrintFunction _print;
    ErrorTraceHook _hook;
};

TEST(GameAppSeed, ReversesTheTimeAndKeepsSixDigits)
{
    struct Case {
        int64_t seconds;
        uint32_t seed;
    };
    // The decimal digits are reversed and the first six kept: 1234567891 becomes 1987654321,
    // giving 198765. Trailing zeros turn into leading ones and vanish from the number, so
    // 1767225600 becomes 0065227671, then 006522, which is 6522. Times shorter than six digits are
    // just reversed, as 12345 to 54321.
    for (Case c : {Case{1767225600, 6522}, Case{1700000000, 0}, Case{1234567891, 198765}, Case{12345, 54321},
                   Case{1767225601, 106522}, Case{0, 0}})
        EXPECT_EQ(GameApp::randomSeed(c.seconds), c.seed) << c.seconds;
}

// A fresh engine and host, with their files in a folder of the test's own.
class CardGameStartTest : public ::testing::Test {
protected:
    // The resets come first, because resetting the file utilities after setting the writable path
    // could undo it. The hall starts last, on top of the prepared engine and host.
    void SetUp() override
    {
        std::filesystem::create_directories(dir);
        engine::Director::instance().reset();
        engine::FileUtils::instance().reset();
        engine::FileUtils::instance().setWritablePath((dir / "writable").string());
        host.setDataDir((dir / "data").string());
        hall = hall::testing::startHall();
    }
    void TearDown() override
    {
        // Installed by Debug during a start; the test's own capture comes back after.
        setPrintFunction({});
        setErrorTraceHook({});
        // The shared modules and the app are let go before the director and file utilities they
        // were started on are reset.
        tm().release();
        tm().gameInstance.reset();
        engine::Director::instance().reset();
        engine::FileUtils::instance().reset();
        std::filesystem::remove_all(dir);
    }

    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tm_start_" + std::to_string(::getpid()));
    host::Host host;
    // The table scene reaches the hall's URL handling, toasts and sound switches.
    std::unique_ptr<hall::HallStartup> hall;
    // Declared last, so it is destroyed first and puts the earlier print hooks back after TearDown
    // has cleared those of the start.
    QuietPrint printed;
};

TEST_F(CardGameStartTest, GameAppPreparesTheStartAndShowsTheFirstScene)
{
    Loader loader;
    auto modules = defineCardGameModules(loader);
    // The clock must be set before GameApp is built, since the constructor takes the seed from it.
    engine::Director::instance().getManualWallClock()->set(1234567891);
    GameApp app(loader);
    EXPECT_EQ(app.seed(), 198765u);

    // Equal first draws show that the director's generator was really seeded with this value, and
    // that nothing drew from it during construction.
    engine::SeededRandom expected(198765);
    EXPECT_EQ(engine::Director::instance().getRandom().nextU32(), expected.nextU32());

    auto table = loader.require<TrelMoorTable>(ModuleName::TrelMoor);
    ASSERT_TRUE(table->ConfigMgr);
    ASSERT_TRUE(table->SoundMgr);
    EXPECT_EQ(table->ConfigMgr->getStrCfg().text("WEALTH"), "金蛋");
    EXPECT_EQ(table->ConfigMgr->getUserCfg("NoDisturbTrump"), GameConfigMgr::UserValue(false));

    ASSERT_TRUE(app.showScene());
    EXPECT_TRUE(std::dynamic_pointer_cast<GameScene>(engine::Director::instance().getRunningScene()));
    // The table scene leaves through its loader's modules, so it must go before the loader does.
    engine::Director::instance().reset();
}

TEST_F(CardGameStartTest, PreloadsSheetsAndAnimationsAndFreesThoseOfTheLastStart)
{
    const auto res = dir / "res";
    std::filesystem::create_directories(res / "public/plist");
    std::filesystem::create_directories(res / "TrelMoor/animation");
    std::ofstream(res / "public/plist/frame.plist")
        << R"({"texture": "public/plist/frame.png", "frames": {"frame_bg.png": {"rect": [0, 0, 4, 4]}}})";
    std::ofstream(res / "TrelMoor/animation/tractor_ani.json")
        << R"({"armatures": {"tractor_ani": {"movements": [{"name": "play", "duration": 1, "loop": false}]}}})";
    // The preload asks for names relative to a search path, so the folder has to be added before
    // the first GameApp.
    engine::FileUtils::instance().addSearchPath(res.string());

    Loader loader;
    auto modules = defineCardGameModules(loader);
    {
        GameApp app(loader);
        EXPECT_TRUE(engine::SpriteFrameCache::instance().getSpriteFrameByName("frame_bg.png"));
        EXPECT_TRUE(engine::ArmatureDataManager::instance().findMovements("tractor_ani"));
    }
    // With the file gone the second start cannot load the animation again, so finding it
    // afterwards would mean the old data was never freed.
    std::filesystem::remove(res / "TrelMoor/animation/tractor_ani.json");
    GameApp next(loader);
    EXPECT_FALSE(engine::ArmatureDataManager::instance().findMovements("tractor_ani"))
        << "the last start's animation file was removed before loading again";
}

TEST_F(CardGameStartTest, SearchPathsPutTheDownloadedCopiesFirst)
{
    tm().configure({.topFolder = "trelmoor", .packageRoot = "/app/package"});
    ASSERT_TRUE(tm().main());
    const std::string writable = engine::FileUtils::instance().getWritablePath();
    // Lookup goes through the list in order, so the writable folder's src and res come before the
    // package's, and a downloaded file wins over the packaged one of the same name.
    const std::vector<std::string> expected = {writable + "trelmoor/src/", writable + "trelmoor/res/",
                                               "/app/package/trelmoor/src/", "/app/package/trelmoor/res/"};
    EXPECT_EQ(engine::FileUtils::instance().getSearchPaths(), expected);

    ASSERT_TRUE(tm().main());
    EXPECT_EQ(engine::FileUtils::instance().getSearchPaths(), expected) << "a second start adds none twice";
    // tm() outlives the test, so the folder settings are cleared by hand.
    tm().configure({});
}

TEST_F(CardGameStartTest, EachStartBeginsWithFreshModuleState)
{
    ASSERT_TRUE(tm().main());
    auto firstApp = tm().gameInstance;
    ASSERT_TRUE(firstApp);
    auto firstTable = tm().require<TrelMoorTable>(ModuleName::TrelMoor);
    // Leaves two marks on the first start's state, a held count of 5 and strings with the score
    // word filled in. The second start must show a count of 0 and the raw $ScoreType$ placeholder
    // again.
    firstTable->ConfigMgr->getPropCfg().findProp(1011)->holdCount = 5;
    firstTable->ConfigMgr->matchGameString(host::ScoreType::WEALTH);
    EXPECT_EQ(tm().require<TrelMoorTable>(ModuleName::TrelMoor), firstTable) << "shared until release";

    ASSERT_TRUE(tm().main());
    EXPECT_NE(tm().gameInstance, firstApp);
    auto secondTable = tm().require<TrelMoorTable>(ModuleName::TrelMoor);
    EXPECT_NE(secondTable, firstTable);
    EXPECT_NE(secondTable->ConfigMgr, firstTable->ConfigMgr);
    EXPECT_EQ(secondTable->ConfigMgr->getPropCfg().findProp(1011)->holdCount, 0);
    EXPECT_EQ(secondTable->ConfigMgr->getStrCfg().text("SIT_DOWN_RESULT", 5), "您的$ScoreType$不符合桌子的设置！");
    EXPECT_TRUE(std::dynamic_pointer_cast<GameScene>(engine::Director::instance().getRunningScene()));
}

TEST_F(CardGameStartTest, AFailedFirstSceneLeavesTheHallsSceneAndNoGameApp)
{
    auto hallScene = engine::Scene::create();
    engine::Director::instance().runWithScene(hallScene);
    // Defines an empty SceneClass under the first scene's name, which takes the place of the real
    // one for as long as the returned handle is held.
    auto broken = tm().loader().define<SceneClass>(std::string(GameApp::FirstSceneName),
                                                   [](Loader&) { return std::make_shared<SceneClass>(); });
    std::vector<std::string> console;
    engine::setLogSink([&](std::string_view l) { console.emplace_back(l); });

    EXPECT_FALSE(tm().main());
    // The sink refers to the local console list, so it is removed as soon as the start has
    // returned.
    engine::setLogSink({});
    EXPECT_EQ(tm().gameInstance, nullptr);
    // Steps a frame so that a scene change still waiting in the director would take effect and be
    // noticed.
    engine::Director::instance().stepFrames(1);
    EXPECT_EQ(engine::Director::instance().getRunningScene(), hallScene);
    bool traced = false;
    for (const auto& line : console)
        traced = traced || line.find("GameManager.GameScene") != std::string::npos;
    EXPECT_TRUE(traced) << "Debug's error trace names the scene";

    broken = {};
    EXPECT_TRUE(tm().main()) << "the table scene is back once the override ends";
}

TEST_F(CardGameStartTest, TheHostRunsTheEntryWhenItStartsTheAppInARoom)
{
    // The entry stays registered only while this handle is held; clearing it at the end removes
    // game 230 from the runtime.
    auto registration = host.runtime().registerGameEntry(230, [](const host::GameAppStart&) { tm().main(); });
    struct Case {
        host::ScoreType type;
        const char* word;
    };
    for (Case c : {Case{host::ScoreType::WEALTH, "金蛋"}, Case{host::ScoreType::PRACTICE, "积分"}}) {
        auto room = std::make_shared<host::RoomInfo>();
        room->id = 7001;
        room->gameId = 230;
        room->scoreType = c.type;
        auto session = host.sessionMgr().CreateRoomSession(room);
        // Drops the app of the previous round, so the later check can pass only if this round's
        // entry ran.
        tm().gameInstance.reset();
        ASSERT_TRUE(host.runtime().startAppOnSession(230, session, true));
        host.pump();
        ASSERT_TRUE(tm().gameInstance) << "the entry ran";

        auto config = tm().require<TrelMoorTable>(ModuleName::TrelMoor)->ConfigMgr;
        // Called without a score type, it takes the one of the room's session: WEALTH fills the
        // placeholder with 金蛋 and PRACTICE with 积分.
        config->matchGameString();
        EXPECT_EQ(config->getStrCfg().text("SIT_DOWN_RESULT", 7), std::string("您的") + c.word + "不符合房间规定！");
    }
    registration = {};
    EXPECT_FALSE(host.runtime().hasGameEntry(230));
}

} // namespace
} // namespace TrelMoor
