/*
 * Runs LoginScene on a faked host and compares what that host records: logins, plug-in calls,
 * analytics, web requests and toasts. Two tests first pin the plain functions behind the scene,
 * the one that plans the start and the one that places the buttons; the others create a scene, tap
 * a button or send an event, and read the record. Host settings, saved accounts and the
 * controller's fields outlive a scene within one test, so the order of the steps matters. The
 * record is cleared between steps so that an expected list holds one step's calls.
 */
#include "hall/ui/LoginScene.h"

#include "LoginFixture.h"
#include "engine/base/Director.h"
#include "engine/actions/Timeline.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Text.h"
#include "hall/core/TmAppHelper.h"
#include "hall/config/ClientString.h"
#include "hall/config/ConfigIds.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/config/HallConstants.h"
#include "hall/core/ProtectedStore.h"
#include "hall/core/TmClientLogic.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/ui/AccountListLayer.h"
#include "hall/ui/LoginLayer.h"
#include "host/MessageBoxLayer.h"
#include "host/WaitingLayer.h"

#include "engine/render/Bitmap.h"
#include "engine/render/Renderer.h"
#include "support/GoldenPicture.h"

#include <gtest/gtest.h>

namespace hall {
namespace {

namespace GlobalDef = ServiceString::GlobalDef;
using host::Platform;
using B = ConfigBoolValues;

// Holds the shortcuts the tests share. Most of them act on the fixture's host, so a change made
// through them applies to the scenes created later in the same test.
class LoginSceneTest : public testing::LoginFixture {
protected:
    // The base set-up has to run first, because the setting below is written to the host it
    // prepares.
    void SetUp() override
    {
        LoginFixture::SetUp();
        // The flag works in reverse: true keeps the scene from logging in by itself, which the
        // "never automatic" row of the decision table shows.
        setting(B::CONFIG_BOOL_SHOW_LOGIN, false); // automatic login allowed
    }
    void setting(B id, bool on) { host().configMgr().setBoolConfigDefault(static_cast<int>(id), on); }
    host::FakeUserPlugin& plugin() { return *host().pluginMgr().userPlugin; }
    // Passing true means the user is switching accounts, which suppresses the automatic login.
    // Tests about buttons and events pass true so that no start-up login gets into the recorded
    // calls.
    std::shared_ptr<LoginScene> login(bool switching = false) { return run(LoginScene::create(switching)); }

    static std::shared_ptr<engine::Button> button(LoginScene& s, const char* name) { return s.find<engine::Button>(name); }
    // The buttons on show with their x, left to right.
    static std::vector<std::pair<std::string, float>> shown(LoginScene& s)
    {
        // Missing and hidden buttons are both left out, so an expected list proves the absence of
        // a button as well as the place of the others.
        std::vector<std::pair<std::string, float>> out;
        for (const char* name : {"guest_login_btn", "account_login_btn", "3rd_login_btn"})
            if (auto b = button(s, name); b && b->isVisible())
                out.emplace_back(name, b->getPositionX());
        // Sorting by x makes the result follow the screen rather than the order of the names in
        // the loop, so a swapped pair of buttons shows up as a difference.
        std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.second < b.second; });
        return out;
    }
    // Stores one fixed third-platform account in which the expiry alone varies. Two saves with
    // different times therefore differ in nothing else that could change the way of login.
    void saveThirdPlatform(int64_t expiry)
    {
        host::SavedAccount a;
        a.userId = 501;
        a.loginType = GlobalDef::LOGIN_T_THIRD_PLATFORM;
        a.accessToken = "wx-token-501";
        a.thirdPlatformId = "wx-501";
        a.tokenExpireTime = expiry;
        // Makes the later check of hasBankPassword meaningful, as that check expects the saved
        // account to bring a bank password along.
        a.bankPasswd = "bank-digest";
        host().configMgr().SaveAccount(a);
    }
};

