/*
 * Shows one invitation and records the player's answer in the shared hall data store. onEnter
 * raises readingInvite, and both answers lower it again. Going to the table drops all pending
 * invitations, while ignoring drops only this inviter's and then asks for the next one.
 * setGameBoxContactInfo supplies the ids that both answers work with.
 */
#include "hall/ui/ContactInviteLayer.h"

#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "hall/common/NodePlacement.h"
#include "hall/core/TmClientLogic.h"
#include "hall/mgrs/AudioMgr.h"
#include "hall/mgrs/HallDataMgr.h"
#include "host/AppDelegateBase.h"
#include "host/ContactUser.h"
#include "host/HostObjects.h"
#include "host/PlazaController.h"

namespace hall {

ContactInviteLayer::ContactInviteLayer(Key key) : DialogBase(key) {}

std::shared_ptr<ContactInviteLayer> ContactInviteLayer::create() { return make<ContactInviteLayer>(); }

void ContactInviteLayer::onCreate()
{
    setName("ContactInviteLayer");
    loadLayout(kLayout);
    if (auto name = find<engine::Text>("bg_img/game_name_text"))
        name->setString("");
    if (auto go = find<engine::Widget>("bg_img/go_btn"))
        go->addClickEventListener([this](engine::Widget&) { onGoBtnClicked(); });
    if (auto ignore = find<engine::Widget>("bg_img/ignore_btn"))
        ignore->addClickEventListener([this](engine::Widget&) { onIgnoreBtnClicked(); });
}

void ContactInviteLayer::setGameBoxContactInfo(const std::shared_ptr<host::ContactUser>& contact,
                                               const std::string& gameName, int64_t boxId)
{
    m_boxId = boxId;
    if (contact) {
        m_contactId = contact->GetId();
        if (auto face = find<engine::ImageView>("bg_img/face_img"))
            face->loadTexture(host::theAppDelegateBase().loadFace(contact->GetCustomFace(), contact->GetFaceId()));
        if (auto nickname = find<engine::Text>("bg_img/nickname_text"))
            nickname->setString(contact->GetNickname());
    }
    auto name = find<engine::Text>("bg_img/game_name_text");
    if (!name)
        return;
    // The name is set first, so that the tail text is placed against the new name and not the
    // blank one from onCreate.
    name->setString(gameName);
    if (auto rest = find("bg_img/invite_tail_text"))
        placeAfter(*rest, *name, kGameNameGap);
}

void ContactInviteLayer::onEnter()
{
    DialogBase::onEnter();
    theHallDataMgr().readingInvite = true;
    showEnterAnimation(_rootNode);
}

void ContactInviteLayer::onGoBtnClicked()
{
    theAudioMgr().playClick();
    // An unusable table id leaves the store untouched and the dialog open, so the invitation can
    // still be ignored.
    if (m_boxId <= 0 || m_boxId > int64_t(UINT32_MAX))
        return;
    auto& store = theHallDataMgr();
    store.contactInviterList.clear();
    store.readingInvite = false;
    // The dialog stays: it goes with the hall scene when the table opens.
    host::thePlazaController().tryEnterGameBox(uint32_t(m_boxId));
}

void ContactInviteLayer::onIgnoreBtnClicked() { ignore(true); }

void ContactInviteLayer::ignore(bool click)
{
    if (isClosing())
        return;
    auto& store = theHallDataMgr();
    // Erasing this inviter before the next invitation is requested keeps the same one from being
    // offered again.
    store.contactInviterList.erase(m_contactId);
    store.readingInvite = false;
    if (click)
        theAudioMgr().playClick();
    // Marked before the animation starts, so a second press or the back key stops at isClosing
    // while it runs. The next invitation is requested from the animation's callback, not at once.
    markClosing();
    runCloseAnimationAndRemove(_rootNode, [] { theTmClientLogic().showNexContactInviteLayer(); });
}

} // namespace hall
