// The picture check, the account picker and the text-field support they stand on.
#include "hall/ui/LoginVerifyLayer.h"

#include "LoginFixture.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/config/ClientString.h"
#include "hall/core/TmClientLogic.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/ui/AccountListLayer.h"
#include "hall/ui/LoginLayer.h"
#include "host/WaitingLayer.h"

#include <gtest/gtest.h>

namespace hall {
namespace {

namespace E = HallEventType;
using Calls = std::vector<std::string>;

// Two different pictures, so a refresh can be told from the first answer: the replacement is
// recognised by its own content size of 6 by 6.
constexpr const char* kRedPicture =
    "iVBORw0KGgoAAAANSUhEUgAAAAgAAAAECAYAAACzzX7wAAAAEklEQVR42mP4z8DwHx9moL0CAHD0P8GEcvrCAAAAAElFTkSuQmCC";
constexpr const char* kBluePicture =
    "iVBORw0KGgoAAAANSUhEUgAAAAYAAAAGCAYAAADgzO9IAAAAEUlEQVR42mNgYPj/HzseQAkAvPJHuYZFtpsAAAAASUVORK5CYII=";

// The fixture holds shared pointers to the panel and the check, so a test can still question the
// check after it has closed and left the scene.
class LoginVerifyLayerTest : public testing::LoginFixture {
protected:
    // The check over a mobile login panel, as the panel opens it.
    std::shared_ptr<LoginVerifyLayer> openCheck(const std::string& number = "13800000001")
    {
        // The panel joins the scene before the check joins the panel, so the check opens under a
        // live parent. The number is set before the check is added, so the picture request made
        // while opening carries it as Tel.
        panel = LoginLayer::create();
        scene->addChild(panel);
        check = LoginVerifyLayer::create(engine::Color4B{0, 0, 0, 0});
        check->setTelNum(number);
        panel->addChild(check);
        step(0.3);
        return check;
    }
    // The decoded body of a successful picture answer. webEvent hands it straight to the event
    // handlers, so no request has to be matched to it.
    static nlohmann::json picture(const char* base64) { return {{"IsSuccess", true}, {"Base64Str", base64}}; }
    engine::EditBoxPtr answerBox() { return check->find<engine::EditBox>("verify_code_textfield"); }
    // Closing takes the check out of its parent. The fixture's own pointer keeps the object alive,
    // which makes this question valid afterwards.
    bool closed() { return check->getParent() == nullptr; }

