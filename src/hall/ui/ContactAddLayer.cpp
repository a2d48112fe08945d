/*
 * Builds the request text once, from a string template and the player's own nickname, and keeps it
 * in m_message. The text shown in the dialog is therefore exactly the text sent when the add
 * button is pressed. Close, cancel and add all end in closeOnce.
 */
#include "hall/ui/ContactAddLayer.h"

#include "engine/base/TextReplace.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "hall/config/ClientString.h"
#include "hall/ui/ToastLayer.h"
#include "host/HostObjects.h"
#include "host/Myself.h"
#include "host/PlazaSession.h"

namespace hall {

namespace {
constexpr engine::Color4B kNoMask{0, 0, 0, 0};
}

ContactAddLayer::ContactAddLayer(Key key, int64_t userId) : DialogBase(key, kNoMask), m_userId(userId) {}

std::shared_ptr<ContactAddLayer> ContactAddLayer::create(int64_t userId) { return make<ContactAddLayer>(userId); }

void ContactAddLayer::onCreate()
{
    setName("ContactAddLayer");
    loadLayout(kLayout);
    m_message = std::string(ClientString::STRING_ADD_FRIEND_TIP);
    engine::replaceAll(m_message, "$UserName$", host::theMyself().GetNickname());
    if (auto text = find<engine::Text>("bg_img/message_text"))
        text->setString(m_message);
    for (const char* path : {"bg_img/close_btn", "bg_img/cancel_btn"})
        if (auto button = find<engine::Widget>(path))
            button->addClickEventListener([this](engine::Widget&) { onClose(); });
    if (auto add = find<engine::Widget>("bg_img/add_btn"))
        add->addClickEventListener([this](engine::Widget&) { onAddBtnClicked(); });
}

void ContactAddLayer::onEnter()
{
    DialogBase::onEnter();
    showEnterAnimation(_rootNode);
}

void ContactAddLayer::onAddBtnClicked()
{
    // Presses that arrive while the dialog is already closing are dropped, otherwise a quick
    // double press would send the request twice.
    if (isClosing())
        return;
    // The session takes a 32-bit id, so the range is checked before the cast: 4294967297 would
    // otherwise wrap to 1 and address another user.
    if (m_userId > 0 && m_userId <= int64_t(UINT32_MAX) && host::hostHasOperation("PlazaSession", "SendAddFriend"))
        host::thePlazaSession().SendAddFriend(uint32_t(m_userId), m_message);
    ToastLayer::show(ClientString::STRING_SEND_APPLY_TO_CONTACT);
    closeOnce(true);
}

void ContactAddLayer::onClose() { closeOnce(true); }

} // namespace hall