// Pins planLoginStart without creating a scene: each row changes a few inputs of a common base and
// states the whole expected plan.
TEST_F(LoginSceneTest, StartDecisionTable)
{
    struct Row {
        const char* what;
        LoginStartInputs in;
        LoginStartKind kind;
        int count;
        // These are kept apart from the count because they vary on their own: with nothing enabled
        // the count is 0, yet automatic login stays true.
        bool automatic, userInfo, has3rd;
    };
    // The platform is left at its default here; rows about another platform set it themselves.
    LoginStartInputs base;
    base.showLoginBtn = base.showGuest = base.showWechat = true;
    base.hasUserPlugin = base.pluginReportsFunctions = base.pluginSupportsThirdLogin = base.pluginThirdLogin = true;
    // Takes a fresh copy of the base for each row, so a change made for one row can't leak into
    // the next.
    auto with = [&](auto change) {
        LoginStartInputs in = base;
        change(in);
        return in;
    };
    // The full count of 3 is guest, account and third platform. Review mode drops the guest and a
    // missing wechat setting drops the third, each giving 2; has3rd stays true without wechat
    // because it follows the plug-in, not the button. A channel needs a plug-in that reports its
    // functions and lacks third login, and iOS is exempt. Switching turns off both the automatic
    // login and the user info, while showLogin turns off the login alone. The QDV rows ignore
    // switching and depend on a launcher user other than 0.
    const Row rows[] = {
        {"android, plug-in with third login", base, LoginStartKind::Buttons, 3, true, true, true},
        {"switching", with([](auto& i) { i.switching = true; }), LoginStartKind::Buttons, 3, false, false, true},
        {"never automatic", with([](auto& i) { i.showLogin = true; }), LoginStartKind::Buttons, 3, false, true, true},
        {"review mode", with([](auto& i) { i.govExamine = true; }), LoginStartKind::Buttons, 2, true, true, true},
        {"no wechat setting", with([](auto& i) { i.showWechat = false; }), LoginStartKind::Buttons, 2, true, true, true},
        {"plug-in without third login", with([](auto& i) { i.pluginThirdLogin = false; }), LoginStartKind::Buttons, 2, true, true, false},
        {"channel login", with([](auto& i) { i.pluginSupportsThirdLogin = false; }), LoginStartKind::ChannelLogin, 0, false, false, false},
        {"no function report: not a channel", with([](auto& i) { i.pluginReportsFunctions = false; i.pluginSupportsThirdLogin = false; }),
         LoginStartKind::Buttons, 3, true, true, true},
        {"iOS lacks the function: not a channel", with([](auto& i) { i.platform = Platform::IOS; i.pluginSupportsThirdLogin = false; }),
         LoginStartKind::Buttons, 3, true, true, true},
        {"windows", with([](auto& i) { i.platform = Platform::Windows; }), LoginStartKind::Buttons, 2, true, true, false},
        {"QDV with launcher user", with([](auto& i) { i.platform = Platform::Windows; i.qdvEdition = true; i.launcherUserId = 7; }),
         LoginStartKind::QdvLogin, 0, false, false, false},
        {"QDV switching logs in again", with([](auto& i) { i.platform = Platform::Windows; i.qdvEdition = true; i.launcherUserId = 7; i.switching = true; }),
         LoginStartKind::QdvLogin, 0, false, false, false},
        {"QDV without user", with([](auto& i) { i.platform = Platform::Windows; i.qdvEdition = true; }),
         LoginStartKind::QdvWithoutUser, 0, false, false, false},
        {"nothing enabled", with([](auto& i) { i.showLoginBtn = i.showGuest = i.showWechat = false; }), LoginStartKind::Buttons, 0, true, true, true},
    };
    // The checks don't stop at a failure, so one run reports each wrong row, named by its text.
    for (const Row& r : rows) {
        LoginStartPlan plan = planLoginStart(r.in);
        EXPECT_EQ(plan.kind, r.kind) << r.what;
        EXPECT_EQ(plan.buttonCount, r.count) << r.what;
        EXPECT_EQ(plan.automaticLogin, r.automatic) << r.what;
        EXPECT_EQ(plan.userInfoForPlugin, r.userInfo) << r.what;
        EXPECT_EQ(plan.has3rdLogin, r.has3rd) << r.what;
    }
}

