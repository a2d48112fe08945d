#pragma once
#include "engine/ui/Layout.h"

#include <functional>
#include <string_view>

namespace engine {

// A clipping view over a larger inner container. Children added to the view go into the inner
// container; its position is (0, 0) when the content's lower-left corner sits at the view's,
// and y is negative when the content reaches below the view. Drags on the view, and on the
// widgets inside it, scroll it within its bounds (no bounce); a drag of more than a few points
// cancels the click of the widget it started on.
class ScrollView : public Layout {
protected:
    // Made through create() only.
    ScrollView();

public:
    enum class Direction { None, Vertical, Horizontal, Both };
    enum class EventType { ScrollToTop, ScrollToBottom, ScrollToLeft, ScrollToRight, Scrolling };
    using EventCallback = std::function<void(ScrollView& sender, EventType type)>;

    // How far a touch may move before it counts as a drag of the view.
    static constexpr float kDragThreshold = 10;

    static std::shared_ptr<ScrollView> create();

    // --- children live in the inner container ---
    void addChild(NodePtr child);
    void addChild(NodePtr child, int z);
    void addChild(NodePtr child, int z, int tag);
    void addChild(NodePtr child, int z, std::string_view name);
    void removeChild(const NodePtr& child, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    const std::vector<NodePtr>& getChildren() const;
    size_t getChildrenCount() const;
    NodePtr getChildByName(std::string_view name) const;
    NodePtr getChildByTag(int tag) const;

    const LayoutPtr& getInnerContainer() const { return m_inner; }
    // Never smaller than the view.
    void setInnerContainerSize(Size s);
    Size getInnerContainerSize() const { return m_inner->getContentSize(); }
    void setInnerContainerPosition(Vec2 p);
    Vec2 getInnerContainerPosition() const { return m_inner->getPosition(); }

    void setDirection(Direction d) { m_direction = d; noteDrawChange(); }
    Direction getDirection() const { return m_direction; }
    void setBounceEnabled(bool on) { m_bounce = on; noteDrawChange(); }
    bool isBounceEnabled() const { return m_bounce; }
    void setScrollBarEnabled(bool on) { m_scrollBar = on; noteDrawChange(); }
    bool isScrollBarEnabled() const { return m_scrollBar; }
    void setInertiaScrollEnabled(bool on) { m_inertia = on; noteDrawChange(); }
    // Touch off: the view neither scrolls nor takes touches; the widgets inside still do.

    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    // 0 shows the top, 100 the bottom.
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void scrollToTop(double seconds, bool attenuated = true);
    void scrollToBottom(double seconds, bool attenuated = true);

    void addEventListener(EventCallback cb) { m_onEvent = std::move(cb); }

    NodePtr cloneSelf() const override;
    void cloneChildrenInto(Node& copy) const override;
    bool isOwnPart(const Node& child) const override { return &child == m_inner.get(); }

protected:
    void onSizeChanged() override;
    void copyWidgetState(const Widget& from) override;
    void interceptTouchEvent(TouchEventType type, Widget& sender, const Touch& touch) override;
    bool onTouchBegan(Touch& touch) override;
    void onTouchMoved(Touch& touch) override;
    void onTouchEnded(Touch& touch) override;
    void sendEvent(EventType type);
    // Bounds of the inner container's position.
    float minInnerY() const;
    float minInnerX() const;

private:
    void dragBy(Vec2 delta);
    Vec2 clampInner(Vec2 p) const;
    void scrollInnerTo(Vec2 target, double seconds);

    LayoutPtr m_inner;
    Direction m_direction = Direction::Vertical;
    bool m_bounce = false;
    bool m_scrollBar = true;
    bool m_inertia = true;
    bool m_dragging = false;
    EventCallback m_onEvent;
};

using ScrollViewPtr = std::shared_ptr<ScrollView>;

} // namespace engine
