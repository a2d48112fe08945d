// The guest's upgrade to a mobile account: number, SMS code (asked for through the picture check
// of UpGradeAccountVerifyLayer, then a 30-second wait before another) and password; the web API
// upgrades, then the user, its saved account and the hall's bound number follow.
#pragma once

#include <memory>
#include <string>

#include "hall/common/TextFieldDialog.h"
#include "hall/common/HallScreens.h"

namespace engine {
class Button;
}

namespace hall {

class WebAnswer;

class UpGradeAccountLayer : public TextFieldDialog, public Screen {
public:
    static constexpr const char* kLayout = "ui/ui_3/upgrade_account_ui.csb";
    static constexpr int kCountdownSeconds = 30;
    static constexpr const char* kCountdownTimer = "upgrade_countdown";
    static constexpr const char* kAgreementPage = "/notice/userargeement.html";

    explicit UpGradeAccountLayer(Key key);
    static std::shared_ptr<UpGradeAccountLayer> create();

    void onGetCodeBtnClick();
    // The resend countdown; the picture check calls it after a passed check.
    void startTimer();
    bool isCountingDown() const;
    void onSaveBtnClick();
    void onAgreementClick();
    void onHasAccountClick();
    void onClose() override;

protected:
    void onCreate() override;
    void onExit() override;
    void onEnter() override;

private:
    void onCountdownTick();
    void stopTimer();
    void onUpgradeAnswer(const WebAnswer& answer, const std::string& number);
    void removeAtOnce();

    engine::EditBoxPtr _mobileBox;
    engine::EditBoxPtr _codeBox;
    engine::EditBoxPtr _pwdBox;
    std::shared_ptr<engine::Button> _obtainBtn;
    std::shared_ptr<engine::Button> _reobtainBtn;
    engine::NodePtr _reobtainCaption;
    std::string pwdString;
};

} // namespace hall
