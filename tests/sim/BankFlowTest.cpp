// The bank against the simulated lobby: an account logs in, opens its bank with the password,
// deposits and withdraws; at its next login the lobby gives the balances the bank ended with.
#include "engine/platform/FileUtils.h"
#include "engine/ui/EditBox.h"
#include "hall/config/ConfigIds.h"
#include "hall/core/TmApiRequest.h"
#include "hall/ui/BankLayer.h"
#include "hall/ui/BankLoginLayer.h"
#include "host/MD5String.h"
#include "host/fake/FakeConfigMgr.h"
#include "host/fake/FakeLobbyPeer.h"
#include "host/fake/FakeMyself.h"
#include "host/fake/FakePlazaController.h"
#include "host/fake/FakePlazaSession.h"
#include "sim/lobby/SimLobby.h"
#include "support/HostFixture.h"
#include "support/PrivateUserDefaults.h"
#include "support/ScriptedWebServer.h"
#include "support/StartedHall.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace sim::testing {
namespace {

// Runs the hall against a simulated lobby plugged into the host's fake peer, with a scripted
// server behind the web requests. The same lobby object serves each login within a test, which
// lets a second login show what the first one left.
class BankFlowTest : public testsupport::HostFixture {
protected:
    void SetUp() override
    {
        engine::FileUtils::instance().reset();
        engine::FileUtils::instance().setSearchPaths({TM_RES_DIR});
        // Private defaults are in place before the host and the hall come up, so settings stored
        // by them stay with this test.
        defaults = std::make_unique<testsupport::PrivateUserDefaults>();
        HostFixture::SetUp();
        host().setDataDir(dir().string());
        lobby = SimLobby::plugInto(host().lobbyPeer(), LobbyFixture::fromFile(std::string(TM_RES_DIR) + "/sim/lobby.json"), 9);
        hall = hall::testing::startHall();
        hall::theTmApiRequest().load(web.baseUrl(), "");
    }
    void TearDown() override
    {
        // The data directory is removed only after the lobby, the host and the hall have been let
        // go, and the private defaults outlast all three.
        lobby.reset();
        HostFixture::TearDown();
        hall.reset();
        std::filesystem::remove_all(dir());
        defaults.reset();
        engine::FileUtils::instance().reset();
    }
    static std::filesystem::path dir()
    {
        // The process id keeps test programs running side by side apart, while SetUp and TearDown
        // of one process get the same path.
        return std::filesystem::temp_directory_path() / ("trelmoor-bank-flow-" + std::to_string(::getpid()));
    }
    void loginAsPlayer()
    {
        auto& c = host().plazaController();
        c.setLoginType(host::GlobalDef::LOGIN_T_USER_NAME);
        c.setUserName("player");
        // The controller is given the MD5 of the password, not its plain text.
        c.setUserPwd(host::MD5String("trelmoor"));
        c.connectPlaza();
        director().stepFrames(4);
        pump();
    }
    // The second frame lets the screens take up what the pump brought in, so a test can check
    // right after a press.
    void settle()
    {
        director().stepFrames(1);
        pump();
        director().stepFrames(1);
    }
    void press(const engine::NodePtr& under, std::string_view path)
    {
        auto node = under->findDescendantByPath(path);
        ASSERT_TRUE(node) << path;
        const engine::Rect box = node->getWorldBoundingBox();
        events().tap({box.midX(), box.midY()});
        settle();
    }
    // Looks only at the scene's direct children and is called afresh for each step; null means no
    // bank is open.
    std::shared_ptr<hall::BankLayer> bank()
    {
        for (const auto& node : scene->getChildren())
            if (auto layer = std::dynamic_pointer_cast<hall::BankLayer>(node))
                return layer;
        return nullptr;
    }

    std::unique_ptr<testsupport::PrivateUserDefaults> defaults;
    testsupport::ScriptedWebServer web;
    std::shared_ptr<SimLobby> lobby;
    std::unique_ptr<hall::HallStartup> hall;
};

// Wealth and bank balance start at 50000 and 10000, and each transfer keeps their sum at 60000.
TEST_F(BankFlowTest, DepositAndWithdrawalAreKeptForTheNextLogin)
{
    loginAsPlayer();
    ASSERT_EQ(host().myself().wealth, 50000);
    ASSERT_EQ(host().plazaSession().bankBalance, 10000);
    host().configMgr().WriteUserBoolConfig(static_cast<int>(hall::ConfigBoolValues::CONFIG_BOOL_RECORD_BANK_PWD), false);

    auto login = hall::BankLoginLayer::create();
    scene->addChild(login);
    director().advance(0.3);
    settle();
    auto box = std::dynamic_pointer_cast<engine::EditBox>(login->findDescendantByPath("pwd_bank_bg/bank_pwd_textfield"));
    ASSERT_TRUE(box);
    box->setText("135790");
    press(login, "login_bank_btn");
    ASSERT_TRUE(bank()) << "the right password opens the bank";
    director().advance(0.3);
    EXPECT_EQ(bank()->numbers().bank(), 10000);

    // 20000 into the bank (two minus steps), then 10000 back out (one plus step) without a
    // remembered password: the lobby's bank session since the login vouches for it.
    press(bank(), "cut_btn");
    press(bank(), "cut_btn");
    press(bank(), "deposit_btn");
    // Two steps of 10000 move 20000: 50000 - 20000 = 30000 in hand and 10000 + 20000 = 30000 in
    // the bank.
    EXPECT_EQ(host().myself().wealth, 30000);
    EXPECT_EQ(host().plazaSession().bankBalance, 30000);
    press(bank(), "add_btn");
    press(bank(), "take_out_btn");
    // One step back out: 30000 + 10000 = 40000 in hand, 30000 - 10000 = 20000 in the bank.
    EXPECT_EQ(host().myself().wealth, 40000);
    EXPECT_EQ(host().plazaSession().bankBalance, 20000);
    EXPECT_EQ(bank()->numbers().bank(), 20000);

    // The next login: the balances the bank ended with, and no bank session yet.
    bank()->removeFromParent();
    loginAsPlayer();
    // The first login gave 50000 and 10000, so these figures can only come from the transfers the
    // lobby kept.
    EXPECT_EQ(host().myself().wealth, 40000);
    EXPECT_EQ(host().plazaSession().bankBalance, 20000);
    host().calls().clear();
    // Sent straight through the session, past the bank's screens. The 1000 is well within the
    // 20000 held, so a shortage cannot be the cause of the refusal; a granted request would leave
    // 19000.
    host().plazaSession().SendWithdrawWealth("", 1000, host::UserDefine::BANK_VERIFY_TYPE_PWD);
    EXPECT_EQ(host().plazaSession().bankBalance, 20000) << "an empty password before a bank login is refused";
}

} // namespace
} // namespace sim::testing
