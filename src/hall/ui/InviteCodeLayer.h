// The invite code: one code of the player who recommended the app, bound once through the web
// API; refused before any request when the hall already knows binding is no longer possible.
#pragma once

#include <memory>

#include "hall/common/TextFieldDialog.h"
#include "hall/common/HallScreens.h"
#include "hall/mgrs/UiHandlerOwner.h"

namespace hall {

class WebAnswer;

class InviteCodeLayer : public TextFieldDialog, public Screen {
public:
    static constexpr const char* kLayout = "ui/ui_3/invite_code_layer.csb";

    explicit InviteCodeLayer(Key key);
    static std::shared_ptr<InviteCodeLayer> create();

    void onSaveBtnClick();
    void onClose() override;

protected:
    void onCreate() override;
    void onEnter() override;

private:
    void onBindAnswer(const WebAnswer& answer);

    engine::EditBoxPtr _codeBox;
    UiHandlerOwner m_answers{"InviteCodeLayer"};
};

} // namespace hall