// Checks the slot arithmetic on the plain function first, then that the scene puts its real
// buttons in the same places.
TEST_F(LoginSceneTest, ButtonsTakeTheirSlotsOnA1364Width)
{
    using P = std::vector<std::pair<LoginButton, float>>;
    // Turns the result into plain pairs that can be compared and printed. The arguments are the
    // number of slots, then whether guest, account and third platform want one.
    auto placed = [](int n, bool g, bool a, bool t) {
        P out;
        for (auto [b, x] : placeLoginButtons(n, 1364, g, a, t))
            out.emplace_back(b, x);
        return out;
    };
    // The places are odd multiples of half a slot, with the half slot cut to a whole number first.
    // Two slots: 1364 / 4 = 341, so 341 and 3 * 341 = 1023.
    EXPECT_EQ(placed(2, true, true, false), (P{{LoginButton::Guest, 341}, {LoginButton::Account, 1023}}));
    // Here the cut shows: 1364 / 6 gives 227, so the middle button stands at 3 * 227 = 681 and not
    // at the true centre 682, and the last at 5 * 227 = 1135.
    EXPECT_EQ(placed(3, true, true, true), (P{{LoginButton::Guest, 227}, {LoginButton::Account, 681}, {LoginButton::ThirdPlatform, 1135}}));
    EXPECT_EQ(placed(1, false, true, false), (P{{LoginButton::Account, 682}}));
    EXPECT_EQ(placed(0, true, true, true), P{});
    // Guest comes before account and third platform, so it gets the single slot at 1364 / 2 = 682
    // and the other two get none.
    EXPECT_EQ(placed(1, true, true, true), (P{{LoginButton::Guest, 682}})) << "only while slots are left";

    // On the scene: guest and account without a plug-in (Windows), then all three, then none.
    host().setPlatform(Platform::Windows);
    auto two = login(true);
    EXPECT_EQ(shown(*two), (std::vector<std::pair<std::string, float>>{{"guest_login_btn", 341}, {"account_login_btn", 1023}}));
    // The guest button has to stand at the same height as the account button; the placing function
    // yields x values alone.
    const float layoutY = button(*two, "account_login_btn")->getPositionY();
    EXPECT_EQ(button(*two, "guest_login_btn")->getPositionY(), layoutY);

    host().setPlatform(Platform::Android);
    auto three = login(true);
    EXPECT_EQ(shown(*three), (std::vector<std::pair<std::string, float>>{
                                 {"guest_login_btn", 227}, {"account_login_btn", 681}, {"3rd_login_btn", 1135}}));

    // With all three settings off the plan counts 0 buttons, so the placing function has nothing
    // to give out and the account button keeps its own position.
    setting(B::CONFIG_BOOL_SHOW_LOGIN_BTN, false);
    setting(B::CONFIG_BOOL_SHOW_GUEST, false);
    setting(B::CONFIG_BOOL_SHOW_WECHAT, false);
    auto none = login(true);
    EXPECT_EQ(shown(*none), (std::vector<std::pair<std::string, float>>{{"account_login_btn", 682}}))
        << "the account button alone, where the layout puts it";
}

// Covers two starts that change the row of buttons, and then what the account button does in a
// channel build.
TEST_F(LoginSceneTest, ReviewModeHidesTheGuestAndTheChannelCentresTheAccountButton)
{
    setting(B::CONFIG_BOOL_GOVEXAMINE, true);
    auto review = login(true);
    EXPECT_FALSE(button(*review, "guest_login_btn")->isVisible());
    // The account and third-platform buttons remain, matching the count of 2 in the review row of
    // the decision table.
    EXPECT_EQ(shown(*review).size(), 2u);

    setting(B::CONFIG_BOOL_GOVEXAMINE, false);
    // A plug-in with an empty function list doesn't offer third login, and that is what turns the
    // start into a channel login.
    plugin().functions.clear();
    // In an ordinary start this saved account would log in by itself, so the empty call list below
    // shows that the channel start held it back.
    saveAccount(1, "a", "d");
    clearCalls();
    // Created without switching on purpose; otherwise the missing automatic login would prove
    // nothing about the channel.
    auto channel = login();
    EXPECT_TRUE(channel->isChannelLogin());
    EXPECT_EQ(shown(*channel), (std::vector<std::pair<std::string, float>>{{"account_login_btn", 682}}));
    EXPECT_TRUE(loginCalls().empty()) << "no automatic login, no setUserInfoForPlugin";

    // Its button starts the plug-in's login, or the host's when the plug-in's user is signed in.
    tapOn(button(*channel, "account_login_btn"));
    EXPECT_EQ(loginCalls(), (std::vector<std::string>{"UserPlugin.login"}));
    // Stops the test when no layer is up, because the next line dereferences it.
    ASSERT_TRUE(host::WaitingLayer::current());
    EXPECT_EQ(host::WaitingLayer::current()->getTimeout(), 10);
    // The same button now takes the other way: with the plug-in's user signed in, the host's login
    // is called instead of the plug-in's.
    plugin().logined = true;
    clearCalls();
    tapOn(button(*channel, "account_login_btn"));
    EXPECT_EQ(loginCalls(), (std::vector<std::string>{"AppDelegate.thirdPlatformLogin"}));
    // One pair of events after two taps, because clearCalls also empties the analytics record.
    EXPECT_EQ(analytics(), (std::vector<std::string>{"account_btn_clicked/login_scene", "loginline_register_button/plaza"}));
}

