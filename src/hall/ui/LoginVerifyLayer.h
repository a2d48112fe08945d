// The arithmetic picture check before an SMS code is sent: a picture with a question from the web
// API, the typed answer checked by the server. A passed check closes it and starts the login
// panel's resend countdown; a failed one brings a fresh picture.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "hall/common/LocalWaitingIndicator.h"
#include "hall/common/VerifyPictureDialog.h"

namespace hall {

class WebAnswer;

class LoginVerifyLayer : public VerifyPictureDialog {
public:
    static constexpr const char* kLayout = "ui/ui_3/login_get_sms_verify.csb";

    LoginVerifyLayer(Key key, std::optional<engine::Color4B> mask);
    static std::shared_ptr<LoginVerifyLayer> create(std::optional<engine::Color4B> mask = std::nullopt);

    // The mobile number to check: text that passed the number test.
    void setTelNum(const std::string& number) { _telNum = number; }
    bool isWaiting() const { return _waiting.isShown(); }

    void onSubmitBtnClickEvent();
    void onRefreshVerifyCodeEvent();
    void onClose() override;

protected:
    void onCreate() override;
    void onEnter() override;

private:
    void requestPicture();
    void onFirstRequestVerifyImgCallback(const WebAnswer& answer);
    void onCheckVerifyCallback(const WebAnswer& answer);
    void showWaitingLayer(bool show);
    // The number as the request takes it; none (logged) when no valid number was given.
    std::optional<int64_t> number() const;

    std::string _telNum;
    LocalWaitingIndicator _waiting;
};

} // namespace hall
