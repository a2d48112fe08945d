/*
 * Asks for the bank password and logs in to the bank with it. onCreate registers the listeners
 * before onEnter asks the lobby whether a bank password exists, and that answer enables or
 * disables the login button. loginBank sends the text of the box under the waiting layer, and
 * onLoginBank updates the stored password and removes the dialog.
 */
#include "hall/ui/BankLoginLayer.h"

#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "hall/config/ClientString.h"
#include "hall/config/ConfigIds.h"
#include "hall/config/HallConstants.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/ui/BankEntry.h"
#include "hall/ui/ToastLayer.h"
#include "host/ConfigMgr.h"
#include "host/HostEnums.h"
#include "host/HostObjects.h"
#include "host/Myself.h"
#include "host/PlazaController.h"
#include "host/PlazaSession.h"
#include "host/WaitingLayer.h"

namespace hall {

namespace {

constexpr int kRecordId = static_cast<int>(ConfigBoolValues::CONFIG_BOOL_RECORD_BANK_PWD);

} // namespace

BankLoginLayer::BankLoginLayer(Key key) : TextFieldDialog(key) { setName("BankLoginLayer"); }

std::shared_ptr<BankLoginLayer> BankLoginLayer::create() { return make<BankLoginLayer>(); }

// Being true implies that a host exists, so onCreate can read the player's password behind it
// without another check.
bool BankLoginLayer::remembering() const { return host::hostExists() && host::theConfigMgr().GetBoolConfig(kRecordId); }

void BankLoginLayer::onCreate()
{
    loadLayout(kLayout);
    setBody(find("login_bank_bg"));
    if (auto back = find<engine::Widget>("back_btn"))
        back->addClickEventListener([this](engine::Widget&) { onClose(); });
    _pwdBox = makeEditBox("pwd_bank_bg/bank_pwd_textfield",
                          field(kMaxPassword, 0, engine::EditBox::InputMode::SingleLine, engine::EditBox::InputFlag::Password));
    if (_pwdBox && remembering())
        _pwdBox->setText(host::theMyself().GetBankPasswd());
    if ((_loginBtn = find<engine::Button>("login_bank_btn"))) {
        _loginBtn->setEnabled(false); // until the lobby says a bank password exists
        _loginBtn->setBright(false);
        _loginBtn->addClickEventListener([this](engine::Widget&) { loginBank(); });
    }
    if ((_recordBox = find<engine::CheckBox>("record_pwd_box"))) {
        _recordBox->setSelected(remembering());
        // The choice is written as soon as the box changes, so it stays even if the player leaves
        // without logging in.
        _recordBox->addEventListener([](engine::CheckBox&, engine::CheckBox::EventType type) {
            if (host::hostExists())
                host::theConfigMgr().WriteUserBoolConfig(kRecordId, type == engine::CheckBox::EventType::Selected);
        });
    }
    listen(HallEventType::EVENT_CHECK_BANK_PASS_INIT, [this](bool exists) { onCheckBankPassInit(exists); });
    listen(HallEventType::EVENT_LOGIN_BANK, [this](int code, int64_t) { onLoginBank(code); });
}

// The reply arrives in onCheckBankPassInit; until then the login button stays disabled.
void BankLoginLayer::onEnter()
{
    if (host::hostExists())
        host::thePlazaSession().SendCheckBankPassInit(host::theMyself().GetId());
    showEnterAnimation(_rootNode);
}

// The automatic login calls loginBank directly and so does not wait for the button to be enabled.
// It sends what onCreate put in the box, which is the same remembered password.
void BankLoginLayer::onEnterTransitionFinish()
{
    if (!BankEntry::rememberedPassword().empty())
        loginBank();
}

void BankLoginLayer::onCheckBankPassInit(bool exists)
{
    if (!exists)
        ToastLayer::show(ClientString::STRING_INIT_BANK_PWD);
    if (_loginBtn) {
        _loginBtn->setEnabled(exists);
        _loginBtn->setBright(exists);
    }
}

void BankLoginLayer::loginBank()
{
    if (!host::hostExists())
        return;
    // The waiting layer can outlast this dialog, so its callback holds a weak pointer: it neither
    // keeps the dialog alive nor touches one that has gone. Only a cancelled wait closes the
    // dialog; other results are left to the login answer.
    std::weak_ptr<BankLoginLayer> weak = std::static_pointer_cast<BankLoginLayer>(self());
    host::WaitingLayer::show(true, true, 0, [weak](host::WaitingLayer& layer) {
        if (layer.getResult() != HallConstants::WAITINGLAYER_RESULT_CANCEL)
            return;
        if (auto dialog = weak.lock())
            dialog->onClose();
    });
    // Sent as typed: the lobby judges it; the host's log masks it.
    host::thePlazaSession().SendLoginBank(_pwdBox ? _pwdBox->getText() : std::string(),
                                          host::UserDefine::BANK_VERIFY_TYPE_PWD);
}

void BankLoginLayer::onLoginBank(int code)
{
    if (code == host::UserDefine::LOGIN_BANK_ERR_SUCCESS && host::hostExists()) {
        // The box decides, with the saved setting standing in if the layout has no box. An
        // unticked box gives an empty password, so a successful login then erases the stored one.
        const bool keep = _recordBox ? _recordBox->isSelected() : remembering();
        const std::string password = keep && _pwdBox ? _pwdBox->getText() : std::string();
        auto& me = host::theMyself();
        // The account is saved only on a real change: logging in again with the same remembered
        // password writes nothing.
        if (password != me.GetBankPasswd()) {
            me.SetBankPasswd(password);
            host::thePlazaController().saveAccount();
        }
    }
    removeAtOnce();
}

void BankLoginLayer::onClose() { closeOnce(false); }

} // namespace hall
