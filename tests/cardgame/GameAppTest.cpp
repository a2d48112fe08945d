#include "cardgame/CardGameModules.h"
#include "cardgame/GameApp.h"
#include "cardgame/PlaceholderGameScene.h"
#include "cardgame/Print.h"
#include "cardgame/TrelMoorTable.h"
#include "cardgame/views/GameConfigMgr.h"
#include "cardgame/views/GameSoundMgr.h"

#include "engine/Director.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace TrelMoor {
namespace {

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
    for (Case c : {Case{1767225600, 6522}, Case{1700000000, 0}, Case{1234567891, 198765}, Case{12345, 54321},
                   Case{1767225601, 106522}, Case{0, 0}})
        EXPECT_EQ(GameApp::randomSeed(c.seconds), c.seed) << c.seconds;
}

class GameAppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Director::instance().reset();
        std::filesystem::create_directories(userDir);
    }
    void TearDown() override
    {
        engine::Director::instance().reset();
        std::filesystem::remove_all(userDir);
    }

    QuietPrint printed;
    Loader loader;
    std::vector<Loader::Registration> modules = defineCardGameModules(loader);
    std::filesystem::path userDir = std::filesystem::temp_directory_path() / ("tm_app_" + std::to_string(::getpid()));
};

TEST_F(GameAppTest, PreparesTheStartAndShowsTheFirstScene)
{
    engine::Director::instance().getManualWallClock()->set(1234567891);
    GameApp app(loader, userDir.string() + "/");
    EXPECT_EQ(app.seed(), 198765u);

    engine::SeededRandom expected(198765);
    EXPECT_EQ(engine::Director::instance().getRandom().nextU32(), expected.nextU32());

    auto table = loader.require<TrelMoorTable>(ModuleName::TrelMoor);
    ASSERT_TRUE(table->ConfigMgr);
    ASSERT_TRUE(table->SoundMgr);
    EXPECT_EQ(table->ConfigMgr->getStrCfg().text("WEALTH"), "金蛋");
    EXPECT_EQ(table->ConfigMgr->getUserCfg("NoDisturbTrump"), GameConfigMgr::UserValue(false));

    ASSERT_TRUE(app.showScene());
    EXPECT_TRUE(std::dynamic_pointer_cast<PlaceholderGameScene>(engine::Director::instance().getRunningScene()));
}

TEST_F(GameAppTest, AFirstSceneThatCannotBeMadeIsALoggedFailure)
{
    auto none = loader.define<SceneClass>(std::string(GameApp::FirstSceneName),
                                          [](Loader&) { return std::make_shared<SceneClass>(); });
    GameApp app(loader, userDir.string() + "/");
    EXPECT_FALSE(app.showScene());
    EXPECT_EQ(engine::Director::instance().getRunningScene(), nullptr);
    ASSERT_EQ(printed.errors.size(), 1u);
    EXPECT_NE(printed.errors[0].find("GameManager.GameScene"), std::string::npos);
}

} // namespace
} // namespace TrelMoor
