#include "hall/ui/CloseLayer.h"

#include "engine/base/Director.h"
#include "engine/ui/Button.h"

namespace hall {

CloseLayer::CloseLayer(Key key) : DialogBase(key) {}

std::shared_ptr<CloseLayer> CloseLayer::create() { return make<CloseLayer>(); }

void CloseLayer::onCreate()
{
    loadLayout(kLayout);
    for (const char* name : {"close_btn", "cancel_btn"})
        if (auto button = find<engine::Button>(name))
            button->addClickEventListener([this](engine::Widget&) { onClose(); });
    // Director::end writes the user defaults before the loop stops, so nothing stored is lost.
    if (auto ok = find<engine::Button>("ok_btn"))
        ok->addClickEventListener([](engine::Widget&) { engine::Director::instance().end(0); });
}

void CloseLayer::onEnter() { showEnterAnimation(_rootNode); }

void CloseLayer::onClose()
{
    closeOnce(false);
}

} // namespace hall
