#pragma once
#include "engine/ui/ScrollView.h"

#include <functional>
#include <vector>

namespace engine {

// A scroll view of items in one row or column, laid out at once on every change so they can
// be measured right after insertion. Vertical lists run top down, horizontal ones left to right,
// with the item margin between neighbours; the inner container grows to fit them.
class ListView : public ScrollView {
protected:
    // Made through create() only.
    ListView();

public:
    enum class Gravity { Left, Right, CenterHorizontal, Top, Bottom, CenterVertical };
    enum class EventType { SelectedItemStart, SelectedItemEnd };
    using ItemEventCallback = std::function<void(ListView& sender, EventType type)>;

    static std::shared_ptr<ListView> create();

    // The template of default items (the list keeps its own copy).
    void setItemModel(const NodePtr& model);
    const NodePtr& getItemModel() const { return m_model; }
    void pushBackDefaultItem();
    void insertDefaultItem(size_t index);
    void pushBackCustomItem(const NodePtr& item);
    void insertCustomItem(const NodePtr& item, size_t index);
    void removeItem(size_t index);
    void removeLastItem();
    void removeAllItems();
    NodePtr getItem(size_t index) const;
    const std::vector<NodePtr>& getItems() const { return m_items; }
    // -1 when the node is no item of this list.
    long getIndex(const Node& item) const;
    size_t getItemCount() const { return m_items.size(); }

    void setItemsMargin(float margin);
    float getItemsMargin() const { return m_margin; }
    void setGravity(Gravity g);
    Gravity getGravity() const { return m_gravity; }
    void setListDirection(Direction d);

    // The item at `index` is placed so its point at `itemAnchor` (0..1) sits at `positionInView`
    // (0..1 of the view, from its bottom or left); jumpToItem(k, {0, 0}, {0, 0}) puts item k
    // at the bottom edge.
    void jumpToItem(size_t index, Vec2 positionInView, Vec2 itemAnchor);

    // The item last touched, or -1.
    long getCurSelectedIndex() const { return m_selected; }
    void addItemEventListener(ItemEventCallback cb) { m_onItem = std::move(cb); }

    // Lays the items out again (after an item changed its size).
    void refreshView();

    NodePtr cloneSelf() const override;
    void cloneChildrenInto(Node& copy) const override;

protected:
    void copyWidgetState(const Widget& from) override;
    void onSizeChanged() override;
    void interceptTouchEvent(TouchEventType type, Widget& sender, const Touch& touch) override;

private:
    void layoutItems();
    long itemIndexContaining(const Node& n) const;
    void sendItemEvent(EventType type);

    std::vector<NodePtr> m_items;
    NodePtr m_model;
    float m_margin = 0;
    Gravity m_gravity = Gravity::CenterHorizontal;
    long m_selected = -1;
    ItemEventCallback m_onItem;
};

using ListViewPtr = std::shared_ptr<ListView>;

} // namespace engine
