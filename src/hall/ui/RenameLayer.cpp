/*
 * Runs the nickname dialog from input to the lobby's answer. The name is typed, or requested with
 * the dice button and delivered by EVENT_RANDOM_NICK_NAME. The sure button sends it, and
 * EVENT_MODIFY_NICKNAME brings the result code that closes the dialog or explains the refusal in
 * the tip line. Widgets the layout lacks are left null, so their uses are guarded.
 */
#include "hall/ui/RenameLayer.h"

#include "engine/base/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "hall/core/AccountChecks.h"
#include "hall/common/HallLog.h"
#include "hall/config/AnalyticsEventIds.h"
#include "hall/config/ClientString.h"
#include "hall/config/HallConstants.h"
#include "hall/config/ServiceString.h"
#include "hall/core/TmApiRequest.h"
#include "hall/common/ModuleRegistry.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/ui/ToastLayer.h"
#include "host/HostObjects.h"
#include "host/MessageBoxLayer.h"

namespace hall {

namespace {
namespace UserDefine = ServiceString::UserDefine;
using engine::EditBox;
} // namespace

RenameLayer::RenameLayer(Key key) : TextFieldDialog(key) {}

std::shared_ptr<RenameLayer> RenameLayer::create() { return make<RenameLayer>(); }

void RenameLayer::onCreate()
{
    setName("RenameLayer");
    loadLayout(kLayout);
    setBody(find("bg_img"));
    Field name = field(14, 75, EditBox::InputMode::SingleLine, EditBox::InputFlag::InitialCapsWord);
    // The check runs when the keyboard returns, not on each character.
    name.onReturn = [this](EditBox& box) { checkName(box.getText()); };
    _nameBox = makeEditBox("nickname_bg_img/nickname_textfield", name);
    // The layout's own text is kept so that checkName can put it back once an error is corrected.
    if ((_tipText = find<engine::Text>("tip_text")))
        m_defaultTip = _tipText->getString();
    if ((_diceBtn = find<engine::Widget>("dice_btn")))
        _diceBtn->addClickEventListener([this](engine::Widget&) { onDiceBtnClick(); });
    if ((_sureBtn = find<engine::Widget>("sure_btn")))
        _sureBtn->addClickEventListener([this](engine::Widget&) { onSureBtnClick(); });
    if (auto cancel = find<engine::Widget>("cacel_btn"))
        cancel->addClickEventListener([this](engine::Widget&) { onClose(); });
    listen(HallEventType::EVENT_MODIFY_NICKNAME, [this](int result) { onModifyNickname(result); });
    listen(HallEventType::EVENT_RANDOM_NICK_NAME,
        [this](bool ok, const std::string& text) { onRandomNickName(ok, text); });
}

void RenameLayer::onEnter() { showEnterAnimation(_rootNode); }

void RenameLayer::setTip(std::string_view text)
{
    if (_tipText)
        _tipText->setString(std::string(text));
}

// A present optional is the error text itself: it goes to the tip line and locks the sure button
// until a later check passes.
void RenameLayer::checkName(const std::string& name)
{
    if (auto error = AccountChecks::nicknameError(name)) {
        setTip(*error);
        if (_sureBtn)
            _sureBtn->setEnabled(false);
        return;
    }
    setTip(m_defaultTip);
    if (_sureBtn)
        _sureBtn->setEnabled(true);
}

// Both buttons stay locked until the answer arrives, so a second request cannot overlap the first
// and a name about to be replaced is not sent. onRandomNickName unlocks them.
void RenameLayer::onDiceBtnClick()
{
    for (const auto& button : {_diceBtn, _sureBtn})
        if (button)
            button->setEnabled(false);
    theTmApiRequest().requestRandomNickName();
}

void RenameLayer::onRandomNickName(bool ok, const std::string& text)
{
    // Unlocked before the result is looked at, so a failed request can be tried again.
    for (const auto& button : {_diceBtn, _sureBtn})
        if (button)
            button->setEnabled(true);
    // An empty name counts as a failure even when ok is true: the box keeps its text and the toast
    // appears.
    if (ok && !text.empty()) {
        if (_nameBox)
            _nameBox->setText(text);
        return;
    }
    ToastLayer::show(ClientString::STRING_CONNECT_FAILED);
}

void RenameLayer::onSureBtnClick()
{
    // A missing edit box reads as an empty name and ends in the same request for input.
    const std::string name = _nameBox ? _nameBox->getText() : std::string();
    if (name.empty()) {
        setTip(ClientString::STRING_INPUT_NICKNAME);
        return;
    }
    host::thePlazaSession().SendModifyNickname(name);
}

// Success is the one result that closes the dialog; refusals leave it open with the reason in the
// tip, so the player can try another name. An unknown code changes nothing.
void RenameLayer::onModifyNickname(int result)
{
    switch (result) {
    case UserDefine::MODIFY_NICKNAME_ERR_SUCCESS: {
        host::theAnalyticsMgr().LogEvent(std::string(ANALYTICS_EVENT_ID_RENAME_SUCCESS), "rename_layer", 0);
        markClosing();
        // Holds a reference across removeFromParent, which may release the last other one while
        // this method is still running.
        auto keep = self();
        removeFromParent();
        ToastLayer::show(ClientString::MODIFY_NICKNAME_ERR_SUCCESS);
        return;
    }
    case UserDefine::MODIFY_NICKNAME_ERR_NO_ITEM:
        setTip(ClientString::MODIFY_NICKNAME_ERR_NO_ITEM);
        offerRenameCard();
        return;
    case UserDefine::MODIFY_NICKNAME_ERR_HAS_INVALID_CHAR:
        setTip(ClientString::MODIFY_NICKNAME_ERR_HAS_INVALID_CHAR);
        return;
    case UserDefine::MODIFY_NICKNAME_ERR_TOO_LONG:
        setTip(ClientString::MODIFY_NICKNAME_ERR_TOO_LONG);
        return;
    case UserDefine::MODIFY_NICKNAME_ERR_EXIST:
        setTip(ClientString::MODIFY_NICKNAME_ERR_EXIST);
        return;
    case UserDefine::MODIFY_NICKNAME_ERR_FAILED:
        setTip(ClientString::MODIFY_NICKNAME_ERR_FAILED);
        return;
    default:
        return;
    }
}

void RenameLayer::offerRenameCard()
{
    // The callback captures nothing from this dialog, so it can run after the dialog has closed.
    host::MessageBoxLayer::show(std::string(ClientString::STRING_GET_NICKNAME_CARD), HallConstants::MSGBOX_TYPE_OK_CANCEL,
                                [](host::MessageBoxLayer& box) {
                                    if (box.getResult() != HallConstants::MSGBOX_RESULT_OK)
                                        return;
                                    auto card = host::theObjectMgr().FindItemPrototype(HallConstants::ITEM_RENAME_CARD);
                                    // The details dialog is made by its registry name and handed
                                    // the card's prototype; a null result is caught below together
                                    // with a missing scene.
                                    auto details = nodeOf(theModuleRegistry().create<PropDetailsScreen>(
                                        std::string(UIBehave) + ".ui.PropDetailsLayer", card));
                                    auto scene = engine::Director::instance().getRunningScene();
                                    if (!details || !scene) {
                                        hallWarn("no prop details dialog to offer the rename card");
                                        return;
                                    }
                                    scene->addChild(details);
                                });
}

void RenameLayer::onClose() { closeOnce(false); }

} // namespace hall
