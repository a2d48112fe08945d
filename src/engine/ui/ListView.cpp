/*
 * Keeps an ordered vector of items beside the inner container that holds them as children, and
 * positions them all in layoutItems(). Inserting, removing and changing margin, gravity, direction
 * or size each end in that call, so positions are up to date on return. Touches on widgets inside
 * an item arrive through interceptTouchEvent(), which finds the item by walking up the parents and
 * reports the selection to the listener.
 */
#include "engine/ui/ListView.h"

#include "engine/ui/NodeCloner.h"

#include <algorithm>

namespace engine {

ListView::ListView() = default;

std::shared_ptr<ListView> ListView::create()
{
    return makeNode<ListView>();
}

// Cloning here means later changes to the caller's node do not reach the template. A null model
// clears it, and insertDefaultItem() then does nothing.
void ListView::setItemModel(const NodePtr& model)
{
    m_model = model ? NodeCloner::clone(*model) : nullptr;
}

void ListView::pushBackDefaultItem()
{
    insertDefaultItem(m_items.size());
}

void ListView::insertDefaultItem(size_t index)
{
    if (m_model)
        insertCustomItem(NodeCloner::clone(*m_model), index);
}

void ListView::pushBackCustomItem(const NodePtr& item)
{
    insertCustomItem(item, m_items.size());
}

// An item that is null or already has a parent is ignored. An index past the end appends.
void ListView::insertCustomItem(const NodePtr& item, size_t index)
{
    if (!item || item->getParent())
        return;
    index = std::min(index, m_items.size());
    m_items.insert(m_items.begin() + static_cast<long>(index), item);
    int tag = item->getTag();
    getInnerContainer()->addChild(item, 0, tag);
    layoutItems();
}

void ListView::removeItem(size_t index)
{
    if (index >= m_items.size())
        return;
    // This local pointer keeps the item alive between its erasure from the vector and
    // removeFromParent().
    NodePtr item = m_items[index];
    m_items.erase(m_items.begin() + static_cast<long>(index));
    if (m_selected == static_cast<long>(index))
        m_selected = -1;
    item->removeFromParent();
    layoutItems();
}

void ListView::removeLastItem()
{
    if (!m_items.empty())
        removeItem(m_items.size() - 1);
}

void ListView::removeAllItems()
{
    // The list is emptied before the nodes are detached, so code that runs during the removal sees
    // no items.
    auto items = std::move(m_items);
    m_items.clear();
    m_selected = -1;
    for (auto& item : items)
        item->removeFromParent();
    layoutItems();
}

NodePtr ListView::getItem(size_t index) const
{
    return index < m_items.size() ? m_items[index] : nullptr;
}

long ListView::getIndex(const Node& item) const
{
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].get() == &item)
            return static_cast<long>(i);
    return -1;
}

void ListView::setItemsMargin(float margin)
{
    m_margin = margin;
    layoutItems();
}

void ListView::setGravity(Gravity g)
{
    m_gravity = g;
    layoutItems();
}

void ListView::setListDirection(Direction d)
{
    // A value other than Horizontal falls back to Vertical, because layoutItems() knows just these
    // two.
    setDirection(d == Direction::Horizontal ? Direction::Horizontal : Direction::Vertical);
    layoutItems();
}

void ListView::refreshView()
{
    layoutItems();
}

void ListView::onSizeChanged()
{
    ScrollView::onSizeChanged();
    layoutItems();
}

// First measures the items along the list's axis and sizes the inner container, then places them
// one after another. Sizes include each item's scale.
void ListView::layoutItems()
{
    if (!getInnerContainer())
        return; // still constructing
    // Items that left the container by other means are no items any more.
    std::erase_if(m_items, [&](const NodePtr& n) { return n->getParent() != getInnerContainer().get(); });
    const Size view = getContentSize();
    const bool horizontal = getDirection() == Direction::Horizontal;
    float total = 0;
    for (size_t i = 0; i < m_items.size(); ++i) {
        Size s = m_items[i]->getContentSize();
        total += (horizontal ? s.width : s.height) * (horizontal ? m_items[i]->getScaleX() : m_items[i]->getScaleY());
        // The margin counts only between neighbours: two items 40 high with a margin of 10 need 40
        // + 10 + 40 = 90.
        if (i > 0)
            total += m_margin;
    }
    setInnerContainerSize(horizontal ? Size{total, view.height} : Size{view.width, total});
    // Read back after the set, since the positions below must fit the size the container really
    // has.
    const Size inner = getInnerContainerSize();

    // With y growing upwards, a vertical list starts at the top edge and moves down. In a
    // container 90 high, two centre-anchored items of 40 with margin 10 get y = 90 - 20 = 70, then
    // 40 - 20 = 20.
    float cursor = horizontal ? 0 : inner.height;
    for (const NodePtr& item : m_items) {
        Size s{item->getContentSize().width * item->getScaleX(), item->getContentSize().height * item->getScaleY()};
        Vec2 a = item->getAnchorPoint();
        Vec2 p;
        if (horizontal) {
            p.x = cursor + a.x * s.width;
            cursor += s.width + m_margin;
            switch (m_gravity) {
            case Gravity::Top: p.y = inner.height - (1 - a.y) * s.height; break;
            case Gravity::Bottom: p.y = a.y * s.height; break;
            // Also taken by gravities of the other axis, such as Left in a horizontal list, which
            // therefore centre the items.
            default: p.y = inner.height / 2 - (0.5f - a.y) * s.height; break;
            }
        } else {
            p.y = cursor - (1 - a.y) * s.height;
            cursor -= s.height + m_margin;
            switch (m_gravity) {
            case Gravity::Left: p.x = a.x * s.width; break;
            case Gravity::Right: p.x = inner.width - (1 - a.x) * s.width; break;
            default: p.x = inner.width / 2 - (0.5f - a.x) * s.width; break;
            }
        }
        item->setPosition(p);
    }
}

