// What the two arithmetic picture checks share (before a login's SMS code and before an upgrade's):
// the layout with its body, the picture's panel and place, the answer field, and the close,
// submit and refresh buttons.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "hall/common/TextFieldDialog.h"

namespace engine {
class Sprite;
}

namespace hall {

class VerifyPictureDialog : public TextFieldDialog {
public:
    using TextFieldDialog::TextFieldDialog;

    const std::shared_ptr<engine::Sprite>& picture() const { return _verifySprite; }

protected:
    // Builds the dialog named `name` from `layout`; the buttons call `submit` and `refresh`.
    void buildPictureCheck(std::string_view name, std::string_view layout, std::function<void()> submit,
                           std::function<void()> refresh);

    engine::EditBoxPtr _verifyEditBox;
    std::shared_ptr<engine::Sprite> _verifySprite;
    engine::NodePtr _panel;
    engine::NodePtr _pictureMark;
};

} // namespace hall
