// What every screen shares, hall and table alike (dialogs, pages, panels, table views):
// factory-only construction, the touch and back-key listeners, the hooks, its layout, the typed
// widget lookup and its listeners of hub, bus and host events.
//
// A window is made by its class's create(), which passes the arguments to the constructor and
// then runs init(): the listeners, then onCreate. Constructors take a Key, which only the
// factory can make, so no half-built window (one whose onCreate has not run) exists.
//
// listen() registers under the window: the function is heard only while the window is in the
// running scene and ends with it, so a window writes no removals (a dialog's close ends them
// early through stopListening). A second listen to the same event is ignored and logged.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Subscriptions.h"

namespace engine {
class Event;
class EventListenerKeyboard;
class EventListenerTouch;
class Touch;
} // namespace engine

namespace hall {

template <class LayerKind>
class WindowBase : public LayerKind {
public:
    ~WindowBase() override;

    void setTouchEnabled(bool on);
    void setKeyboardEnabled(bool on);

    // The widget at `path` below the window's layout (or below `under`), as a T; null, with one
    // logged error naming the layout, when it is missing or of another kind. Each part of a
    // path ("bg_img/cancel_btn") is searched depth first below the part before it.
    template <class T = engine::Node>
    std::shared_ptr<T> find(std::string_view path);
    template <class T = engine::Node>
    std::shared_ptr<T> find(const engine::NodePtr& under, std::string_view path);

    // A hub or bus event: listen(HallEventType::EVENT_X, fn), listen(GameEvents::E_X, fn).
    template <class Event, class Fn>
    bool listen(Event event, Fn fn)
    {
        return subscribe(event, m_subscriptions, std::move(fn));
    }
    // An event of a host object: listen(session, eventId, fn).
    template <class Source, class Event, class Fn>
    bool listen(Source& source, Event event, Fn fn)
    {
        return subscribe(source, event, m_subscriptions, std::move(fn));
    }
    // Ends every listener made so far.
    void stopListening() { m_subscriptions.clear(); }
    // The owner of what the window registers by hand (web answers): ends with the window.
    const engine::Lifetime& lifetime() const { return m_subscriptions.owner(); }

protected:
    class Key {
        friend class WindowBase;
        Key() = default;
    };

    template <class... Args>
    explicit WindowBase(std::string_view nodeName, Args&&... layerArgs);

    // The one way windows are made: T's constructor with a Key and `args`, then init().
    template <class T, class... Args>
    static std::shared_ptr<T> make(Args&&... args);

    // --- hooks (empty by default) ---
    // Once, at construction, after the listeners: load the layout and find the widgets here.
    virtual void onCreate() {}
    // Every touch that ends while the window is open (the window takes all of them).
    virtual void onTouchEnded(engine::Touch& /*touch*/, engine::Event& /*event*/) {}
    // Closes the window; by default it is removed at once.
    virtual void onClose() { this->removeFromParent(); }
    // The back key while keys are enabled; by default the key goes no further, then onClose.
    virtual void onBackKey(engine::Event& event);
    // onEnter, onExit and onEnterTransitionFinish are the engine's node hooks.

    // Loads the layout (logical name, "ui/ui_3/x.csb"), sizes it to the window and adds it as
    // the root node. A missing layout is logged and gives an empty root, so the window still
    // works (and every lookup logs what it lacks). A panel drawn at its own size and placed by
    // the window passes sizeToWindow false.
    const engine::NodePtr& loadLayout(std::string_view logicalName, bool sizeToWindow = true);
    // Whether the last loadLayout found its layout.
    bool hasLayout() const { return m_hasLayout; }

    engine::NodePtr _rootNode;
    std::shared_ptr<engine::EventListenerTouch> _listener;
    std::shared_ptr<engine::EventListenerKeyboard> _listenerKeyboard;

private:
    void init();
    void reportMissing(std::string_view path, bool otherKind);

    std::string m_layoutName;
    bool m_hasLayout = false;
    std::set<std::string, std::less<>> m_reported;
    engine::Subscriptions m_subscriptions{*this};
};

template <class LayerKind>
template <class... Args>
WindowBase<LayerKind>::WindowBase(std::string_view nodeName, Args&&... layerArgs)
    : LayerKind(std::forward<Args>(layerArgs)...)
{
    this->setName(nodeName);
}

template <class LayerKind>
template <class T, class... Args>
std::shared_ptr<T> WindowBase<LayerKind>::make(Args&&... args)
{
    auto window = std::make_shared<T>(Key{}, std::forward<Args>(args)...);
    static_cast<WindowBase&>(*window).init();
    return window;
}

template <class LayerKind>
template <class T>
std::shared_ptr<T> WindowBase<LayerKind>::find(std::string_view path)
{
    return find<T>(_rootNode, path);
}

template <class LayerKind>
template <class T>
std::shared_ptr<T> WindowBase<LayerKind>::find(const engine::NodePtr& under, std::string_view path)
{
    engine::NodePtr node = under ? under->findDescendantByPath(path) : nullptr;
    auto typed = std::dynamic_pointer_cast<T>(node);
    if (!typed)
        reportMissing(path, node != nullptr);
    return typed;
}

extern template class WindowBase<engine::Layer>;
extern template class WindowBase<engine::LayerColor>;
extern template class WindowBase<engine::Scene>;

} // namespace hall
