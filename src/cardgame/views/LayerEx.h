// The screen base's declarative form for table pop-ups: a window (hall::WindowBase) whose layout,
// widget bindings and bus bindings are described by its class instead of construction code.
//
// A subclass D takes the base's constructor (`using LayerEx::LayerEx;`) and declares on its own class
//
//     static const LayerExClass<D>& layerClass();
//
// with the layout file, the name of the node under it where widgets are searched, the widget
// bindings and the bus bindings; a layerClass() inherited from an intermediate class is not
// looked at (it describes that class, not D). D is made by LayerEx::create<D>(loader, argument):
//
//   1. the window is made through the base's factory; the layout is loaded as its root `csLayer`,
//      sized to the screen and laid out;
//   2. `csNode` is csLayer's descendant named CSNODE_NAME; every binding's widget is found under
//      it with the base's typed lookup (at any depth), stored in the binding's field and given its
//      listener (click, value change of a check box or slider, or touch; one at most);
//   3. every bus binding is the window's listen(): heard while it is in the running scene, ended
//      with it; a second binding of one event is ignored and logged;
//   4. D's init(argument) (or init()) runs when D has one; an init answering false gives null.
//
// A missing layout, csNode, binding table or widget is one logged line and the layer still builds;
// a missing widget leaves its field empty and the other bindings work.
//
//     class FriendLayer : public LayerEx {
//     public:
//         using LayerEx::LayerEx;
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
#include "hall/common/WindowBase.h"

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
        , bind([event, method](D& layer) {
            if constexpr (std::is_void_v<P>)
                layer.listen(event, [&layer, method] { (layer.*method)(); });
            else
                layer.listen(event, [&layer, method](const P& payload) { (layer.*method)(payload); });
        })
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

class LayerEx : public hall::WindowBase<engine::Layer> {
public:
    // Only the base's factory makes the Key: subclasses take this constructor and are made by create.
    explicit LayerEx(Key key);

    template <class D>
        requires std::derived_from<D, LayerEx>
    static std::shared_ptr<D> create(Loader& loader, const std::any& argument = {});

    // The loaded layout and the node bindings are searched under; null when missing.
    const engine::NodePtr& csLayer() const { return hasLayout() ? _rootNode : kNone; }
    const engine::NodePtr& csNode() const { return _csNode; }

protected:
    // The loader of the start that made the layer.
    Loader& loader() const { return *_loader; }

private:
    static inline const engine::NodePtr kNone{};

    // Loads the layout; answers the node to search under, or null after a logged line.
    engine::NodePtr loadDescribedLayout(std::string_view file, std::string_view csNodeName, bool hasBindings);
    void listenClick(engine::Widget& widget, std::function<void(engine::Widget&)> fn);
    void listenCheck(engine::Widget& widget, std::string_view field, std::function<void(engine::Widget&, int)> fn);
    void listenTouch(engine::Widget& widget, std::function<void(engine::Widget&, engine::Widget::TouchEventType)> fn);
    void logLine(std::string_view text) const;

    template <class D>
    void build(D& self);

    Loader* _loader = nullptr;
    engine::NodePtr _csNode;
};

template <class D>
    requires std::derived_from<D, LayerEx>
std::shared_ptr<D> LayerEx::create(Loader& loader, const std::any& argument)
{
    auto layer = make<D>();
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
        if (loadDescribedLayout(c.RESOURCE_FILENAME, c.CSNODE_NAME, !c.RESOURCE_BINDING.empty())) {
            for (const auto& b : c.RESOURCE_BINDING) {
                auto widget = find<engine::Widget>(_csNode, b.csname);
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