// On this edition the launcher supplies the user, so the scene either connects at once without
// buttons or tells the user to start from the launcher.
TEST_F(LoginSceneTest, QdvEdition)
{
    host().setPlatform(Platform::Windows);
    host().configMgr().appType = HallConstants::APP_CLIENT_QDV;
    host().plazaController().userId = 77;
    // Switching doesn't hold this login back, in line with the QDV switching row of the decision
    // table.
    auto scene = login(true);
    EXPECT_EQ(loginCalls(), (std::vector<std::string>{"AppDelegate.login", "PlazaController.connectPlaza"}));
    EXPECT_TRUE(host::WaitingLayer::current());
    EXPECT_TRUE(shown(*scene).empty());

    // The first start left its waiting layer up; it is taken down before the second start.
    host::WaitingLayer::show(false);
    // An id of 0 counts as no launcher user.
    host().plazaController().userId = 0;
    clearCalls();
    login();
    EXPECT_TRUE(loginCalls().empty());
    auto box = host::MessageBoxLayer::top();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->getText(), ClientString::STRING_START_FROM_PLAZA);
    box->press(host::MSGBOX_RESULT_OK);
    // The answer to the box is handled while pumping, so the end of the director can be checked
    // only afterwards.
    pump();
    EXPECT_TRUE(director().hasEnded());
}

// Walks through the ordinary automatic start. The saved account and the last setting stay in
// place, so the later cases build on the earlier ones.
TEST_F(LoginSceneTest, AutomaticLoginCases)
{
    // 5d: nothing saved: only the plug-in hears of the user.
    login();
    // Without an account there is nothing to log in with, so loginPlaza must be missing from the
    // list.
    EXPECT_EQ(loginCalls(), (std::vector<std::string>{"PlazaController.setUserInfoForPlugin"}));

    // 5c: any saved account logs in with what the host holds.
    saveAccount(1, "player", "digest-1");
    clearCalls();
    login();
    EXPECT_EQ(loginCalls(), (std::vector<std::string>{"PlazaController.loginPlaza", "PlazaController.setUserInfoForPlugin"}));
    // Pins the first argument too, since the list above compares just the names of the calls.
    EXPECT_FALSE(host().calls().last("PlazaController", "loginPlaza")->args[0].toBool());

    // Switching or the never-automatic setting: no login at all.
    clearCalls();
    // Switching silences the plug-in call as well, although an account is saved by now.
    login(true);
    EXPECT_TRUE(loginCalls().empty());
    // Unlike switching, this setting stops the login but still lets the plug-in hear of the user.
    setting(B::CONFIG_BOOL_SHOW_LOGIN, true);
    login();
    EXPECT_EQ(loginCalls(), (std::vector<std::string>{"PlazaController.setUserInfoForPlugin"}));
}

// Three starts with the same saved account: number missing, token differing, and both right. Only
// the last may hand the mobile credentials to the controller.
TEST_F(LoginSceneTest, AutomaticMobileLoginNeedsTheStoredNumberAndToken)
{
    host::SavedAccount mobile;
    mobile.userId = 42;
    mobile.loginType = GlobalDef::LOGIN_T_MOBILE;
    // This token is compared with the one in the protected store; the two must be equal for the
    // mobile login.
    mobile.accessToken = "mobile-token-42";
    host().configMgr().SaveAccount(mobile);

    // 5b refused (no number), then 5c still asks the host to log in.
    ProtectedStore::write(ProtectedStore::KEY_MOBILE_TOKEN, "mobile-token-42");
    login();
    // No setAccessToken or setLoginMobilephoneNum appears here, which tells this fallback from a
    // real mobile login.
    EXPECT_EQ(loginCalls(), (std::vector<std::string>{"PlazaController.loginPlaza", "PlazaController.setUserInfoForPlugin"}));

    // A differing token: the same.
    engine::UserDefault::instance().setStringForKey("mobile-number", "13800000001");
    ProtectedStore::write(ProtectedStore::KEY_MOBILE_TOKEN, "another-token");
    clearCalls();
    login();
    EXPECT_EQ(loginCalls(), (std::vector<std::string>{"PlazaController.loginPlaza", "PlazaController.setUserInfoForPlugin"}));

    // The same token: type, user id, token and number in this order, then the login.
    ProtectedStore::write(ProtectedStore::KEY_MOBILE_TOKEN, "mobile-token-42");
    clearCalls();
    login();
    // The credentials have to be set before loginPlaza. This way also ends without
    // setUserInfoForPlugin, in contrast to the fallback above.
    EXPECT_EQ(loginCalls(), (std::vector<std::string>{"PlazaController.setLoginType", "PlazaController.setUserId",
                                                      "PlazaController.setAccessToken", "PlazaController.setLoginMobilephoneNum",
                                                      "PlazaController.loginPlaza"}));
    auto& c = host().plazaController();
    EXPECT_EQ(c.loginType, GlobalDef::LOGIN_T_MOBILE);
    EXPECT_EQ(c.userId, 42u);
    EXPECT_EQ(c.mobileNumber, "13800000001");
}

