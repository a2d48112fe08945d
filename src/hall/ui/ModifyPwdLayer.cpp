/*
 * Checks a password change locally, sends it to the lobby and applies the outcome when the answer
 * event comes back. onCreate builds the masked fields and registers for that event; a save press
 * runs the local check first, and only a passing one shows the waiting layer, turns the keyboard
 * off and sends. The answer handler undoes that waiting state for every result before it looks at
 * the code. The save button's tag carries one fact over to the closing path: whether save was ever
 * pressed.
 */
#include "hall/ui/ModifyPwdLayer.h"

#include "engine/ui/Button.h"
#include "hall/core/AccountChecks.h"
#include "hall/config/AnalyticsEventIds.h"
#include "hall/config/ClientString.h"
#include "hall/config/ServiceString.h"
#include "hall/mgrs/AudioMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/ui/ToastLayer.h"
#include "host/HostObjects.h"
#include "host/StrStrMap.h"
#include "host/WaitingLayer.h"

namespace hall {

namespace {

namespace UserDefine = ServiceString::UserDefine;
using engine::EditBox;
constexpr int kSavePressed = 1;

// A box missing from the layout reads as empty text, so the local check still gets three strings
// to judge.
std::string textOf(const engine::EditBoxPtr& box) { return box ? box->getText() : std::string(); }

} // namespace

ModifyPwdLayer::ModifyPwdLayer(Key key) : TextFieldDialog(key) {}

std::shared_ptr<ModifyPwdLayer> ModifyPwdLayer::create() { return make<ModifyPwdLayer>(); }

void ModifyPwdLayer::onCreate()
{
    setName("ModifyPwdLayer");
    loadLayout(kLayout);
    setBody(find("bg_img"));
    auto masked = [](float lift) { return field(18, lift, EditBox::InputMode::SingleLine, EditBox::InputFlag::Password); };
    _oldPwdBox = makeEditBox("old_pwd_img/old_pwd_textfield", masked(0));
    _newPwdBox = makeEditBox("new_pwd_img/new_pwd_textfield", masked(30));
    _reinputPwdBox = makeEditBox("reinput_pwd_img/reinput_pwd_textfield", masked(120));
    if (auto close = find<engine::Button>("close_btn"))
        close->addClickEventListener([this](engine::Widget&) { onClose(); });
    if (auto save = find<engine::Button>("save_btn")) {
        _saveBtn = save;
        save->addClickEventListener([this](engine::Widget&) { onSaveBtnClick(); });
    }
    listen(HallEventType::EVENT_MODIFY_PASSWORD, [this](int result) { onModifyPassword(result); });
}

void ModifyPwdLayer::onEnter() { showEnterAnimation(_rootNode); }

void ModifyPwdLayer::onSaveBtnClick()
{
    host::theAnalyticsMgr().LogEvent(std::string(ANALYTICS_EVENT_ID_MODIFY_PWD), kLabel, 0);
    // The tag is set before the check, so a press that the check turns down also counts as pressed
    // and onClose then logs no cancel event.
    if (_saveBtn)
        _saveBtn->setTag(kSavePressed);
    const std::string oldPassword = textOf(_oldPwdBox), newPassword = textOf(_newPwdBox);
    if (auto error = AccountChecks::passwordChangeError(oldPassword, newPassword, textOf(_reinputPwdBox))) {
        ToastLayer::show(*error);
        return;
    }
    // Stays off until onModifyPassword turns it on again, which it does for every result code.
    setKeyboardEnabled(false);
    m_waiting = true;
    host::WaitingLayer::show(true);
    // The lobby takes the texts as typed; the host's log masks both.
    host::thePlazaSession().SendModifyPassword(oldPassword, newPassword);
    _newPwsDigest = host::thePlazaController().getUserPassword(newPassword);
}

void ModifyPwdLayer::onModifyPassword(int result)
{
    host::WaitingLayer::show(false);
    m_waiting = false;
    const host::StrStrMap values{{"result", std::to_string(result)}};
    host::theAnalyticsMgr().LogEvent(std::string(ANALYTICS_EVENT_ID_MODIFY_PWD), &values, kLabel, 0);
    setKeyboardEnabled(true);
    // Taken out of the member before the switch, so no result leaves a digest behind; the clear is
    // needed because a moved-from string has unspecified content.
    const std::string digest = std::move(_newPwsDigest);
    _newPwsDigest.clear();
    switch (result) {
    case UserDefine::MODIFY_PWD_ERR_SUCCESS: {
        auto& me = host::theMyself();
        me.SetPasswd(digest);
        if (auto saved = host::theConfigMgr().FindAccountById(me.GetId())) {
            // Works on a copy of the saved entry and writes it back with only the password
            // changed. Without a saved entry for this id, just the user in memory is updated.
            host::SavedAccount account = *saved;
            account.userPasswd = digest;
            host::theConfigMgr().SaveAccount(account);
        }
        markClosing();
        // Holds a reference across removeFromParent, which may drop the last other one while this
        // method is still running.
        auto keep = self();
        removeFromParent();
        ToastLayer::show(ClientString::STRING_MODIFY_PWD_SUCCESS);
        break;
    }
    case UserDefine::MODIFY_PWD_ERR_INCORRECT:
        ToastLayer::show(ClientString::STRING_MODIFY_PWD_ERR_INCORRECT);
        break;
    case UserDefine::MODIFY_PWD_ERR_FAILED:
        ToastLayer::show(ClientString::STRING_MODIFY_PWD_ERR_FAILED);
        break;
    // Any other code ends the wait without a message and leaves the dialog open.
    default:
        break;
    }
}

void ModifyPwdLayer::onClose()
{
    closeOnce(true, [this] {
        if (!_saveBtn || _saveBtn->getTag() != kSavePressed)
            host::theAnalyticsMgr().LogEvent(std::string(ANALYTICS_EVENT_ID_MODIFY_PWD_CANCEL), kLabel, 0);
    });
}

} // namespace hall
