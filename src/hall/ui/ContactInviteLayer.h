// A friend's invitation to a private table: go there or ignore it. The hub decides when it shows;
// the dialog keeps the store's pending invitations and its open flag up to date, and after an
// ignore asks for the next pending invitation.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "hall/common/DialogBase.h"
#include "hall/common/HallScreens.h"

namespace hall {

class ContactInviteLayer : public DialogBase, public ContactInviteScreen {
public:
    static constexpr const char* kLayout = "ui/ui_3/contact_invite_layer.csb";
    static constexpr float kGameNameGap = 5;

    explicit ContactInviteLayer(Key key);
    static std::shared_ptr<ContactInviteLayer> create();

    void setGameBoxContactInfo(const std::shared_ptr<host::ContactUser>& contact, const std::string& gameName,
                               int64_t boxId) override;

    void onGoBtnClicked();
    void onIgnoreBtnClicked();

protected:
    void onCreate() override;
    void onEnter() override;
    // The back key: ignore without the click.
    void onClose() override { ignore(false); }

private:
    void ignore(bool click);

    int64_t m_contactId = 0;
    int64_t m_boxId = 0;
};

} // namespace hall
