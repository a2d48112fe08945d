/*
 * Tests what the host keeps on disk between runs: credentials, saved accounts and the automatic
 * login built on them. A restart is played by building another Host and calling keepFilesIn with
 * the same folder. Public account fields go to accounts.json and the secrets to credentials.json,
 * and a load joins them again. Damaged files and saves that break off must neither stop the start
 * nor cost data already stored.
 */
#include "host/fake/Host.h"
#include "host/HostObjects.h"
#include "host/fake/FakeConfigMgr.h"
#include "host/fake/FakeCredentialStore.h"
#include "host/fake/FakeMyself.h"
#include "host/fake/FakePlazaController.h"
#include "host/LobbyLink.h"
#include "host/fake/StoredJson.h"
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace host;

namespace {

// Gives each test a folder path of its own process, emptied before and after. SetUp does not
// create the folder, so a test that places files in it beforehand must do so itself.
class CredentialStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() / ("trelmoor-credentials-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Returns the whole file as bytes; one that cannot be opened reads as empty text.
    std::string file(const char* name) const
    {
        std::ifstream in(dir / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    std::filesystem::path dir;
};

TEST_F(CredentialStoreTest, KeepsValuesInAnOwnerOnlyFileAndNeverLogsThem)
{
    {
        // Lives in an inner scope, so this Host has ended before the file is inspected and the
        // second one starts.
        Host host;
        host.keepFilesIn(dir.string());
        auto& store = theCredentialStore();
        EXPECT_EQ(store.read("mobile-token"), "");
        store.write("mobile-token", "tok-secret-77");
        store.write("GuestSerial", "serial-secret-88");
        store.write("GuestSerial", "");
        EXPECT_EQ(store.read("GuestSerial"), "") << "an empty value erases";
        // The value must be kept out of the log even when it comes in through an ordinary log call
        // and not from the store.
        host.log("a line with tok-secret-77 in it");
        for (const auto& line : host.logLines())
            EXPECT_EQ(line.find("tok-secret-77"), std::string::npos) << line;
    }
    struct stat info {};
    ASSERT_EQ(::stat((dir / "credentials.json").c_str(), &info), 0);
    // The mask removes the file type bits; 0600 means that the owner may read and write and nobody
    // else may do either.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    Host again;
    again.keepFilesIn(dir.string());
    EXPECT_EQ(theCredentialStore().read("mobile-token"), "tok-secret-77") << "it survives a restart";
}

TEST_F(CredentialStoreTest, SavedAccountsSurviveARestartWithTheirSecretsApart)
{
    {
        Host host;
        host.keepFilesIn(dir.string());
        SavedAccount a;
        a.userId = 12;
        a.userName = "alice";
        a.userPasswd = "digest-secret-12";
        a.accessToken = "token-secret-12";
        a.bankPasswd = "bank-secret-12";
        a.loginType = GlobalDef::LOGIN_T_MOBILE;
        a.tokenExpireTime = 1900000000;
        theConfigMgr().SaveAccount(a);
        SavedAccount b;
        b.userId = 13;
        b.userName = "bob";
        b.userPasswd = "digest-secret-13";
        theConfigMgr().SaveAccount(b);
        // Removing bob must also erase his secrets, which lie in the other file.
        theConfigMgr().RemoveAccount(13);
    }
    const std::string accounts = file("accounts.json");
    EXPECT_NE(accounts.find("alice"), std::string::npos);
    for (const char* secret : {"digest-secret-12", "token-secret-12", "bank-secret-12"})
        EXPECT_EQ(accounts.find(secret), std::string::npos) << secret << " is not in the public file";
    // alice's values are still expected in this file, as the second Host reads them back below;
    // just the removed account's must be gone.
    EXPECT_EQ(file("credentials.json").find("digest-secret-13"), std::string::npos) << "a removed account's secrets go";

    Host again;
    again.keepFilesIn(dir.string());
    auto list = theConfigMgr().GetAccountList();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->userName, "alice");
    EXPECT_EQ(list[0]->userPasswd, "digest-secret-12");
    EXPECT_EQ(list[0]->accessToken, "token-secret-12");
    EXPECT_EQ(list[0]->bankPasswd, "bank-secret-12");
    EXPECT_EQ(list[0]->loginType, GlobalDef::LOGIN_T_MOBILE);
    EXPECT_EQ(list[0]->tokenExpireTime, 1900000000);
}

TEST_F(CredentialStoreTest, AFileThatIsNotTheStoresIsLeftAsItIs)
{
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "credentials.json") << "not json";
    // Valid JSON, but an object where a list of accounts is expected.
    std::ofstream(dir / "accounts.json") << "{\"also\": \"not a list\"}";
    Host host;
    host.keepFilesIn(dir.string());
    EXPECT_TRUE(theConfigMgr().GetAccountList().empty());
    // The store still works for this run, holding the value in memory, while the unreadable file
    // keeps its text.
    theCredentialStore().write("k", "value-1234");
    EXPECT_EQ(theCredentialStore().read("k"), "value-1234");
    EXPECT_EQ(file("credentials.json"), "not json") << "nothing already stored is overwritten";
}

// Whatever a damaged account file holds, the start goes on: good records stay, the rest is
// logged, and what was on disk is still there afterwards.
TEST_F(CredentialStoreTest, ADamagedAccountFileKeepsTheGoodRecordsAndAWholeCopy)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> kept; // user names read back
        // Null means that the text counts as undamaged; the loop then skips the checks on the copy
        // and the log.
        const char* copy;              // where the original stays
    };
    const std::string good = R"({"userId":7,"userName":"good"})";
    // The bad ids lie just outside their types: 4294967296 is one more than 32 unsigned bits hold,
    // and -3000000000 is below the signed 32-bit minimum of -2147483648. 7.0 and 1.9e9 are whole
    // numbers in float form and are accepted. The "too large" text would be a valid empty list, so
    // only its size can refuse it.
    const std::vector<Case> cases{
        {"a field of the wrong type", R"([{"userId":""}])", {}, "accounts.json.bad"},
        {"wrong types beside a good record", "[" + good + R"(,{"userId":1e300},{"userName":5},{"faceId":"x"},3])", {"good"},
         "accounts.json.bad"},
        {"an id past its range", "[" + good + R"(,{"userId":4294967296},{"loginType":-3000000000}])", {"good"},
         "accounts.json.bad"},
        {"whole numbers written as floats", R"([{"userId":7.0,"userName":"good","tokenExpireTime":1.9e9}])", {"good"}, nullptr},
        {"not JSON", "[{\"userId\":7,", {}, "accounts.json.bad"},
        {"not a list", R"({"userId":7})", {}, "accounts.json.bad"},
        {"nested too deep", std::string(100, '[') + std::string(100, ']'), {}, "accounts.json.bad"},
        {"too large", "[" + std::string(kMaxStoredJsonBytes, ' ') + "]", {}, "accounts.json.bad"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "accounts.json", std::ios::binary) << c.text;
        Host host;
        host.keepFilesIn(dir.string());
        std::vector<std::string> names;
        for (const auto& a : theConfigMgr().GetAccountList())
            names.push_back(a->userName);
        EXPECT_EQ(names, c.kept);
        if (!c.copy)
            continue;
        // The copy holds the complete original, including the good records that were also loaded.
        EXPECT_EQ(file(c.copy), c.text) << "the damaged file stays whole";
        const auto& lines = host.logLines();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.find("saved accounts") != std::string::npos; }))
            << "the damage is logged";

        // The first save after the damage writes a new accounts.json. It must not touch the copy,
        // which may be the only place where the rejected records still exist.
        SavedAccount fresh;
        fresh.userId = 8;
        fresh.userName = "fresh";
        theConfigMgr().SaveAccount(fresh);
        EXPECT_EQ(file(c.copy), c.text) << "a save does not overwrite the copy";
        Host again;
        again.keepFilesIn(dir.string());
        EXPECT_NE(theConfigMgr().FindAccountByName("fresh"), nullptr) << "saves go on after the damage";
    }
}

