/*
 * Asks the web API for a picture question on a phone number, sends the typed answer and acts on
 * the verdict. Answers come back as hall events; each request puts up the waiting sign and each
 * callback takes it down before looking at the answer. setTelNum has to be called before the layer
 * enters, since entering asks for the first picture. Without a valid number nothing is sent and no
 * waiting sign appears.
 */
#include "hall/ui/LoginVerifyLayer.h"

#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "hall/core/AccountChecks.h"
#include "hall/common/HallLog.h"
#include "hall/common/VerifyPicture.h"
#include "hall/config/ClientString.h"
#include "hall/core/TmApiRequest.h"
#include "hall/common/WebAnswer.h"
#include "hall/mgrs/AudioMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/ui/LoginLayer.h"
#include "hall/ui/ToastLayer.h"

namespace hall {

LoginVerifyLayer::LoginVerifyLayer(Key key, std::optional<engine::Color4B> mask) : VerifyPictureDialog(key, mask) {}

std::shared_ptr<LoginVerifyLayer> LoginVerifyLayer::create(std::optional<engine::Color4B> mask)
{
    return make<LoginVerifyLayer>(mask);
}

void LoginVerifyLayer::onCreate()
{
    buildPictureCheck("LoginVerifyLayer", kLayout, [this] { onSubmitBtnClickEvent(); }, [this] { onRefreshVerifyCodeEvent(); });
    listen(HallEventType::EVENT_LOGIN_GET_ARITHMETIC_VAILDATE_CODE,
        [this](const WebAnswer& answer) { onFirstRequestVerifyImgCallback(answer); });
    listen(HallEventType::EVENT_LOGIN_CHECK_ARITHMETIC_VAILDATE_CODE,
        [this](const WebAnswer& answer) { onCheckVerifyCallback(answer); });
}

void LoginVerifyLayer::onEnter()
{
    showEnterAnimation(_rootNode);
    requestPicture();
}

std::optional<int64_t> LoginVerifyLayer::number() const
{
    auto value = AccountChecks::mobileNumberValue(_telNum);
    if (!value)
        hallWarn("picture check without a valid mobile number: nothing is asked");
    return value;
}

void LoginVerifyLayer::requestPicture()
{
    auto tel = number();
    if (!tel)
        return;
    showWaitingLayer(true);
    theTmApiRequest().requestArithmeticValidateCode(*tel);
}

void LoginVerifyLayer::onFirstRequestVerifyImgCallback(const WebAnswer& answer)
{
    showWaitingLayer(false);
    // An answer that holds no picture leaves the sprite as it is, and the refresh button can ask
    // again.
    if (auto picture = verifyPictureOf(answer))
        placeVerifyPicture(_verifySprite, std::move(picture), _panel, _pictureMark);
}

void LoginVerifyLayer::onSubmitBtnClickEvent()
{
    theAudioMgr().playClick();
    auto tel = number();
    if (!tel)
        return;
    showWaitingLayer(true);
    // Without an edit box an empty answer goes out, and the verdict is still the server's.
    theTmApiRequest().requestCheckArithmeticValidateCode(*tel, _verifyEditBox ? _verifyEditBox->getText() : std::string());
}

void LoginVerifyLayer::onCheckVerifyCallback(const WebAnswer& answer)
{
    showWaitingLayer(false);
    if (answer.arrived && answer.isSuccess) {
        if (answer.message && !answer.message->empty())
            ToastLayer::show(*answer.message);
        // The parent is taken before onClose, while this layer still hangs under it, and the
        // shared pointer keeps the panel alive through the closing. Under another kind of parent
        // the cast gives null and no countdown starts.
        auto panel = std::dynamic_pointer_cast<LoginLayer>(getParentPtr());
        onClose();
        if (panel)
            panel->startTimer();
        return;
    }
    ToastLayer::show(answer.messageOr(ClientString::STRING_GET_SMS_VERIFY_CODE_FAILED));
    // Takes the refresh button's path, so the old text is cleared before the new picture is asked
    // for.
    onRefreshVerifyCodeEvent();
}

void LoginVerifyLayer::onRefreshVerifyCodeEvent()
{
    theAudioMgr().playClick();
    if (_verifyEditBox)
        _verifyEditBox->setText("");
    requestPicture();
}

void LoginVerifyLayer::showWaitingLayer(bool show)
{
    // Removing needs no panel, but showing does, as the sign is placed in it.
    if (!show)
        _waiting.remove();
    else if (_panel)
        _waiting.show(*_panel);
}

void LoginVerifyLayer::onClose() { closeOnce(false, [this] { _waiting.remove(); }); }

} // namespace hall
