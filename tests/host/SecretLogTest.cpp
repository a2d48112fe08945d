/*
 * Checks what the host writes to its log and how much it keeps. One test runs a login and bank
 * session with known secrets and searches each log line for them; another feeds single lines
 * through the scrubbing with one remembered secret. The last fills the call records and the log
 * past their capacity. Scrubbing applies to the log lines, while the call records keep the real
 * arguments.
 */
#include "host/fake/Host.h"
#include "host/HostObjects.h"
#include "host/fake/FakeMyself.h"
#include "host/fake/FakePlazaSession.h"
#include "host/fake/FakeSessionMgr.h"

#include <gtest/gtest.h>

using namespace host;

TEST(SecretLog, AScriptedSessionLogsNoSecret)
{
    Host host;
    const std::string typed = "hunter2pw";
    const std::string token = "tok-3f9a2c1b";
    const std::string sessionKey = "SK-8842aa90";
    const std::string bankPassword = "913377";
    host.myself().id = 42;
    host.myself().sessionKey = sessionKey;
    host.plazaSession().bankPassword = bankPassword;

    auto& pc = thePlazaController();
    // The digest is used for logging in, so it is searched for as a secret just like the typed
    // password.
    std::string digest = pc.getUserPassword(typed);
    pc.setLoginType(GlobalDef::LOGIN_T_USER_NAME);
    pc.setUserName("alice");
    pc.setUserPwd(digest);
    pc.setAccessToken(token);
    pc.setThirdPlatform(42, "weixin", token, true);
    pc.connectPlaza();
    theMyself().SetPasswd(digest);
    theMyself().SetBankPasswd(bankPassword);
    pc.saveAccount();
    thePlazaSession().SendLoginBank(bankPassword, UserDefine::BANK_VERIFY_TYPE_PWD);
    thePlazaSession().SendWithdrawWealth(bankPassword, 10, UserDefine::BANK_VERIFY_TYPE_PWD);
    thePlazaSession().SendModifyPassword(typed, "n3wpassw0rd");
    // Covers the other direction: tokens that arrive in an event from the host, not in a call made
    // by the test.
    host.emit("PlazaSession", "EVENT_USER_MOBILE_LOGIN_TOKEN", {token, "mobile-token-77"});
    auto room = std::make_shared<RoomInfo>();
    room->id = 5;
    auto session = theSessionMgr().CreateRoomSession(room);
    session->SendLogin(42, digest, "", "dev");
    session->SendLoginWithToken(42, token, "", "dev");
    theAppDelegateBase().replaceUrl("http://127.0.0.1/x?k=$SessionKey$");
    host.pump();

    // Without any lines the loop below would check nothing and the test would pass for no reason.
    ASSERT_FALSE(host.logLines().empty());
    for (const auto& line : host.logLines()) {
        for (const auto& secret : {typed, digest, token, sessionKey, bankPassword, std::string("n3wpassw0rd"),
                                   std::string("mobile-token-77")})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
    // The records keep the values for assertions.
    EXPECT_EQ(host.calls().last("RoomSession", "SendLogin")->args.s(1), digest);
}

// Short secrets are scrubbed where they stand alone, and only there: a bank password "42" must
// not show in a free-text line, nor blot out the 42 inside 1420.
TEST(SecretLog, ShortSecretsAreScrubbedAsWholeWords)
{
    struct Case {
        std::string secret, line, logged;
    };
    // "42" stays inside 1420 because digits surround it, but goes before a semicolon or at the end
    // of a line. "abc." loses the secret and keeps the full stop. The longer secret is replaced
    // even with letters on both sides.
    const Case cases[] = {
        {"42", "bank password 42 sent", "bank password *** sent"},
        {"42", "pw=42;table 1420 seat 42", "pw=***;table 1420 seat ***"},
        {"abc", "abc", "***"},
        {"abc", "abcd xabc abc.", "abcd xabc ***."},
        {"7", "7 of 17 at 7", "*** of 17 at ***"},
        {"pass-word-long", "xpass-word-longx", "x***x"}, // long ones go wherever they stand
    };
    for (const Case& c : cases) {
        // A new Host for each row, so a secret remembered for one row cannot scrub the line of
        // another.
        Host host;
        host.rememberSecret(c.secret);
        host.log(c.line);
        ASSERT_FALSE(host.logLines().empty());
        EXPECT_EQ(host.logLines().back(), c.logged) << c.secret;
    }
}

// A long session keeps the newest calls and log lines only, as many as the capacity allows.
TEST(HostRecords, TheCapacityKeepsTheNewestCallsAndLines)
{
    Host host;
    host.setRecordCapacity(3);
    // Ten calls with room for three leave op7, op8 and op9, still in the order they were made.
    for (int i = 0; i < 10; ++i) {
        host.call("Probe", "op" + std::to_string(i), {});
        host.log("line " + std::to_string(i));
    }
    EXPECT_EQ(host.calls().sequence("Probe"), (std::vector<std::string>{"Probe.op7", "Probe.op8", "Probe.op9"}));
    // For the log only the upper limit and the newest line are checked, not the exact number kept.
    EXPECT_LE(host.logLines().size(), 3u);
    ASSERT_FALSE(host.logLines().empty());
    EXPECT_EQ(host.logLines().back(), "line 9");
}
