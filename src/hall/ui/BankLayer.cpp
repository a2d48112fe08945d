/*
 * Runs the bank dialog, where the player plans a split of money between hand and bank or changes
 * the bank password. The buttons and the slider change only m_numbers, and display then copies the
 * plan to the widgets. Deposits, withdrawals and password changes go out through the lobby session
 * under the waiting layer, and their answers come back as hall events that take the layer down.
 * The balance has to be set after onCreate, which starts it at zero.
 */
#include "hall/ui/BankLayer.h"

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "hall/core/AccountChecks.h"
#include "hall/config/AnalyticsEventIds.h"
#include "hall/config/ClientString.h"
#include "hall/config/ConfigIds.h"
#include "hall/common/ModuleRegistry.h"
#include "hall/mgrs/AudioMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/ui/ToastLayer.h"
#include "host/ConfigMgr.h"
#include "host/HostEnums.h"
#include "host/HostObjects.h"
#include "host/Myself.h"
#include "host/PlazaController.h"
#include "host/PlazaSession.h"
#include "host/StrStrMap.h"
#include "host/WaitingLayer.h"

namespace hall {

namespace {

namespace U = host::UserDefine;
using engine::EditBox;

// A box missing from the layout reads as empty, so the password check reports an empty field.
std::string textOf(const engine::EditBoxPtr& box) { return box ? box->getText() : std::string(); }

void show(const engine::NodePtr& node, bool on)
{
    if (node)
        node->setVisible(on);
}

} // namespace

BankLayer::BankLayer(Key key) : TextFieldDialog(key) { setName("BankLayer"); }

std::shared_ptr<BankLayer> BankLayer::create() { return make<BankLayer>(); }

// Read from the player on each call and not cached, so a plan is always measured against the
// current wealth; 0 without a host.
int64_t BankLayer::hand() { return host::hostExists() ? host::theMyself().GetWealth() : 0; }

// A tap and its answer share one event name. Without a result the plain event is logged; with one,
// the answer code goes along as the text value "result".
void BankLayer::logEvent(std::string_view name, std::optional<int> result)
{
    if (!host::hostExists())
        return;
    if (!result) {
        host::theAnalyticsMgr().LogEvent(std::string(name), kAnalyticsLabel, 0);
        return;
    }
    const host::StrStrMap values{{"result", std::to_string(*result)}};
    host::theAnalyticsMgr().LogEvent(std::string(name), &values, kAnalyticsLabel, 0);
}

// The order of the tests decides which message the player sees when several fail. A new password
// that equals the old one and also has forbidden characters is reported as unchanged, because the
// character test comes last.
std::optional<std::string_view> BankLayer::passwordChangeError(std::string_view oldPassword, std::string_view newPassword,
                                                               std::string_view repeated)
{
    if (oldPassword.empty())
        return ClientString::STRING_ENTER_OLD_PWD;
    if (newPassword.empty())
        return ClientString::STRING_ENTER_NEW_PWD;
    if (repeated.empty())
        return ClientString::STRING_ENTER_NEW_PWD_AGAIN;
    // The limits are inclusive: lengths 6 and 18 pass, 5 and 19 do not.
    const size_t length = AccountChecks::utf8Length(newPassword);
    if (length < 6 || length > kMaxPassword)
        return ClientString::STRING_PWD_LENGTH_RANGE;
    if (newPassword != repeated)
        return ClientString::STRING_TWO_PWD_NOT_SAME;
    if (newPassword == oldPassword)
        return ClientString::STRING_NEW_OLD_PWD_MUST_NOT_SAME;
    if (!AccountChecks::isPasswordText(newPassword))
        return ClientString::STRING_WRONG_PWD_CHAR;
    return std::nullopt;
}

// A code without a case of its own gets the general failure text, so an unknown answer still gives
// a toast.
std::string_view BankLayer::depositText(int code)
{
    switch (code) {
    case U::DEPOSIT_WEALTH_ERR_SUCCESS: return ClientString::STRING_DEPOSIT_WEALTH_ERR_SUCCESS;
    case U::DEPOSIT_WEALTH_ERR_LOCKED: return ClientString::STRING_DEPOSIT_WEALTH_ERR_LOCKED;
    case U::DEPOSIT_WEALTH_ERR_NOTENOUGH: return ClientString::STRING_DEPOSIT_WEALTH_ERR_NOTENOUGH;
    default: return ClientString::STRING_DEPOSIT_WEALTH_ERR_FAILED;
    }
}

// Works as depositText does, with more refusals told apart. It is static, so onWithdraw can still
// call it after the dialog has been removed.
std::string_view BankLayer::withdrawText(int code)
{
    switch (code) {
    case U::WITHDRAW_WEALTH_ERR_SUCCESS: return ClientString::WITHDRAW_WEALTH_ERR_SUCCESS;
    case U::WITHDRAW_WEALTH_ERR_BANKPASS_UNINIT: return ClientString::STRING_WITHDRAW_WEALTH_ERR_BANKPASS_UNINIT;
    case U::WITHDRAW_WEALTH_ERR_PASSWORD_WRONG: return ClientString::STRING_WITHDRAW_BANK_PWD_ERROR;
    case U::WITHDRAW_WEALTH_ERR_WEALTH_NOTENOUGH: return ClientString::STRING_WITHDRAW_WEALTH_ERR_WEALTH_NOTENOUGH;
    case U::WITHDRAW_WEALTH_ERR_VERIFY_CODE_WRONG: return ClientString::STRING_WITHDRAW_WEALTH_ERR_VERIFY_CODE_WRONG;
    case U::WITHDRAW_WEALTH_ERR_VERIFY_CODE_EXPIRED: return ClientString::STRING_WITHDRAW_WEALTH_ERR_VERIFY_CODE_EXPIRED;
    case U::WITHDRAW_WEALTH_ERR_ACCESS_TOKEN_WRONG: return ClientString::STRING_WITHDRAW_WEALTH_ERR_ACCESS_TOKEN_WRONG;
    case U::WITHDRAW_WEALTH_ERR_ACCESS_TOKEN_EXPIRED: return ClientString::STRING_WITHDRAW_WEALTH_ERR_ACCESS_TOKEN_EXPIRED;
    default: return ClientString::STRING_WITHDRAW_WEALTH_ERR_FAILED;
    }
}

void BankLayer::onCreate()
{
    loadLayout(kLayout);
    setBody(find("bank_bg_img"));
    findWidgets();
    bindButtons();
    // The three password boxes differ only in their lift: the last one is raised by kIosLift, the
    // others not at all.
    const auto masked = [](float lift) {
        return field(kMaxPassword, lift, EditBox::InputMode::SingleLine, EditBox::InputFlag::Password);
    };
    _oldPwdBox = makeEditBox("old_pwd_img/old_pwd_textfield", masked(0));
    _newPwdBox = makeEditBox("new_pwd_img/new_pwd_textfield", masked(0));
    _reinputPwdBox = makeEditBox("reinput_pwd_img/reinput_pwd_textfield", masked(kIosLift));
    // The page and the numbers are set only after findWidgets, since both work on the nodes it
    // stores.
    showPage(false);
    setBankWealth(0); // until the caller gives the balance
    listen(HallEventType::EVENT_DEPOSIT_WEALTH, [this](int code) { onDeposit(code); });
    listen(HallEventType::EVENT_WITHDRAW_WEALTH, [this](int code) { onWithdraw(code); });
    listen(HallEventType::EVENT_MODIFY_BANK_PASS, [this](int code) { onModifyBankPass(code); });
}

void BankLayer::findWidgets()
{
    _makeBankPanel = find("make_bank_panel");
    _modifyPwdPanel = find("modify_pwd_panel");
    _accessWealthImg = find("access_wealth_btn");
    _modifyPwdImg = find("modify_pwd_btn");
    _cancelBtn = find<engine::Button>("cancel_btn");
    _depositBtn = find<engine::Widget>("deposit_btn");
    _takeOutBtn = find<engine::Widget>("take_out_btn");
    _moneyText = find<engine::Text>("money_num_text");
    _depositText = find<engine::Text>("deposit_num_text");
    // The slider's top is set to the same kMaxPercent that m_numbers clamps to, so its end
    // position means that everything goes to the hand. A layout without a slider leaves the
    // pointer null, which display allows for.
    if ((_slider = find<engine::Slider>("money_num_slider"))) {
        _slider->setMaxPercent(BankNumbers::kMaxPercent);
        _slider->addEventListener([this](engine::Slider& slider, engine::Slider::EventType type) {
            if (type != engine::Slider::EventType::PercentChanged)
                return;
            m_numbers.slide(hand(), slider.getPercent());
            display();
        });
    }
}

void BankLayer::bindButtons()
{
    // Every plan button changes m_numbers first and then calls display, or the widgets would keep
    // showing the old plan. Reset passes the bank figure already held together with the current
    // hand, which drops the planned move.
    const std::pair<const char*, std::function<void()>> buttons[] = {
        {"close_btn", [this] { onClose(); }},
        {"cancel_btn", [this] { onClose(); }},
        {"access_wealth_label", [this] { showPage(false); }},
        {"modify_pwd_label", [this] { showPage(true); }},
        {"reset_btn", [this] { m_numbers.reset(hand(), m_numbers.bank()); display(); }},
        {"add_btn", [this] { m_numbers.plus(hand()); display(); }},
        {"cut_btn", [this] { m_numbers.minus(hand()); display(); }},
        {"deposit_btn", [this] { deposit(); }},
        {"take_out_btn", [this] { withdraw(); }},
        {"ok_btn", [this] { modifyPassword(); }},
    };
    // The table is local to this method, so each listener keeps its own copy of the action; a
    // reference would dangle after the return. Names missing from the layout are skipped.
    for (const auto& [name, action] : buttons)
        if (auto button = find<engine::Widget>(name))
            button->addClickEventListener([action = action](engine::Widget&) { action(); });
}

void BankLayer::onEnter() { showEnterAnimation(_rootNode); }

// Starts a new plan from the given balance, so a move the player had planned but not sent is
// dropped.
void BankLayer::setBankWealth(int64_t wealth)
{
    m_numbers.reset(hand(), wealth);
    display();
}

// The panel's visibility is the only record of which page is open; without the panel the answer is
// the deposit page.
bool BankLayer::showsPasswordPage() const { return _modifyPwdPanel && _modifyPwdPanel->isVisible(); }

void BankLayer::showPage(bool passwords)
{
    show(_makeBankPanel, !passwords);
    show(_accessWealthImg, !passwords);
    show(_modifyPwdPanel, passwords);
    show(_modifyPwdImg, passwords);
}

// Shows one of the deposit, withdraw and cancel buttons, whichever suits the plan. After a
// successful operation the offer is forced to None, so the choice does not depend on whether
// hand() already includes the change.
void BankLayer::display(bool afterOperation)
{
    const auto offer = afterOperation ? BankNumbers::Offer::None : m_numbers.offer(hand());
    show(_depositBtn, offer == BankNumbers::Offer::Deposit);
    show(_takeOutBtn, offer == BankNumbers::Offer::Withdraw);
    show(_cancelBtn, offer == BankNumbers::Offer::None);
    // The flag is set when a deposit or withdrawal is sent, and clearing it here keeps later
    // redraws from loading the same pictures again.
    if (offer == BankNumbers::Offer::None && _bOkCancel && _cancelBtn) {
        // The OK look stays for the rest of the dialog's life.
        _cancelBtn->loadTextureNormal(kOkImage);
        if (auto label = find<engine::ImageView>(_cancelBtn, "label_img"))
            label->loadTexture(kOkLabelImage);
        _bOkCancel = false;
    }
    // These show the planned split, not the real balances, until an operation has been confirmed.
    if (_slider)
        _slider->setPercent(m_numbers.percent());
    if (_moneyText)
        _moneyText->setString(std::to_string(m_numbers.planHand()));
    if (_depositText)
        _depositText->setString(std::to_string(m_numbers.planBank()));
}

// The amount is worked out from the plan and the hand at the moment of the tap. The waiting layer
// stays up until onDeposit takes it down, and _bBankOperate keeps onClose from logging a visit
// without an operation.
void BankLayer::deposit()
{
    logEvent(ANALYTICS_EVENT_ID_DEPOSITE);
    _bBankOperate = true;
    host::WaitingLayer::show(true);
    host::thePlazaSession().SendDepositWealth(m_numbers.depositAmount(hand()));
    _bOkCancel = true;
}

void BankLayer::withdraw()
{
    logEvent(ANALYTICS_EVENT_ID_WITHDRAW);
    _bBankOperate = true;
    host::WaitingLayer::show(true);
    // The remembered password, or none: the lobby's bank session since the login vouches then.
    host::thePlazaSession().SendWithdrawWealth(host::theMyself().GetBankPasswd(), m_numbers.withdrawAmount(),
                                               U::BANK_VERIFY_TYPE_PWD);
    _bOkCancel = true;
}

void BankLayer::onDeposit(int code)
{
    logEvent(ANALYTICS_EVENT_ID_DEPOSITE, code);
    host::WaitingLayer::show(false);
    // A refusal leaves the plan and the buttons as they are, so the player can change it or try
    // again.
    if (code == U::DEPOSIT_WEALTH_ERR_SUCCESS) {
        m_numbers.confirm();
        display(true);
    }
    ToastLayer::show(depositText(code), kAnswerToastSeconds);
}

void BankLayer::onWithdraw(int code)
{
    logEvent(ANALYTICS_EVENT_ID_WITHDRAW, code);
    host::WaitingLayer::show(false);
    if (code == U::WITHDRAW_WEALTH_ERR_SUCCESS) {
        m_numbers.confirm();
        display(true);
    } else if (code == U::WITHDRAW_WEALTH_ERR_PASSWORD_WRONG) {
        // This removes the dialog, so what follows must not touch its members; the toast below
        // needs only static ones.
        leaveForLogin();
    }
    ToastLayer::show(withdrawText(code), kAnswerToastSeconds);
}

// Replaces the bank with its login dialog after a wrong password. The stored password has to be
// cleared before the new dialog is made, because that dialog fills in a remembered password and
// logs in with it by itself, which would send the refused one again.
void BankLayer::leaveForLogin()
{
    // Taken before the removal, after which this node can no longer be asked for its parent; the
    // shared pointer also keeps the parent alive until the login dialog is added.
    auto parent = getParent() ? getParent()->shared_from_this() : nullptr;
    host::theMyself().SetBankPasswd("");
    host::thePlazaController().saveAccount();
    removeAtOnce();
    if (auto login = nodeOf(requireHall<Screen>("ui.BankLoginLayer")); login && parent)
        parent->addChild(login);
}

void BankLayer::modifyPassword()
{
    logEvent(ANALYTICS_EVENT_ID_MODIFY_BANK_PWD);
    // Set before the checks, so even an attempt refused here counts and closing is not logged as a
    // cancelled change.
    _bModifyOperate = true;
    const std::string oldPassword = textOf(_oldPwdBox);
    const std::string repeated = textOf(_reinputPwdBox);
    if (auto error = passwordChangeError(oldPassword, textOf(_newPwdBox), repeated)) {
        ToastLayer::show(*error);
        return;
    }
    host::WaitingLayer::show(true);
    // The answer brings only a code, so the new password is kept here for onModifyBankPass to
    // store. The check above has shown that the repeated text equals the new password.
    m_newPassword = repeated;
    host::thePlazaSession().SendModifyBankPass(oldPassword, repeated);
}

void BankLayer::onModifyBankPass(int code)
{
    logEvent(ANALYTICS_EVENT_ID_MODIFY_BANK_PWD, code);
    host::WaitingLayer::show(false);
    // Taken out before the code is looked at, so no outcome leaves the password in the member. A
    // moved-from string has no promised content, hence the explicit clear.
    const std::string changed = std::move(m_newPassword);
    m_newPassword.clear();
    switch (code) {
    case U::MODIFY_BANK_PWD_ERR_SUCCESS: {
        const int record = static_cast<int>(ConfigBoolValues::CONFIG_BOOL_RECORD_BANK_PWD);
        // The new password is stored only while remembering is on. Refusals skip this whole case
        // and leave the boxes filled and the page open for another try.
        if (host::theConfigMgr().GetBoolConfig(record))
            host::theMyself().SetBankPasswd(changed);
        host::thePlazaController().saveAccount();
        for (const auto& box : {_oldPwdBox, _newPwdBox, _reinputPwdBox})
            if (box)
                box->setText("");
        showPage(false);
        ToastLayer::show(ClientString::STRING_MODEFY_BANK_PWD_SUCCESS);
        break;
    }
    case U::MODIFY_BANK_PWD_ERR_UNINIT: ToastLayer::show(ClientString::STRING_MODIFY_BANK_PWD_ERR_UNINIT); break;
    case U::MODIFY_BANK_PWD_ERR_INCORRECT: ToastLayer::show(ClientString::STRING_MODIFY_BANK_PWD_ERR_INCORRECT); break;
    default: ToastLayer::show(ClientString::STRING_MODIFY_BANK_PWD_ERR_FAILED); break;
    }
}

void BankLayer::onClose()
{
    // The page open at closing picks the event. A player who made a deposit and then closes from
    // the password page without trying a change logs the cancelled change; closing from the
    // deposit page logs nothing then.
    closeOnce(true, [this] {
        if (!_bBankOperate && !showsPasswordPage())
            logEvent(ANALYTICS_EVENT_ID_CLOSE_BANK_NO_OPERATE);
        else if (!_bModifyOperate && showsPasswordPage())
            logEvent(ANALYTICS_EVENT_ID_MODIFY_BANK_PWD_CANCEL);
    });
}

} // namespace hall
