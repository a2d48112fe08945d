/*
 * Lays pages out in a row and shows the one at m_current, which is -1 while there are none.
 * Adding, removing, resizing and turning go through layoutPages(), which places the pages relative
 * to the current one. Swipes and code both turn through turnTo(), the one place that raises the
 * callback.
 */
#include "engine/ui/PageView.h"

#include "engine/ui/NodeCloner.h"
#include "engine/base/Touch.h"

#include <algorithm>

namespace engine {

PageView::PageView()
{
    setClippingEnabled(true);
    setTouchEnabled(true);
}

std::shared_ptr<PageView> PageView::create()
{
    return makeNode<PageView>();
}

void PageView::addPage(const LayoutPtr& page)
{
    insertPage(page, m_pages.size());
}

void PageView::insertPage(const LayoutPtr& page, size_t index)
{
    if (!page || page->getParent())
        return;
    index = std::min(index, m_pages.size());
    m_pages.insert(m_pages.begin() + static_cast<long>(index), page);
    addChild(page);
    // The first page becomes current. Later, a page put at or before the current one shifts the
    // index so the same page stays on show: with current 1, inserting at 0 gives 2.
    if (m_current < 0)
        m_current = 0;
    else if (static_cast<long>(index) <= m_current && m_pages.size() > 1)
        ++m_current;
    layoutPages();
}

void PageView::removePageAtIndex(size_t index)
{
    if (index >= m_pages.size())
        return;
    LayoutPtr page = m_pages[index];
    m_pages.erase(m_pages.begin() + static_cast<long>(index));
    page->removeFromParent();
    if (m_pages.empty())
        m_current = -1;
    else
        m_current = std::min<long>(m_current, static_cast<long>(m_pages.size()) - 1);
    layoutPages();
}

void PageView::removeAllPages()
{
    auto pages = std::move(m_pages);
    m_pages.clear();
    for (auto& p : pages)
        p->removeFromParent();
    m_current = -1;
}

LayoutPtr PageView::getPage(size_t index) const
{
    return index < m_pages.size() ? m_pages[index] : nullptr;
}

void PageView::layoutPages()
{
    const Size view = getContentSize();
    for (size_t i = 0; i < m_pages.size(); ++i) {
        m_pages[i]->setContentSize(view);
        // With page 1 current and a view 300 wide, pages 0, 1 and 2 stand at x = -300, 0 and 300.
        float offset = static_cast<float>(static_cast<long>(i) - m_current) * view.width;
        m_pages[i]->setPosition(offset, 0);
    }
}

void PageView::onSizeChanged()
{
    layoutPages();
}

void PageView::turnTo(size_t index, bool notify)
{
    if (index >= m_pages.size())
        return;
    bool changed = static_cast<long>(index) != m_current;
    m_current = static_cast<long>(index);
    layoutPages();
    // Raised after the index and the positions are updated, so the listener sees the new page. The
    // copy lets it replace itself during the call.
    if (changed && notify && m_onTurn) {
        auto cb = m_onTurn;
        cb(*this);
    }
}

void PageView::scrollToPage(size_t index)
{
    turnTo(index, true);
}

void PageView::setCurrentPageIndex(size_t index)
{
    turnTo(index, false);
}

void PageView::turnBySwipe(const Touch& touch)
{
    float dx = touch.getLocation().x - touch.getStartLocation().x;
    // In a view 500 wide the finger must travel more than 100. Moving left turns to the next page,
    // and the first and last pages do not wrap round.
    float threshold = getContentSize().width / 5;
    if (dx < -threshold && m_current + 1 < static_cast<long>(m_pages.size()))
        turnTo(static_cast<size_t>(m_current + 1), true);
    else if (dx > threshold && m_current > 0)
        turnTo(static_cast<size_t>(m_current - 1), true);
}

// Handles touches that began on a widget inside a page; those on the view itself reach
// onTouchEnded(). Checking the sender keeps one swipe from turning two pages.
void PageView::interceptTouchEvent(TouchEventType type, Widget& sender, const Touch& touch)
{
    if (&sender != this && type == TouchEventType::Moved &&
        touch.getLocation().distance(touch.getStartLocation()) > 10)
        sender.setHighlighted(false); // a swipe is no click
    if (&sender != this && type == TouchEventType::Ended)
        turnBySwipe(touch);
    Layout::interceptTouchEvent(type, sender, touch);
}

void PageView::onTouchEnded(Touch& touch)
{
    turnBySwipe(touch);
    Layout::onTouchEnded(touch);
}

NodePtr PageView::cloneSelf() const
{
    return cloneWidgetAs<PageView>();
}

void PageView::cloneChildrenInto(Node& copy) const
{
    auto& target = static_cast<PageView&>(copy);
    for (const LayoutPtr& page : m_pages)
        target.addPage(std::static_pointer_cast<Layout>(NodeCloner::clone(*page)));
    // Turns without raising the callback. An empty view has index -1, which becomes 0 here and is
    // then refused by turnTo().
    target.setCurrentPageIndex(static_cast<size_t>(std::max(0L, m_current)));
}

} // namespace engine