TEST_F(CredentialStoreTest, AnAccountSaveThatDiesMidwayLeavesTheOldFileWhole)
{
    std::string before;
    {
        Host host;
        host.keepFilesIn(dir.string());
        SavedAccount a;
        a.userId = 12;
        a.userName = "alice";
        theConfigMgr().SaveAccount(a);
        before = file("accounts.json");
        // Set after one good save, so the write that breaks off is the one with the new name, and
        // the file must still match the text read before.
        engine::FileUtils::instance().simulateCrashInNextAtomicWrite(5);
        a.userName = "renamed";
        theConfigMgr().SaveAccount(a);
        EXPECT_EQ(file("accounts.json"), before);
    }
    Host again;
    again.keepFilesIn(dir.string());
    EXPECT_NE(theConfigMgr().FindAccountByName("alice"), nullptr);
    size_t leftovers = 0;
    // Each comparison adds 0 or 1, so the sum is the number of temporaries left. Their names hold
    // ".tmp." followed by more text.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
        leftovers += entry.path().filename().string().find(".tmp.") != std::string::npos;
    EXPECT_EQ(leftovers, 0u) << "the next start removes the unfinished save's temporary file";
}

TEST_F(CredentialStoreTest, TheStartRemovesOnlyTemporariesOfUnfinishedSaves)
{
    // The flag says whether the file stays. Those removed have a file name, then ".tmp." and six
    // characters, in subfolders too. "notes.tmp.txt" has three characters after it and
    // ".tmp.abcdef" has no name before it, so both are left alone.
    const std::vector<std::pair<std::string, bool>> files{
        {"accounts.json.tmp.Ab12Cd", false}, {"users/5/config.ini.tmp.x1y2z3", false}, {"UserDefault.json.tmp.QQQQQQ", false},
        {"notes.tmp.txt", true},             {"users/5/config.ini", true},             {".tmp.abcdef", true},
    };
    for (const auto& [name, stays] : files) {
        std::filesystem::create_directories((dir / name).parent_path());
        std::ofstream(dir / name) << "x";
    }
    Host host;
    host.keepFilesIn(dir.string());
    for (const auto& [name, stays] : files)
        EXPECT_EQ(std::filesystem::exists(dir / name), stays) << name;
}

