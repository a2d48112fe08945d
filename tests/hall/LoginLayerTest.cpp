/*
 * Drives the login panel as a player would, with taps, typed text and stepped time, and checks
 * what comes out at its edges: toasts, the ordered calls to the host, the requests at the scripted
 * web server and what is stored. Server answers arrive either through that server, followed by
 * settleWeb(), or straight through the hub with webEvent(). Tests that save accounts do so before
 * open(), as the panel fills its fields when it opens. Several tests also search the captured log
 * to prove that passwords, digests and tokens stay out of it.
 */
#include "hall/ui/LoginLayer.h"

#include "LoginFixture.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "hall/core/AccountChecks.h"
#include "hall/config/ClientString.h"
#include "hall/config/HallConstants.h"
#include "hall/core/ProtectedStore.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/ui/AccountListLayer.h"
#include "hall/ui/LoginScene.h"
#include "hall/ui/LoginVerifyLayer.h"
#include "host/MD5String.h"
#include "host/WaitingLayer.h"

#include <gtest/gtest.h>

namespace hall {
namespace {

namespace GlobalDef = ServiceString::GlobalDef;
namespace E = HallEventType;
using Calls = std::vector<std::string>;

// Opens the panel and names its widgets. The helpers all look in panel, so open() has to run
// before them, and after a second open() they speak of the newer panel.
class LoginLayerTest : public testing::LoginFixture {
protected:
    std::shared_ptr<LoginLayer> open(bool mobile = false)
    {
        // The switch must be on before the panel is created. It is only ever added here, so a
        // later open(false) in the same test would still have it.
        if (mobile)
            host().configMgr().switchOptions |= HallConstants::SWITCH_OPT_MOBILE_LOGIN;
        panel = LoginLayer::create();
        scene->addChild(panel);
        step(0.3); // popped in
        return panel;
    }
    engine::EditBoxPtr box(const char* name) { return panel->find<engine::EditBox>(name); }
    engine::EditBoxPtr nameBox() { return box("account_textfield"); }
    engine::EditBoxPtr pwdBox() { return box("pwd_textfield"); }
    engine::EditBoxPtr mobileBox() { return box("mobile_textfield"); }
    engine::EditBoxPtr codeBox() { return box("sms_verify_textfield"); }
    // Goes through a touch at the widget's centre, not a direct call of its handler, and fails if
    // there is no such widget.
    void press(const char* name) { tapOn(panel->find(name)); }
    std::shared_ptr<engine::Text> countdown() { return panel->find<engine::Text>("get_sms_verify_code_btn/num"); }
    std::shared_ptr<engine::Widget> getCode() { return panel->find<engine::Widget>("get_sms_verify_code_btn"); }
    // The names follow the order of the list's children, so comparing the result also checks the
    // sorting. Children without a name label are left out.
    std::vector<std::string> dropDown()
    {
        std::vector<std::string> names;
        auto list = panel->find<engine::ScrollView>("account_scrollView");
        for (const auto& item : list->getInnerContainer()->getChildren())
            if (auto label = std::dynamic_pointer_cast<engine::Text>(item->findDescendantByName("name_label")))
                names.push_back(label->getString());
        return names;
    }
    bool dropDownShown() { return panel->find("account_scrollView")->isVisible(); }
    // Gives the first row with this name, or null if there is none.
    engine::NodePtr dropDownItem(const std::string& name)
    {
        for (const auto& item : panel->find<engine::ScrollView>("account_scrollView")->getInnerContainer()->getChildren())
            if (std::dynamic_pointer_cast<engine::Text>(item->findDescendantByName("name_label"))->getString() == name)
                return item;
        return nullptr;
    }
    // The password digest the login sent.
    std::string sentDigest() { return host().plazaController().userPwd; }

