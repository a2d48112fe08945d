#include "cardgame/views/plaza/TablePlazaMessageLayer.h"

namespace TrelMoor {

std::shared_ptr<TablePlazaMessageLayer> TablePlazaMessageLayer::create()
{
    return PlazaMessageLayer::create<TablePlazaMessageLayer>();
}

void TablePlazaMessageLayer::loadUI()
{
    PlazaMessageLayer::loadUI();
    for (const char* part : {"message_bg_img/buy_horn_btn", "message_bg_img/send_out_btn", "message_bg_img/message_edit_bg_img"})
        if (auto node = find(part))
            node->setVisible(false);
}

// Touches the dialog's controls take never come here: this one ended outside them. It pops out
// with the dialog's animation.
void TablePlazaMessageLayer::onTouchEnded(engine::Touch&, engine::Event&) { closeOnce(false); }

} // namespace TrelMoor
