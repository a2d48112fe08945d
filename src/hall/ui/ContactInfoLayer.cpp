/*
 * Fills a card from the contact it was given and lets the player delete that contact. Deletion
 * runs in two steps: the button opens a confirmation box, and the box's callback sends the removal
 * and closes the card. The callback can run after the card has gone, so it holds only a weak
 * reference and a copy of the id.
 */
#include "hall/ui/ContactInfoLayer.h"

#include "engine/base/TextReplace.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "hall/config/ClientString.h"
#include "hall/config/HallConstants.h"
#include "host/AppDelegateBase.h"
#include "host/ContactUser.h"
#include "host/HostObjects.h"
#include "host/MessageBoxLayer.h"
#include "host/PlazaSession.h"

namespace hall {

namespace {
constexpr engine::Color4B kNoMask{0, 0, 0, 0};
constexpr int kFemale = 2;
} // namespace

ContactInfoLayer::ContactInfoLayer(Key key, std::shared_ptr<host::ContactUser> contact)
    : DialogBase(key, kNoMask), m_contact(std::move(contact))
{
}

std::shared_ptr<ContactInfoLayer> ContactInfoLayer::create(std::shared_ptr<host::ContactUser> contact)
{
    return make<ContactInfoLayer>(std::move(contact));
}

void ContactInfoLayer::onCreate()
{
    setName("ContactInfoLayer");
    loadLayout(kLayout);
    if (auto tab = find<engine::Widget>("bg_img/info_tab_btn"))
        tab->setEnabled(false); // the one tab keeps its selected look
    if (auto close = find<engine::Widget>("bg_img/close_btn"))
        close->addClickEventListener([this](engine::Widget&) { onClose(); });
    if (auto remove = find<engine::Widget>("bg_img/delete_btn"))
        remove->addClickEventListener([this](engine::Widget&) { onDeleteBtnClicked(); });
    showContact();
}

void ContactInfoLayer::showContact()
{
    // Without a contact the card keeps the texts and pictures of the layout, and
    // onDeleteBtnClicked does nothing either.
    if (!m_contact)
        return;
    if (auto id = find<engine::Text>("bg_img/id_bg_img/id_text")) {
        id->setString(std::to_string(m_contact->GetId()));
        // The background is fitted to the id, so the text must be set before its width is read. A
        // text 60 wide gives a background of 60 + 15 = 75, with the text placed at x = 37.5; the
        // height stays as it was.
        if (auto bg = find("bg_img/id_bg_img")) {
            const engine::Size size = bg->getContentSize();
            bg->setContentSize({id->getContentSize().width + kIdPadding, size.height});
            id->setPosition(bg->getContentSize().width / 2, size.height / 2);
        }
    }
    if (auto name = find<engine::Text>("bg_img/name_text"))
        name->setString(m_contact->GetNickname());
    if (auto face = find<engine::ImageView>("bg_img/face_img"))
        face->loadTexture(host::theAppDelegateBase().loadFace(m_contact->GetCustomFace(), m_contact->GetFaceId()));
    // Every gender value other than 2 is shown as male, 0 included.
    const bool female = m_contact->GetGender() == kFemale;
    if (auto gender = find<engine::Text>("bg_img/gender_text"))
        gender->setString(std::string(female ? ClientString::STRING_USER_INFO_WOMAN : ClientString::STRING_USER_INFO_MAN));
    if (auto icon = find<engine::ImageView>("bg_img/gender_img"))
        icon->loadTexture(female ? "images/Contact3/female.png" : "images/Contact3/male.png");
}

void ContactInfoLayer::onEnter()
{
    DialogBase::onEnter();
    showEnterAnimation(_rootNode);
}

void ContactInfoLayer::onDeleteBtnClicked()
{
    if (!m_contact || isClosing())
        return;
    std::string ask(ClientString::STRING_CONFIRM_DEL_CONTACT);
    engine::replaceAll(ask, "$UserName$", m_contact->GetNickname());
    // A strong pointer here would keep the card alive for as long as the box holds its callback.
    std::weak_ptr<ContactInfoLayer> self = std::static_pointer_cast<ContactInfoLayer>(shared_from_this());
    const uint32_t id = m_contact->GetId();
    host::MessageBoxLayer::show(ask, HallConstants::MSGBOX_TYPE_OK_CANCEL, [self, id](host::MessageBoxLayer& box) {
        if (box.getResult() != HallConstants::MSGBOX_RESULT_OK)
            return;
        // The removal needs only the id, so it is sent even if the card has been closed in the
        // meantime; just the closing depends on the lock.
        host::thePlazaSession().SendAddRemoveContactUser(id, true);
        if (auto card = self.lock())
            card->onClose();
    });
}

void ContactInfoLayer::onClose() { closeOnce(true); }

} // namespace hall
