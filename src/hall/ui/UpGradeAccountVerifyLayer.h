// The picture check before the upgrade's SMS code: a passed check has the code sent, closes this
// dialog and starts its parent upgrade dialog's countdown; a failed one leaves it open.
#pragma once

#include <memory>
#include <string>

#include "hall/common/VerifyPictureDialog.h"
#include "hall/common/HallScreens.h"
#include "hall/mgrs/UiHandlerOwner.h"

namespace hall {

class WebAnswer;

class UpGradeAccountVerifyLayer : public VerifyPictureDialog, public Screen {
public:
    static constexpr const char* kLayout = "ui/ui_3/upgrade_account_verify.csb";

    explicit UpGradeAccountVerifyLayer(Key key);
    static std::shared_ptr<UpGradeAccountVerifyLayer> create();

    // The number, as the validated text it was given.
    void setTelNum(const std::string& number) { _telNum = number; }

    void onSubmitBtnClick();
    void onRefreshBtnClick();
    void onClose() override;

protected:
    void onCreate() override;
    void onEnter() override;

private:
    void requestPicture(bool refresh);
    void onPicture(const WebAnswer& answer, bool refresh);
    void onCheckAnswer(const WebAnswer& answer);

    std::string _telNum;
    UiHandlerOwner m_answers{"UpGradeAccountVerifyLayer"};
};

} // namespace hall
