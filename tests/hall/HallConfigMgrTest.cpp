/*
 * The tests drive HallConfigMgr against real files in a temporary directory. The usual path is to
 * put text on disk, call loadUserConfigValue and look at the public fields, then set a field and
 * call a write method, whose id selects the field to save. Results are read back as raw text or
 * through a separate host::Config, so the manager's memory cannot hide a bad save. A load has to
 * come before a write, because a write without one creates no file.
 */
#include "hall/config/HallConfigMgr.h"

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "hall/common/HallLog.h"
#include "engine/platform/FileUtils.h"
#include "hall/config/HallConstants.h"
#include "host/Config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace hall {
namespace {

namespace fs = std::filesystem;

// Gives a test its own directory and a manager pointed at it, with the log silenced meanwhile. The
// host side set here supplies no app type, so a test that needs one has to call setHostSide again.
class HallConfigMgrTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and test name keep simultaneous runs apart. Clearing the directory first
        // matters because a process id can recur, and an old config.ini would spoil the tests that
        // expect a fresh user.
        dir = fs::temp_directory_path() /
              ("hallcfg-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The directory callback returns a trailing slash, and userConfigPath is expected to be
        // that text followed by config.ini.
        cfg.setHostSide({[this] { return dir.string() + "/"; }, [] { return std::optional<int>(); }});
        // setLogSink hands back the sink it replaces, and TearDown must put that one back or later
        // tests would stay silent.
        previousLog = engine::setLogSink([](std::string_view) {});
    }
    void TearDown() override
    {
        engine::setLogSink(previousLog);
        fs::remove_all(dir);
    }

    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the manager loads it. Opening also truncates, so the file holds exactly this text.
    void writeUserFile(const std::string& text) { std::ofstream(dir / "config.ini") << text; }
    // A missing file reads as an empty string, which is why the test for an absent file asks
    // fs::exists instead.
    std::string readUserFile() const
    {
        std::ifstream in(dir / "config.ini");
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path dir;
    HallConfigMgr cfg;
    engine::LogSink previousLog;
};

TEST_F(HallConfigMgrTest, FreshUserGetsDefaults)
{
    // Non-default values are planted first, so the test shows that a load with no file resets
    // fields rather than leaving them alone.
    cfg._lastLoginDate = "stale";
    cfg._lastHallScene = 1;
    cfg.loadUserConfigValue();
    EXPECT_EQ(cfg._lastHallScene, 0);
    EXPECT_EQ(cfg._lastLoginDate, "");
    EXPECT_EQ(cfg._lotteryCount, 0);
    EXPECT_EQ(cfg._firstLoginSuccess, "");
    EXPECT_EQ(cfg.userConfigPath(), dir.string() + "/config.ini");
}

TEST_F(HallConfigMgrTest, ReadsFileOfEarlierRunWithStoredSpellings)
{
    // The misspelled keys PreferentialRecharegeDate and FirsLoginSuccess are the ones in use.
    // Their correctly spelled twins hold "wrong", so tidying the spelling in the manager fails
    // here, as it would lose values already stored by users.
    writeUserFile("[Hall]\nLastHallScene=1\nLotteryTimeDate=20240101\nLotteryTodayCount=3\n"
                  "PreferentialRecharegeDate=01/02/24\nPreferentialRechargeDate=wrong\n"
                  "FirsLoginSuccess=01/01/24\nFirstLoginSuccess=wrong\nUnknownKey=5\n"
                  "UnreadLetterCount=lots\nthis line is garbage\n"
                  "[TrelMoor]\nNoDisturbTrump=true\n");
    cfg.loadUserConfigValue();
    EXPECT_EQ(cfg._lastHallScene, 1);
    EXPECT_EQ(cfg._lotteryTime, "20240101");
    EXPECT_EQ(cfg._lotteryCount, 3);
    EXPECT_EQ(cfg._preferentialRechargeDate, "01/02/24");
    EXPECT_EQ(cfg._firstLoginSuccess, "01/01/24");
    EXPECT_EQ(cfg._unreadLetterCount, 0); // malformed number keeps the default
}

TEST_F(HallConfigMgrTest, DamagedUserFileKeepsItsLinesAndRefusesNegativeCounts)
{
    writeUserFile("[Hall]\nLastHallScene=-5\nLotteryTodayCount=2\n%% garbage %%\n[TrelMoor\nNoDisturbTrump=1\n");
    cfg.loadUserConfigValue();
    EXPECT_EQ(cfg._lastHallScene, 0) << "a negative count of a 32-bit unsigned value";
    EXPECT_EQ(cfg._lotteryCount, 2);

    cfg._lotteryCount = 3;
    cfg.writeIntUserConfig(ConfigUInt32Values::CONFIG_UINT32_LOTTERY_COUNT);
    // Only the count's line changes, from 2 to 3. LastHallScene stays -5 on disk although it was
    // loaded as 0, and the garbage and the unclosed section header keep their places. The blank
    // line at the end belongs to the expected text.
    EXPECT_EQ(readUserFile(),
              "[Hall]\nLastHallScene=-5\nLotteryTodayCount=3\n%% garbage %%\n[TrelMoor\nNoDisturbTrump=1\n\n");
}

// Ties an id to the field it saves and the full section.key name it is stored under, through a
// pointer to member so one loop can serve all the cases.
struct WriteCase {
    ConfigStringValues id;
    std::string HallConfigMgr::*field;
    const char* key;
};

TEST_F(HallConfigMgrTest, StringIdsWriteTheirKeys)
{
    const std::vector<WriteCase> cases{
        {ConfigStringValues::CONFIG_STRING_LOTTERY_TIME, &HallConfigMgr::_lotteryTime, "Hall.LotteryTimeDate"},
        {ConfigStringValues::CONFIG_STRING_PREFERENTIAL_RECHARGE_DATE, &HallConfigMgr::_preferentialRechargeDate, "Hall.PreferentialRecharegeDate"},
        {ConfigStringValues::CONFIG_STRING_FIRST_LOGIN_SUCCESS, &HallConfigMgr::_firstLoginSuccess, "Hall.FirsLoginSuccess"},
        {ConfigStringValues::CONFIG_STRING_LAST_TASK_CLICK_DATE, &HallConfigMgr::_lastTaskClickDate, "Hall.LastTaskClickDate"},
        {ConfigStringValues::CONFIG_STRING_ADDRESSEE_DETAIL, &HallConfigMgr::_addresseeDetail, "Hall.AddresseeDetail"},
        {ConfigStringValues::CONFIG_STRING_FIRST_QUICK_JOIN, &HallConfigMgr::_firstQuickJoin, "Hall.FirstQuickJoin"},
        {ConfigStringValues::CONFIG_STRING_GAME_RECHARGE_LIMIT_SWITCH, &HallConfigMgr::_gameLimitRechargeSwitch, "Hall.GameLimitRechargeSwitch"},
    };
    cfg.loadUserConfigValue();
    for (const auto& c : cases) {
        // The value contains its own key, so a field saved under another case's key would not
        // compare equal.
        cfg.*c.field = std::string("v-") + c.key;
        cfg.writeStringUserConfig(c.id);
        // A new Config per case rereads the disk, which proves that the write was saved at once.
        host::Config check;
        check.SetSource((dir / "config.ini").string());
        EXPECT_EQ(check.GetStringDefault(c.key, ""), std::string("v-") + c.key);
    }
    // A second load in the same run sees every written value.
    HallConfigMgr again;
    // The app type callback is left empty here, and loading the user values works without it.
    again.setHostSide({[this] { return dir.string() + "/"; }, {}});
    again.loadUserConfigValue();
    EXPECT_EQ(again._lotteryTime, "v-Hall.LotteryTimeDate");
    EXPECT_EQ(again._firstLoginSuccess, "v-Hall.FirsLoginSuccess");
}

TEST_F(HallConfigMgrTest, IntegerIdsWriteTheirKeysAndOthersOnlySave)
{
    cfg.loadUserConfigValue();
    cfg._lotteryCount = 4;
    cfg._lastHallScene = 1;
    cfg.writeIntUserConfig(ConfigUInt32Values::CONFIG_UINT32_LOTTERY_COUNT);
    cfg.writeIntUserConfig(ConfigUInt32Values::CONFIG_UINT32_LAST_HALL_SCENE);
    cfg.writeIntUserConfig(ConfigUInt32Values::CONFIG_UINT32_BANK_TIP_TIMES); // selects no key
    cfg.writeStringUserConfig(ConfigStringValues::CONFIG_STRING_SPM);        // selects no key
    host::Config check;
    check.SetSource((dir / "config.ini").string());
    EXPECT_EQ(check.GetIntDefault("Hall.LotteryTodayCount", 0), 4);
    EXPECT_EQ(check.GetIntDefault("Hall.LastHallScene", 0), 1);
    // BANK_TIP_TIMES was passed to the write above, so this shows that an id without a key adds
    // nothing to the file.
    EXPECT_FALSE(check.HasKey("Hall.BankTipTimes"));
}

TEST_F(HallConfigMgrTest, WriteKeepsKeysOthersSavedMeanwhile)
{
    cfg.loadUserConfigValue();
    // The card game saves its own key after the hall loaded the file.
    host::Config game;
    // This Config saves after cfg has loaded, so cfg's picture of the file is out of date. The
    // write below must start from what is on disk now, or it would drop NoDisturbTrump.
    game.SetSource((dir / "config.ini").string());
    game.SetBool("TrelMoor.NoDisturbTrump", true);
    ASSERT_TRUE(game.Save());

    cfg._lastLoginDate = "01/05/24";
    cfg.writeStringUserConfig(ConfigStringValues::CONFIG_STRING_LAST_LOGIN_DATE);
    host::Config check;
    check.SetSource((dir / "config.ini").string());
    EXPECT_TRUE(check.GetBoolDefault("TrelMoor.NoDisturbTrump", false));
    EXPECT_EQ(check.GetStringDefault("Hall.LastLoginDate", ""), "01/05/24");
}

TEST_F(HallConfigMgrTest, AnOversizedUserFileIsNeitherReadNorReplaced)
{
    // The two leading lines take 27 bytes, so the file is 27 bytes over the limit. They are valid,
    // so a count of 0 rather than 2 shows that not even the start of the file was used.
    const std::string text = "[Hall]\nLotteryTodayCount=2\n" + std::string(host::Config::kMaxFileBytes, '#');
    writeUserFile(text);
    cfg.loadUserConfigValue();
    EXPECT_EQ(cfg._lotteryCount, 0);
    cfg._lotteryCount = 3;
    cfg.writeIntUserConfig(ConfigUInt32Values::CONFIG_UINT32_LOTTERY_COUNT);
    // Saving would have replaced the user's whole file with the little the manager knows, so the
    // bytes must be unchanged.
    EXPECT_EQ(readUserFile(), text);
}

TEST_F(HallConfigMgrTest, WriteBeforeAnyLoadWritesNothing)
{
    cfg._lastLoginDate = "x";
    cfg.writeStringUserConfig(ConfigStringValues::CONFIG_STRING_LAST_LOGIN_DATE);
    EXPECT_FALSE(fs::exists(dir / "config.ini"));
}

TEST_F(HallConfigMgrTest, AppWideKeysReadOncePerRun)
{
    // FileUtils is a shared instance, so its search paths are saved here and restored at the end
    // for later tests. The checks between use EXPECT, which carries on after a failure and so
    // still reaches the restore.
    const auto savedSearchPaths = engine::FileUtils::instance().getSearchPaths();
    engine::FileUtils::instance().setSearchPaths({(dir / "missing").string()});
    HallConfigMgr fresh;
    fresh.loadConfig();
    EXPECT_EQ(fresh._plazaSysMsgDiffTime, 30);
    EXPECT_EQ(fresh._hallAdRepeatTime, 10);

    engine::FileUtils::instance().setSearchPaths({TM_TEST_DATA_DIR "/hall/res"});
    // The same object keeps 30 although the test data now on the path offers 45, which the new
    // object below picks up.
    fresh.loadConfig(); // already set: kept
    EXPECT_EQ(fresh._plazaSysMsgDiffTime, 30);

    HallConfigMgr other;
    other.loadConfig();
    EXPECT_EQ(other._plazaSysMsgDiffTime, 45);
    EXPECT_EQ(other._hallAdRepeatTime, 7);
    EXPECT_EQ(other._reliefSignKey, "TestReliefSalt16");
    EXPECT_EQ(HallConstants::DEFAULT_BANK_PASSWORD(), "135790");
    engine::FileUtils::instance().setSearchPaths(savedSearchPaths);
}

// Without an app type neither edition applies; 1 selects the QDV client and 2 the Brisko client.
// Replacing the host side on the same manager changes the next answer.
TEST_F(HallConfigMgrTest, EditionsNeedTheHostsAppType)
{
    EXPECT_FALSE(cfg.isQDVClient());
    EXPECT_FALSE(cfg.isBriskoClient());
    cfg.setHostSide({[this] { return dir.string() + "/"; }, [] { return std::optional<int>(1); }});
    EXPECT_TRUE(cfg.isQDVClient());
    EXPECT_FALSE(cfg.isBriskoClient());
    cfg.setHostSide({[this] { return dir.string() + "/"; }, [] { return std::optional<int>(2); }});
    EXPECT_TRUE(cfg.isBriskoClient());
}

TEST_F(HallConfigMgrTest, PendingOrderRoundTripAndBadText)
{
    EXPECT_TRUE(cfg.loadPayOrderInfoJson().empty());
    cfg.writePayOrderInfo({{"RechargeId", "3"}, {"Channel", "wxpay"}});
    EXPECT_EQ(cfg.loadPayOrderInfoJson()["RechargeId"], "3");
    // Writing an empty object is how a pending order is cleared.
    cfg.writePayOrderInfo(nlohmann::json::object());
    EXPECT_TRUE(cfg.loadPayOrderInfoJson().empty());

    // Text that does not parse as JSON must give an empty result, not an exception that escapes to
    // the caller.
    std::ofstream(dir / "orderJson.ini") << "[Hall]\nOrderInfo={not json\n";
    EXPECT_TRUE(cfg.loadPayOrderInfoJson().empty());
}

} // namespace
} // namespace hall
