/*
 * Does the type-independent work behind LayerEx::create: loading the layout, finding the node to
 * search under and attaching listeners. The build template calls loadDescribedLayout first and
 * binds widgets only if it answers a node; bus events are bound either way.
 */
#include "cardgame/views/LayerEx.h"

#include "cardgame/Print.h"

#include "engine/ui/CheckBox.h"
#include "engine/ui/Slider.h"

namespace TrelMoor {

LayerEx::LayerEx(Key) : WindowBase("LayerEx") {}

void LayerEx::logLine(std::string_view text) const
{
    print("LayerEx " + getName() + ": " + std::string(text));
}

// Null means that no widget gets bound, not that creation fails. The steps build on each other: no
// root without a file, no csNode without a root.
engine::NodePtr LayerEx::loadDescribedLayout(std::string_view file, std::string_view csNodeName, bool hasBindings)
{
    if (file.empty()) {
        logLine("error: no layout file; nothing is loaded or bound");
        return nullptr;
    }
    loadLayout(file);
    if (!hasLayout())
        return nullptr; // logged by the base
    _rootNode->setName("csLayer");
    // An empty name skips the search, so _csNode stays null and the next check ends the binding.
    if (!csNodeName.empty())
        _csNode = _rootNode->findDescendantByName(csNodeName);
    if (!_csNode) {
        logLine("no node \"" + std::string(csNodeName) + "\" in " + std::string(file) + "; nothing is bound");
        return nullptr;
    }
    // Tested last, so a layer without bindings still has its csLayer and csNode for use in init.
    if (!hasBindings) {
        logLine("no widget bindings; nothing is bound");
        return nullptr;
    }
    return _csNode;
}

void LayerEx::listenClick(engine::Widget& widget, std::function<void(engine::Widget&)> fn)
{
    widget.addClickEventListener(std::move(fn));
}

// Check boxes and sliders have separate event enums, so both are passed on as plain numbers and
// the handler must know which widget it serves. Any other widget type is logged and gets no
// listener.
void LayerEx::listenCheck(engine::Widget& widget, std::string_view field,
                          std::function<void(engine::Widget&, int)> fn)
{
    if (auto* box = dynamic_cast<engine::CheckBox*>(&widget)) {
        box->addEventListener(
            [fn](engine::CheckBox& sender, engine::CheckBox::EventType type) { fn(sender, static_cast<int>(type)); });
    } else if (auto* slider = dynamic_cast<engine::Slider*>(&widget)) {
        slider->addEventListener(
            [fn](engine::Slider& sender, engine::Slider::EventType type) { fn(sender, static_cast<int>(type)); });
    } else {
        logLine("error: field " + std::string(field) + " has no value to change; its listener is not bound");
    }
}

void LayerEx::listenTouch(engine::Widget& widget,
                          std::function<void(engine::Widget&, engine::Widget::TouchEventType)> fn)
{
    widget.addTouchEventListener(std::move(fn));
}

} // namespace TrelMoor