    std::shared_ptr<LoginLayer> panel;
    std::shared_ptr<LoginVerifyLayer> check;
};

// The opening request runs against the scripted server first; the picture answers are then fed in
// as events, so each kind of answer can be tried in turn.
TEST_F(LoginVerifyLayerTest, PictureIsAskedPlacedAndReplaced)
{
    openCheck();
    settleWeb();
    ASSERT_EQ(web->requests().size(), 1u);
    EXPECT_EQ(web->requests()[0].method, "GET");
    EXPECT_EQ(web->requests()[0].path, "/v2/Login/ArithmeticValidateCode");
    EXPECT_EQ(web->requests()[0].params.at("Tel"), "13800000001");
    EXPECT_EQ(logged("Tel="), 0u) << "no request query in the log";

    webEvent(E::EVENT_LOGIN_GET_ARITHMETIC_VAILDATE_CODE, true, picture(kRedPicture));
    auto first = check->picture();
    ASSERT_TRUE(first);
    auto mark = check->find("verify_code_img");
    // The picture takes position, anchor and parent from the layout's verify_code_img, so moving
    // that mark in the layout moves the picture with it.
    EXPECT_EQ(first->getPosition(), mark->getPosition());
    EXPECT_EQ(first->getAnchorPoint(), mark->getAnchorPoint());
    EXPECT_EQ(first->getParent(), check->find("bg_panel").get());
    EXPECT_FALSE(check->isWaiting());

    // A failed or empty answer changes nothing and says nothing.
    webEvent(E::EVENT_LOGIN_GET_ARITHMETIC_VAILDATE_CODE, false, nullptr);
    webEvent(E::EVENT_LOGIN_GET_ARITHMETIC_VAILDATE_CODE, true, picture(""));
    // A success flag is not enough: text that does not decode must also leave the picture on show.
    webEvent(E::EVENT_LOGIN_GET_ARITHMETIC_VAILDATE_CODE, true, picture("not base64 at all!"));
    EXPECT_EQ(check->picture(), first);
    EXPECT_TRUE(toasts().empty());

    // Refresh: a new picture takes the place of the one on show.
    answerBox()->type("12");
    tapOn(check->find("refresh_btn"));
    // The typed answer belonged to the old picture, so a refresh empties the box as well as asking
    // again.
    EXPECT_EQ(answerBox()->getText(), "");
    EXPECT_TRUE(check->isWaiting());
    webEvent(E::EVENT_LOGIN_GET_ARITHMETIC_VAILDATE_CODE, true, picture(kBluePicture));
    EXPECT_NE(check->picture(), first);
    // The local pointer keeps the old picture alive, so a null parent proves it was taken out and
    // not merely covered by the new one.
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(check->picture()->getContentSize(), (engine::Size{6, 6}));
}

TEST_F(LoginVerifyLayerTest, APassedCheckClosesAndStartsThePanelsCountdown)
{
    openCheck();
    settleWeb();
    answerBox()->type("42");
    // Forgets the opening picture request, so the single request counted below is the check of the
    // answer.
    web->clear();
    web->answer("/v2/Login/CheckArithmeticValidateCode", {200, R"({"IsSuccess":true,"Message":""})"});
    tapOn(check->find("submit_btn"));
    // Looked at before settleWeb, while the answer is still outstanding.
    EXPECT_TRUE(check->isWaiting());
    settleWeb();
    ASSERT_EQ(web->requests().size(), 1u);
    EXPECT_EQ(web->requests()[0].method, "POST");
    EXPECT_EQ(web->requests()[0].path, "/v2/Login/CheckArithmeticValidateCode");
    EXPECT_EQ(web->requests()[0].params.at("ValidateCode"), "42");
    EXPECT_EQ(logged("ValidateCode=42"), 0u) << "no request query in the log";
    EXPECT_TRUE(toasts().empty()) << "an empty message shows no toast";
    // The panel counts down as soon as the answer is handled; the check itself needs the following
    // 0.3 s to leave.
    EXPECT_TRUE(panel->isCountingDown());
    step(0.3);
    EXPECT_TRUE(closed());
}

TEST_F(LoginVerifyLayerTest, AFailedCheckToastsAndRefreshes)
{
    openCheck();
    settleWeb();
    answerBox()->type("41");
    web->clear();
    // Two kinds of failure: an answer that arrives but says IsSuccess false shows the server's
    // Message, while a request that fails has no body and shows the fixed client string.
    webEvent(E::EVENT_LOGIN_CHECK_ARITHMETIC_VAILDATE_CODE, true, {{"IsSuccess", false}, {"Message", "wrong answer"}});
    webEvent(E::EVENT_LOGIN_CHECK_ARITHMETIC_VAILDATE_CODE, false, nullptr);
    EXPECT_EQ(toasts(), (Calls{"wrong answer", std::string(ClientString::STRING_GET_SMS_VERIFY_CODE_FAILED)}));
    EXPECT_EQ(answerBox()->getText(), "");
    settleWeb();
    // The opening request was cleared above, so two failures must give exactly two requests.
    EXPECT_EQ(web->requests().size(), 2u) << "a new picture each time";
    EXPECT_FALSE(closed());
    EXPECT_FALSE(panel->isCountingDown());
}

TEST_F(LoginVerifyLayerTest, OutsideTouchesAndTheFirstTouchAfterAReturn)
{
    openCheck();
    EXPECT_TRUE(check->closesOnOutsideTouch());
    tap(centreOf(*check->find("bg_img")));
    EXPECT_FALSE(closed()) << "a touch inside";

    answerBox()->openKeyboard();
    // Return disarms closing on an outside touch. Without that, the touch that follows the typing
    // would throw the check away.
    answerBox()->pressReturn();
    EXPECT_FALSE(check->closesOnOutsideTouch());
    tap({3, 3});
    step(0.3);
    EXPECT_FALSE(closed()) << "the first touch after a return only re-arms the rule";
    EXPECT_TRUE(check->closesOnOutsideTouch());
    tap({3, 3});
    step(0.3);
    EXPECT_TRUE(closed());
    // With the check closed, sending its answer event finds no handler and reports false, so a
    // late answer cannot reach the closed layer.
    EXPECT_FALSE(theHallEventMgr().sendUiHandler(E::EVENT_LOGIN_CHECK_ARITHMETIC_VAILDATE_CODE, WebAnswer{}));
}

TEST_F(LoginVerifyLayerTest, OnIosTheRootRisesWhileTheAnswerIsTyped)
{
    // The platform is set before the check opens, and the second half opens a new check after
    // switching to Android.
    host().setPlatform(host::Platform::IOS);
    openCheck();
    auto root = check->find("root");
    const float resting = root->getPositionY();
    answerBox()->openKeyboard();
    step(0.15);
    EXPECT_FLOAT_EQ(root->getPositionY(), resting + 50);
    answerBox()->pressReturn();
    step(0.15);
    EXPECT_FLOAT_EQ(root->getPositionY(), resting);

    host().setPlatform(host::Platform::Android);
    openCheck();
    // openCheck has replaced the check, so the root must be looked up again. The resting height
    // measured on the first one still serves, as both come from the same layout.
    root = check->find("root");
    answerBox()->openKeyboard();
    step(0.15);
    EXPECT_FLOAT_EQ(root->getPositionY(), resting) << "only on iOS";
}

TEST_F(LoginVerifyLayerTest, OneSpinnerAtATimeAndNoRequestWithoutANumber)
{
    openCheck();
    // The web has not been settled, so this refresh comes on top of the opening request and must
    // not add a second spinner.
    tapOn(check->find("refresh_btn"));
    size_t spinners = 0;
    for (const auto& child : check->find("bg_panel")->getChildren())
        spinners += std::dynamic_pointer_cast<host::WaitingLayer>(child) != nullptr;
    EXPECT_EQ(spinners, 1u);

    web->clear();
    // "12345" is refused as a mobile number: one log line and no request.
    openCheck("12345");
    settleWeb();
    EXPECT_TRUE(web->requests().empty());
    EXPECT_EQ(logged("without a valid mobile number"), 1u);
}

class AccountListLayerTest : public testing::LoginFixture {
protected:
    // The token picks the mode: a string is the SMS token of a mobile login, nullopt is guest
    // mode, where choosing an account stores its serial.
    std::shared_ptr<AccountListLayer> openPicker(std::optional<std::string> token)
    {
        picker = AccountListLayer::createWithData(std::move(token));
        scene->addChild(picker);
        step(0.3);
        return picker;
    }
    std::vector<std::string> listed()
    {
        std::vector<std::string> names;
        auto list = picker->find<engine::ListView>("account_list");
        // getItem gives null past the last item, which ends the loop, so the names come out in
        // list order from the top.
        for (size_t i = 0; list->getItem(i); ++i)
            names.push_back(std::dynamic_pointer_cast<engine::Text>(list->getItem(i)->findDescendantByName("item_text"))->getString());
        return names;
    }
    engine::NodePtr item(size_t i) { return picker->find<engine::ListView>("account_list")->getItem(i); }

