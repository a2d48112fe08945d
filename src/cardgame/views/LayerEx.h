// The base of table pop-ups described by their class instead of construction code (the friend
// room's rule and record page, dismissal vote, friend list; any table layer may use it).
//
// A subclass D declares on its own class
//
//     static const LayerExClass<D>& layerClass();
//
// with the layout file, the name of the node under it where widgets are searched, the widget
// bindings and the bus bindings; a layerClass() inherited from an intermediate class is not
// looked at (it describes that class, not D). D is made by LayerEx::create<D>(loader, argument):
//
//   1. the layout is loaded as the child `csLayer`, sized to the screen and laid out;
//   2. `csNode` is csLayer's descendant named CSNODE_NAME; every binding's widget is searched
//      under it at any depth, stored in the binding's field and given its listener (click, value
//      change of a check box or slider, or touch; one at most);
//   3. every bus binding is added on the layer (it ends with the node);
//   4. D's init(argument) (or init()) runs when D has one; an init answering false gives null.
//
// A missing layout, csNode, binding table or widget is one logged line and the layer still builds;
// a missing widget leaves its field empty and the other bindings work.
//
//     class FriendLayer : public LayerEx {
//     public:
//         static const LayerExClass<FriendLayer>& layerClass()
//         {
//             static const LayerExClass<FriendLayer> c{
//                 .RESOURCE_FILENAME = "TrelMoor/ui/FriendLayer.csb",
//                 .CSNODE_NAME = "root",
//                 .RESOURCE_BINDING = {{"btnClose", "btn_close", &FriendLayer::btnClose, &FriendLayer::onClose}},
//                 .Events = {{GameEvents::EVENT_GAME_START, &FriendLayer::onGameStart}},
//             };
//             return c;
//         }
//         engine::WidgetPtr btnClose;
//         void onClose(engine::Widget&);
//         void onGameStart();
//     };
//     auto layer = LayerEx::create<FriendLayer>(loader, std::any{});
#pragma once

#include "cardgame/views/GameEventEnum.h"

#include "engine/nodes/Layer.h"
#include "engine/ui/Widget.h"

#include <any>
#include <concepts>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

namespace TrelMoor {

class Loader;

// One widget binding: {field name, widget name, field, listener}; the listener is one of
// click, value change (check box or slider) and touch, or none.
template <class D>
struct LayerExBinding {
    using Field = std::shared_ptr<engine::Widget> D::*;
    using Click = void (D::*)(engine::Widget& sender);
    // The value-change event of a check box or slider, as its EventType's number.
    using Check = void (D::*)(engine::Widget& sender, int eventType);
    using Touch = void (D::*)(engine::Widget& sender, engine::Widget::TouchEventType type);

    LayerExBinding(std::string_view field, std::string_view csname, Field member = nullptr)
        : field(field), csname(csname), member(member)
    {
    }
    LayerExBinding(std::string_view field, std::string_view csname, Field member, Click fn)
        : LayerExBinding(field, csname, member)
    {
        click = fn;
    }
    LayerExBinding(std::string_view field, std::string_view csname, Field member, Check fn)
        : LayerExBinding(field, csname, member)
    {
        check = fn;
    }
    LayerExBinding(std::string_view field, std::string_view csname, Field member, Touch fn)
        : LayerExBinding(field, csname, member)
    {
        touch = fn;
    }

    std::string_view field;
    std::string_view csname;
    Field member = nullptr;
    Click click = nullptr;
    Check check = nullptr;
    Touch touch = nullptr;
};

// One bus binding: {GameEvents id, method}.
template <class D>
struct LayerExEvent {
    template <class P, class Method>
    LayerExEvent(const BusEvent<P>& event, Method method)
        : id(event.id)
        , bind([event, method](D& layer) { addEvent(event, layer, method); })
    {
    }
    std::string_view id;
    std::function<void(D&)> bind;
};

template <class D>
struct LayerExClass {
    std::string_view RESOURCE_FILENAME{};
    std::string_view CSNODE_NAME{};
    std::vector<LayerExBinding<D>> RESOURCE_BINDING{};
    std::vector<LayerExEvent<D>> Events{};
};

class LayerEx : public engine::Layer {
public:
    template <class D>
        requires std::derived_from<D, LayerEx>
    static std::shared_ptr<D> create(Loader& loader, const std::any& argument = {});

