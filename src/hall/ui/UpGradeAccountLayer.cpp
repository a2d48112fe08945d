/*
 * Turns a guest into a mobile account from three fields: number, code and password. Asking for a
 * code validates the number and opens the picture check as a child, which calls startTimer() back
 * on this dialog once passed; saving validates all three, sends them and leaves the rest to
 * onUpgradeAnswer(). That answer updates the user first, then the saved account copied from it,
 * then the hall's number, and closes the dialog. The countdown is a scheduled timer whose
 * remaining seconds live in the tag of the resend button, and every way out of the dialog stops
 * it.
 */
#include "hall/ui/UpGradeAccountLayer.h"

#include "engine/base/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "hall/core/AccountChecks.h"
#include "hall/config/AnalyticsEventIds.h"
#include "hall/config/ClientString.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/config/HallConstants.h"
#include "hall/config/ServiceString.h"
#include "hall/core/TmApiRequest.h"
#include "hall/common/WebAnswer.h"
#include "hall/common/ModuleRegistry.h"
#include "hall/mgrs/AudioMgr.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/ui/ToastLayer.h"
#include "hall/ui/UpGradeAccountVerifyLayer.h"
#include "host/HostObjects.h"
#include "host/WaitingLayer.h"

namespace hall {

namespace {

using engine::EditBox;

// A box the layout did not provide reads as empty text, which then goes through the same checks as
// an empty field.
std::string textOf(const engine::EditBoxPtr& box) { return box ? box->getText() : std::string(); }

} // namespace

UpGradeAccountLayer::UpGradeAccountLayer(Key key) : TextFieldDialog(key) {}

std::shared_ptr<UpGradeAccountLayer> UpGradeAccountLayer::create() { return make<UpGradeAccountLayer>(); }

void UpGradeAccountLayer::onCreate()
{
    setName("UpGradeAccountLayer");
    loadLayout(kLayout);
    setBody(find("bg_img"));
    _mobileBox = makeEditBox("mobile_num_bg_img/mobile_num_textfield", field(11, 0, EditBox::InputMode::PhoneNumber));
    _codeBox = makeEditBox("verify_code_bg_img/verify_code_textfield", field(8, 100));
    _pwdBox = makeEditBox("pwd_bg_img/pwd_textfield",
                          field(18, 100, EditBox::InputMode::SingleLine, EditBox::InputFlag::Password));
    if (auto close = find<engine::Button>("close_btn"))
        close->addClickEventListener([this](engine::Widget&) { onClose(); });
    if (auto save = find<engine::Button>("save_btn"))
        save->addClickEventListener([this](engine::Widget&) { onSaveBtnClick(); });
    // The two code buttons take turns: this one shows until the first countdown starts, then the
    // resend button replaces it for good. Both lead to onGetCodeBtnClick().
    if ((_obtainBtn = find<engine::Button>("obtain_btn"))) {
        _obtainBtn->setVisible(true);
        _obtainBtn->addClickEventListener([this](engine::Widget&) { onGetCodeBtnClick(); });
    }
    if ((_reobtainBtn = find<engine::Button>("reobtain_btn"))) {
        _reobtainBtn->setVisible(false);
        _reobtainBtn->setTitleText("");
        _reobtainBtn->addClickEventListener([this](engine::Widget&) { onGetCodeBtnClick(); });
        _reobtainCaption = find(_reobtainBtn, "label_img");
    }
    // Pairs each label with its handler as a member pointer. The init-capture below is needed
    // because C++17 does not let a lambda capture a structured binding by its plain name.
    for (const auto& [name, onClick] : {std::pair{"agreement_label", &UpGradeAccountLayer::onAgreementClick},
                                        std::pair{"has_account_label", &UpGradeAccountLayer::onHasAccountClick}})
        if (auto label = find<engine::Widget>(name)) {
            label->setTouchEnabled(true);
            label->addClickEventListener([this, onClick = onClick](engine::Widget&) { (this->*onClick)(); });
        }
}

void UpGradeAccountLayer::onEnter() { showEnterAnimation(_rootNode); }

void UpGradeAccountLayer::onExit() { stopTimer(); }

void UpGradeAccountLayer::onGetCodeBtnClick()
{
    const std::string number = textOf(_mobileBox);
    // The number is checked before the dialog opens, so the picture check only ever receives one
    // that passed.
    if (auto error = AccountChecks::mobileNumberError(number)) {
        ToastLayer::show(*error);
        return;
    }
    auto check = UpGradeAccountVerifyLayer::create();
    check->setTelNum(number);
    // It has to be a direct child: after a passed check it looks for its parent to start the
    // countdown.
    addChild(check);
}

void UpGradeAccountLayer::startTimer()
{
    // No timer is scheduled without the button, which is why onCountdownTick() can use it
    // unchecked.
    if (!_reobtainBtn)
        return;
    // The tag is the counter itself, so other code must not use this button's tag while the
    // countdown runs.
    _reobtainBtn->setTag(kCountdownSeconds);
    if (_reobtainCaption)
        _reobtainCaption->setVisible(false);
    _reobtainBtn->setEnabled(false);
    _reobtainBtn->setVisible(true);
    if (_obtainBtn)
        _obtainBtn->setVisible(false);
    _reobtainBtn->setTitleText(std::to_string(kCountdownSeconds));
    schedule(kCountdownTimer, [this](double) { onCountdownTick(); }, 1.0);
}

bool UpGradeAccountLayer::isCountingDown() const { return isScheduled(kCountdownTimer); }

void UpGradeAccountLayer::onCountdownTick()
{
    // From 30, the first tick shows 29 and the thirtieth shows 0; the thirty-first reaches -1,
    // brings the caption back and enables the button.
    const int left = _reobtainBtn->getTag() - 1;
    _reobtainBtn->setTag(left);
    if (left >= 0) {
        _reobtainBtn->setTitleText(std::to_string(left));
        return;
    }
    if (_reobtainCaption)
        _reobtainCaption->setVisible(true);
    _reobtainBtn->setEnabled(true);
    _reobtainBtn->setTitleText("");
    stopTimer();
}

void UpGradeAccountLayer::stopTimer() { unschedule(kCountdownTimer); }

void UpGradeAccountLayer::onSaveBtnClick()
{
    host::theAnalyticsMgr().LogEvent(std::string(ANALYTICS_EVENT_ID_UPGRADE_ACCOUNT), "upgrade_account_layer", 0);
    const std::string number = textOf(_mobileBox), code = textOf(_codeBox), password = textOf(_pwdBox);
    if (auto error = AccountChecks::upgradeError(number, code, password)) {
        ToastLayer::show(*error);
        return;
    }
    // The converted password is sent, not the typed one; onUpgradeAnswer() stores the same kind of
    // value for the user.
    pwdString = host::thePlazaController().getUserPassword(password);
    host::WaitingLayer::show(true);
    theTmApiRequest().requestGuestNormal(
        number, pwdString, code, { lifetime(), [this, number](bool ok, const nlohmann::json& data) {
                                      onUpgradeAnswer(WebAnswer::decode(ok, data), number);
                                  } });
}

void UpGradeAccountLayer::onUpgradeAnswer(const WebAnswer& answer, const std::string& number)
{
    // Taken down before any branch, so the waiting layer goes on failure as well.
    host::WaitingLayer::show(false);
    // No answer and a refusal end alike: a notice, nothing changed, and the dialog stays open for
    // another try.
    if (!answer.arrived || !answer.isSuccess) {
        ToastLayer::show(answer.messageOr(ClientString::STRING_FAILED_TO_GET_DATA));
        return;
    }
    const std::string digest = host::thePlazaController().getUserPassword(textOf(_pwdBox));
    auto& me = host::theMyself();
    me.SetPasswd(digest);
    me.SetUserType(ServiceString::UserDefine::UT_NORMAL);
    me.SetBankPasswd(HallConstants::DEFAULT_BANK_PASSWORD());
    auto& config = host::theConfigMgr();
    // Only an account already saved under this id is updated; none is added. The edit is made on a
    // copy and takes effect with SaveAccount(). It reads the password back from the user, so
    // SetPasswd() has to come earlier.
    if (auto saved = config.FindAccountById(me.GetId())) {
        host::SavedAccount account = *saved;
        account.faceId = me.GetFaceId();
        account.userId = me.GetId();
        account.userName = me.GetAccount();
        account.userPasswd = me.GetPasswd();
        account.customFaceId = me.GetCustomFace();
        config.SaveAccount(account);
    }
    ToastLayer::show(ClientString::STRING_UPGRADE_ACCOUNT_SUCCESS);
    // Stored before the event goes out, so a handler that reads the number finds the new one.
    theHallDataMgr().mobilePhone = number;
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_BINDED_MOBILE);
    removeAtOnce();
}

