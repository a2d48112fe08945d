/*
 * Wires a picture-check dialog from a named layout: it finds the panel and the picture's mark,
 * makes the answer field and connects three buttons. The picture itself is not set here, so
 * picture() stays null until other code fills it.
 */
#include "hall/common/VerifyPictureDialog.h"

#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"

namespace hall {

void VerifyPictureDialog::buildPictureCheck(std::string_view name, std::string_view layout,
                                            std::function<void()> submit, std::function<void()> refresh)
{
    setName(std::string(name));
    // Must come before the lookups, because find() searches below the root node that this call
    // sets.
    loadLayout(layout);
    setBody(find("bg_img"));
    _panel = find("bg_panel");
    _pictureMark = find(_panel, "verify_code_img");
    _verifyEditBox = makeEditBox("verify_code_edit_bg/verify_code_textfield", field(8, 50));
    if (auto close = find<engine::Button>("close_btn"))
        close->addClickEventListener([this](engine::Widget&) { onClose(); });
    if (auto button = find<engine::Button>("submit_btn"))
        button->addClickEventListener([submit = std::move(submit)](engine::Widget&) { submit(); });
    if (auto button = find<engine::Button>("refresh_btn"))
        button->addClickEventListener([refresh = std::move(refresh)](engine::Widget&) { refresh(); });
}

} // namespace hall
