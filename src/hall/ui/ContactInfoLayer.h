// A contact's card over the contact centre: id, nickname, face and gender, and the deletion of
// the contact after a confirmation.
#pragma once

#include <memory>

#include "hall/common/DialogBase.h"

namespace host {
class ContactUser;
}

namespace hall {

class ContactInfoLayer : public DialogBase {
public:
    static constexpr const char* kLayout = "ui/ui_3/contact_info_layer.csb";
    static constexpr float kIdPadding = 15;

    ContactInfoLayer(Key key, std::shared_ptr<host::ContactUser> contact);
    static std::shared_ptr<ContactInfoLayer> create(std::shared_ptr<host::ContactUser> contact);

    void onDeleteBtnClicked();

protected:
    void onCreate() override;
    void onEnter() override;
    void onClose() override;

private:
    void showContact();

    std::shared_ptr<host::ContactUser> m_contact;
};

} // namespace hall
