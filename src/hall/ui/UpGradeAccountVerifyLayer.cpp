/*
 * Guards the sending of the SMS code with a picture to be typed off. Entering the dialog requests
 * a picture, a refresh requests another, and a submit sends the typed text with the number, so
 * setTelNum() has to be called before that. Each request raises the waiting layer and its answer
 * takes it down. A passed check closes the dialog and starts the countdown of the parent.
 */
#include "hall/ui/UpGradeAccountVerifyLayer.h"

#include <nlohmann/json_fwd.hpp>

#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "hall/common/VerifyPicture.h"
#include "hall/config/ClientString.h"
#include "hall/core/TmApiRequest.h"
#include "hall/common/WebAnswer.h"
#include "hall/ui/ToastLayer.h"
#include "hall/ui/UpGradeAccountLayer.h"
#include "host/WaitingLayer.h"

namespace hall {

UpGradeAccountVerifyLayer::UpGradeAccountVerifyLayer(Key key) : VerifyPictureDialog(key) {}

std::shared_ptr<UpGradeAccountVerifyLayer> UpGradeAccountVerifyLayer::create() { return make<UpGradeAccountVerifyLayer>(); }

void UpGradeAccountVerifyLayer::onCreate()
{
    buildPictureCheck("UpGradeAccountVerifyLayer", kLayout, [this] { onSubmitBtnClick(); }, [this] { onRefreshBtnClick(); });
}

void UpGradeAccountVerifyLayer::onEnter()
{
    showEnterAnimation(_rootNode);
    requestPicture(false);
}

void UpGradeAccountVerifyLayer::requestPicture(bool refresh)
{
    host::WaitingLayer::show(true);
    theTmApiRequest().requestUpgradeAccountVerifyImg(
        {m_answers, [this, refresh](bool ok, const nlohmann::json& data) { onPicture(WebAnswer::decode(ok, data), refresh); }});
}

void UpGradeAccountVerifyLayer::onRefreshBtnClick() { requestPicture(true); }

void UpGradeAccountVerifyLayer::onPicture(const WebAnswer& answer, bool refresh)
{
    host::WaitingLayer::show(false);
    auto picture = verifyPictureOf(answer);
    // Without a usable picture the one on show, if there is one, stays.
    if (!picture)
        return;
    // A refresh gives the picture on show the new texture.
    if (refresh && _verifySprite) {
        _verifySprite->setTexture(picture->getTexture());
        // The rectangle goes with the texture: a new picture of another size would otherwise be
        // cut to the old one's area.
        _verifySprite->setTextureRect(picture->getTextureRect());
        return;
    }
    placeVerifyPicture(_verifySprite, std::move(picture), _panel, _pictureMark);
}

void UpGradeAccountVerifyLayer::onSubmitBtnClick()
{
    host::WaitingLayer::show(true);
    // If the layout gave no input box, an empty text is sent and the server decides.
    theTmApiRequest().requestValidateCode(_verifyEditBox ? _verifyEditBox->getText() : std::string(), _telNum,
                                          {m_answers, [this](bool ok, const nlohmann::json& data) {
                                               onCheckAnswer(WebAnswer::decode(ok, data));
                                           }});
}

void UpGradeAccountVerifyLayer::onCheckAnswer(const WebAnswer& answer)
{
    host::WaitingLayer::show(false);
    if (!answer.arrived || !answer.isSuccess) {
        ToastLayer::show(answer.messageOr(ClientString::STRING_GET_SMS_VERIFY_CODE_FAILED));
        return;
    }
    // A passed check may carry a message too; an empty one would only put up a blank notice.
    if (answer.message && !answer.message->empty())
        ToastLayer::show(*answer.message);
    // Fetched before onClose(), since a closed dialog may no longer have a parent. The pointer
    // also keeps the parent alive until the countdown has started; under any other parent no
    // countdown starts.
    auto parent = std::dynamic_pointer_cast<UpGradeAccountLayer>(getParentPtr());
    onClose();
    if (parent)
        parent->startTimer();
}

void UpGradeAccountVerifyLayer::onClose()
{
    closeOnce(false);
}

} // namespace hall
