// The nickname change: a typed or random name, checked on the keyboard's return (width and
// characters), renamed by the lobby; without a rename card the lobby's answer offers one.
#pragma once

#include <memory>
#include <string>

#include "hall/common/TextFieldDialog.h"
#include "hall/common/HallScreens.h"

namespace engine {
class Text;
class Widget;
} // namespace engine

namespace hall {

class RenameLayer : public TextFieldDialog, public Screen {
public:
    static constexpr const char* kLayout = "ui/ui_3/rename_layer.csb";

    explicit RenameLayer(Key key);
    static std::shared_ptr<RenameLayer> create();

    void onDiceBtnClick();
    void onSureBtnClick();
    void onClose() override;

protected:
    void onCreate() override;
    void onEnter() override;

private:
    void checkName(const std::string& name);
    void setTip(std::string_view text);
    void onRandomNickName(bool ok, const std::string& text);
    void onModifyNickname(int result);
    void offerRenameCard();

    engine::EditBoxPtr _nameBox;
    std::shared_ptr<engine::Widget> _diceBtn;
    std::shared_ptr<engine::Widget> _sureBtn;
    std::shared_ptr<engine::Text> _tipText;
    std::string m_defaultTip;
};

} // namespace hall