// Works out where the inner container must stand for the chosen point of the item to meet the
// chosen point of the view. For a point at y 1000 in the container and the top of a view 300 high,
// that is 300 - 1000 = -700.
void ListView::jumpToItem(size_t index, Vec2 positionInView, Vec2 itemAnchor)
{
    NodePtr item = getItem(index);
    if (!item)
        return;
    Size s{item->getContentSize().width * item->getScaleX(), item->getContentSize().height * item->getScaleY()};
    Vec2 a = item->getAnchorPoint();
    Vec2 corner{item->getPositionX() - a.x * s.width, item->getPositionY() - a.y * s.height};
    Vec2 point{corner.x + itemAnchor.x * s.width, corner.y + itemAnchor.y * s.height};
    Size view = getContentSize();
    Vec2 target{view.width * positionInView.x - point.x, view.height * positionInView.y - point.y};
    Vec2 inner = getInnerContainerPosition();
    // Only the scrolling axis moves; the other keeps its present position.
    if (getDirection() == Direction::Horizontal)
        target.y = inner.y;
    else
        target.x = inner.x;
    // std::clamp needs a lower bound no greater than the upper one, so the minimum is capped at 0.
    setInnerContainerPosition({std::clamp(target.x, std::min(0.0f, minInnerX()), 0.0f),
                               std::clamp(target.y, std::min(0.0f, minInnerY()), 0.0f)});
}

long ListView::itemIndexContaining(const Node& n) const
{
    for (const Node* p = &n; p; p = p->getParent()) {
        long i = getIndex(*p);
        if (i >= 0)
            return i;
    }
    return -1;
}

void ListView::sendItemEvent(EventType type)
{
    if (m_onItem) {
        // Called through a copy, so a listener may replace itself without destroying the function
        // that is still running.
        auto cb = m_onItem;
        cb(*this, type);
    }
}

void ListView::interceptTouchEvent(TouchEventType type, Widget& sender, const Touch& touch)
{
    if (type == TouchEventType::Began) {
        m_selected = itemIndexContaining(sender);
        if (m_selected >= 0)
            sendItemEvent(EventType::SelectedItemStart);
    }
    // Read before the base class handles the event, so that its handling cannot alter the answer.
    // A touch whose highlight was dropped earlier sends no SelectedItemEnd.
    bool wasHighlighted = sender.isHighlighted();
    ScrollView::interceptTouchEvent(type, sender, touch);
    if (type == TouchEventType::Ended && m_selected >= 0 && wasHighlighted)
        sendItemEvent(EventType::SelectedItemEnd);
}

void ListView::copyWidgetState(const Widget& from)
{
    ScrollView::copyWidgetState(from);
    const auto& l = static_cast<const ListView&>(from);
    m_margin = l.m_margin;
    m_gravity = l.m_gravity;
    m_model = l.m_model ? NodeCloner::clone(*l.m_model) : nullptr;
}

NodePtr ListView::cloneSelf() const
{
    return cloneWidgetAs<ListView>();
}

// Items go through pushBackCustomItem() so the copy's vector and container stay in step.
// Node::getChildren() is named explicitly to reach the list's direct children, of which its own
// parts are skipped.
void ListView::cloneChildrenInto(Node& copy) const
{
    auto& target = static_cast<ListView&>(copy);
    for (const NodePtr& item : m_items)
        target.pushBackCustomItem(NodeCloner::clone(*item));
    for (const NodePtr& child : Node::getChildren())
        if (!isOwnPart(*child))
            target.Node::addChild(NodeCloner::clone(*child), child->getLocalZOrder());
}

} // namespace engine
