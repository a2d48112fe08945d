// The password change: three masked fields tested locally, the old and new passwords handed to
// the lobby, and on success the new password's digest on the user and its saved account. Only
// that digest is kept while the answer is awaited, never the typed text.
#pragma once

#include <memory>
#include <string>

#include "hall/common/TextFieldDialog.h"
#include "hall/common/HallScreens.h"

namespace hall {

class ModifyPwdLayer : public TextFieldDialog, public Screen {
public:
    static constexpr const char* kLayout = "ui/ui_3/modify_pwd_ui.csb";
    static constexpr const char* kLabel = "modify_pwd_layer";

    explicit ModifyPwdLayer(Key key);
    static std::shared_ptr<ModifyPwdLayer> create();

    void onSaveBtnClick();
    bool isWaiting() const { return m_waiting; }
    void onClose() override;

protected:
    void onCreate() override;
    void onEnter() override;

private:
    void onModifyPassword(int result);

    engine::EditBoxPtr _oldPwdBox;
    engine::EditBoxPtr _newPwdBox;
    engine::EditBoxPtr _reinputPwdBox;
    engine::NodePtr _saveBtn;
    // The new password's digest from the send until the answer has been handled.
    std::string _newPwsDigest;
    bool m_waiting = false;
};

} // namespace hall