void UpGradeAccountLayer::onAgreementClick()
{
    theAudioMgr().playClick();
    auto page = requireHall<WebViewScreen>("ui.WebViewLayer");
    auto node = nodeOf(page);
    if (!node)
        return;
    auto& config = theHallConfigMgr();
    // The configuration is loaded on demand, only when no site address is there yet.
    if (config._webSiteUrl.empty())
        config.loadConfig();
    // Trimmed on a copy, leaving the configuration as it is. kAgreementPage starts with a slash,
    // so a site ending in two loses both and the joined address has one.
    std::string site = config._webSiteUrl;
    while (!site.empty() && site.back() == '/')
        site.pop_back();
    addChild(node);
    page->loadURL(site + kAgreementPage);
}

void UpGradeAccountLayer::onHasAccountClick()
{
    host::theAnalyticsMgr().LogEvent(std::string(ANALYTICS_EVENT_ID_SWITCH_ACCOUNT), "setting_layer", 0);
    theAudioMgr().playClick();
    host::theAppDelegateBase().logout();
    auto login = std::dynamic_pointer_cast<engine::Scene>(
        nodeOf(theModuleRegistry().create<LoginSceneScreen>(std::string(UIBehave) + ".ui.LoginScene", true)));
    // If the login scene cannot be made, the current scene stays, but the user is already logged
    // out and this dialog still closes.
    if (login)
        engine::Director::instance().replaceScene(login);
    removeAtOnce();
}

void UpGradeAccountLayer::removeAtOnce()
{
    markClosing();
    stopTimer();
    // Removal can drop the last reference to this dialog while its own method is running; keep
    // holds it until the return.
    auto keep = self();
    removeFromParent();
}

void UpGradeAccountLayer::onClose()
{
    closeOnce(false, [this] { stopTimer(); });
}

} // namespace hall