// Pins the edge of the expiry test: a token whose expiry equals the current second still counts,
// one that is a second older doesn't.
TEST_F(LoginSceneTest, ThirdPlatformTokenIsReusedUntilItsExpirySecond)
{
    const int64_t now = 1'800'000'000;
    // A fixed clock is needed because the two rows lie one second apart.
    host().setNow(now);
    struct Row {
        int64_t expiry;
        // The first row reuses the saved token and connects; the second has to ask the plug-in for
        // a new login.
        std::vector<std::string> calls;
    } rows[] = {
        {now, {"PlazaController.setLoginType", "PlazaController.setThirdPlatform", "PlazaController.connectPlaza"}},
        {now - 1, {"PlazaController.setLoginType", "UserPlugin.login"}},
    };
    for (const Row& r : rows) {
        saveThirdPlatform(r.expiry);
        clearCalls();
        login(); // 5a: the third-platform button's way, analytics included
        EXPECT_EQ(loginCalls(), r.calls) << r.expiry;
        EXPECT_EQ(analytics(), (std::vector<std::string>{"wechat_btn_clicked/login_scene", "loginline_register_button/plaza"}));
        // Both ways may leave a waiting layer, so it is removed before the next row starts.
        host::WaitingLayer::show(false);
    }
    // These values come from the first row. The second stops at the plug-in's login and hands over
    // no account, so the controller still holds what was set before.
    auto& c = host().plazaController();
    EXPECT_EQ(c.userId, 501u);
    EXPECT_EQ(c.platformId, "wx-501");
    EXPECT_EQ(c.accessToken, "wx-token-501");
    EXPECT_TRUE(c.hasBankPassword);

    // On Windows the button does nothing more than its analytics.
    host().setPlatform(Platform::Windows);
    auto scene = login(true);
    clearCalls();
    // The handler is called directly because the Windows plan has no third-platform button to tap.
    scene->on3rdLoginBtnClick();
    EXPECT_TRUE(loginCalls().empty());
}

// Follows a guest from the first tap through the registration request to the stored serial, then
// taps again to show that the stored serial replaces the request.
TEST_F(LoginSceneTest, GuestRegistrationSendsTheClientKeyAndTakesItsAnswers)
{
    auto scene = login(true);
    auto& appDelegate = host().appDelegate();
    // Set after the scene exists, so the device id has to be read when the button is tapped.
    appDelegate.deviceId = "device-7";
    // The answer holds a user id but no list of accounts, which leads to the case where the device
    // id becomes the serial.
    web->answer("/v2/User/Guest2", {200, R"({"IsSuccess":true,"Message":"","UserId":20001})"});
    clearCalls();
    tapOn(button(*scene, "guest_login_btn"));
    EXPECT_TRUE(host::WaitingLayer::current()) << "while the registration runs";
    settleWeb();
    ASSERT_EQ(web->requests().size(), 1u);
    // A reference into the recorded requests, so it must not be used after the list is cleared
    // further down.
    const auto& request = web->requests().front();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/v2/User/Guest2");
    const std::string serial = host().plazaController().getSerialId(theTmAppHelper().getMacAddress());
    // The key is the device id, a comma and the serial made from the MAC address.
    EXPECT_EQ(request.params.at("ClientKey"), "device-7," + serial);
    // The body is compared as text, so the order of the fields counts. The comma in the key
    // becomes %2C, and Spm is sent although it is empty.
    EXPECT_EQ(request.body, "ProductKey=" + std::to_string(host().configMgr().gameId) + "&ClientKey=device-7%2C" + serial +
                                "&Spm=&AppId=" + std::to_string(host().configMgr().appId));

    // Only a user id: the device id is the serial, stored once.
    EXPECT_FALSE(host::WaitingLayer::current());
    EXPECT_EQ(host().plazaController().guestSerial, "device-7");
    EXPECT_EQ(TmClientLogic::storedGuestSerial(), "device-7");
    // The serial has to be set before the connection is opened.
    EXPECT_EQ(loginCalls(), (std::vector<std::string>{"PlazaController.setLoginType", "PlazaController.setGuestSerialId",
                                                      "PlazaController.connectPlaza"}));

    // A stored serial logs in without a request.
    web->clear();
    // Without this the write of the first registration would still be counted, and the check for
    // no second write would fail.
    clearCalls();
    tapOn(button(*scene, "guest_login_btn"));
    // Gives a request that should not exist the chance to appear before the list is checked.
    settleWeb();
    EXPECT_TRUE(web->requests().empty());
    EXPECT_EQ(host().credentialStore().read("GuestSerial"), "device-7");
    EXPECT_EQ(host().calls().count("CredentialStore", "write"), 0u) << "not written again";
    EXPECT_EQ(analytics(), (std::vector<std::string>{"guest_btn_clicked/login_scene", "loginline_register_button/plaza"}));
}

