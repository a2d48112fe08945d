/*
 * Turns touches into press states, callbacks and clicks for a node, and settles its content size.
 * While touch is on, a listener feeds the onTouch methods: onTouchBegan decides whether the widget
 * takes the touch, and the later phases keep m_highlighted up to date. Each phase also goes to the
 * nearest enclosing widget, which can override interceptTouchEvent to react. Because an ancestor
 * may clear the highlight there, m_highlighted at the end of the touch decides between a click and
 * a cancel.
 */
#include "engine/ui/Widget.h"

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"

namespace engine {

Widget::Widget() = default;

Widget::~Widget()
{
    if (m_listener)
        Director::instance().getEventDispatcher().removeListener(m_listener.get());
}

std::shared_ptr<Widget> Widget::create()
{
    return makeNode<Widget>();
}

void Widget::setEnabled(bool on)
{
    // Brightness follows the enabled state, so a look chosen earlier with setBright is overwritten
    // here.
    noteDrawChange();
    m_enabled = on;
    m_bright = on;
}

void Widget::setTouchEnabled(bool on)
{
    // Switching on again is a no-op only while the listener is still registered; if the dispatcher
    // has dropped it, the call goes on and registers a new one.
    if (on == m_touchEnabled && (!on || (m_listener && m_listener->isRegistered())))
        return;
    m_touchEnabled = on;
    if (on) {
        registerListener();
    } else if (m_listener) {
        Director::instance().getEventDispatcher().removeListener(m_listener.get());
        m_listener.reset();
    }
}

void Widget::setSwallowTouches(bool on)
{
    m_swallow = on;
    if (m_listener)
        m_listener->setSwallowTouches(on);
}

void Widget::registerListener()
{
    auto& dispatcher = Director::instance().getEventDispatcher();
    // Removes the old listener first, so that one touch is not reported twice.
    if (m_listener)
        dispatcher.removeListener(m_listener.get());
    m_listener = EventListenerTouch::create();
    m_listener->setSwallowTouches(m_swallow);
    // The listener dies with the widget, so a raw capture is safe.
    m_listener->onTouchBegan = [this](Touch& t, Event&) { return onTouchBegan(t); };
    m_listener->onTouchMoved = [this](Touch& t, Event&) { onTouchMoved(t); };
    m_listener->onTouchEnded = [this](Touch& t, Event&) { onTouchEnded(t); };
    m_listener->onTouchCancelled = [this](Touch& t, Event&) { onTouchCancelled(t); };
    dispatcher.addListener(m_listener, *this);
}

void Widget::ignoreContentAdaptWithSize(bool natural)
{
    // The flag must change before the size calls, as both read it. With 200x50 set from outside
    // while the natural size is 80x30, switching off brings back 200x50.
    m_natural = natural;
    if (natural)
        updateNaturalSize();
    else
        setContentSize(m_customSize);
}

void Widget::setContentSize(Size s)
{
    m_customSize = s;
    Node::setContentSize(m_natural ? getVirtualRendererSize() : s);
    onSizeChanged();
}

void Widget::updateNaturalSize()
{
    if (!m_natural)
        return;
    Node::setContentSize(getVirtualRendererSize());
    onSizeChanged();
}

bool Widget::hitTest(Vec2 world) const
{
    Vec2 p = convertToNodeSpace(world);
    Size s = getContentSize();
    return Rect(0, 0, s.width, s.height).containsPoint(p);
}

bool Widget::isClippingParentContainsPoint(Vec2 world) const
{
    // Starts at the parent, so the widget's own clipping does not count; ancestors that are not
    // widgets are passed over.
    for (Node* p = getParent(); p; p = p->getParent()) {
        auto* w = dynamic_cast<Widget*>(p);
        if (w && w->isClippingEnabled() && !w->hitTest(world))
            return false;
    }
    return true;
}

bool Widget::canTakeTouchAt(Vec2 world) const
{
    return m_enabled && m_touchEnabled && isVisibleInTree() && hitTest(world) && isClippingParentContainsPoint(world);
}

Widget* Widget::parentWidget() const
{
    for (Node* p = getParent(); p; p = p->getParent())
        if (auto* w = dynamic_cast<Widget*>(p))
            return w;
    return nullptr;
}

void Widget::sendTouchEvent(TouchEventType type)
{
    if (m_onTouch) {
        auto cb = m_onTouch; // the callback may replace itself or remove the widget
        cb(*this, type);
    }
}

bool Widget::onTouchBegan(Touch& touch)
{
    if (!canTakeTouchAt(touch.getLocation()))
        return false;
    m_touchBegan = touch.getLocation();
    // Holds the widget until the method returns, since a callback below may remove it from its
    // parent.
    auto keepAlive = self();
    m_highlighted = true;
    noteDrawChange();
    onPressStateChanged();
    propagateTouchEvent(TouchEventType::Began, *this, touch);
    sendTouchEvent(TouchEventType::Began);
    return true;
}

void Widget::onTouchMoved(Touch& touch)
{
    auto keepAlive = self();
    m_touchMoved = touch.getLocation();
    bool inside = hitTest(m_touchMoved);
    if (m_highlighted != inside) {
        m_highlighted = inside;
        noteDrawChange();
    onPressStateChanged();
    }
    // Goes out after the highlight update, so an ancestor that clears the highlight has the last
    // word for this move.
    propagateTouchEvent(TouchEventType::Moved, *this, touch);
    sendTouchEvent(TouchEventType::Moved);
}

void Widget::onTouchEnded(Touch& touch)
{
    auto keepAlive = self();
    m_touchEnded = touch.getLocation();
    propagateTouchEvent(TouchEventType::Ended, *this, touch);
    // Read after the propagation and before the highlight is cleared: a touch ending inside still
    // reports Canceled if an ancestor took the highlight away.
    bool click = m_highlighted && hitTest(m_touchEnded);
    m_highlighted = false;
    noteDrawChange();
    onPressStateChanged();
    if (!click) {
        sendTouchEvent(TouchEventType::Canceled);
        return;
    }
    onClicked();
    sendTouchEvent(TouchEventType::Ended);
    // The touch callback above may have removed the widget; without a parent the click callback is
    // not called.
    if (m_onClick && getParent()) {
        auto cb = m_onClick;
        cb(*this);
    }
}

void Widget::onTouchCancelled(Touch& touch)
{
    auto keepAlive = self();
    m_highlighted = false;
    noteDrawChange();
    onPressStateChanged();
    propagateTouchEvent(TouchEventType::Canceled, *this, touch);
    sendTouchEvent(TouchEventType::Canceled);
}

void Widget::propagateTouchEvent(TouchEventType type, Widget& sender, const Touch& touch)
{
    if (Widget* parent = parentWidget())
        parent->interceptTouchEvent(type, sender, touch);
}

void Widget::interceptTouchEvent(TouchEventType type, Widget& sender, const Touch& touch)
{
    // Passes the event on from this widget's own parent, with the original sender kept. An
    // override that does not call this ends the chain there.
    propagateTouchEvent(type, sender, touch);
}

void Widget::copyWidgetState(const Widget& from)
{
    m_enabled = from.m_enabled;
    m_bright = from.m_bright;
    m_swallow = from.m_swallow;
    m_natural = from.m_natural;
    setClippingEnabled(from.isClippingEnabled());
    m_customSize = from.m_customSize;
    // Comes after m_swallow is copied, because registering the listener reads it. The callbacks
    // and the highlight are not copied.
    setTouchEnabled(from.m_touchEnabled);
}

NodePtr Widget::cloneSelf() const
{
    return cloneWidgetAs<Widget>();
}

} // namespace engine
