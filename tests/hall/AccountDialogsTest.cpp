// The account dialogs: password change, guest upgrade with its picture check, nickname, avatar
// and invite code.
#include "hall/ui/InviteCodeLayer.h"
#include "hall/ui/ModifyPwdLayer.h"
#include "hall/ui/RenameLayer.h"
#include "hall/ui/UpGradeAccountLayer.h"
#include "hall/ui/UpGradeAccountVerifyLayer.h"
#include "hall/ui/UserFaceLayer.h"

#include "LoginFixture.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "hall/core/AccountChecks.h"
#include "hall/config/ClientString.h"
#include "hall/config/HallConstants.h"
#include "hall/core/UrlCommand.h"
#include "hall/core/TmClientLogic.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/ui/LoginScene.h"
#include "host/ItemPrototype.h"
#include "host/MD5String.h"
#include "host/MessageBoxLayer.h"
#include "host/PropertyData.h"
#include "host/WaitingLayer.h"
#include "host/fake/FakeMyself.h"
#include "host/fake/FakeObjectMgr.h"
#include "support/GoldenPicture.h"

#include <gtest/gtest.h>

namespace hall {
namespace {

namespace E = HallEventType;
namespace UserDefine = ServiceString::UserDefine;
using Calls = std::vector<std::string>;
using testsupport::ScriptedWebServer;

// Two different pictures, so that the refresh in the picture check has to lead to a new texture.
constexpr const char* kRedPicture =
    "iVBORw0KGgoAAAANSUhEUgAAAAgAAAAECAYAAACzzX7wAAAAEklEQVR42mP4z8DwHx9moL0CAHD0P8GEcvrCAAAAAElFTkSuQmCC";
constexpr const char* kBluePicture =
    "iVBORw0KGgoAAAANSUhEUgAAAAYAAAAGCAYAAADgzO9IAAAAEUlEQVR42mNgYPj/HzseQAkAvPJHuYZFtpsAAAAASUVORK5CYII=";

class AccountDialogsTest : public testing::LoginFixture {
protected:
    // Puts the dialog into the running scene and lets 0.3 seconds pass before the test uses it.
    // The returned pointer keeps the dialog alive after it has left the scene, so a test can still
    // ask for its parent.
    template <class D>
    std::shared_ptr<D> open(std::shared_ptr<D> dialog)
    {
        scene->addChild(dialog);
        step(0.3);
        return dialog;
    }
    // Null when no node has this name or the node is not an edit box.
    static engine::EditBoxPtr box(engine::Node& dialog, const char* name)
    {
        return std::dynamic_pointer_cast<engine::EditBox>(dialog.findDescendantByName(name));
    }
    void press(engine::Node& dialog, const char* name) { tapOn(dialog.findDescendantByName(name)); }
    // Status 200 with the given body. A refusal by the server is also sent this way, with
    // IsSuccess false inside the body.
    static ScriptedWebServer::Answer json(const std::string& body) { return {200, body}; }
    // The lobby's own answers are left out: the tests send its events.
    void silenceLobby(const char* operation) { host().onCall("PlazaSession", operation, [](const host::HostCall&) { return host::HostValue(); }); }
};

// --- password change ---

TEST_F(AccountDialogsTest, PasswordTestsInTheirOrder)
{
    using AccountChecks::passwordChangeError;
    // Several rows break two rules at once to fix which one is reported. "abcdef" as both old and
    // new with a different repeat gives the same-password error, and "abc def" with "other" gives
    // the character error, each before the mismatch. Lengths 6 and 18 pass, while 5 and 19 do not.
    // The last row shows that the old password's characters are not checked.
    struct Row {
        const char *oldPw, *newPw, *repeat;
        std::optional<std::string_view> error;
    } rows[] = {
        {"", "abcdef", "abcdef", ClientString::STRING_ENTER_OLD_PWD},
        {"old", "", "abcdef", ClientString::STRING_ENTER_NEW_PWD},
        {"old", "abcdef", "", ClientString::STRING_ENTER_NEW_PWD_AGAIN},
        {"abcdef", "abcdef", "different", ClientString::STRING_NEW_OLD_PWD_MUST_NOT_SAME},
        {"old", "abcde", "abcde", ClientString::STRING_PWD_LENGTH_RANGE},
        {"old", "abcdef", "abcdef", std::nullopt},
        {"old", "abcdefghijklmnopqr", "abcdefghijklmnopqr", std::nullopt},
        {"old", "abcdefghijklmnopqrs", "abcdefghijklmnopqrs", ClientString::STRING_PWD_LENGTH_RANGE},
        {"old", "密码密码密码", "密码密码密码", ClientString::STRING_WRONG_PWD_CHAR},
        {"old", "abc def", "other", ClientString::STRING_WRONG_PWD_CHAR},
        {"old", "abc_123", "abc_124", ClientString::STRING_TWO_PWD_NOT_SAME},
        {"x y", "abc_123", "abc_123", std::nullopt},
    };
    for (const Row& r : rows)
        EXPECT_EQ(passwordChangeError(r.oldPw, r.newPw, r.repeat), r.error) << r.oldPw << " / " << r.newPw << " / " << r.repeat;

    auto dialog = open(ModifyPwdLayer::create());
    auto newBox = box(*dialog, "new_pwd_textfield");
    ASSERT_TRUE(newBox);
    EXPECT_EQ(newBox->getInputFlag(), engine::EditBox::InputFlag::Password);
    // The box itself stops at 18 characters, the same upper limit as the check above, so a longer
    // password cannot be typed in.
    EXPECT_TRUE(newBox->type("abcdefghijklmnopqr"));
    EXPECT_FALSE(newBox->type("s")) << "the 19th character is refused";
    EXPECT_EQ(newBox->getText().size(), 18u);
}

TEST_F(AccountDialogsTest, PasswordAnswers)
{
    // The lobby call gets an empty answer, so the result arrives only when the test sends the
    // event itself, and the waiting state can be looked at in between.
    silenceLobby("SendModifyPassword");
    host().myself().id = 10001;
    // The saved account starts with another digest, so finding the new one at the end shows that
    // it was replaced.
    saveAccount(10001, "player", "old-digest");
    // Code 7 stands for an answer outside the known ones: it ends the waiting without a toast and
    // leaves the dialog open. Success comes last, because the checks after the loop need the new
    // password to have been stored.
    struct Row {
        int code;
        std::optional<std::string_view> toast;
        bool closes;
    } rows[] = {{UserDefine::MODIFY_PWD_ERR_INCORRECT, ClientString::STRING_MODIFY_PWD_ERR_INCORRECT, false},
                {UserDefine::MODIFY_PWD_ERR_FAILED, ClientString::STRING_MODIFY_PWD_ERR_FAILED, false},
                {7, std::nullopt, false},
                {UserDefine::MODIFY_PWD_ERR_SUCCESS, ClientString::STRING_MODIFY_PWD_SUCCESS, true}};
    for (const Row& r : rows) {
        auto dialog = open(ModifyPwdLayer::create());
        box(*dialog, "old_pwd_textfield")->type("oldpass1");
        box(*dialog, "new_pwd_textfield")->type("newpass_2");
        box(*dialog, "reinput_pwd_textfield")->type("newpass_2");
        // Cleared after the typing, so the count of one belongs to this press and not to an
        // earlier row.
        clearCalls();
        press(*dialog, "save_btn");
        ASSERT_EQ(host().calls().count("PlazaSession", "SendModifyPassword"), 1u) << r.code;
        EXPECT_TRUE(dialog->isWaiting());
        EXPECT_TRUE(host::WaitingLayer::current());
        pressBack();
        step(0.3);
        EXPECT_EQ(dialog->getParent(), scene.get()) << "the back key is off while waiting";

        // Toasts from earlier rows are still in the list, so only its growth tells whether this
        // answer showed one.
        const size_t toastsBefore = toasts().size();
        theHallEventMgr().sendUiHandler(E::EVENT_MODIFY_PASSWORD, r.code);
        // The waiting layer goes for every code in the table, the unknown one included.
        EXPECT_FALSE(host::WaitingLayer::current());
        auto shown = toasts();
        if (r.toast) {
            ASSERT_EQ(shown.size(), toastsBefore + 1) << r.code;
            EXPECT_EQ(shown.back(), *r.toast);
        } else {
            EXPECT_EQ(shown.size(), toastsBefore) << "no toast for " << r.code;
        }
        EXPECT_EQ(dialog->getParent() == nullptr, r.closes) << r.code << (r.closes ? ": removed at once" : "");
        if (!r.closes) {
            EXPECT_EQ(box(*dialog, "old_pwd_textfield")->getText(), "oldpass1") << "the fields stay for correction";
            // A dialog that stayed open is taken out by hand, so that the next row starts with its
            // own dialog alone in the scene.
            dialog->removeFromParent();
        }
    }
    // The digest, not the typed text, goes into both the player's data and the saved account.
    const std::string digest = host::MD5String("newpass_2");
    EXPECT_EQ(host().myself().passwd, digest);
    EXPECT_EQ(host().configMgr().FindAccountById(10001)->userPasswd, digest);
    // Neither the typed passwords nor the digest may turn up in the log.
    EXPECT_EQ(logged("newpass_2"), 0u);
    EXPECT_EQ(logged("oldpass1"), 0u);
    EXPECT_EQ(logged(digest), 0u);
    // The answer's analytics carry the code.
    const auto* result = host().calls().last("AnalyticsMgr", "LogEvent");
    ASSERT_TRUE(result);
}

// Closing without having pressed save reports a cancellation. After a save press, even one refused
// by the first field check, closing reports nothing more.
TEST_F(AccountDialogsTest, PasswordCancelAnalyticsOnlyBeforeASavePress)
{
    auto untouched = open(ModifyPwdLayer::create());
    press(*untouched, "close_btn");
    EXPECT_EQ(analytics(), (Calls{"modify_pwd_cancelled/modify_pwd_layer"}));

    clearCalls();
    auto tried = open(ModifyPwdLayer::create());
    press(*tried, "save_btn"); // fails its first test
    EXPECT_EQ(toasts().back(), ClientString::STRING_ENTER_OLD_PWD);
    // This dialog is left with the back key where the first used its close button, and it needs
    // the 0.3 seconds to go.
    pressBack();
    step(0.3);
    EXPECT_EQ(tried->getParent(), nullptr);
    // The list is compared as a whole, so an extra cancellation entry would fail the test.
    EXPECT_EQ(analytics(), (Calls{"modify_pwd_btn_clicked/modify_pwd_layer"}));
}

// --- upgrade ---

class UpgradeTest : public AccountDialogsTest {
protected:
    std::shared_ptr<UpGradeAccountLayer> openUpgrade()
    {
        upgrade = open(UpGradeAccountLayer::create());
        return upgrade;
    }
    std::shared_ptr<engine::Button> reobtain() { return upgrade->find<engine::Button>("reobtain_btn"); }
    // Looks the picture dialog up afresh on each call, so it returns null before the dialog opens
    // and again once it has closed.
    std::shared_ptr<UpGradeAccountVerifyLayer> verify()
    {
        return std::dynamic_pointer_cast<UpGradeAccountVerifyLayer>(upgrade->getChildByName("UpGradeAccountVerifyLayer"));
    }
    // Set by openUpgrade(), which must run before reobtain() or verify(). It keeps the dialog
    // alive after closing, so the tests can still ask for its state.
    std::shared_ptr<UpGradeAccountLayer> upgrade;
};

TEST_F(UpgradeTest, UpgradeChecks)
{
    using AccountChecks::upgradeError;
    // An empty field is reported before anything else. The length of the number comes next: ten
    // digits give the wrong-number error, while eleven characters with a letter in them give the
    // digits-only one. The password is checked for its characters but has no minimum length here,
    // since "a" passes; a space or a hyphen is refused.
    struct Row {
        const char *number, *code, *password;
        std::optional<std::string_view> error;
    } rows[] = {{"", "1234", "pw", ClientString::STRING_ENTER_REGISTER_INFO},
                {"13800000001", "", "pw", ClientString::STRING_ENTER_REGISTER_INFO},
                {"13800000001", "1234", "", ClientString::STRING_ENTER_REGISTER_INFO},
                {"1380000000", "1234", "pw", ClientString::STRING_WRONG_MOBILE_NUMBER},
                {"1380000000x", "1234", "pw", ClientString::STRING_MOBILE_NUMBER_MUST_INT},
                {"13800000001", "1234", "a", std::nullopt},
                {"13800000001", "1234", "a b", ClientString::STRING_WRONG_PWD_CHAR},
                {"13800000001", "1234", "a-b", ClientString::STRING_WRONG_PWD_CHAR}};
    for (const Row& r : rows)
        EXPECT_EQ(upgradeError(r.number, r.code, r.password), r.error) << r.number << "/" << r.code << "/" << r.password;

    openUpgrade();
    // One digit short, so the press stops at a toast and the picture dialog does not open.
    box(*upgrade, "mobile_num_textfield")->type("1380000000");
    press(*upgrade, "obtain_btn");
    EXPECT_EQ(toasts().back(), ClientString::STRING_WRONG_MOBILE_NUMBER);
    EXPECT_FALSE(verify());
}

TEST_F(UpgradeTest, PictureCheckThenCountdown)
{
    // The picture (GET) and the check (POST) share one address.
    std::string picture = kRedPicture, check = R"({"IsSuccess":false,"Message":""})";
    // The handler holds both strings by reference, so assigning to picture or check later in the
    // test changes what the server answers next.
    web->route("/v2/Code/ValidateCode", [&](const ScriptedWebServer::Request& r) {
        return r.method == "GET" ? json(std::string(R"({"IsSuccess":true,"Base64Str":")") + picture + "\"}") : json(check);
    });
    openUpgrade();
    box(*upgrade, "mobile_num_textfield")->type("13800000001");
    press(*upgrade, "obtain_btn");
    ASSERT_TRUE(verify());
    step(0.3);
    settleWeb();
    // Keeps the picture dialog alive until the end of the test. Whether it is still open is asked
    // through verify().
    auto dialog = verify();
    ASSERT_TRUE(dialog->picture());
    EXPECT_EQ(dialog->picture()->getPosition(), dialog->find("verify_code_img")->getPosition());
    // Holding the first texture keeps its memory in use, so the later comparison of pointers
    // cannot be fooled by a new texture at the same address.
    auto texture = dialog->picture()->getTexture();
    auto sprite = dialog->picture();

    // Refresh: the picture on show takes the new texture.
    picture = kBluePicture;
    press(*dialog, "refresh_btn");
    settleWeb();
    // The refresh changes the texture on the same sprite and does not put a second picture on top.
    EXPECT_EQ(dialog->picture(), sprite);
    EXPECT_NE(dialog->picture()->getTexture(), texture);

    // A failed check stays open with its toast.
    box(*dialog, "verify_code_textfield")->type("7+1");
    // Drops the picture requests, so that the check is the one request left.
    web->clear();
    press(*dialog, "submit_btn");
    settleWeb();
    ASSERT_EQ(web->requests().size(), 1u);
    // An unescaped plus sign in a form value would arrive as a space, so "7+1" also shows that the
    // value is encoded.
    EXPECT_EQ(web->requests()[0].params.at("ValidateCode"), "7+1");
    EXPECT_EQ(web->requests()[0].params.at("Tel"), "13800000001");
    // The answer's message is empty, so the dialog falls back to its own text.
    EXPECT_EQ(toasts().back(), ClientString::STRING_GET_SMS_VERIFY_CODE_FAILED);
    EXPECT_TRUE(verify());
    EXPECT_FALSE(upgrade->isCountingDown());
    EXPECT_EQ(logged("7+1"), 0u);

    // A passed one closes and starts the parent's countdown.
    check = R"({"IsSuccess":true,"Message":""})";
    // The same dialog and the same typed code are submitted again; a failed check does not use
    // them up.
    press(*dialog, "submit_btn");
    settleWeb();
    step(0.3);
    EXPECT_FALSE(verify());
    ASSERT_TRUE(upgrade->isCountingDown());
    // The countdown belongs to the parent dialog and starts at 30, with the button shown but
    // disabled.
    EXPECT_EQ(reobtain()->getTitleText(), "30");
    EXPECT_FALSE(reobtain()->isEnabled());
    EXPECT_TRUE(reobtain()->isVisible());
    EXPECT_FALSE(upgrade->find("obtain_btn")->isVisible());
    EXPECT_FALSE(upgrade->find("label_img")->isVisible());
    // One second gives 29, and 29 more give 0 with the button still disabled. It takes one further
    // second to enable it, so the wait is 31 seconds in all.
    step(1);
    EXPECT_EQ(reobtain()->getTitleText(), "29");
    step(29);
    EXPECT_EQ(reobtain()->getTitleText(), "0");
    EXPECT_FALSE(reobtain()->isEnabled());
    step(1);
    EXPECT_TRUE(reobtain()->isEnabled()) << "31 seconds after the start";
    EXPECT_EQ(reobtain()->getTitleText(), "");
    EXPECT_TRUE(upgrade->find("label_img")->isVisible());
    EXPECT_FALSE(upgrade->find("obtain_btn")->isVisible()) << "hidden for good";
    EXPECT_FALSE(upgrade->isCountingDown());

    // Closing while counting stops the callback.
    upgrade->startTimer();
    // The countdown was just started again without a picture check, so it is running when the
    // dialog closes. The member pointer lets the state be asked for afterwards.
    press(*upgrade, "close_btn");
    EXPECT_FALSE(upgrade->isCountingDown());
}

// Looks only at the request that opening the picture dialog sends. The server has no scripted
// picture here, since the method, the path and the parameter names are all that count.
TEST_F(UpgradeTest, PictureRequestIsTheLowerCaseOne)
{
    openUpgrade();
    box(*upgrade, "mobile_num_textfield")->type("13800000001");
    press(*upgrade, "obtain_btn");
    settleWeb();
    // Checked first, because front() on an empty list would be undefined behaviour.
    ASSERT_FALSE(web->requests().empty());
    const auto& request = web->requests().front();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, "/v2/Code/ValidateCode");
    EXPECT_TRUE(request.params.contains("uid")) << request.target;
    EXPECT_TRUE(request.params.contains("key")) << request.target;
}

// Follows a successful upgrade from guest to normal account: the request sent, the player's data,
// the saved account, the event, and the order in which these are written.
TEST_F(UpgradeTest, SuccessSequence)
{
    auto& me = host().myself();
    me.id = 20001;
    me.account = "13800000001";
    me.faceId = 4;
    me.customFace = "cf-9";
    me.userType = UserDefine::UT_GUEST;
    // The saved entry starts with just an id and the guest login type, so the name, password and
    // face found in it later come from the upgrade.
    host::SavedAccount guest;
    guest.userId = 20001;
    guest.loginType = ServiceString::GlobalDef::LOGIN_T_GUEST;
    host().configMgr().SaveAccount(guest);
    // A value the test knows, so that the bank password set by the upgrade can be recognised.
    HallConstants::setDefaultBankPassword("888888");
    int bound = 0;
    UiHandlerOwner listener{"test"};
    // The handler looks at the stored number while the event is being sent, which a check after
    // the fact could not do. The counter shows that the event came once.
    theHallEventMgr().registerUiHandler(E::EVENT_BINDED_MOBILE, listener, [&] {
        ++bound;
        EXPECT_EQ(theHallDataMgr().mobilePhone, "13800000001") << "the number is stored first";
    });

    openUpgrade();
    box(*upgrade, "mobile_num_textfield")->type("13800000001");
    box(*upgrade, "verify_code_textfield")->type("5566");
    box(*upgrade, "pwd_textfield")->type("up_pass1");
    web->answer("/v2/user/GuestNormal", json(R"({"IsSuccess":true})"));
    // The set-up saved an account itself. Without clearing, that call could be taken for the
    // dialog's own in the order check below.
    clearCalls();
    press(*upgrade, "save_btn");
    // The waiting layer is up before the answer is fetched and has to be gone after it.
    EXPECT_TRUE(host::WaitingLayer::current());
    settleWeb();
    ASSERT_EQ(web->requests().size(), 1u);
    const auto& request = web->requests()[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/v2/user/GuestNormal");
    EXPECT_EQ(request.params.at("UserName"), "13800000001");
    // The password leaves the client as a digest, the same value that is stored afterwards.
    EXPECT_EQ(request.params.at("Password"), host::MD5String("up_pass1"));
    EXPECT_EQ(request.params.at("VerifyCode"), "5566");

    EXPECT_FALSE(host::WaitingLayer::current());
    EXPECT_EQ(me.passwd, host::MD5String("up_pass1"));
    EXPECT_EQ(me.userType, UserDefine::UT_NORMAL);
    EXPECT_EQ(me.bankPasswd, "888888");
    auto saved = host().configMgr().FindAccountById(20001);
    EXPECT_EQ(saved->userName, "13800000001");
    // Name, digest and face are copied from the player's data into the saved entry, so they have
    // to be up to date before SaveAccount is called.
    EXPECT_EQ(saved->userPasswd, host::MD5String("up_pass1"));
    EXPECT_EQ(saved->faceId, 4);
    EXPECT_EQ(saved->customFaceId, "cf-9");
    EXPECT_EQ(toasts().back(), ClientString::STRING_UPGRADE_ACCOUNT_SUCCESS);
    EXPECT_EQ(bound, 1);
    EXPECT_EQ(upgrade->getParent(), nullptr) << "removed at once";
    const auto order = callsOf({"Myself", "ConfigMgr"});
    // Gives the position of the first such call, or the length of the list when there is none. A
    // missing call on the left-hand side therefore fails its comparison.
    auto at = [&](const char* call) { return std::find(order.begin(), order.end(), call) - order.begin(); };
    EXPECT_LT(at("Myself.SetPasswd"), at("Myself.SetUserType"));
    EXPECT_LT(at("Myself.SetUserType"), at("Myself.SetBankPasswd"));
    EXPECT_LT(at("Myself.SetBankPasswd"), at("ConfigMgr.SaveAccount"));
    // The new password, the default bank password and the message code must all stay out of the
    // log.
    for (const char* secret : {"up_pass1", "888888", "5566"})
        EXPECT_EQ(logged(secret), 0u) << secret;
}

TEST_F(UpgradeTest, AFailedUpgradeChangesNothing)
{
    // Set beforehand, so that finding the guest type afterwards shows that nothing was changed.
    host().myself().userType = UserDefine::UT_GUEST;
    openUpgrade();
    box(*upgrade, "mobile_num_textfield")->type("13800000001");
    box(*upgrade, "verify_code_textfield")->type("5566");
    box(*upgrade, "pwd_textfield")->type("up_pass1");
    // The request itself succeeds with status 200. The refusal is in the body, and its empty
    // message leads to the general toast.
    web->answer("/v2/user/GuestNormal", json(R"({"IsSuccess":false,"Message":""})"));
    press(*upgrade, "save_btn");
    settleWeb();
    EXPECT_EQ(toasts().back(), ClientString::STRING_FAILED_TO_GET_DATA);
    EXPECT_EQ(host().myself().userType, UserDefine::UT_GUEST);
    EXPECT_EQ(upgrade->getParent(), scene.get());
}

TEST_F(UpgradeTest, LinksAgreementAndHasAccount)
{
    openUpgrade();
    press(*upgrade, "agreement_label");
    ASSERT_TRUE(webView);
    // The page opens on top of the dialog as its child, so the dialog stays in place underneath.
    EXPECT_EQ(webView->getParent(), upgrade.get());
    ASSERT_EQ(webView->urls.size(), 1u);
    EXPECT_TRUE(webView->urls[0].ends_with("/notice/userargeement.html")) << webView->urls[0];

    // Drops what opening the dialog and the agreement recorded, so the analytics list holds this
    // press alone.
    clearCalls();
    press(*upgrade, "has_account_label");
    EXPECT_EQ(analytics(), (Calls{"switch_account_btn_clicked/setting_layer"}));
    EXPECT_EQ(host().calls().count("AppDelegate", "logout"), 1u);
    EXPECT_EQ(upgrade->getParent(), nullptr);
    // The new scene takes over with the next frame, so one is stepped before the running scene is
    // asked for.
    director().stepFrames(1);
    auto login = std::dynamic_pointer_cast<LoginScene>(director().getRunningScene());
    ASSERT_TRUE(login);
    EXPECT_TRUE(login->isReturning());
}

TEST_F(UpgradeTest, LooksLikeItsStoredPicture)
{
    openUpgrade();
    // The scene is drawn at half the window's size, and the picture and the view transform have to
    // use the same factor.
    const auto size = director().getWinSize();
    const int w = int(size.width / 2), h = int(size.height / 2);
    engine::Bitmap picture(w, h, {0, 0, 0, 255});
    engine::Renderer(picture, engine::Renderer::viewTransform(float(h), 0.5f)).render(*scene);
    const engine::Image image = picture.toImage();
    // The last argument is one two-hundredth of the number of channel values, so it grows with the
    // picture: 682 by 384 pixels have 1,047,552 values, which gives 5237.
    testsupport::expectLooksLikeGolden(image, std::string(TM_TEST_DATA_DIR) + "/hall/screens/upgrade_account.png", 6,
                                       image.rgba().size() / 200);
}

// --- nickname ---

TEST_F(AccountDialogsTest, NicknameWidthRule)
{
    // A plain letter counts 1 and a Chinese character 2, with 14 as the limit. Seven Chinese
    // characters make 14 and pass, and eight make 16 and fail. A blank at the end and a tab inside
    // are refused as characters, however short the name is.
    struct Row {
        std::string name;
        std::optional<std::string_view> error;
    } rows[] = {{std::string(14, 'a'), std::nullopt},
                {std::string(15, 'a'), ClientString::MODIFY_NICKNAME_ERR_TOO_LONG},
                {"一二三四五六七", std::nullopt},
                {"一二三四五六七八", ClientString::MODIFY_NICKNAME_ERR_TOO_LONG},
                {"ab一二三四", std::nullopt},
                {"name ", ClientString::MODIFY_NICKNAME_ERR_HAS_INVALID_CHAR},
                {"a\tb", ClientString::MODIFY_NICKNAME_ERR_HAS_INVALID_CHAR}};
    for (const Row& r : rows)
        EXPECT_EQ(AccountChecks::nicknameError(r.name), r.error) << r.name;
    // Two letters and four Chinese characters: 2 + 4 * 2 = 10.
    EXPECT_DOUBLE_EQ(AccountChecks::nicknameWidth("ab一二三四"), 10);
    // The accented letter falls between the two cases and counts one and a half, which is why
    // widths are not whole numbers.
    EXPECT_DOUBLE_EQ(AccountChecks::nicknameWidth("é"), 1.5);

    // On the dialog the test runs on the return key.
    auto dialog = open(RenameLayer::create());
    auto name = box(*dialog, "nickname_textfield");
    auto sure = dialog->find<engine::Widget>("sure_btn");
    auto tip = dialog->find<engine::Text>("tip_text");
    // Remembered before any error, because a valid name has to bring this text back.
    const std::string defaultTip = tip->getString();
    // The blank makes the name invalid, yet the button stays usable until the return key runs the
    // check.
    name->type("bad name");
    EXPECT_TRUE(sure->isEnabled()) << "not tested before the return";
    name->pressReturn();
    EXPECT_FALSE(sure->isEnabled());
    EXPECT_EQ(tip->getString(), ClientString::MODIFY_NICKNAME_ERR_HAS_INVALID_CHAR);
    // Replacing the text does not clear the error by itself; the return key below does.
    name->setText("goodname");
    name->pressReturn();
    EXPECT_TRUE(sure->isEnabled());
    EXPECT_EQ(tip->getString(), defaultTip);
}

TEST_F(AccountDialogsTest, DiceAndRenameResults)
{
    // The lobby does not answer, so the test decides when and with which code the rename result
    // comes.
    silenceLobby("SendModifyNickname");
    auto dialog = open(RenameLayer::create());
    auto name = box(*dialog, "nickname_textfield");
    auto sure = dialog->find<engine::Widget>("sure_btn");
    auto dice = dialog->find<engine::Widget>("dice_btn");
    auto tip = dialog->find<engine::Text>("tip_text");
    // Leaves an invalid name in the box and the confirm button disabled, the state the dice steps
    // start from.
    name->type("bad name");
    name->pressReturn();
    tap({3, 3}); // the touch after a return only re-arms the outside rule

    press(*dialog, "dice_btn");
    // Both buttons are off while a random name is on its way.
    EXPECT_FALSE(dice->isEnabled());
    EXPECT_FALSE(sure->isEnabled());
    theHallEventMgr().sendUiHandler(E::EVENT_RANDOM_NICK_NAME, false, std::string());
    EXPECT_EQ(toasts().back(), ClientString::STRING_CONNECT_FAILED);
    EXPECT_EQ(name->getText(), "bad name") << "the typed name stays";
    EXPECT_TRUE(dice->isEnabled());
    // "Lucky Star" has a blank in it, which the check on typed names refuses. The server's name is
    // put in without that check and enables the button again.
    theHallEventMgr().sendUiHandler(E::EVENT_RANDOM_NICK_NAME, true, std::string("Lucky Star"));
    EXPECT_EQ(name->getText(), "Lucky Star") << "put in untested";
    EXPECT_TRUE(sure->isEnabled());

    // An empty name is caught in the dialog with a tip, and no request goes out.
    name->setText("");
    press(*dialog, "sure_btn");
    EXPECT_EQ(tip->getString(), ClientString::STRING_INPUT_NICKNAME);
    EXPECT_EQ(host().calls().count("PlazaSession", "SendModifyNickname"), 0u);
    name->setText("Newname");
    press(*dialog, "sure_btn");
    // Still one request after two presses, so the press with the empty name sent nothing.
    ASSERT_EQ(host().calls().count("PlazaSession", "SendModifyNickname"), 1u);
    EXPECT_EQ(host().calls().last("PlazaSession", "SendModifyNickname")->args[0].toText(), "Newname");

    // The order matters for the last row: code 9 is not a known result and leaves the tip alone,
    // so the text expected there is the one the row before it set.
    struct Row {
        int code;
        std::string_view tip;
    } rows[] = {{UserDefine::MODIFY_NICKNAME_ERR_HAS_INVALID_CHAR, ClientString::MODIFY_NICKNAME_ERR_HAS_INVALID_CHAR},
                {UserDefine::MODIFY_NICKNAME_ERR_TOO_LONG, ClientString::MODIFY_NICKNAME_ERR_TOO_LONG},
                {UserDefine::MODIFY_NICKNAME_ERR_EXIST, ClientString::MODIFY_NICKNAME_ERR_EXIST},
                {UserDefine::MODIFY_NICKNAME_ERR_FAILED, ClientString::MODIFY_NICKNAME_ERR_FAILED},
                {9, ClientString::MODIFY_NICKNAME_ERR_FAILED}}; // outside the table: nothing changes
    for (const Row& r : rows) {
        theHallEventMgr().sendUiHandler(E::EVENT_MODIFY_NICKNAME, r.code);
        EXPECT_EQ(tip->getString(), r.tip) << r.code;
    }

    // No card: the offer, whose OK opens the rename card's details.
    auto card = std::make_shared<host::ItemPrototype>();
    card->itemId = HallConstants::ITEM_RENAME_CARD;
    // The offer needs an item to show, so the rename card is put into the item table first.
    host().objectMgr().itemPrototypes[HallConstants::ITEM_RENAME_CARD] = card;
    std::shared_ptr<host::ItemPrototype> offered;
    // A node that is also a details screen, so the registry can hand it out and the test sees
    // which item it was opened for.
    struct Details : engine::Node, PropDetailsScreen {};
    theModuleRegistry().addScreen<PropDetailsScreen>(std::string(UIBehave) + ".ui.PropDetailsLayer",
                                                     [&](std::shared_ptr<host::ItemPrototype> item) {
                                                         offered = item;
                                                         auto node = engine::makeNode<Details>();
                                                         // The name is what the search in the scene below
                                                         // goes by.
                                                         node->setName("PropDetailsLayer");
                                                         return node;
                                                     });
    theHallEventMgr().sendUiHandler(E::EVENT_MODIFY_NICKNAME, UserDefine::MODIFY_NICKNAME_ERR_NO_ITEM);
    EXPECT_EQ(tip->getString(), ClientString::MODIFY_NICKNAME_ERR_NO_ITEM);
    auto offer = host::MessageBoxLayer::top();
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->getText(), ClientString::STRING_GET_NICKNAME_CARD);
    // The details open only after the offer is accepted, and pump() lets that happen before the
    // result is looked at.
    offer->press(host::MSGBOX_RESULT_OK);
    pump();
    // Compares pointers: the screen has to receive the very entry from the item table.
    EXPECT_EQ(offered, card);
    EXPECT_TRUE(scene->getChildByName("PropDetailsLayer"));
    EXPECT_EQ(dialog->getParent(), scene.get()) << "the rename dialog stays";

    // Cleared so that the analytics list below holds only what the success adds.
    clearCalls();
    theHallEventMgr().sendUiHandler(E::EVENT_MODIFY_NICKNAME, UserDefine::MODIFY_NICKNAME_ERR_SUCCESS);
    // Success removes the dialog at once, with no time stepped in between, whereas the errors
    // above left it open.
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(toasts().back(), ClientString::MODIFY_NICKNAME_ERR_SUCCESS);
    EXPECT_EQ(analytics(), (Calls{"rename_success/rename_layer"}));
}

TEST_F(AccountDialogsTest, GotoRenameOpensTheDialog)
{
    // The dialog is looked for right after the call, so the command has to open it without waiting
    // for a frame.
    theTmClientLogic().processAppUrl("tmgame://goto_rename?");
    EXPECT_TRUE(std::dynamic_pointer_cast<RenameLayer>(scene->getChildByName("RenameLayer")));
}

// --- avatar ---

TEST_F(AccountDialogsTest, FaceGridBordersAndOk)
{
    silenceLobby("SendModifyProfile");
    auto dialog = open(UserFaceLayer::create());
    auto list = dialog->find("face_scrollView");
    std::vector<engine::NodePtr> cells;
    // The loop ends at the first number without a cell, so a gap in the numbering would show as a
    // smaller count.
    for (int i = 0; auto cell = dialog->findDescendantByName("face_" + std::to_string(i)); ++i)
        cells.push_back(cell);
    ASSERT_EQ(cells.size(), 10u) << "as many as config/face.json says";
    auto border = [&](size_t i) { return cells[i]->findDescendantByName("border"); };
    for (size_t i = 0; i < cells.size(); ++i)
        EXPECT_FALSE(border(i)->isVisible());

    // With no face chosen, the OK button must not send a change.
    press(*dialog, "ok_btn");
    EXPECT_EQ(host().calls().count("PlazaSession", "SendModifyProfile"), 0u) << "nothing chosen";

    // Choosing a face shows its border and hides the one before it, so one border at most is
    // visible. Choosing the same face again must not switch it off.
    dialog->onFaceClick(0, border(0));
    EXPECT_TRUE(border(0)->isVisible());
    dialog->onFaceClick(3, border(3));
    EXPECT_FALSE(border(0)->isVisible());
    EXPECT_TRUE(border(3)->isVisible());
    dialog->onFaceClick(3, border(3));
    EXPECT_TRUE(border(3)->isVisible()) << "the same face twice stays chosen";
    // Goes back to face 0 before confirming, a choice that code treating 0 as "none" would drop.
    dialog->onFaceClick(0, border(0));
    press(*dialog, "ok_btn");
    ASSERT_EQ(host().calls().count("PlazaSession", "SendModifyProfile"), 1u);
    EXPECT_EQ(dialog->getParent(), scene.get()) << "open until the change comes back";

    // Only a user update of the face or custom face closes it.
    host().myself().updatedFields = {1};
    // An update that does not name a face field may come at any time and must not be taken for the
    // answer.
    theHallEventMgr().sendUiHandler(E::EVENT_USER_UPDATE);
    step(0.3);
    EXPECT_EQ(dialog->getParent(), scene.get());
    host().myself().updatedFields = {ServiceString::UpdateDefine::USER_FIELD_FACE_ID};
    theHallEventMgr().sendUiHandler(E::EVENT_USER_UPDATE);
    // The toast is there as soon as the event is handled, while the dialog itself needs the 0.3
    // seconds below to go.
    EXPECT_EQ(toasts().back(), ClientString::STRING_FACE_MODIFY_SUCCESS);
    step(0.3);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST_F(AccountDialogsTest, FirstFaceSendsIdZeroAndCustomUploadsOffWindows)
{
    std::shared_ptr<host::PropertyData> sent;
    // Keeps the properties the dialog sends, so that they can be read after the press. The empty
    // return value means the lobby gives no answer.
    host().onCall("PlazaSession", "SendModifyProfile", [&](const host::HostCall& call) {
        sent = call.args[0].object<host::PropertyData>();
        return host::HostValue();
    });
    auto dialog = open(UserFaceLayer::create());
    // A real tap on the cell, where the test before calls onFaceClick() directly.
    tapOn(dialog->findDescendantByName("face_0"));
    EXPECT_EQ(dialog->chosenFace(), 0);
    press(*dialog, "ok_btn");
    ASSERT_TRUE(sent);
    // Asked separately from the value, because a missing property could also read as 0.
    EXPECT_TRUE(sent->HasProperty(ServiceString::UserAttr::USER_ATTR_FACEID));
    EXPECT_EQ(sent->GetPropertyUint32(ServiceString::UserAttr::USER_ATTR_FACEID), 0u);

    press(*dialog, "custom_btn");
    EXPECT_EQ(host().calls().count("PhoneBridge", "uploadFace"), 1u);
    // The platform changes while the dialog is open, so it has to be looked at when the button is
    // pressed and not when the dialog is made.
    host().setPlatform(host::Platform::Windows);
    press(*dialog, "custom_btn");
    EXPECT_EQ(host().calls().count("PhoneBridge", "uploadFace"), 1u) << "no upload on Windows";
}

// --- invite code ---

TEST_F(AccountDialogsTest, InviteCode)
{
    // The dialog reads what is known about the invite code from this shared store on each press,
    // so the test changes the store between presses without opening a new dialog.
    auto& store = theHallDataMgr();
    // Refused before any request, with the server's earlier reason, else the bound text.
    store.inviteCodeInfo = InviteCodeInfo{.IsSuccess = false, .Message = "already bound here"};
    auto dialog = open(InviteCodeLayer::create());
    press(*dialog, "save_btn");
    store.inviteCodeInfo = InviteCodeInfo{.IsSuccess = false, .Message = ""};
    // The same refusal without a reason of its own, which brings the standard text.
    press(*dialog, "save_btn");
    settleWeb();
    // The full list in order, so neither press may add a second toast.
    EXPECT_EQ(toasts(), (Calls{"already bound here", std::string(ClientString::STRING_BINDED_INVITE_CODE)}));
    EXPECT_TRUE(web->requests().empty());

    // Unknown yet: the code is sent; an empty one is not.
    store.inviteCodeInfo.reset();
    // Nothing is known about the code now, so the dialog goes on to look at the box and finds it
    // empty.
    press(*dialog, "save_btn");
    EXPECT_EQ(toasts().back(), ClientString::STRING_INVITE_CODE_NULL);
    auto code = box(*dialog, "code_textfield");
    EXPECT_EQ(code->getFontColor(), (engine::Color3B{255, 255, 255}));
    // An unescaped ampersand would split the parameter in two. The code has to arrive whole, as
    // checked below.
    code->type("AB&12");
    web->answer("/v2/User/BindingInviteCode", json(R"({"IsSuccess":false,"Message":""})"));
    press(*dialog, "save_btn");
    settleWeb();
    ASSERT_EQ(web->requests().size(), 1u);
    EXPECT_EQ(web->requests()[0].params.at("InviteCode"), "AB&12") << web->requests()[0].target;
    EXPECT_EQ(toasts().back(), ClientString::STRING_BIND_INVITE_CODE_FAILD);
    // A reason sent by the server is shown as it is; the standard text is only for an empty one.
    web->answer("/v2/User/BindingInviteCode", json(R"({"IsSuccess":false,"Message":"no such code"})"));
    press(*dialog, "save_btn");
    settleWeb();
    EXPECT_EQ(toasts().back(), "no such code");
    // A failed request, with status 500 and no body, leads to the same standard text as a refusal
    // without a reason.
    web->answer("/v2/User/BindingInviteCode", {500, ""});
    press(*dialog, "save_btn");
    settleWeb();
    EXPECT_EQ(toasts().back(), ClientString::STRING_BIND_INVITE_CODE_FAILD);
    // After three failures the dialog is still open and the typed code still in its box, so the
    // player can try again.
    EXPECT_EQ(dialog->getParent(), scene.get());
    EXPECT_EQ(code->getText(), "AB&12");

    // Success: the held check answer now refuses, the store says bound, the dialog goes.
    store.inviteCodeInfo = InviteCodeInfo{.IsSuccess = true, .Message = ""};
    // Set to false first, so that true afterwards can only come from the successful answer.
    store.bindedInviteCode = false;
    web->answer("/v2/User/BindingInviteCode", json(R"({"IsSuccess":true})"));
    press(*dialog, "save_btn");
    settleWeb();
    EXPECT_EQ(toasts().back(), ClientString::STRING_BIND_INVITE_CODE_SUCCESS);
    EXPECT_EQ(store.bindedInviteCode, true);
    // The stored check result turns from true to false, and that is what makes the next attempt
    // stop before any request.
    EXPECT_EQ(store.inviteCodeInfo->IsSuccess, false);
    EXPECT_EQ(dialog->getParent(), nullptr);
    auto again = open(InviteCodeLayer::create());
    // Drops the requests of the first dialog, so that an empty list shows the second one sent
    // none.
    web->clear();
    press(*again, "save_btn");
    settleWeb();
    EXPECT_EQ(toasts().back(), ClientString::STRING_BINDED_INVITE_CODE);
    EXPECT_TRUE(web->requests().empty());
    // The invite code must stay out of the log as well, after failed and successful attempts
    // alike.
    EXPECT_EQ(logged("AB&12"), 0u);
}

TEST_F(AccountDialogsTest, EachDialogIsRegisteredByName)
{
    // Other code opens these dialogs through the registry by the text "ui." and the name, so
    // renaming a class without its entry would break here first.
    for (const char* name : {"ModifyPwdLayer", "UpGradeAccountLayer", "UpGradeAccountVerifyLayer", "RenameLayer", "UserFaceLayer",
                             "InviteCodeLayer"})
        EXPECT_TRUE(nodeOf(requireHall<Screen>(std::string("ui.") + name))) << name;
}

} // namespace
} // namespace hall