// Both values lie under their old keys in the user defaults; afterwards they must be in the
// protected storage and gone from the defaults.
TEST_F(LoginSceneTest, ASerialLeftInTheUserDefaultsMovesToTheProtectedStorageOnce)
{
    auto& defaults = engine::UserDefault::instance();
    defaults.setStringForKey("GuestSerial", "old-serial-1");
    defaults.setStringForKey("mobile-token", "old-token-1");
    auto scene = login(true);
    scene->onGuestLoginBtnClick();
    EXPECT_EQ(host().plazaController().guestSerial, "old-serial-1") << "logs in without a request";
    EXPECT_FALSE(defaults.hasKey("GuestSerial"));
    EXPECT_EQ(host().credentialStore().read("GuestSerial"), "old-serial-1");
    // The mobile token moves too, although only the guest login was asked for.
    EXPECT_EQ(ProtectedStore::read(ProtectedStore::KEY_MOBILE_TOKEN), "old-token-1");
    EXPECT_FALSE(defaults.hasKey("mobile-token"));
    // The serial is enough to log a guest in, so it must not turn up in the log.
    EXPECT_EQ(logged("old-serial-1"), 0u);
    settleWeb();
    EXPECT_TRUE(web->requests().empty());
}

// This app id lengthens the key from two parts to four: device id, serial of the MAC address,
// serial of its upper-case form, and serial of the second MAC address.
TEST_F(LoginSceneTest, ClientKeyOfTheAndroidApp41001HasThreeMoreSerials)
{
    host().configMgr().appId = 41001;
    auto scene = login(true);
    host().appDelegate().deviceId = "device-7";
    scene->onGuestLoginBtnClick();
    settleWeb();
    ASSERT_EQ(web->requests().size(), 1u);
    auto& c = host().plazaController();
    const std::string mac = theTmAppHelper().getMacAddress();
    std::string upper = mac;
    // The cast is needed because toupper is undefined for negative values, which a plain char can
    // hold.
    for (auto& ch : upper)
        ch = char(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(web->requests().front().params.at("ClientKey"), "device-7," + c.getSerialId(mac) + "," + c.getSerialId(upper) +
                                                                "," + c.getSerialId(theTmAppHelper().getMacAddress2()));
}

// Sends answers straight to the scene as events, without the web, to cover failure, one account
// and several accounts.
TEST_F(LoginSceneTest, GuestRegistrationAnswers)
{
    auto scene = login(true);
    host().appDelegate().deviceId = "device-7";
    namespace E = HallEventType;
    // Failed: the answer's message, else the fallback.
    webEvent(E::EVENT_GUEST_REGISTER, true, {{"IsSuccess", false}, {"Message", "too many devices"}});
    // A failed call without a body has no message to show, so the fallback text is used.
    webEvent(E::EVENT_GUEST_REGISTER, false, nullptr);
    webEvent(E::EVENT_GUEST_REGISTER, true, {{"IsSuccess", true}});
    EXPECT_EQ(toasts(), (std::vector<std::string>{"too many devices", std::string(ClientString::STRING_GET_ACCOUNT_LIST_FAILED)}))
        << "success without accounts or id: the fallback too (shown once, as it is on screen)";

    // One account: its serial logs in and is stored.
    webEvent(E::EVENT_GUEST_REGISTER, true, {{"IsSuccess", true}, {"UserInfos", {{{"UserId", 9}, {"NickName", "G9"}, {"LoginRight", 0}, {"SerialId", "serial-9"}}}}});
    // A single account leaves nothing to choose, so its own serial is used directly, not the
    // device id as in an answer with just a user id.
    EXPECT_EQ(host().plazaController().guestSerial, "serial-9");
    EXPECT_EQ(TmClientLogic::storedGuestSerial(), "serial-9");

    // Two accounts: the picker, in guest mode.
    webEvent(E::EVENT_GUEST_REGISTER, true,
             {{"IsSuccess", true},
              {"UserInfos", {{{"UserId", 9}, {"NickName", "G9"}, {"LoginRight", 1}, {"SerialId", "serial-9"}},
                             {{"UserId", 10}, {"NickName", "G10"}, {"LoginRight", 1}, {"SerialId", "serial-10"}}}}});
    // The cast gives null when the child is missing or of another type, so the test stops here
    // before using it.
    auto picker = std::dynamic_pointer_cast<AccountListLayer>(scene->getChildByName("AccountListLayer"));
    ASSERT_TRUE(picker);
    EXPECT_FALSE(picker->isMobileMode());
}

// Answers may parse and still hold the wrong types; the scene must treat such fields as absent.
TEST_F(LoginSceneTest, AGuestAnswerOfTheWrongShapeLogsInNobody)
{
    auto scene = login(true);
    namespace E = HallEventType;
    // Starts from an empty serial, so that finding it empty at the end shows that neither answer
    // filled it.
    host().plazaController().guestSerial.clear();
    // A serial that is no text, then a list that is no list: neither logs in, neither throws.
    webEvent(E::EVENT_GUEST_REGISTER, true, {{"IsSuccess", true}, {"UserInfos", {{{"UserId", "9"}, {"SerialId", 9}}}}});
    webEvent(E::EVENT_GUEST_REGISTER, true, {{"IsSuccess", true}, {"UserInfos", "none"}});
    EXPECT_TRUE(host().plazaController().guestSerial.empty());
    // The numeric 9 counts as no serial and is logged once; the second answer adds no such line
    // because it yields no account at all.
    EXPECT_EQ(logged("guest account without a serial"), 1u);
    EXPECT_EQ(toasts(), std::vector<std::string>{std::string(ClientString::STRING_GET_ACCOUNT_LIST_FAILED)})
        << "a list that is no list is an answer without accounts";
}

// Behaviour 0 opens HallScene, 1 opens GameBoxHallScene, 2 follows the last hall scene, and 3
// opens none.
TEST_F(LoginSceneTest, SuccessOpensTheHallSceneByUiBehaviour)
{
    // The first two rows set the last hall scene to the value that would choose the other scene
    // under behaviour 2, which proves that 0 and 1 ignore it.
    struct Row {
        uint32_t behave;
        int64_t lastHallScene;
        const char* opens; // null: the login scene stays
    } rows[] = {{0, 1, "HallScene"}, {1, 0, "GameBoxHallScene"}, {2, 1, "GameBoxHallScene"}, {2, 0, "HallScene"}, {3, 1, nullptr}};
    for (const Row& r : rows) {
        host().configMgr().uint32Configs[static_cast<int>(ConfigUInt32Values::CONFIG_UINT32_UI_BEHAVE)] = r.behave;
        theHallConfigMgr()._lastHallScene = r.lastHallScene;
        auto scene = login(true);
        theHallEventMgr().sendUiHandler(HallEventType::EVENT_LOGIN_SUCCESS);
        // The change of scene takes effect with the next frame, so the running scene is read after
        // one step.
        director().stepFrames(1);
        const std::string expected = r.opens ? r.opens : "LoginScene";
        EXPECT_EQ(director().getRunningScene()->getName(), expected) << r.behave << "/" << r.lastHallScene;
    }
    // Exactly one of the five rows, the one with behaviour 3, may report this.
    EXPECT_EQ(logged("no hall scene follows"), 1u);
}

TEST_F(LoginSceneTest, ASceneThatLeftHearsNothing)
{
    // The pointer keeps the old scene alive after it was replaced. Its silence therefore comes
    // from leaving the stage, not from being destroyed.
    auto scene = login(true);
    auto other = run(engine::Scene::create());
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_LOGIN_SUCCESS);
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_GUEST_REGISTER, WebAnswerOf<AccountListAnswer>{});
    director().stepFrames(1);
    EXPECT_EQ(director().getRunningScene(), other) << "no hall scene follows a login heard after leaving";
    // A toast would be a child of the running scene, so an empty scene shows that none was raised.
    EXPECT_EQ(other->getChildrenCount(), 0u) << "no toast of a failed guest registration";
}