    // Holding the panel keeps it alive after it has left the scene, so tests can still ask for its
    // parent or its countdown once it has closed.
    std::shared_ptr<LoginLayer> panel;
};

TEST_F(LoginLayerTest, FieldsReplaceTheLayoutsTextFields)
{
    open();
    struct Row {
        engine::EditBoxPtr box;
        int maxLength;
        engine::EditBox::InputMode mode;
        engine::EditBox::InputFlag flag;
    } rows[] = {
        {nameBox(), 16, engine::EditBox::InputMode::SingleLine, engine::EditBox::InputFlag::InitialCapsWord},
        {pwdBox(), 18, engine::EditBox::InputMode::SingleLine, engine::EditBox::InputFlag::Password},
        {mobileBox(), 11, engine::EditBox::InputMode::PhoneNumber, engine::EditBox::InputFlag::None},
        {codeBox(), 8, engine::EditBox::InputMode::SingleLine, engine::EditBox::InputFlag::None},
    };
    // The rows are fetched by name as EditBox, so a field that was not replaced comes back null
    // and stops the test before it is read.
    for (const Row& r : rows) {
        ASSERT_TRUE(r.box);
        EXPECT_EQ(r.box->getMaxLength(), r.maxLength);
        EXPECT_EQ(r.box->getInputMode(), r.mode);
        EXPECT_EQ(r.box->getInputFlag(), r.flag);
        EXPECT_EQ(r.box->getPlaceholderFontColor(), (engine::Color3B{202, 163, 124}));
    }
    // The same name searched as a TextField must find nothing, or two fields would share one
    // place.
    EXPECT_FALSE(panel->find<engine::TextField>("account_textfield")) << "the layout field is gone";
    EXPECT_TRUE(panel->find("account_login_panel")->isVisible());
    EXPECT_FALSE(panel->find("mobile_login_panel")->isVisible());
}

TEST_F(LoginLayerTest, OnIosTheRootRisesByEachFieldsAmountAndOutsideTouchesNeverClose)
{
    // The platform is set before the panels are built, and stays set for both rounds.
    host().setPlatform(host::Platform::IOS);
    for (bool mobile : {false, true}) {
        open(mobile);
        auto root = panel->find("root");
        // Taken before a keyboard opens, as each lift is measured from this height.
        const float resting = root->getPositionY();
        struct Row {
            engine::EditBoxPtr box;
            float lift;
        };
        // The lift belongs to the field, not the panel: 150 for the code field but 0 for the
        // number field beside it.
        std::vector<Row> rows = mobile ? std::vector<Row>{{mobileBox(), 0}, {codeBox(), 150}}
                                       : std::vector<Row>{{nameBox(), 75}, {pwdBox(), 75}};
        for (const Row& r : rows) {
            r.box->openKeyboard();
            // Gives the movement time to end before the height is compared; the same holds on the
            // way back.
            step(0.15);
            EXPECT_FLOAT_EQ(root->getPositionY(), resting + r.lift) << r.box->getName();
            r.box->pressReturn();
            step(0.15);
            EXPECT_FLOAT_EQ(root->getPositionY(), resting) << r.box->getName();
        }
        tap({3, 3});
        tap({3, 3});
        step(0.3);
        EXPECT_EQ(panel->getParent(), scene.get()) << "the panel never closes on an outside touch";
        // Takes this round's panel out so that the next round's taps meet only its own.
        panel->removeFromParent();
    }
}

TEST_F(LoginLayerTest, SavedDigestAndTypedPasswords)
{
    // The account saved last, "player", is the one expected in the fields. "seven" has no digest.
    saveAccount(7, "seven", "");
    saveAccount(1, "player", "saved-digest-1");
    open(); // filled from the last login account
    EXPECT_EQ(nameBox()->getText(), "player");
    EXPECT_EQ(pwdBox()->getText(), LoginLayer::kPasswordMask);

    // Untouched: the stored digest goes out; the typed text never reaches the host.
    press("login_btn");
    EXPECT_EQ(sentDigest(), "saved-digest-1");
    // The order matters as well as the content: name, digest and login type are set before the
    // login and the connection start. Queries to the host are left out of this list.
    EXPECT_EQ(loginCalls(), (Calls{"PlazaController.setUserName", "PlazaController.setUserPwd", "PlazaController.setLoginType",
                                   "AppDelegate.login", "PlazaController.connectPlaza"}));
    EXPECT_EQ(host().plazaController().loginType, GlobalDef::LOGIN_T_USER_NAME);
    ASSERT_TRUE(host::WaitingLayer::current());
    EXPECT_TRUE(host::WaitingLayer::current()->isCancellable());
    EXPECT_EQ(host::WaitingLayer::current()->getTimeout(), 0);

    // Seven typed asterisks are a password like any other (the mask is not taken as a flag).
    pwdBox()->setText("");
    // The field now shows the same characters as the mask, yet the digest of the typed text must
    // go out, so the panel cannot decide by comparing the text.
    pwdBox()->type("*******");
    press("login_btn");
    EXPECT_EQ(sentDigest(), host::MD5String("*******"));

    // Editing the name clears the password field; its return looks the name up again.
    nameBox()->openKeyboard();
    // Opening the keyboard on the name is enough to clear the password; the name itself has not
    // changed yet. Otherwise a digest could be sent with a name it does not belong to.
    EXPECT_EQ(pwdBox()->getText(), "");
    nameBox()->pressReturn();
    EXPECT_EQ(pwdBox()->getText(), LoginLayer::kPasswordMask);
    press("login_btn");
    EXPECT_EQ(sentDigest(), "saved-digest-1") << "the mask shows again: the saved digest";

    // A name nobody saved: the password field is cleared.
    nameBox()->openKeyboard();
    nameBox()->setText("");
    nameBox()->type("Stranger");
    nameBox()->pressReturn();
    EXPECT_EQ(pwdBox()->getText(), "");
    pwdBox()->type("secret-1");
    press("login_btn");
    // The typed password leaves the panel only as its MD5 digest, while the name goes out as
    // typed.
    EXPECT_EQ(sentDigest(), host::MD5String("secret-1"));
    EXPECT_EQ(host().plazaController().userName, "Stranger");
    // Neither the typed password nor the saved digest may turn up in the log, not even once.
    EXPECT_EQ(logged("secret-1"), 0u);
    EXPECT_EQ(logged("saved-digest-1"), 0u);
}

// The wording is written out here, so a changed text constant fails this test, whereas the next
// test compares with the constants themselves. With both fields empty only the account is asked
// for: two presses, two toasts.
TEST_F(LoginLayerTest, TheEmptyFieldToastNamesTheMissingField)
{
    open();
    press("login_btn");
    nameBox()->type("someone");
    press("login_btn");
    EXPECT_EQ(toasts(), (Calls{"请输入账号！", "请输入密码！"}));
}

TEST_F(LoginLayerTest, EmptyNameOrPasswordSendsNothing)
{
    open();
    press("login_btn");
    nameBox()->type("someone");
    press("login_btn");
    EXPECT_EQ(toasts(), (Calls{std::string(ClientString::STRING_USER_INFO_HELP_103), std::string(ClientString::STRING_USER_INFO_HELP_104)}));
    // The refusal comes before the first host call, so no half-set login remains and no spinner is
    // left up.
    EXPECT_TRUE(loginCalls().empty());
    EXPECT_FALSE(host::WaitingLayer::current());
}

TEST_F(LoginLayerTest, DropDownFiltersPicksAndDeletes)
{
    // Three accounts cover the cases: one to be listed, one without a digest, and the last saved,
    // which fills the fields.
    saveAccount(3, "third", "d3");
    saveAccount(2, "nodigest", "");
    saveAccount(1, "first", "d1");
    open();
    EXPECT_FALSE(dropDownShown());
    press("more_btn");
    EXPECT_TRUE(dropDownShown());
    EXPECT_EQ(dropDown(), (Calls{"third"})) << "no account without a digest, nor the one in the field";

    // Deleting the account in the fields leaves them filled.
    nameBox()->setText("other");
    panel->updateAccountList();
    EXPECT_EQ(dropDown(), (Calls{"first", "third"}));
    // The tap lands on the button inside the row, so it must delete the account without also
    // picking it.
    tapOn(dropDownItem("first")->findDescendantByName("account_delete_btn"));
    EXPECT_FALSE(host().configMgr().FindAccountById(1));
    EXPECT_EQ(dropDown(), (Calls{"third"}));
    EXPECT_EQ(nameBox()->getText(), "other");

    tapOn(dropDownItem("third"));
    EXPECT_EQ(nameBox()->getText(), "third");
    EXPECT_EQ(pwdBox()->getText(), LoginLayer::kPasswordMask);
    EXPECT_FALSE(dropDownShown());

    // An outside touch hides the list, and never closes the panel.
    press("more_btn");
    tap({5, 5});
    EXPECT_FALSE(dropDownShown());
    // The first touch had the open list to hide; this second one finds it hidden, and the panel
    // must still stay. The step below gives a close time to happen if one had begun.
    tap({5, 5});
    step(0.3);
    EXPECT_EQ(panel->getParent(), scene.get());
}

TEST_F(LoginLayerTest, NumberChecksInOrder)
{
    // "1380000000a" and "1380000000 " both have eleven characters, so only their last one can be
    // the fault and the digits error is due. Ten or twelve digits give the wrong-number error
    // instead.
    struct Row {
        const char* number;
        std::optional<std::string_view> error;
    } rows[] = {{"", ClientString::STRING_USER_INFO_PHONE_EMPTY},       {"1380000000", ClientString::STRING_WRONG_MOBILE_NUMBER},
                {"1380000000a", ClientString::STRING_MOBILE_NUMBER_MUST_INT}, {"138000000012", ClientString::STRING_WRONG_MOBILE_NUMBER},
                {"13800000001", std::nullopt},                          {"1380000000 ", ClientString::STRING_MOBILE_NUMBER_MUST_INT}};
    for (const Row& r : rows)
        EXPECT_EQ(AccountChecks::mobileNumberError(r.number), r.error) << r.number;
    // The number is larger than 32 bits can hold (4294967295 at most), so the value needs a wider
    // type.
    EXPECT_EQ(AccountChecks::mobileNumberValue("13800000001"), 13800000001);
    EXPECT_EQ(AccountChecks::mobileNumberValue("1380000000a"), std::nullopt);

    // On the get-code button each failure is followed by the number error; nothing opens.
    open(true);
    // One press gives two toasts here, the check's own and then the general one.
    mobileBox()->type("1380000000");
    press("get_sms_verify_code_btn");
    EXPECT_EQ(toasts(), (Calls{std::string(ClientString::STRING_WRONG_MOBILE_NUMBER), std::string(ClientString::STRING_LOGIN_MOBILE_NUMBER_ERROR)}));
    EXPECT_FALSE(panel->getChildByName("LoginVerifyLayer"));
    // The login button shows only the check's own toast and sends nothing.
    mobileBox()->setText("");
    press("login_btn");
    EXPECT_EQ(toasts().back(), ClientString::STRING_USER_INFO_PHONE_EMPTY);
    // A request would need some frames to reach the server, so an empty list means something only
    // after this wait.
    settleWeb();
    EXPECT_TRUE(web->requests().empty());
}

TEST_F(LoginLayerTest, CountdownTicksAndStopsEarly)
{
    open(true);
    EXPECT_FALSE(countdown()->isVisible());
    EXPECT_TRUE(getCode()->isEnabled());
    // Started directly, without the picture check that the button would open first.
    panel->startTimer();
    EXPECT_EQ(countdown()->getString(), "90");
    EXPECT_TRUE(countdown()->isVisible());
    EXPECT_FALSE(getCode()->isEnabled());
    step(1.0);
    EXPECT_EQ(countdown()->getString(), "89");
    // 1 + 89 = 90 seconds bring the display to 0, but the button stays off while the 0 is shown;
    // the next tick ends the countdown.
    step(89.0);
    EXPECT_EQ(countdown()->getString(), "0");
    EXPECT_FALSE(getCode()->isEnabled());
    step(1.0);
    EXPECT_FALSE(countdown()->isVisible());
    EXPECT_TRUE(getCode()->isEnabled()) << "back 91 seconds after the start";
    EXPECT_FALSE(panel->isCountingDown());

    // The SMS answer stops it early, as does closing.
    panel->startTimer();
    step(5);
    // Even a failed answer without data ends the countdown, so the player can ask for a new code
    // at once.
    webEvent(E::EVENT_LOGIN_CHECK_SMS_VERIFY_CODE, false, nullptr);
    EXPECT_FALSE(panel->isCountingDown());
    EXPECT_TRUE(getCode()->isEnabled());
    EXPECT_FALSE(countdown()->isVisible());
    panel->startTimer();
    press("cacel_btn");
    EXPECT_FALSE(panel->isCountingDown());
}

TEST_F(LoginLayerTest, MobileLoginAndItsAnswers)
{
    open(true);
    mobileBox()->type("13800000001");
    // The answer is laid out before the press, since the request goes out as soon as the button is
    // tapped.
    web->answer("/v2/Login/SmsValidateCode", {200, R"({"IsSuccess":false,"Message":"wrong code"})"});
    press("login_btn"); // an empty code is sent: the server decides
    EXPECT_TRUE(host::WaitingLayer::current());
    settleWeb();
    // Exactly one request, and asserted, because its first entry is read right below.
    ASSERT_EQ(web->requests().size(), 1u);
    EXPECT_EQ(web->requests()[0].path, "/v2/Login/SmsValidateCode");
    EXPECT_EQ(web->requests()[0].params.at("Tel"), "13800000001");
    EXPECT_EQ(web->requests()[0].params.at("ValidateCode"), "");

    // Failures, the first from the server.
    webEvent(E::EVENT_LOGIN_CHECK_SMS_VERIFY_CODE, false, nullptr);
    // A successful answer with an empty list means that no account is bound to the number. The
    // null answer before it has no message, so the general list-failed text is shown.
    webEvent(E::EVENT_LOGIN_CHECK_SMS_VERIFY_CODE, true, {{"IsSuccess", true}, {"UserInfos", nlohmann::json::array()}});
    EXPECT_EQ(toasts(), (Calls{"wrong code", std::string(ClientString::STRING_GET_ACCOUNT_LIST_FAILED),
                               std::string(ClientString::STRING_MOBILE_PHONE_NO_BIND)}));
    EXPECT_FALSE(host::WaitingLayer::current());

    // One account logs in at once, whatever its right; number and token kept.
    clearCalls();
    // The earlier calls were just cleared, so the list below begins with this answer. A single
    // account skips the picker, even with a LoginRight of 0.
    webEvent(E::EVENT_LOGIN_CHECK_SMS_VERIFY_CODE, true,
             {{"IsSuccess", true}, {"Token", "sms-token-5"}, {"UserInfos", {{{"UserId", 5}, {"NickName", "Five"}, {"LoginRight", 0}}}}});
    // This path sets a user id and token where the password login sets a name and digest, and it
    // makes no AppDelegate.login call.
    EXPECT_EQ(loginCalls(), (Calls{"PlazaController.setUserId", "PlazaController.setAccessToken",
                                   "PlazaController.setLoginMobilephoneNum", "PlazaController.setLoginType",
                                   "PlazaController.connectPlaza"}));
    EXPECT_EQ(host().plazaController().mobileNumber, "13800000001");
    EXPECT_EQ(engine::UserDefault::instance().getStringForKey("mobile-number"), "13800000001");
    // The token belongs in the credential store alone; the number, which is no secret, goes to the
    // user defaults.
    EXPECT_EQ(host().credentialStore().read("mobile-token"), "sms-token-5");
    EXPECT_FALSE(engine::UserDefault::instance().hasKey("mobile-token"));
    EXPECT_FALSE(panel->getChildByName("AccountListLayer"));

    // Two: the picker in mobile mode over the panel.
    webEvent(E::EVENT_LOGIN_CHECK_SMS_VERIFY_CODE, true,
             {{"IsSuccess", true}, {"Token", "sms-token-6"},
              {"UserInfos", {{{"UserId", 5}, {"NickName", "Five"}, {"LoginRight", 1}}, {{"UserId", 6}, {"NickName", "Six"}, {"LoginRight", 1}}}}});
    auto picker = std::dynamic_pointer_cast<AccountListLayer>(panel->getChildByName("AccountListLayer"));
    ASSERT_TRUE(picker);
    EXPECT_TRUE(picker->isMobileMode());
    // The shared prefix covers both tokens used above, "sms-token-5" and "sms-token-6".
    EXPECT_EQ(logged("sms-token"), 0u);
}

TEST_F(LoginLayerTest, GetCodeOpensThePictureCheckAndTheLobbyClosesThePanel)
{
    open(true);
    mobileBox()->type("13800000001");
    press("get_sms_verify_code_btn");
    auto check = std::dynamic_pointer_cast<LoginVerifyLayer>(panel->getChildByName("LoginVerifyLayer"));
    ASSERT_TRUE(check);
    // An alpha of 0 means that the check adds no shade of its own over the panel.
    EXPECT_EQ(check->getFillColor(), (engine::Color4B{0, 0, 0, 0}));

    // The test puts up the spinner itself, to show that the lobby event takes it down. That
    // happens during the call, while the panel needs the step below to leave.
    host::WaitingLayer::show(true, true);
    theHallEventMgr().sendUiHandler(E::EVENT_PLAZA_INIT_FINISHED);
    EXPECT_FALSE(host::WaitingLayer::current());
    step(0.3);
    EXPECT_EQ(panel->getParent(), nullptr);
}

TEST_F(LoginLayerTest, ForgottenPasswordOpensTheSecurityPage)
{
    open();
    press("forget_pass_btn");
    // The fixture sets webView when the registered screen is built, so null means that the page
    // was not opened.
    ASSERT_TRUE(webView);
    EXPECT_EQ(webView->getParent(), panel.get());
    ASSERT_EQ(webView->urls.size(), 1u);
    // Only the two ends of the address are fixed; what stands between them is left open.
    EXPECT_TRUE(webView->urls[0].ends_with("/security/index?site=0")) << webView->urls[0];
    EXPECT_TRUE(webView->urls[0].starts_with("https://account.trelmoor.test")) << webView->urls[0];
}

TEST_F(LoginLayerTest, BackKeyClosesAndRegistrationsEnd)
{
    open();
    pressBack();
    step(0.3);
    EXPECT_EQ(panel->getParent(), nullptr);
    // With the panel gone nobody handles this event, and the hub says so by returning false. A
    // registration left behind would be called for a closed panel.
    EXPECT_FALSE(theHallEventMgr().sendUiHandler(E::EVENT_PLAZA_INIT_FINISHED));
}

TEST_F(LoginLayerTest, TheLoginSceneOpensItAndStaysUnderIt)
{
    auto login = run(LoginScene::create(true));
    login->onAccountLoginBtnClick();
    // Looked up as a child of the scene, which shows that the panel lies over it instead of
    // replacing it.
    auto opened = std::dynamic_pointer_cast<LoginLayer>(login->getChildByName("LoginLayer"));
    ASSERT_TRUE(opened);
    EXPECT_TRUE(theModuleRegistry().require<Screen>(std::string(UIBehave) + ".ui.LoginLayer")) << "registered by name";
}

} // namespace
} // namespace hall
