// The friend-request dialog over the contact centre: shows the request message with the
// player's own nickname and sends it to the chosen user.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "hall/common/DialogBase.h"

namespace hall {

class ContactAddLayer : public DialogBase {
public:
    static constexpr const char* kLayout = "ui/ui_3/contact_add_layer.csb";

    ContactAddLayer(Key key, int64_t userId);
    static std::shared_ptr<ContactAddLayer> create(int64_t userId);

    const std::string& message() const { return m_message; }
    void onAddBtnClicked();

protected:
    void onCreate() override;
    void onEnter() override;
    void onClose() override;

private:
    int64_t m_userId;
    std::string m_message;
};

} // namespace hall