// Uses one scene for all steps and changes the platform under it, so the handlers must look at the
// platform when they run.
TEST_F(LoginSceneTest, ServiceRepairAndBackKey)
{
    auto scene = login(true);
    tapOn(button(*scene, "service_btn"));
    EXPECT_EQ(host().calls().count("CustomerServicePlugin", "start"), 1u);

    tapOn(button(*scene, "fix_btn"));
    auto box = host::MessageBoxLayer::top();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->getText(), ClientString::STRING_READY_TO_REPAIR);
    EXPECT_TRUE(box->hasCancelButton());
    box->press(host::MSGBOX_RESULT_CANCEL);
    pump();
    // Cancelling has to leave the assets alone; the reset may follow the OK answer only.
    EXPECT_EQ(host().calls().count("PlazaController", "resetRemoteAssets"), 0u);
    tapOn(button(*scene, "fix_btn"));
    host::MessageBoxLayer::top()->press(host::MSGBOX_RESULT_OK);
    pump();
    EXPECT_EQ(host().calls().count("PlazaController", "resetRemoteAssets"), 1u);

    clearCalls();
    pressBack();
    EXPECT_EQ(host().calls().count("AppDelegate", "tryClose"), 1u);
    EXPECT_EQ(analytics(), (std::vector<std::string>{"close/login_scene"}));
    host().setPlatform(Platform::IOS);
    clearCalls();
    pressBack();
    // The back key still tries to close on iOS; just the analytics event is dropped.
    EXPECT_EQ(host().calls().count("AppDelegate", "tryClose"), 1u);
    EXPECT_TRUE(analytics().empty()) << "logged on Android and Windows only";

    host().setPlatform(Platform::Windows);
    clearCalls();
    tapOn(button(*scene, "service_btn"));
    // The customer service plug-in isn't started on Windows, even though the scene was created
    // before the change of platform.
    EXPECT_EQ(host().calls().count("CustomerServicePlugin", "start"), 0u);
}

