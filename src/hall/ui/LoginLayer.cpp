/*
 * Collects the credentials for one of two login ways and passes them on. On the account page the
 * password box and m_pwdIsSaved work as a pair: while the flag is set the box shows a mask and
 * _pwdString holds the saved digest, otherwise the digest is made from the typed text at login. On
 * the mobile page the SMS code goes to the web API, and the answer returns as a hall event that
 * logs in directly or opens an account picker. The panel closes when the plaza reports that its
 * initialisation has finished.
 */
#include "hall/ui/LoginLayer.h"

#include "engine/base/Touch.h"
#include "engine/ui/NodeCloner.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "hall/core/AccountChecks.h"
#include "hall/mgrs/GameClientLibUtil.h"
#include "hall/common/HallLog.h"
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
#include "hall/ui/AccountListLayer.h"
#include "hall/ui/LoginVerifyLayer.h"
#include "hall/ui/ToastLayer.h"
#include "host/HostObjects.h"
#include "host/WaitingLayer.h"

namespace hall {

namespace {

using engine::EditBox;
constexpr engine::Color3B kPlaceholderColor{202, 163, 124};
constexpr float kItemGap = 2;

void toast(std::string_view text) { ToastLayer::show(text); }

} // namespace

LoginLayer::LoginLayer(Key key) : TextFieldDialog(key) {}

std::shared_ptr<LoginLayer> LoginLayer::create() { return make<LoginLayer>(); }

void LoginLayer::onCreate()
{
    setName("LoginLayer");
    loadLayout(kLayout);
    makeEditBoxes();
    if (auto cancel = find<engine::Button>("cacel_btn"))
        cancel->addClickEventListener([this](engine::Widget&) { onClose(); });
    if (auto more = find<engine::Button>("more_btn"))
        more->addClickEventListener([this](engine::Widget&) { setDropDownVisible(!_accountList || !_accountList->isVisible()); });
    if (auto forget = find<engine::Button>("forget_pass_btn"))
        forget->addClickEventListener([this](engine::Widget&) { openSecurityPage(); });
    if ((_getCodeBtn = find<engine::Button>("get_sms_verify_code_btn"))) {
        _getCodeBtn->setEnabled(true);
        _getCodeBtn->addClickEventListener([this](engine::Widget&) { getSmsVerifyCodeBtnClick(); });
        if ((_countdownNum = find<engine::Text>(_getCodeBtn, "num")))
            _countdownNum->setVisible(false);
    }
    // The page is read at the click, not now, so this handler can be bound before m_mobilePage is
    // set below.
    if (auto login = find<engine::Button>("login_btn"))
        login->addClickEventListener([this](engine::Widget&) { m_mobilePage ? mobileLogin() : accountLogin(); });

    _accountList = find<engine::ScrollView>("account_scrollView");
    // The layout's sample row becomes the template for updateAccountList. It is cloned before the
    // list is emptied, because a sample lying inside the list would otherwise be gone before it
    // could be copied.
    if (auto example = find("saved_account_bg")) {
        _exampleItem = engine::NodeCloner::clone(*example);
        example->removeFromParent();
    }
    if (_accountList) {
        _accountList->setVisible(false);
        _accountList->removeAllChildren();
    }

    // The two panels are shown in opposition, so one of them is visible and the other hidden. The
    // drop-down button serves the account page and is hidden on the mobile one.
    m_mobilePage = host::theConfigMgr().HasSwitchOption(HallConstants::SWITCH_OPT_MOBILE_LOGIN);
    if (auto page = find("account_login_panel"))
        page->setVisible(!m_mobilePage);
    if (auto page = find("mobile_login_panel"))
        page->setVisible(m_mobilePage);
    if (auto more = find("more_btn"); more && m_mobilePage)
        more->setVisible(false);
    listen(HallEventType::EVENT_PLAZA_INIT_FINISHED, [this] { onPlazaInitFinished(); });
    listen(HallEventType::EVENT_LOGIN_CHECK_SMS_VERIFY_CODE,
        [this](const WebAnswerOf<AccountListAnswer>& answer) { onCheckSmsVerifyCodeCallback(answer); });
}

void LoginLayer::makeEditBoxes()
{
    Field account = field(16, 75, EditBox::InputMode::SingleLine, EditBox::InputFlag::InitialCapsWord);
    account.placeholderColor = kPlaceholderColor;
    account.onBegin = [this](EditBox&) {
        setDropDownVisible(false);
        if (_pwdEditBox)
            _pwdEditBox->setText("");
        m_pwdIsSaved = false;
    };
    // A name the host knows brings its saved digest back; an unknown name must not keep the
    // password of the account before it.
    account.onReturn = [this](EditBox& box) {
        auto saved = host::theConfigMgr().FindAccountByName(box.getText());
        if (saved) {
            updateAccountChange(saved);
        } else if (_pwdEditBox) {
            _pwdEditBox->setText("");
            m_pwdIsSaved = false;
        }
    };
    auto coloured = [](Field f) {
        f.placeholderColor = kPlaceholderColor;
        return f;
    };
    _accEditBox = makeEditBox("account_bg_img/account_textfield", account);
    _pwdEditBox = makeEditBox("pwd_bg_img/pwd_textfield",
                              coloured(field(18, 75, EditBox::InputMode::SingleLine, EditBox::InputFlag::Password)));
    _mobileEditBox = makeEditBox("phone_number_bg_img/mobile_textfield",
                                 coloured(field(11, 0, EditBox::InputMode::PhoneNumber)));
    _verifyEditBox = makeEditBox("sms_verify_bg_img/sms_verify_textfield", coloured(field(8, 150)));
    // Any edit of either field means the password field no longer stands for a saved digest.
    for (const auto& box : {_accEditBox, _pwdEditBox})
        if (box)
            box->onTextChanged = [this](EditBox&, const std::string&) { m_pwdIsSaved = false; };
}

void LoginLayer::onEnter()
{
    updateAccountChange(host::theConfigMgr().GetLastLoginAccount());
    showEnterAnimation(_rootNode);
}

void LoginLayer::onExit()
{
    stopTimer();
    // From here on updateAccountList returns early, as it has no row to clone.
    _exampleItem.reset();
}

// Puts an account into the boxes, or clears them when it is null or has no name. An account saved
// without a digest still fills in its name; setUserPwd then leaves the password empty.
void LoginLayer::updateAccountChange(const std::shared_ptr<host::SavedAccount>& account)
{
    if (account && !account->userName.empty()) {
        if (_accEditBox)
            _accEditBox->setText(account->userName);
        setUserPwd(account->userPasswd);
        return;
    }
    if (_accEditBox)
        _accEditBox->setText("");
    if (_pwdEditBox)
        _pwdEditBox->setText("");
    m_pwdIsSaved = false;
}

// Makes the password box stand for a saved digest. An empty digest clears the flag but not
// _pwdString; getUserPwd overwrites that string before returning it.
void LoginLayer::setUserPwd(const std::string& digest)
{
    if (digest.empty()) {
        if (_pwdEditBox)
            _pwdEditBox->setText("");
        m_pwdIsSaved = false;
        return;
    }
    _pwdString = digest;
    m_pwdIsSaved = true;
    // The mask has a fixed length whatever the password was. It is not empty, so accountLogin's
    // test for a missing password lets a saved account through.
    if (_pwdEditBox)
        _pwdEditBox->setText(kPasswordMask);
}

std::string LoginLayer::getUserPwd()
{
    // The mask must not be digested as if it were typed: with the flag set, the stored digest goes
    // out as it is.
    if (!m_pwdIsSaved)
        _pwdString = host::thePlazaController().getUserPassword(_pwdEditBox ? _pwdEditBox->getText() : std::string());
    return _pwdString;
}

void LoginLayer::setDropDownVisible(bool visible)
{
    if (!_accountList)
        return;
    // The rows are rebuilt only on the change from hidden to visible, so they leave out the name
    // that is in the box by then.
    if (visible && !_accountList->isVisible())
        updateAccountList();
    _accountList->setVisible(visible);
}

void LoginLayer::updateAccountList()
{
    if (!_accountList || !_exampleItem)
        return;
    _accountList->removeAllChildren();
    const std::string typed = _accEditBox ? _accEditBox->getText() : std::string();
    for (const auto& account : host::theConfigMgr().GetAccountList()) {
        // Offers only accounts that can log in without typing, and not the name already in the
        // box. With A typed and A, B and C saved, where C has no digest, only B is listed.
        if (!account || account->userPasswd.empty() || account->userName == typed)
            continue;
        auto item = engine::NodeCloner::clone(*_exampleItem);
        if (auto name = std::dynamic_pointer_cast<engine::Text>(GameClientLibUtil::seekChildByName(item, "name_label")))
            name->setString(account->userName);
        if (auto head = std::dynamic_pointer_cast<engine::ImageView>(GameClientLibUtil::seekChildByName(item, "account_head_img")))
            head->loadTexture(host::theAppDelegateBase().loadFace(account->customFaceId, account->faceId));
        // The row's handler keeps the name and looks the account up again at the click; if none is
        // found by then, updateAccountChange clears the boxes.
        const std::string userName = account->userName;
        if (auto widget = std::dynamic_pointer_cast<engine::Widget>(item)) {
            widget->setTouchEnabled(true);
            widget->addClickEventListener([this, userName](engine::Widget&) {
                updateAccountChange(host::theConfigMgr().FindAccountByName(userName));
                setDropDownVisible(false);
            });
        }
        const uint32_t userId = account->userId;
        if (auto remove = std::dynamic_pointer_cast<engine::Widget>(GameClientLibUtil::seekChildByName(item, "account_delete_btn")))
            remove->addClickEventListener([this, userId](engine::Widget&) {
                host::theConfigMgr().RemoveAccount(userId);
                updateAccountList();
            });
        _accountList->addChild(item);
    }
    GameClientLibUtil::alignItemsWithAverage(*_accountList, *_exampleItem, "Horizontally", 1, kItemGap);
}

void LoginLayer::onTouchEnded(engine::Touch& touch, engine::Event& /*event*/)
{
    // Outside touches never close the panel; one outside the open drop-down closes that.
    if (_accountList && _accountList->isVisible() &&
        !_accountList->getWorldBoundingBox().containsPoint(touch.getLocation()))
        setDropDownVisible(false);
}

void LoginLayer::accountLogin()
{
    theAudioMgr().playClick();
    const std::string name = _accEditBox ? _accEditBox->getText() : std::string();
    if (name.empty()) {
        toast(ClientString::STRING_USER_INFO_HELP_103);
        return;
    }
    if (!_pwdEditBox || _pwdEditBox->getText().empty()) {
        toast(ClientString::STRING_USER_INFO_HELP_104);
        return;
    }
    host::WaitingLayer::show(true, true, 0);
    auto& controller = host::thePlazaController();
    // Name, digest and login type are handed over before connectPlaza, so the connection starts
    // with all three set. The waiting layer shown above is taken down in onPlazaInitFinished.
    controller.setUserName(name);
    controller.setUserPwd(getUserPwd());
    controller.setLoginType(ServiceString::GlobalDef::LOGIN_T_USER_NAME);
    host::theAppDelegateBase().login();
    controller.connectPlaza();
}

bool LoginLayer::checkMobileNumber(const std::string& number)
{
    if (auto error = AccountChecks::mobileNumberError(number)) {
        toast(*error);
        return false;
    }
    return true;
}

void LoginLayer::getSmsVerifyCodeBtnClick()
{
    theAudioMgr().playClick();
    const std::string number = _mobileEditBox ? _mobileEditBox->getText() : std::string();
    if (!checkMobileNumber(number)) {
        toast(ClientString::STRING_LOGIN_MOBILE_NUMBER_ERROR);
        return;
    }
    // Opens the picture check only; the countdown begins when that check calls startTimer.
    auto check = LoginVerifyLayer::create(engine::Color4B{0, 0, 0, 0});
    check->setTelNum(number);
    addChild(check);
}

// The remaining seconds live in the text node's tag, so there is no separate counter. Without the
// button or the number text nothing is scheduled, which is why onCountdownTick can use
// _countdownNum untested.
void LoginLayer::startTimer()
{
    if (!_getCodeBtn || !_countdownNum)
        return;
    _getCodeBtn->setEnabled(false);
    _countdownNum->setTag(kCountdownSeconds);
    _countdownNum->setString(std::to_string(kCountdownSeconds));
    _countdownNum->setVisible(true);
    schedule(kCountdownTimer, [this](double) { onCountdownTick(); }, 1.0);
}

bool LoginLayer::isCountingDown() const { return isScheduled(kCountdownTimer); }

void LoginLayer::onCountdownTick()
{
    // The first tick turns 90 into 89. The 90th shows 0, and the 91st gets -1 and stops the timer,
    // so the button comes back about 91 seconds after the start.
    const int left = _countdownNum->getTag() - 1;
    if (left >= 0) {
        _countdownNum->setTag(left);
        _countdownNum->setString(std::to_string(left));
        return;
    }
    stopTimer();
}

// Called whether or not a countdown is running: leaving, closing and an SMS answer all use it to
// bring the button back.
void LoginLayer::stopTimer()
{
    unschedule(kCountdownTimer);
    if (_countdownNum)
        _countdownNum->setVisible(false);
    if (_getCodeBtn)
        _getCodeBtn->setEnabled(true);
}

void LoginLayer::mobileLogin()
{
    const std::string number = _mobileEditBox ? _mobileEditBox->getText() : std::string();
    if (!checkMobileNumber(number))
        return;
    host::WaitingLayer::show(true);
    // The dereference relies on the check above having accepted the number. The answer arrives
    // later through EVENT_LOGIN_CHECK_SMS_VERIFY_CODE.
    theTmApiRequest().requestSmsValidateCode(*AccountChecks::mobileNumberValue(number),
                                             _verifyEditBox ? _verifyEditBox->getText() : std::string());
}

void LoginLayer::onCheckSmsVerifyCodeCallback(const WebAnswerOf<AccountListAnswer>& answer)
{
    host::WaitingLayer::show(false);
    // Stopped for a refusal as well, so that a new code can be asked for at once.
    stopTimer();
    if (!answer.arrived || !answer.isSuccess) {
        toast(answer.messageOr(ClientString::STRING_GET_ACCOUNT_LIST_FAILED));
        return;
    }
    const AccountListAnswer& accounts = answer.record;
    if (accounts.UserInfos.empty()) {
        toast(ClientString::STRING_MOBILE_PHONE_NO_BIND);
        return;
    }
    // Stored before the picker is created, which is handed only the token and the number with its
    // code.
    theHallDataMgr().accountList = accounts.UserInfos;
    const std::string& token = accounts.Token;
    const std::string number = _mobileEditBox ? _mobileEditBox->getText() : std::string();
    if (accounts.UserInfos.size() > 1) {
        auto picker = AccountListLayer::createWithData(token);
        picker->setSmsMobileLoginInfo(number, _verifyEditBox ? _verifyEditBox->getText() : std::string());
        addChild(picker);
        return;
    }
    // A single account leaves nothing to choose, so the login runs without showing the picker.
    AccountListLayer::mobileLogin(accounts.UserInfos.front(), token, number);
}

void LoginLayer::openSecurityPage()
{
    theAudioMgr().playClick();
    auto page = requireHall<WebViewScreen>("ui.WebViewLayer");
    auto node = nodeOf(page);
    if (!node)
        return;
    auto& config = theHallConfigMgr();
    // The page address is joined from this field below, so an empty one has the config loaded
    // first.
    if (config._accountSiteUrl.empty())
        config.loadConfig();
    addChild(node);
    page->loadURL(config._accountSiteUrl + kSecurityPage);
}

void LoginLayer::onPlazaInitFinished()
{
    host::WaitingLayer::show(false);
    onClose();
}

void LoginLayer::onClose()
{
    closeOnce(true, [this] { stopTimer(); });
}

} // namespace hall
