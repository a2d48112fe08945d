// Binds a mobile number to the account: an 11-digit number, an SMS code asked for through the web
// API (then a 30-second countdown before asking again) and the bind itself. The exchange variant
// asks for the binding before a prize exchange; the room variant enters the room that needed it
// once the bound dialog has left.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "hall/common/AccountRecords.h"
#include "hall/common/TextFieldDialog.h"
#include "hall/common/WebAnswer.h"
#include "hall/common/HallScreens.h"

namespace engine {
class Button;
}

namespace hall {

class WebAnswer;

class BindMobileLayer : public TextFieldDialog, public BindMobileScreen {
public:
    static constexpr const char* kLayout = "ui/ui_3/bind_mobile_ui.csb";
    static constexpr const char* kExchangeTitle = "images/Exchange/exchange_title.png";
    static constexpr const char* kSysPropertyTitle = "images/Hall3/SysProperty/title.png";
    static constexpr int kCountdownSeconds = 30;
    static constexpr const char* kCountdownTimer = "bind_mobile_countdown";
    static constexpr float kCodeLift = 40;

    explicit BindMobileLayer(Key key);
    static std::shared_ptr<BindMobileLayer> create();

    void showWithExchange() override;
    void showWithSysProperty(const std::shared_ptr<host::RoomInfo>& room) override;

    bool isCountingDown() const { return isScheduled(kCountdownTimer); }
    bool isBound() const { return _isBound; }
    void onClose() override;

protected:
    void onCreate() override;
    void onEnter() override;
    void onExit() override;

private:
    void showTip(std::string_view text, const char* titleImage);
    void onNumberReturn(const engine::EditBox& box);
    void onObtainClick(const std::shared_ptr<engine::Button>& pressed);
    void startCountdown();
    void onCountdownTick();
    void onSmsAnswer(const WebAnswerOf<SmsCodeAnswer>& answer);
    void onSaveClick();
    void onBindAnswer(const WebAnswer& answer, const std::string& number);
    std::string number() const;

    engine::EditBoxPtr _mobileBox;
    engine::EditBoxPtr _codeBox;
    std::shared_ptr<engine::Button> _obtainBtn;
    std::shared_ptr<engine::Button> _reobtainBtn;
    std::shared_ptr<engine::Button> _timerBtn;
    std::shared_ptr<host::RoomInfo> _roomInfo;
    bool _isBound = false;
};

} // namespace hall
