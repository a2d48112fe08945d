/*
 * Runs the configuration manager against a real module loader and a throwaway user directory,
 * covering currency words in texts, table lookups and settings kept in config.ini. The fixture
 * registers the modules, fetches the manager and initialises it before each test body. Releasing
 * the loader, then requiring and initialising the manager again, plays the part of a new game
 * start: edits to tables are gone, while saved settings return from the file. The last two tests
 * build a manager by hand on an empty loader, to cover saving without a load and absent tables.
 */
#include "cardgame/CardGameModules.h"
#include "cardgame/conf/ConstDef.h"
#include "cardgame/views/GameConfigMgr.h"
#include "host/Config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace TrelMoor {
namespace {

// Members are initialised in order of declaration, so the loader and its registrations must stand
// before mgr, which is fetched from them. After loader.release() the tests fetch a new manager and
// leave mgr alone.
class GameConfigMgrTest : public ::testing::Test {
protected:
    Loader loader;
    std::vector<Loader::Registration> modules = defineCardGameModules(loader);
    GameConfigMgr& mgr = *loader.require<GameConfigMgr>(ModuleName::GameConfigMgr);

    void SetUp() override { mgr.init(userDir.string() + "/"); }
    void TearDown() override { std::filesystem::remove_all(userDir); }

    std::filesystem::path userDir = makeUserDir();

    // The process id separates test runs in parallel, and the counter separates tests within one
    // process: process 4711 gets tm_cfg_4711_1, then tm_cfg_4711_2.
    static std::filesystem::path makeUserDir()
    {
        static int n = 0;
        auto dir = std::filesystem::temp_directory_path() /
                   ("tm_cfg_" + std::to_string(::getpid()) + "_" + std::to_string(++n));
        std::filesystem::create_directories(dir);
        return dir;
    }

    // Joins all texts into one string, so a single search or comparison covers the whole table.
    static std::string allTexts(StringConfig& strings)
    {
        std::string all;
        strings.GameString.forEachText([&](std::string& text) { all += text + "\n"; });
        return all;
    }
};

TEST_F(GameConfigMgrTest, PutsTheCurrencyWordOfTheRoomIntoEveryText)
{
    struct Case {
        host::ScoreType type;
        const char* word;
    };
    for (Case c : {Case{host::ScoreType::WEALTH, "金蛋"}, Case{host::ScoreType::NORMAL, "积分"},
                   Case{host::ScoreType::MATCH, "积分"}}) {
        // Filling in the word overwrites the placeholder in the loaded table, so each case needs
        // newly loaded texts. The ASSERT below confirms that the placeholder is back.
        loader.release();
        auto& fresh = *loader.require<GameConfigMgr>(ModuleName::GameConfigMgr);
        fresh.init(userDir.string() + "/");
        StringConfig& strings = fresh.getStrCfg();
        ASSERT_EQ(strings.text("SIT_DOWN_RESULT", 5), "您的$ScoreType$不符合桌子的设置！");

        fresh.matchGameString(c.type);
        EXPECT_EQ(strings.text("SIT_DOWN_RESULT", 5), std::string("您的") + c.word + "不符合桌子的设置！");
        EXPECT_EQ(strings.text("KICKED_OUT_TABLE_REASON", 1).find("$ScoreType$"), std::string::npos);
        EXPECT_EQ(allTexts(strings).find("$ScoreType$"), std::string::npos);

        const std::string once = allTexts(strings);
        // In the NORMAL and MATCH rounds this asks for a different word than the one in place. The
        // texts must stay as they are, so the first call decides.
        fresh.matchGameString(host::ScoreType::WEALTH);
        EXPECT_EQ(allTexts(strings), once) << "a second call finds no placeholder";
    }
}

TEST_F(GameConfigMgrTest, GettersAnswerTheSameTableForTheWholeStart)
{
    // Writes through the returned reference. If the getter handed out a copy, the 3 would be lost
    // before the next line.
    mgr.getPropCfg().findProp(1011)->holdCount = 3;
    EXPECT_EQ(mgr.getPropCfg().findProp(1011)->holdCount, 3);
    EXPECT_EQ(&mgr.getStrCfg(), loader.require<StringConfig>(GameConfigMgr::StringConfigName).get());

    loader.release();
    auto& next = *loader.require<GameConfigMgr>(ModuleName::GameConfigMgr);
    next.init(userDir.string() + "/");
    EXPECT_EQ(next.getPropCfg().findProp(1011)->holdCount, 0);
}

TEST_F(GameConfigMgrTest, TablesHoldTheirEntries)
{
    const EquipConfig& equip = mgr.getEquipCfg();
    EXPECT_EQ(equip.theme(0)->csb, "");
    EXPECT_EQ(equip.infoTextColour(0, false), (Rgb{122, 255, 231}));
    EXPECT_EQ(equip.infoTextColour(0, true), (Rgb{255, 186, 65}));
    EXPECT_EQ(equip.infoTextColour(2502, false), (Rgb{255, 186, 65}));
    EXPECT_EQ(equip.theme(2502)->csb, "public/ui/theme/theme_2102.csb");
    EXPECT_EQ(*equip.headFrame(2614), "public/ui/frame/ani_head_snowman.csb");
    EXPECT_EQ(equip.cardFrame(2801)->small, "public/images/card_frame/frame_hai_2.png");
    // An unknown id gives a null pointer, so callers have to test the result before they use it.
    EXPECT_EQ(equip.theme(9999), nullptr);
    EXPECT_EQ(equip.headFrame(2204), nullptr);
    EXPECT_TRUE(equip.hasLook(ConstDef::HeadFrame, 2201));
    // An id counts only within its own category: 2201 is a head frame and not a card frame.
    EXPECT_FALSE(equip.hasLook(ConstDef::CardFrame, 2201));
    EXPECT_TRUE(equip.hasLook(ConstDef::BackGround, 0));
    EXPECT_FALSE(equip.hasLook(12345, 0));

    PropConfig& props = mgr.getPropCfg();
    EXPECT_EQ(props.props.size(), 6u);
    EXPECT_EQ(props.findProp(1016)->iconPath(), "TrelMoor/images/player/bomb.png");
    // The experience id may differ from the item id: 2012 maps to 5, while 2003 maps to itself.
    EXPECT_EQ(props.findItem(2012)->expid, 5);
    EXPECT_EQ(props.findItem(2003)->expid, 2003);
    EXPECT_TRUE(props.findItem(7)->callback);
    EXPECT_EQ(props.findItem(7)->cdtime, 3);

    const TaskConfig& tasks = mgr.getTaskCfg();
    EXPECT_EQ(tasks.Recommend.size(), 11u);
    EXPECT_EQ(tasks.findRecommend(298)->text, "拖拉机手，再炒底%d次");
    EXPECT_EQ(tasks.findRecommend(332), nullptr);
    EXPECT_TRUE(tasks.isLotteryTask(333));
    EXPECT_FALSE(tasks.isLotteryTask(55));

    EXPECT_FALSE(mgr.getUICfg().UI_HIDE_TASK_BTN);
    const StringConfig& strings = mgr.getStrCfg();
    EXPECT_EQ(strings.text("SIT_DOWN_RESULT", -1), "入桌失败！");
    // A missing index, a missing key, and an index on a text that has none all read as an empty
    // string, not as an error.
    EXPECT_EQ(strings.text("SIT_DOWN_RESULT", 32), "");
    EXPECT_EQ(strings.text("NO_SUCH_KEY"), "");
    EXPECT_EQ(strings.text("WEALTH", 1), "");
    for (int n = 1; n <= 13; ++n)
        EXPECT_NE(strings.text("CHAT_STRING_FEMALE", n), "") << n;
}

TEST_F(GameConfigMgrTest, TrumpetSettingIsSavedAndReadByTheNextStart)
{
    {
        // The inner block closes the stream, so the content is on disk before the load.
        std::ofstream out(userDir / "config.ini");
        out << "[Hall]\nLastHallScene=2\n";
    }
    mgr.loadUserConfig(userDir.string() + "/");
    EXPECT_FALSE(mgr.noDisturbTrump());

    mgr.setUserCfg("NoDisturbTrump", true);
    ASSERT_TRUE(mgr.saveUserConfig());

    // Drops the values in memory; the setting found afterwards can only have come from the file.
    loader.release();
    auto& next = *loader.require<GameConfigMgr>(ModuleName::GameConfigMgr);
    next.init(userDir.string() + "/");
    EXPECT_TRUE(next.noDisturbTrump());
    EXPECT_EQ(next.getUserCfg("NoDisturbTrump"), GameConfigMgr::UserValue(true));
    EXPECT_EQ(next.getUserCfg("Missing"), std::nullopt);

    std::ifstream in(userDir / "config.ini");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("LastHallScene=2"), std::string::npos) << "the hall's keys stay";
    EXPECT_NE(text.str().find("[TrelMoor]"), std::string::npos);
}