TEST_F(CredentialStoreTest, WithoutFilesEverythingStaysInMemory)
{
    {
        // keepFilesIn is not called, so the value lasts no longer than this Host.
        Host host;
        theCredentialStore().write("k", "value-1234");
        EXPECT_EQ(theCredentialStore().read("k"), "value-1234");
    }
    Host again;
    EXPECT_EQ(theCredentialStore().read("k"), "");
}

// What reaches the lobby server.
struct RecordingLobby : LobbyLink {
    std::vector<LobbyLogin> logins;
    void onLogin(const LobbyLogin& login) override { logins.push_back(login); }
    void onCreateBox(const LobbyBoxRequest&) override {}
    void onEnterBox(uint32_t) override {}
};

TEST_F(CredentialStoreTest, AnAutomaticLoginAfterARestartUsesTheAccountSavedLast)
{
    struct Case {
        int loginType;
        std::string userName, password, serial;
    };
    // A guest has no name or password and is known by the serial alone; a named user has both and
    // no serial. Running the two through the same steps shows that the saved login type decides
    // what is sent.
    for (const Case& c : {Case{GlobalDef::LOGIN_T_GUEST, "", "", "serial-secret-5"},
                          Case{GlobalDef::LOGIN_T_USER_NAME, "alice", "digest-secret-5", ""}}) {
        std::filesystem::remove_all(dir);
        {
            Host host;
            host.keepFilesIn(dir.string());
            auto& plaza = host.plazaController();
            // Sets the state that a finished login would leave, from which saveAccount builds the
            // record.
            plaza.setLoginType(c.loginType);
            plaza.setGuestSerialId(c.serial);
            host.myself().id = 5;
            host.myself().account = c.userName;
            host.myself().passwd = c.password;
            plaza.saveAccount();
        }
        Host again;
        again.keepFilesIn(dir.string());
        auto lobby = std::make_shared<RecordingLobby>();
        again.plazaController().lobbyLink = lobby;
        // No login parameters were set on this Host, so whatever is sent must come from the saved
        // account and its secrets.
        again.plazaController().loginPlaza(false);
        ASSERT_EQ(lobby->logins.size(), 1u);
        const LobbyLogin& login = lobby->logins[0];
        EXPECT_EQ(login.loginType, c.loginType);
        EXPECT_EQ(login.userId, 5u);
        EXPECT_EQ(login.userName, c.userName);
        EXPECT_EQ(login.passwordDigest, c.password);
        EXPECT_EQ(login.guestSerial, c.serial) << "a guest logs in again as the same guest";
        EXPECT_EQ(file("accounts.json").find("serial-secret"), std::string::npos) << "the serial is kept with the secrets";

        // Parameters set by the login scene win over the saved account.
        again.plazaController().setLoginType(GlobalDef::LOGIN_T_USER_NAME);
        // The saved account is still there, so seeing bob in the latest login proves which of the
        // two wins.
        again.plazaController().setUserName("bob");
        again.plazaController().loginPlaza(false);
        EXPECT_EQ(lobby->logins.back().userName, "bob");
    }
}

TEST_F(CredentialStoreTest, AnAutomaticLoginWithNothingSavedSendsNoAccount)
{
    Host host;
    auto lobby = std::make_shared<RecordingLobby>();
    host.plazaController().lobbyLink = lobby;
    host.plazaController().loginPlaza(false);
    // The login goes out even with no account, carrying id 0 and an empty name, so the caller gets
    // its answer from the lobby as usual.
    ASSERT_EQ(lobby->logins.size(), 1u) << "the lobby answers an empty login itself";
    EXPECT_EQ(lobby->logins[0].userId, 0u);
    EXPECT_TRUE(lobby->logins[0].userName.empty());
}

} // namespace
