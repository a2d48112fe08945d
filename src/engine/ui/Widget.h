#pragma once
#include "engine/nodes/Cloneable.h"
#include "engine/nodes/LayoutComponent.h"
#include "engine/nodes/Node.h"

#include <functional>
#include <memory>

namespace engine {

class EventListenerTouch;
class Touch;

// The base of the UI widgets. A widget takes a touch only when it is enabled, touch-enabled,
// visible with all its ancestors, and hit inside every clipping ancestor; it swallows the touch
// by default. Its touch listener hears began, moved, ended and cancelled; a click is a touch
// that ends inside the widget. Drags are also passed to the widgets it sits in (a scroll view
// scrolls, and a drag beyond a few points cancels the child's click).
class Widget : public Node, public Cloneable {
protected:
    // Made through create() only.
    Widget();

public:
    enum class TouchEventType { Began, Moved, Ended, Canceled };
    using ClickCallback = std::function<void(Widget& sender)>;
    using TouchCallback = std::function<void(Widget& sender, TouchEventType type)>;

    ~Widget() override;
    static std::shared_ptr<Widget> create();

    // --- state ---
    bool isEnabled() const { return m_enabled; }
    virtual void setEnabled(bool on);
    bool isTouchEnabled() const { return m_touchEnabled; }
    void setTouchEnabled(bool on);
    bool isSwallowTouches() const { return m_swallow; }
    void setSwallowTouches(bool on);
    // The bright or dimmed look (tabs, rows).
    bool isBright() const { return m_bright; }
    virtual void setBright(bool on) { m_bright = on; noteDrawChange(); }
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool on) { m_highlighted = on; noteDrawChange(); }

    // --- callbacks (one of each; setting one replaces the last) ---
    void addClickEventListener(ClickCallback cb) { m_onClick = std::move(cb); }
    void addTouchEventListener(TouchCallback cb) { m_onTouch = std::move(cb); }

    // --- size ---
    // On (the natural size): the content size follows what the widget shows, and sizes set
    // from outside are remembered but not used. Off: the set size holds.
    void ignoreContentAdaptWithSize(bool natural);
    bool isIgnoreContentAdaptWithSize() const { return m_natural; }
    void setContentSize(Size s) override;
    Size getCustomSize() const { return m_customSize; }
    // The size of what the widget shows at its natural size (image, text).
    virtual Size getVirtualRendererSize() const { return getContentSize(); }
    LayoutComponent& getLayoutComponent() { return LayoutComponent::bind(*this); }

    // --- touches ---
    Vec2 getTouchBeganPosition() const { return m_touchBegan; }
    Vec2 getTouchMovePosition() const { return m_touchMoved; }
    Vec2 getTouchEndPosition() const { return m_touchEnded; }
    // Inside the widget's own rectangle (world coordinates).
    virtual bool hitTest(Vec2 world) const;
    // Inside every clipping ancestor.
    bool isClippingParentContainsPoint(Vec2 world) const;
    // Whether a touch at `world` would be taken now.
    bool canTakeTouchAt(Vec2 world) const;

    NodePtr cloneSelf() const override;

protected:
    // Copies this kind's settings to a fresh node of the same kind; subclasses extend it.
    virtual void copyWidgetState(const Widget& from);
    // A fresh widget of kind T with this widget's settings (what cloneSelf() gives).
    template <class T>
    std::shared_ptr<T> cloneWidgetAs() const
    {
        auto copy = makeNode<T>();
        static_cast<Widget&>(*copy).copyWidgetState(*this);
        return copy;
    }
    // After a size change.
    virtual void onSizeChanged() {}
    // Refreshes the content size from the virtual renderer when at the natural size.
    void updateNaturalSize();
    // A touch event of `sender` (this widget or one inside it); the default passes it outward.
    virtual void interceptTouchEvent(TouchEventType type, Widget& sender, const Touch& touch);
    void propagateTouchEvent(TouchEventType type, Widget& sender, const Touch& touch);
    virtual void onPressStateChanged() {}

    // The touch phases (kinds with their own touch logic extend them).
    virtual bool onTouchBegan(Touch& touch);
    virtual void onTouchMoved(Touch& touch);
    virtual void onTouchEnded(Touch& touch);
    virtual void onTouchCancelled(Touch& touch);
    // A click: kinds that toggle (check box) or select (list) act here, before the callback.
    virtual void onClicked() {}
    void sendTouchEvent(TouchEventType type);

private:
    void registerListener();
    Widget* parentWidget() const;

    bool m_enabled = true;
    bool m_touchEnabled = false;
    bool m_swallow = true;
    bool m_bright = true;
    bool m_highlighted = false;
    bool m_natural = false;
    Size m_customSize;
    Vec2 m_touchBegan, m_touchMoved, m_touchEnded;
    ClickCallback m_onClick;
    TouchCallback m_onTouch;
    std::shared_ptr<EventListenerTouch> m_listener;
};

using WidgetPtr = std::shared_ptr<Widget>;

} // namespace engine