TEST_F(GameConfigMgrTest, SaveKeepsHallKeysWrittenAfterTheLoad)
{
    // Loaded while the file has no hall key yet. Saving must merge with what is on disk at that
    // moment; writing back the loaded copy would lose LastHallScene=3.
    mgr.loadUserConfig(userDir.string() + "/");
    {
        // The hall saves a key of its own while the table is open.
        std::ofstream out(userDir / "config.ini");
        out << "[Hall]\nLastHallScene=3\n";
    }
    mgr.setUserCfg("NoDisturbTrump", true);
    ASSERT_TRUE(mgr.saveUserConfig());

    // A separate reader checks the file itself and not the manager's memory.
    host::Config reread;
    ASSERT_TRUE(reread.SetSource((userDir / "config.ini").string()));
    EXPECT_EQ(reread.GetIntDefault("Hall.LastHallScene", 0), 3);
    EXPECT_TRUE(reread.GetBoolDefault("TrelMoor.NoDisturbTrump", false));
}

TEST(GameConfigMgrUserConfig, SavesNothingBeforeALoad)
{
    Loader loader;
    GameConfigMgr mgr(loader);
    mgr.setUserCfg("NoDisturbTrump", true);
    // Setting a value is accepted, but without a load the save reports failure.
    EXPECT_FALSE(mgr.saveUserConfig());
}

TEST(GameConfigMgrMissingTables, ReadAsDefaultsInsteadOfNothing)
{
    Loader loader;  // no tables defined
    GameConfigMgr mgr(loader);
    mgr.reloadAllConfig();
    EXPECT_EQ(mgr.getStrCfg().text("WEALTH"), "金蛋");
    // No expectation follows; the call just has to return when no table is registered.
    mgr.matchGameString(host::ScoreType::WEALTH);
}

} // namespace
} // namespace TrelMoor
