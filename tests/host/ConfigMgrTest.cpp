/*
 * Tests the saved settings of the host: remembered accounts, on/off settings, the user folder,
 * addresses and operations that may be absent. The id in host.myself() selects the current user,
 * on whom settings and folder depend. Calls go through theConfigMgr(), while host.configMgr() and
 * host.disable() script the answers.
 */
#include "host/fake/Host.h"
#include "host/HostObjects.h"
#include "host/fake/FakeConfigMgr.h"
#include "host/fake/FakeMyself.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace host;

TEST(ConfigMgr, AccountsNewestFirstOnePerUser)
{
    Host host;
    auto& config = theConfigMgr();
    SavedAccount a;
    a.userId = 1;
    a.userName = "alice";
    a.loginType = GlobalDef::LOGIN_T_USER_NAME;
    SavedAccount b;
    b.userId = 2;
    b.userName = "bob";
    b.loginType = GlobalDef::LOGIN_T_MOBILE;
    config.SaveAccount(a);
    config.SaveAccount(b);
    a.faceId = 9;
    // Saving user 1 again replaces the old record and moves it to the front: the list goes from
    // bob, alice to alice, bob and stays at two entries.
    config.SaveAccount(a);

    auto list = config.GetAccountList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->userName, "alice");
    EXPECT_EQ(list[0]->faceId, 9);
    EXPECT_EQ(config.GetLastLoginAccount()->userId, 1u);
    EXPECT_EQ(config.GetLastLoginAccountByType(GlobalDef::LOGIN_T_MOBILE)->userId, 2u);
    EXPECT_EQ(config.GetLastLoginAccountByType(GlobalDef::LOGIN_T_GUEST), nullptr);
    EXPECT_EQ(config.FindAccountByName("bob")->userId, 2u);
    EXPECT_EQ(config.FindAccountById(1)->userName, "alice");
    // An empty name finds nobody, so a blank field cannot pick an account by accident.
    EXPECT_EQ(config.FindAccountByName(""), nullptr);
    config.RemoveAccount(1);
    EXPECT_EQ(config.FindAccountById(1), nullptr);
    EXPECT_EQ(config.GetAccountList().size(), 1u);
}

TEST(ConfigMgr, SaveAccountOfPlazaControllerKeepsTheRememberedBankPassword)
{
    Host host;
    host.myself().id = 7;
    host.myself().account = "carol";
    theMyself().SetPasswd("0123456789abcdef0123456789abcdef");
    theMyself().SetBankPasswd("246810");
    thePlazaController().setLoginType(GlobalDef::LOGIN_T_USER_NAME);
    // saveAccount builds the record from the current user and the login type, so these must be set
    // before it is called.
    thePlazaController().saveAccount();
    auto saved = theConfigMgr().FindAccountById(7);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->userName, "carol");
    EXPECT_EQ(saved->bankPasswd, "246810");
    EXPECT_EQ(saved->userPasswd, "0123456789abcdef0123456789abcdef");
}

TEST(ConfigMgr, BoolSettingsArePerUser)
{
    Host host;
    auto& config = theConfigMgr();
    constexpr int kRecordBankPwd = 2;
    constexpr int kShowMessage = 8;
    // Defaults differ by setting: before any write this one is off and the next one on.
    EXPECT_FALSE(config.GetBoolConfig(kRecordBankPwd));
    EXPECT_TRUE(config.GetBoolConfig(kShowMessage));
    host.myself().id = 1;
    config.WriteUserBoolConfig(kRecordBankPwd, true);
    EXPECT_TRUE(config.GetBoolConfig(kRecordBankPwd));
    host.myself().id = 2;
    // User 1 stored true, yet user 2 gets the default, because the value is looked up under the
    // current id.
    EXPECT_FALSE(config.GetBoolConfig(kRecordBankPwd));
    config.WriteUserBoolConfig(99, true); // unknown id: refused, nothing stored
    EXPECT_FALSE(config.GetBoolConfig(99));
}

TEST(ConfigMgr, UserDirEndsWithASeparatorAndExists)
{
    Host host;
    auto dir = std::filesystem::temp_directory_path() / "tm_host_cfgmgr";
    host.setDataDir(dir.string());
    host.myself().id = 31;
    std::string userDir = theConfigMgr().GetCurrentUserDir();
    // Callers can append a file name directly. The folder must also exist by the time the call
    // returns.
    EXPECT_EQ(userDir.back(), '/');
    EXPECT_TRUE(std::filesystem::is_directory(userDir));
    std::filesystem::remove_all(dir);
}

TEST(ConfigMgr, FilesStayInTheRunsWritableFolderUntilTheProgramNamesOne)
{
    // A test run names a writable folder it removes afterwards; nothing may land in the temp folder.
    const char* writable = std::getenv("TM_WRITABLE_DIR");
    ASSERT_TRUE(writable && *writable);
    Host host;
    const std::filesystem::path dataDir = host.dataDir();
    // No data folder was set, so the Host has to choose one directly inside the writable folder.
    EXPECT_EQ(dataDir.parent_path(), std::filesystem::path(writable));
    host.myself().id = 32;
    const std::string userDir = theConfigMgr().GetCurrentUserDir();
    EXPECT_TRUE(userDir.starts_with(dataDir.string())) << userDir;
}

TEST(ConfigMgr, AddressesSwitchesAndOptionalAppType)
{
    Host host;
    auto& config = host.configMgr();
    EXPECT_EQ(theConfigMgr().GetUrl(3, true), "http://127.0.0.1:18080");
    EXPECT_EQ(theConfigMgr().GetUrl(99, true), "");
    // The value is 264, so the bit 256 is found and 512 is not. Option 0 names no bit and must
    // give false, though a test of the form (value & option) == option would say true.
    config.switchOptions = 256 | 8;
    EXPECT_TRUE(theConfigMgr().HasSwitchOption(256));
    EXPECT_FALSE(theConfigMgr().HasSwitchOption(512));
    EXPECT_FALSE(theConfigMgr().HasSwitchOption(0));
    EXPECT_TRUE(hostHasOperation("ConfigMgr", "GetAppType"));
    host.disable("ConfigMgr", "GetAppType");
    EXPECT_FALSE(hostHasOperation("ConfigMgr", "GetAppType"));
}
