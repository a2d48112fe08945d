// The login panel: account name and password (with the host's saved accounts in a drop-down), or
// mobile number and SMS code; one page, chosen by the host's switch option when it is built. It
// hands the host only password digests, never the typed text.
#pragma once

#include <memory>
#include <string>

#include "hall/common/TextFieldDialog.h"
#include "hall/common/HallScreens.h"

namespace engine {
class Button;
class ScrollView;
class Text;
} // namespace engine

namespace host {
class SavedAccount;
}

namespace hall {

class WebAnswer;
struct AccountListAnswer;
template <class Record>
struct WebAnswerOf;

class LoginLayer : public TextFieldDialog, public Screen {
public:
    static constexpr const char* kLayout = "ui/ui_3/login_layer.csb";
    static constexpr const char* kPasswordMask = "*******";
    static constexpr int kCountdownSeconds = 90;
    static constexpr const char* kCountdownTimer = "sms_countdown";
    static constexpr const char* kSecurityPage = "/security/index?site=0";

    explicit LoginLayer(Key key);
    static std::shared_ptr<LoginLayer> create();

    bool isMobilePage() const { return m_mobilePage; }

    // --- account page ---
    void updateAccountChange(const std::shared_ptr<host::SavedAccount>& account);
    void setUserPwd(const std::string& digest);
    // The digest a login sends: the saved one while the field stands for it, else the host's
    // digest of the typed text.
    std::string getUserPwd();
    void updateAccountList();
    void accountLogin();

    // --- mobile page ---
    // Shows the first failed test's toast; false when one failed.
    bool checkMobileNumber(const std::string& number);
    void getSmsVerifyCodeBtnClick();
    // The resend countdown; the picture check calls it after a passed check.
    void startTimer();
    bool isCountingDown() const;
    void mobileLogin();

    void onClose() override;

protected:
    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    void onTouchEnded(engine::Touch& touch, engine::Event& event) override;

private:
    void makeEditBoxes();
    void setDropDownVisible(bool visible);
    void stopTimer();
    void onCountdownTick();
    void onPlazaInitFinished();
    void onCheckSmsVerifyCodeCallback(const WebAnswerOf<AccountListAnswer>& answer);
    void openSecurityPage();

    bool m_mobilePage = false;
    std::string _pwdString;
    // The password field stands for the saved digest in _pwdString (not for typed text).
    bool m_pwdIsSaved = false;
    engine::EditBoxPtr _accEditBox;
    engine::EditBoxPtr _pwdEditBox;
    engine::EditBoxPtr _mobileEditBox;
    engine::EditBoxPtr _verifyEditBox;
    engine::NodePtr _exampleItem;
    std::shared_ptr<engine::ScrollView> _accountList;
    std::shared_ptr<engine::Button> _getCodeBtn;
    std::shared_ptr<engine::Text> _countdownNum;
};

} // namespace hall
