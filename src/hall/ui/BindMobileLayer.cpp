/*
 * Runs the bind dialog as a chain of button clicks and web answers. Three buttons take turns: the
 * obtain button gives way to the timer button on a click, and the timer button to the reobtain
 * button when the count runs out. Both obtain clicks lead to one handler, which checks the number,
 * starts the countdown and asks for the SMS code. Saving sends the code and number; a successful
 * answer sets _isBound, stores the number in the hall data, notifies the event hub and closes the
 * dialog. onExit then uses _isBound and _roomInfo to decide whether a room is entered.
 */
#include "hall/ui/BindMobileLayer.h"

#include "engine/base/Director.h"
#include "engine/base/TextReplace.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "hall/core/AccountChecks.h"
#include "hall/config/ClientString.h"
#include "hall/config/HallConstants.h"
#include "hall/core/AnswerRecords.h"
#include "hall/core/TmApiRequest.h"
#include "hall/common/WebAnswer.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/ui/ToastLayer.h"
#include "host/HostObjects.h"
#include "host/MessageBoxLayer.h"
#include "host/RoomController.h"
#include "host/WaitingLayer.h"

namespace hall {

namespace {

using engine::EditBox;

constexpr size_t kNumberLength = 11;

} // namespace

BindMobileLayer::BindMobileLayer(Key key) : TextFieldDialog(key) {}

std::shared_ptr<BindMobileLayer> BindMobileLayer::create() { return make<BindMobileLayer>(); }

void BindMobileLayer::onCreate()
{
    setName("BindMobileLayer");
    loadLayout(kLayout);
    setBody(find("bg_img"));
    Field numberField = field(int(kNumberLength), 0, EditBox::InputMode::PhoneNumber);
    numberField.onReturn = [this](EditBox& box) { onNumberReturn(box); };
    _mobileBox = makeEditBox("mobile_num_bg_img/mobile_num_textfield", numberField);
    _codeBox = makeEditBox("verify_code_bg_img/verify_code_textfield", field(11, kCodeLift, EditBox::InputMode::Numeric));
    if (auto tip = find<engine::Text>("tip_text")) {
        tip->setString("");
        tip->setVisible(false);
    }
    if (auto close = find<engine::Button>("close_btn"))
        close->addClickEventListener([this](engine::Widget&) { onClose(); });
    if (auto save = find<engine::Button>("save_btn"))
        save->addClickEventListener([this](engine::Widget&) { onSaveClick(); });
    // Starts visible but disabled: onNumberReturn enables it once the number has 11 characters.
    if ((_obtainBtn = find<engine::Button>("obtain_btn"))) {
        _obtainBtn->setVisible(true);
        _obtainBtn->setEnabled(false);
        _obtainBtn->addClickEventListener([this](engine::Widget&) { onObtainClick(_obtainBtn); });
    }
    if ((_reobtainBtn = find<engine::Button>("reobtain_btn"))) {
        _reobtainBtn->setVisible(false);
        _reobtainBtn->addClickEventListener([this](engine::Widget&) { onObtainClick(_reobtainBtn); });
    }
    if ((_timerBtn = find<engine::Button>("timer_btn"))) {
        _timerBtn->setVisible(false);
        _timerBtn->setEnabled(false);
    }
}

void BindMobileLayer::showTip(std::string_view text, const char* titleImage)
{
    if (auto tip = find<engine::Text>("tip_text")) {
        tip->setString(std::string(text));
        tip->setVisible(true);
    }
    if (auto title = find<engine::ImageView>("title")) {
        title->loadTexture(titleImage);
        title->ignoreContentAdaptWithSize(true);
    }
}

void BindMobileLayer::showWithExchange() { showTip(ClientString::STRING_EXCHANGE_BIND_PHONE, kExchangeTitle); }

// Keeps the room for onExit, which enters it only after a successful bind. showWithExchange stores
// none, so that variant enters nothing.
void BindMobileLayer::showWithSysProperty(const std::shared_ptr<host::RoomInfo>& room)
{
    showTip(ClientString::STRING_SYS_PROPERTY_BIND_PHONE, kSysPropertyTitle);
    _roomInfo = room;
}

void BindMobileLayer::onEnter() { showEnterAnimation(_rootNode); }

void BindMobileLayer::onExit()
{
    unschedule(kCountdownTimer);
    // The room that needed the bound phone, in the next frame, once the bound dialog has gone.
    if (_isBound && _roomInfo) {
        auto room = std::move(_roomInfo);
        _roomInfo.reset();
        // The task holds the room pointer and not this, since the dialog may be gone by then; the
        // host, too, is checked only when the task runs.
        engine::Director::instance().runOnMainThread([room] {
            if (host::hostExists())
                host::theRoomController().EnterRoom(room);
        });
    }
}

std::string BindMobileLayer::number() const { return _mobileBox ? _mobileBox->getText() : std::string(); }

// Acts on whichever obtain button is showing. During the countdown both are hidden, so an edit
// then changes neither.
void BindMobileLayer::onNumberReturn(const engine::EditBox& box)
{
    const bool complete = AccountChecks::utf8Length(box.getText()) == kNumberLength;
    if (!complete) {
        if (_reobtainBtn && _reobtainBtn->isVisible())
            _reobtainBtn->setEnabled(false);
        return;
    }
    if (_obtainBtn && _obtainBtn->isVisible() && !_obtainBtn->isEnabled())
        _obtainBtn->setEnabled(true);
    else if (_reobtainBtn && _reobtainBtn->isVisible() && !_reobtainBtn->isEnabled())
        _reobtainBtn->setEnabled(true);
}

void BindMobileLayer::onObtainClick(const std::shared_ptr<engine::Button>& pressed)
{
    // Checked again at the click, because the button's state rests on length alone. A number that
    // fails starts no countdown and sends no request.
    const std::string phone = number();
    if (auto error = AccountChecks::mobileNumberError(phone)) {
        ToastLayer::show(*error);
        return;
    }
    if (pressed)
        pressed->setVisible(false);
    // The countdown starts with the click, not with the answer, and onSmsAnswer does not stop it,
    // so a refused request waits it out as well.
    startCountdown();
    host::WaitingLayer::show(true);
    theTmApiRequest().requestSMS(phone, {lifetime(), [this](bool ok, const nlohmann::json& data) {
                                              onSmsAnswer(answerRecord<SmsCodeAnswer>(ok, data));
                                          }});
}

void BindMobileLayer::startCountdown()
{
    if (_timerBtn) {
        _timerBtn->setTag(kCountdownSeconds);
        _timerBtn->setTitleText(std::to_string(kCountdownSeconds));
        _timerBtn->setVisible(true);
    }
    if (!isCountingDown())
        schedule(kCountdownTimer, [this](double) { onCountdownTick(); }, 1.0);
}

// The button's tag is the counter. From 30 the first tick shows 29, the thirtieth shows 0, and the
// thirty-first gets -1, hides the timer and offers the reobtain button.
void BindMobileLayer::onCountdownTick()
{
    // Without a timer button there is no count to read, so -1 ends the countdown on the first
    // tick.
    const int left = _timerBtn ? _timerBtn->getTag() - 1 : -1;
    if (left >= 0) {
        _timerBtn->setTag(left);
        _timerBtn->setTitleText(std::to_string(left));
        return;
    }
    if (_timerBtn)
        _timerBtn->setVisible(false);
    if (_reobtainBtn)
        _reobtainBtn->setVisible(true);
    unschedule(kCountdownTimer);
}

void BindMobileLayer::onSmsAnswer(const WebAnswerOf<SmsCodeAnswer>& answer)
{
    host::WaitingLayer::show(false);
    // Stays silent for a success and for an answer that did not arrive; only an arrived refusal
    // shows a toast.
    if (!answer.arrived || answer.record.IsSucceed)
        return;
    ToastLayer::show(answer.messageOr(ClientString::STRING_FAILED_TO_GET_DATA));
}

void BindMobileLayer::onSaveClick()
{
    const std::string phone = number();
    if (auto error = AccountChecks::mobileNumberError(phone)) {
        ToastLayer::show(*error);
        return;
    }
    const std::string code = _codeBox ? _codeBox->getText() : std::string();
    if (code.empty()) {
        ToastLayer::show(ClientString::STRING_ENTER_VERIFYCODE);
        return;
    }
    host::WaitingLayer::show(true);
    // The number is captured by value, so the one stored on success is the one sent, even if the
    // box is edited meanwhile.
    theTmApiRequest().requestBindMobile(code, phone, {lifetime(), [this, phone](bool ok, const nlohmann::json& data) {
                                                          onBindAnswer(WebAnswer::decode(ok, data), phone);
                                                      }});
}

void BindMobileLayer::onBindAnswer(const WebAnswer& answer, const std::string& phone)
{
    host::WaitingLayer::show(false);
    if (!answer.arrived)
        return;
    if (!answer.isSuccess) {
        if (answer.message && *answer.message == ClientString::STRING_USER_INFO_SESSIONKEY)
            ToastLayer::show(ClientString::STRING_USER_INFO_LOGIN);
        else
            ToastLayer::show(answer.messageOr(ClientString::STRING_FAILED_TO_GET_DATA));
        return;
    }
    // Must be set before onClose below, since onExit reads it to decide on entering the room.
    _isBound = true;
    // Stored before the event goes out, so a handler that reads the hall data finds the new
    // number.
    theHallDataMgr().mobilePhone = phone;
    auto& hub = theHallEventMgr();
    hub.sendUiHandler(HallEventType::EVENT_BINDED_MOBILE);
    std::string text(ClientString::STRING_BIND_MOBILE_SUCCEED);
    engine::replaceAll(text, "$MobileNumber$", phone);
    // The box outlives this dialog; the hub it tells is the hall's own.
    host::MessageBoxLayer::show(text, HallConstants::MSGBOX_TYPE_OK, [&hub](host::MessageBoxLayer& box) {
        if (box.getResult() == HallConstants::MSGBOX_RESULT_OK)
            hub.sendUiHandler(HallEventType::EVENT_BINDED_MOBILE_CLICKED);
    });
    theTmApiRequest().requestGetReliefWealthInfo();
    onClose();
}

// onExit stops the timer too, for a removal that does not come through here.
void BindMobileLayer::onClose() { closeOnce(false, [this] { unschedule(kCountdownTimer); }); }

} // namespace hall
