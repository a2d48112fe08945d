/*
 * Takes one typed invite code to the web API and records the outcome in the hall's shared data.
 * Saving first consults inviteCodeInfo there, then the text box, and only then sends the request;
 * the decoded answer comes back to onBindAnswer. A failed bind leaves the dialog open for another
 * try, while a successful one updates the shared data and removes the dialog.
 */
#include "hall/ui/InviteCodeLayer.h"

#include "engine/ui/Widget.h"
#include "hall/config/ClientString.h"
#include "hall/core/TmApiRequest.h"
#include "hall/common/WebAnswer.h"
#include "hall/mgrs/AudioMgr.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/ui/ToastLayer.h"

namespace hall {

namespace {
constexpr engine::Color3B kWhite{255, 255, 255};
}

InviteCodeLayer::InviteCodeLayer(Key key) : TextFieldDialog(key) {}

std::shared_ptr<InviteCodeLayer> InviteCodeLayer::create() { return make<InviteCodeLayer>(); }

void InviteCodeLayer::onCreate()
{
    setName("InviteCodeLayer");
    loadLayout(kLayout);
    setBody(find("bg_img"));
    Field code = field(0, 150);
    code.placeholderColor = kWhite;
    if ((_codeBox = makeEditBox("page_bg/code_textfield", code)))
        _codeBox->setFontColor(kWhite);
    if (auto close = find<engine::Widget>("close_btn"))
        close->addClickEventListener([this](engine::Widget&) { onClose(); });
    if (auto save = find<engine::Widget>("save_btn"))
        save->addClickEventListener([this](engine::Widget&) { onSaveBtnClick(); });
}

void InviteCodeLayer::onEnter() { showEnterAnimation(_rootNode); }

void InviteCodeLayer::onSaveBtnClick()
{
    const auto& info = theHallDataMgr().inviteCodeInfo;
    // Only a stored refusal stops here. With no info yet, or with IsSuccess true, the code goes on
    // to the server, which decides.
    if (info && info->IsSuccess == false) {
        ToastLayer::show(info->Message.empty() ? std::string(ClientString::STRING_BINDED_INVITE_CODE) : info->Message);
        return;
    }
    const std::string code = _codeBox ? _codeBox->getText() : std::string();
    if (code.empty()) {
        ToastLayer::show(ClientString::STRING_INVITE_CODE_NULL);
        return;
    }
    theTmApiRequest().requestBindInviteCode(
        code, {m_answers, [this](bool ok, const nlohmann::json& data) { onBindAnswer(WebAnswer::decode(ok, data)); }});
}

void InviteCodeLayer::onBindAnswer(const WebAnswer& answer)
{
    // Nothing usable, or a refusal: its message, else the failure text.
    if (!answer.isSuccess) {
        ToastLayer::show(answer.messageOr(ClientString::STRING_BIND_INVITE_CODE_FAILD));
        return;
    }
    auto& store = theHallDataMgr();
    // The stored info still says that binding is possible. Turning it into a refusal with an empty
    // message makes the next save show STRING_BINDED_INVITE_CODE without a request.
    if (store.inviteCodeInfo && store.inviteCodeInfo->IsSuccess == true)
        *store.inviteCodeInfo = {.IsSuccess = false, .Message = ""};
    ToastLayer::show(ClientString::STRING_BIND_INVITE_CODE_SUCCESS);
    // The invite button's red dot follows this field.
    store.bindedInviteCode = true;
    markClosing();
    // Holds a reference so that the dialog outlives its removal from the parent until this method
    // returns.
    auto keep = self();
    removeFromParent();
}

void InviteCodeLayer::onClose()
{
    closeOnce(true);
}

} // namespace hall