    // The loaded layout and the node bindings are searched under; null when missing.
    const engine::NodePtr& csLayer() const { return _csLayer; }
    const engine::NodePtr& csNode() const { return _csNode; }

protected:
    LayerEx();

    // The loader of the start that made the layer.
    Loader& loader() const { return *_loader; }

private:
    // Loads the layout; answers the node to search under, or null after a logged line.
    engine::NodePtr loadLayout(std::string_view file, std::string_view csNodeName, bool hasBindings);
    // The widget named `csname` under csNode, or null after a logged line naming the field.
    std::shared_ptr<engine::Widget> bound(std::string_view field, std::string_view csname);
    void listenClick(engine::Widget& widget, std::function<void(engine::Widget&)> fn);
    void listenCheck(engine::Widget& widget, std::string_view field, std::function<void(engine::Widget&, int)> fn);
    void listenTouch(engine::Widget& widget, std::function<void(engine::Widget&, engine::Widget::TouchEventType)> fn);
    void logLine(std::string_view text) const;

    template <class D>
    void build(D& self);

    Loader* _loader = nullptr;
    engine::NodePtr _csLayer;
    engine::NodePtr _csNode;
};

template <class D>
    requires std::derived_from<D, LayerEx>
std::shared_ptr<D> LayerEx::create(Loader& loader, const std::any& argument)
{
    auto layer = engine::makeNode<D>();
    layer->_loader = &loader;
    layer->build(*layer);
    if constexpr (requires { layer->init(argument); }) {
        using R = decltype(layer->init(argument));
        if constexpr (std::is_convertible_v<R, bool>) {
            if (!layer->init(argument))
                return nullptr;
        } else {
            layer->init(argument);
        }
    } else if constexpr (requires { layer->init(); }) {
        using R = decltype(layer->init());
        if constexpr (std::is_convertible_v<R, bool>) {
            if (!layer->init())
                return nullptr;
        } else {
            layer->init();
        }
    }
    return layer;
}

template <class D>
void LayerEx::build(D& self)
{
    if constexpr (!std::is_same_v<decltype(D::layerClass()), const LayerExClass<D>&>) {
        logLine("declares no class description of its own; nothing is loaded or bound");
    } else {
        const LayerExClass<D>& c = D::layerClass();
        if (loadLayout(c.RESOURCE_FILENAME, c.CSNODE_NAME, !c.RESOURCE_BINDING.empty())) {
            for (const auto& b : c.RESOURCE_BINDING) {
                auto widget = bound(b.field, b.csname);
                if (!widget)
                    continue;
                if (b.member)
                    self.*(b.member) = widget;
                // The widget may outlive the layer in someone's hands: the listener then does nothing.
                std::weak_ptr<D> weak = std::static_pointer_cast<D>(self.self());
                if (auto method = b.click)
                    listenClick(*widget, [weak, method](engine::Widget& w) {
                        if (auto layer = weak.lock())
                            ((*layer).*method)(w);
                    });
                else if (auto method = b.check)
                    listenCheck(*widget, b.field, [weak, method](engine::Widget& w, int type) {
                        if (auto layer = weak.lock())
                            ((*layer).*method)(w, type);
                    });
                else if (auto method = b.touch)
                    listenTouch(*widget, [weak, method](engine::Widget& w, engine::Widget::TouchEventType t) {
                        if (auto layer = weak.lock())
                            ((*layer).*method)(w, t);
                    });
            }
        }
        for (const auto& e : c.Events)
            e.bind(self);
    }
}

} // namespace TrelMoor
