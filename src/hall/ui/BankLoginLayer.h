// The bank login: the bank password (filled in while it is remembered), the box that says
// whether to remember it, and the login, offered once the lobby says a bank password exists. With
// a remembered password it logs in by itself once it has entered. Any login answer ends it (the
// hub opens the bank on success); a success remembers or forgets the password by the box.
#pragma once

#include <memory>

#include "engine/ui/EditBox.h"
#include "hall/common/TextFieldDialog.h"
#include "hall/common/HallScreens.h"

namespace engine {
class Button;
class CheckBox;
} // namespace engine

namespace hall {

class BankLoginLayer : public TextFieldDialog, public Screen {
public:
    static constexpr const char* kLayout = "ui/ui_3/bank_login_layer.csb";
    static constexpr int kMaxPassword = 18;

    explicit BankLoginLayer(Key key);
    static std::shared_ptr<BankLoginLayer> create();

    void loginBank();
    void onClose() override;

protected:
    void onCreate() override;
    void onEnter() override;
    void onEnterTransitionFinish() override;

private:
    void onCheckBankPassInit(bool exists);
    void onLoginBank(int code);
    bool remembering() const;

    engine::EditBoxPtr _pwdBox;
    std::shared_ptr<engine::Button> _loginBtn;
    std::shared_ptr<engine::CheckBox> _recordBox;
};

} // namespace hall
