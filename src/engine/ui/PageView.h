#pragma once
#include "engine/ui/Layout.h"

#include <functional>
#include <vector>

namespace engine {

// Pages side by side, one on show. A horizontal swipe of more than a fifth of the view turns to
// the next or previous page and raises page-turning; scrollToPage() turns from code (raising it
// too when the page changes).
class PageView : public Layout {
protected:
    // Made through create() only.
    PageView();

public:
    using PageTurnCallback = std::function<void(PageView& sender)>;

    static std::shared_ptr<PageView> create();

    // A page is a layout of the view's size.
    void addPage(const LayoutPtr& page);
    void insertPage(const LayoutPtr& page, size_t index);
    void removePageAtIndex(size_t index);
    void removeAllPages();
    const std::vector<LayoutPtr>& getPages() const { return m_pages; }
    LayoutPtr getPage(size_t index) const;

    void scrollToPage(size_t index);
    void setCurrentPageIndex(size_t index);
    long getCurrentPageIndex() const { return m_current; }
    void addEventListener(PageTurnCallback cb) { m_onTurn = std::move(cb); }

    NodePtr cloneSelf() const override;
    void cloneChildrenInto(Node& copy) const override;

protected:
    void onSizeChanged() override;
    void interceptTouchEvent(TouchEventType type, Widget& sender, const Touch& touch) override;
    void onTouchEnded(Touch& touch) override;

private:
    void layoutPages();
    void turnBySwipe(const Touch& touch);
    void turnTo(size_t index, bool notify);

    std::vector<LayoutPtr> m_pages;
    long m_current = -1;
    PageTurnCallback m_onTurn;
};

} // namespace engine
