// The bank: the deposit and withdrawal page (what stays in the hand and in the bank, moved with
// plus, minus, reset and the slider; one deposit or withdraw button for the plan) and the bank
// password page. Answers show as short toasts; a withdrawal refused for its password ends the
// bank and asks for the password again.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/ui/EditBox.h"
#include "hall/common/TextFieldDialog.h"
#include "hall/common/HallScreens.h"
#include "hall/ui/BankNumbers.h"

namespace engine {
class Button;
class ImageView;
class Slider;
class Text;
class Widget;
} // namespace engine

namespace hall {

class BankLayer : public TextFieldDialog, public BankScreen {
public:
    static constexpr const char* kLayout = "ui/ui_3/bank_layer.csb";
    static constexpr const char* kAnalyticsLabel = "bank_layer";
    static constexpr const char* kOkImage = "images/Common3/btn_2.png";
    static constexpr const char* kOkLabelImage = "images/Common3/ok.png";
    static constexpr int kMaxPassword = 18;
    static constexpr float kIosLift = 80;
    static constexpr double kAnswerToastSeconds = 1;

    explicit BankLayer(Key key);
    static std::shared_ptr<BankLayer> create();

    void setBankWealth(int64_t wealth) override;
    void onClose() override;

    // The new bank password's first failing test, in the dialog's order; none when it passes.
    static std::optional<std::string_view> passwordChangeError(std::string_view oldPassword, std::string_view newPassword,
                                                               std::string_view repeated);
    // The toast of a deposit or withdrawal answer.
    static std::string_view depositText(int code);
    static std::string_view withdrawText(int code);

    const BankNumbers& numbers() const { return m_numbers; }
    bool showsPasswordPage() const;

protected:
    void onCreate() override;
    void onEnter() override;

private:
    void findWidgets();
    void bindButtons();
    void showPage(bool passwords);
    void display(bool afterOperation = false);
    void deposit();
    void withdraw();
    void modifyPassword();
    void onDeposit(int code);
    void onWithdraw(int code);
    void onModifyBankPass(int code);
    void leaveForLogin();
    static int64_t hand();
    static void logEvent(std::string_view name, std::optional<int> result = std::nullopt);

    BankNumbers m_numbers;
    bool _bBankOperate = false;
    bool _bModifyOperate = false;
    bool _bOkCancel = false;
    std::string m_newPassword; // the change being sent, until its answer

    engine::NodePtr _makeBankPanel;
    engine::NodePtr _modifyPwdPanel;
    engine::NodePtr _accessWealthImg;
    engine::NodePtr _modifyPwdImg;
    std::shared_ptr<engine::Button> _cancelBtn;
    std::shared_ptr<engine::Widget> _depositBtn;
    std::shared_ptr<engine::Widget> _takeOutBtn;
    std::shared_ptr<engine::Text> _moneyText;
    std::shared_ptr<engine::Text> _depositText;
    std::shared_ptr<engine::Slider> _slider;
    engine::EditBoxPtr _oldPwdBox;
    engine::EditBoxPtr _newPwdBox;
    engine::EditBoxPtr _reinputPwdBox;
};

} // namespace hall