    std::shared_ptr<AccountListLayer> picker;
};

TEST_F(AccountListLayerTest, LoginableAccountsStandFirstTheLastOfThemTopmost)
{
    theHallDataMgr().accountList = {AccountInfo{1, "A", 1, "sa"}, AccountInfo{2, "B", 0, "sb"}, AccountInfo{3, "C", 1, "sc"}};
    openPicker("sms-token-9");
    picker->setSmsMobileLoginInfo("13800000009", "1234");
    // A and C may log in (third field 1), B may not (0). The later of the two stands on top,
    // giving C, A, then B at the bottom.
    EXPECT_EQ(listed(), (Calls{"C", "A", "B"}));
    EXPECT_FALSE(std::dynamic_pointer_cast<engine::Widget>(item(2))->isEnabled()) << "B may not log in here";

    tapOn(item(2));
    EXPECT_TRUE(loginCalls().empty());

    tapOn(item(1));
    EXPECT_EQ(loginCalls(), (Calls{"PlazaController.setUserId", "PlazaController.setAccessToken",
                                   "PlazaController.setLoginMobilephoneNum", "PlazaController.setLoginType",
                                   "PlazaController.connectPlaza"}));
    EXPECT_EQ(host().plazaController().userId, 1u);
    EXPECT_EQ(engine::UserDefault::instance().getStringForKey("mobile-number"), "13800000009");
    EXPECT_EQ(host().credentialStore().read("mobile-token"), "sms-token-9");
    // The number and token were stored before the host connected.
    const auto seq = callsOf({"CredentialStore", "PlazaController"});
    auto stored = std::find(seq.begin(), seq.end(), "CredentialStore.write");
    auto connected = std::find(seq.begin(), seq.end(), "PlazaController.connectPlaza");
    EXPECT_LT(stored, connected);
    step(0.3);
    EXPECT_EQ(picker->getParent(), scene.get()) << "it stays until the scene changes";
}

TEST_F(AccountListLayerTest, GuestModeStoresTheChosenSerial)
{
    theHallDataMgr().accountList = {AccountInfo{1, "A", 1, "serial-a"}, AccountInfo{2, "B", 1, "serial-b"}};
    openPicker(std::nullopt);
    EXPECT_EQ(listed(), (Calls{"B", "A"}));
    // B, the later account, stands on top, so index 1 is A and its serial is the one expected.
    tapOn(item(1));
    EXPECT_EQ(host().plazaController().guestSerial, "serial-a");
    EXPECT_EQ(TmClientLogic::storedGuestSerial(), "serial-a");
    EXPECT_FALSE(engine::UserDefault::instance().hasKey("GuestSerial")) << "kept in the protected storage only";
}

TEST_F(AccountListLayerTest, AnEmptyListClosesThePickerAndCancelCloses)
{
    theHallDataMgr().accountList.clear();
    openPicker(std::nullopt);
    // An empty list leaves nothing to choose, so the picker goes away without a tap.
    step(0.3);
    EXPECT_EQ(picker->getParent(), nullptr);

    theHallDataMgr().accountList = {AccountInfo{1, "A", 1, ""}};
    openPicker(std::nullopt);
    tapOn(picker->find("cancel_btn"));
    step(0.3);
    EXPECT_EQ(picker->getParent(), nullptr);
}

} // namespace
} // namespace hall