// The same button has two results: a panel inside the scene, or for the Brisko client on Windows a
// web dialog of the host.
TEST_F(LoginSceneTest, AccountButtonOpensThePanelOrTheBriskoWebLogin)
{
    auto scene = login(true);
    tapOn(button(*scene, "account_login_btn"));
    EXPECT_TRUE(std::dynamic_pointer_cast<LoginLayer>(scene->getChildByName("LoginLayer")));

    host().setPlatform(Platform::Windows);
    host().configMgr().appType = HallConstants::APP_CLIENT_BRISKO;
    auto brisko = login(true);
    clearCalls();
    brisko->onAccountLoginBtnClick();
    ASSERT_EQ(host().calls().count("AppDelegate", "openWebDlg"), 1u);
    const auto* call = host().calls().last("AppDelegate", "openWebDlg");
    EXPECT_EQ(call->args[0].toText(), "");
    EXPECT_EQ(call->args[1].toInt(), 4);
    // The web dialog replaces the panel, so both must not open together.
    EXPECT_FALSE(brisko->getChildByName("LoginLayer"));
}

// Checks the parts of the picture that depend on settings: still or moving background, the badge
// and the two version texts.
TEST_F(LoginSceneTest, BackgroundPicturesAndVersions)
{
    setting(B::CONFIG_BOOL_SHOW_ANIMATION, false);
    auto still = login(true);
    EXPECT_TRUE(still->find("bg_img")->isVisible());
    EXPECT_FALSE(still->find("bg_ani")->isVisible());

    setting(B::CONFIG_BOOL_SHOW_ANIMATION, true);
    // Assigning the options replaces the earlier set, so both flags are given together.
    host().configMgr().switchOptions = HallConstants::SWITCH_OPT_MOBILE_LOGIN | HallConstants::SWITCH_OPT_3RD_LOGIN_PRESENT;
    auto animated = login(true);
    EXPECT_TRUE(animated->find("bg_ani")->isVisible());
    // The animation belongs to the background node, so its timeline is fetched from there and must
    // be running by itself at half speed.
    auto timeline = engine::Timeline::embeddedIn(*animated->find("bg_ani"));
    ASSERT_TRUE(timeline);
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_FLOAT_EQ(timeline->getTimeSpeed(), 0.5f);
    EXPECT_TRUE(button(*animated, "3rd_login_btn")->getChildByName("register_present_img")) << "the present badge";
    EXPECT_EQ(animated->find<engine::Text>("app_version_text")->getString(), "App v" + host().appDelegate().version);
    // Only the start is compared, as the resource version itself isn't fixed by the test.
    EXPECT_TRUE(animated->find<engine::Text>("res_version_text")->getString().starts_with("Res v"));
}

// Renders the scene without a window and compares it with a stored picture.
TEST_F(LoginSceneTest, LooksLikeItsStoredPicture)
{
    // A moving background would make the picture depend on the moment of rendering.
    setting(B::CONFIG_BOOL_SHOW_ANIMATION, false);
    auto scene = login(true);
    const auto size = director().getWinSize();
    // Half the window size, which has to agree with the scale of 0.5 in the view transform;
    // changing one alone would crop the scene or leave part of the bitmap empty.
    const int w = int(size.width / 2), h = int(size.height / 2);
    // Filled with opaque black, so places the scene doesn't cover have a defined colour.
    engine::Bitmap picture(w, h, {0, 0, 0, 255});
    engine::Renderer(picture, engine::Renderer::viewTransform(float(h), 0.5f)).render(*scene);
    const engine::Image image = picture.toImage();
    // The last argument grows with the picture: at four bytes a pixel, 100 by 100 pixels are
    // 40,000 bytes and give 200.
    testsupport::expectLooksLikeGolden(image, std::string(TM_TEST_DATA_DIR) + "/hall/screens/login_scene.png", 6,
                                       image.rgba().size() / 200);
}

} // namespace
} // namespace hall
