/*
 * Scrolls by moving an inner container behind a clipped window: y = 0 shows the bottom of the
 * content and the most negative y its top. Child calls are handed to the container, so callers
 * treat the view as the parent. Touches come either to the view itself or by interception from
 * widgets inside it; both paths share m_dragging and end in dragBy(), which clamps the move, sets
 * the position and raises events.
 */
#include "engine/ui/ScrollView.h"

#include "engine/actions/IntervalActions.h"
#include "engine/ui/NodeCloner.h"
#include "engine/base/Touch.h"

#include <algorithm>

namespace engine {

ScrollView::ScrollView() : m_inner(Layout::create())
{
    setClippingEnabled(true);
    // The Node version is named because ScrollView::addChild() would hand the container to itself.
    Node::addChild(m_inner, 1);
    Widget::setTouchEnabled(true);
}

std::shared_ptr<ScrollView> ScrollView::create()
{
    return makeNode<ScrollView>();
}

void ScrollView::addChild(NodePtr child) { m_inner->addChild(std::move(child)); }
void ScrollView::addChild(NodePtr child, int z) { m_inner->addChild(std::move(child), z); }
void ScrollView::addChild(NodePtr child, int z, int tag) { m_inner->addChild(std::move(child), z, tag); }
void ScrollView::addChild(NodePtr child, int z, std::string_view name) { m_inner->addChild(std::move(child), z, name); }
void ScrollView::removeChild(const NodePtr& child, bool cleanup) { m_inner->removeChild(child, cleanup); }
void ScrollView::removeAllChildren(bool cleanup) { m_inner->removeAllChildren(cleanup); }
const std::vector<NodePtr>& ScrollView::getChildren() const { return m_inner->getChildren(); }
size_t ScrollView::getChildrenCount() const { return m_inner->getChildrenCount(); }
NodePtr ScrollView::getChildByName(std::string_view name) const { return m_inner->getChildByName(name); }
NodePtr ScrollView::getChildByTag(int tag) const { return m_inner->getChildByTag(tag); }

void ScrollView::setInnerContainerSize(Size s)
{
    Size view = getContentSize();
    Size old = m_inner->getContentSize();
    Size fitted{std::max(s.width, view.width), std::max(s.height, view.height)};
    m_inner->setContentSize(fitted);
    // Keep the top edge where it was, as a list grows downwards.
    Vec2 p = m_inner->getPosition();
    // At a fixed position growth would push the top edge up, so y drops by the added height. In a
    // view 100 high, a container growing from 100 to 300 at y = 0 moves to -200, which still shows
    // the top.
    p.y -= fitted.height - old.height;
    m_inner->setPosition(clampInner(p));
}

void ScrollView::setInnerContainerPosition(Vec2 p)
{
    // The position is taken as given, so callers that need it within bounds clamp it first, as
    // dragBy() does.
    m_inner->setPosition(p);
    sendEvent(EventType::Scrolling);
}

void ScrollView::onSizeChanged()
{
    if (!m_inner)
        return; // still constructing
    // Passing the container its own size again stretches it where the view has outgrown it and
    // clamps its position to the new bounds.
    setInnerContainerSize(m_inner->getContentSize());
}

float ScrollView::minInnerY() const
{
    return getContentSize().height - m_inner->getContentSize().height;
}

float ScrollView::minInnerX() const
{
    return getContentSize().width - m_inner->getContentSize().width;
}

Vec2 ScrollView::clampInner(Vec2 p) const
{
    // std::clamp needs a lower bound no greater than the upper one, hence the min with 0. A view
    // 100 high over a container 300 high allows y from -200 to 0.
    return {std::clamp(p.x, std::min(0.0f, minInnerX()), 0.0f), std::clamp(p.y, std::min(0.0f, minInnerY()), 0.0f)};
}

void ScrollView::jumpToTop() { setInnerContainerPosition({m_inner->getPositionX(), minInnerY()}); }
void ScrollView::jumpToBottom() { setInnerContainerPosition({m_inner->getPositionX(), 0}); }
void ScrollView::jumpToLeft() { setInnerContainerPosition({0, m_inner->getPositionY()}); }
void ScrollView::jumpToRight() { setInnerContainerPosition({minInnerX(), m_inner->getPositionY()}); }

void ScrollView::jumpToPercentVertical(float percent)
{
    float t = std::clamp(percent, 0.0f, 100.0f) / 100;
    // The factor is reversed because the top is the lowest y: with a minimum of -200, 25 percent
    // gives -200 * 0.75 = -150.
    setInnerContainerPosition({m_inner->getPositionX(), minInnerY() * (1 - t)});
}

void ScrollView::jumpToPercentHorizontal(float percent)
{
    float t = std::clamp(percent, 0.0f, 100.0f) / 100;
    setInnerContainerPosition({minInnerX() * t, m_inner->getPositionY()});
}

void ScrollView::scrollInnerTo(Vec2 target, double seconds)
{
    // A move still running would compete with the new one for the container's position.
    m_inner->stopAllActions();
    if (seconds <= 0) {
        setInnerContainerPosition(target);
        return;
    }
    m_inner->runAction(MoveTo::create(seconds, target));
}

void ScrollView::scrollToTop(double seconds, bool)
{
    scrollInnerTo({m_inner->getPositionX(), minInnerY()}, seconds);
}

void ScrollView::scrollToBottom(double seconds, bool)
{
    scrollInnerTo({m_inner->getPositionX(), 0}, seconds);
}

void ScrollView::sendEvent(EventType type)
{
    if (m_onEvent) {
        // The copy keeps the function alive if the listener replaces itself during the call.
        auto cb = m_onEvent;
        cb(*this, type);
    }
}

void ScrollView::dragBy(Vec2 delta)
{
    if (m_direction == Direction::None)
        return;
    if (m_direction == Direction::Vertical)
        delta.x = 0;
    if (m_direction == Direction::Horizontal)
        delta.y = 0;
    Vec2 before = m_inner->getPosition();
    Vec2 after = clampInner(before + delta);
    if (after == before)
        return;
    m_inner->stopAllActions();
    setInnerContainerPosition(after);
    // Edge events mark an arrival, so y must have changed in this step. Exact comparison works
    // because clampInner() returns the bound itself when it cuts a move short.
    if (after.y == 0 && before.y != 0 && m_direction != Direction::Horizontal)
        sendEvent(EventType::ScrollToBottom);
    if (after.y == std::min(0.0f, minInnerY()) && before.y != after.y && m_direction != Direction::Horizontal)
        sendEvent(EventType::ScrollToTop);
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget& sender, const Touch& touch)
{
    // The view's own touches are handled in the onTouch methods below; taking them here too would
    // scroll twice for one movement.
    if (&sender != this && isTouchEnabled()) {
        if (type == TouchEventType::Began)
            m_dragging = false;
        if (type == TouchEventType::Moved) {
            // Measured from where the touch began; once past the threshold the drag lasts even if
            // the finger returns.
            if (!m_dragging && touch.getLocation().distance(touch.getStartLocation()) > kDragThreshold) {
                m_dragging = true;
                sender.setHighlighted(false); // a drag is no click
            }
            if (m_dragging)
                dragBy(touch.getDelta());
        }
    }
    Widget::interceptTouchEvent(type, sender, touch);
}

bool ScrollView::onTouchBegan(Touch& touch)
{
    m_dragging = false;
    return Widget::onTouchBegan(touch);
}

void ScrollView::onTouchMoved(Touch& touch)
{
    m_dragging = m_dragging || touch.getLocation().distance(touch.getStartLocation()) > kDragThreshold;
    if (m_dragging)
        dragBy(touch.getDelta());
    Widget::onTouchMoved(touch);
}

void ScrollView::onTouchEnded(Touch& touch)
{
    if (m_dragging)
        setHighlighted(false);
    m_dragging = false;
    Widget::onTouchEnded(touch);
}

void ScrollView::copyWidgetState(const Widget& from)
{
    Layout::copyWidgetState(from);
    const auto& s = static_cast<const ScrollView&>(from);
    m_direction = s.m_direction;
    m_bounce = s.m_bounce;
    m_scrollBar = s.m_scrollBar;
    m_inertia = s.m_inertia;
}

NodePtr ScrollView::cloneSelf() const
{
    return cloneWidgetAs<ScrollView>();
}

void ScrollView::cloneChildrenInto(Node& copy) const
{
    auto& target = static_cast<ScrollView&>(copy);
    // The copy's constructor has already made its container, so the contents go into that one.
    // Setting size and position on it directly raises no event.
    target.m_inner->setContentSize(m_inner->getContentSize());
    target.m_inner->setPosition(m_inner->getPosition());
    NodeCloner::cloneChildren(*m_inner, *target.m_inner);
    NodeCloner::cloneChildren(*this, copy); // anything else the view holds besides its container
}

} // namespace engine
