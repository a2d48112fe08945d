/*
 * List and scroll views are filled with plain rows of known height, and the tests check where the
 * rows and the inner container end up. Vertical positions count upwards, so the container sits at
 * y = 0 when the bottom of the content shows and at view height minus content height when the top
 * shows. Adding, jumping, dragging and timed scrolling all move that one value. The fixture puts
 * an empty list of 100 by 100 with a margin of 10 into the scene before each test.
 */
#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"

using namespace engine;

namespace {

LayoutPtr row(float h, const std::string& name)
{
    auto r = Layout::create();
    r->setContentSize({100, h});
    r->setName(name);
    return r;
}

} // namespace

class ListAndScrollTest : public UiFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first because it provides the scene that the list is added to.
        UiFixture::SetUp();
        list = ListView::create();
        list->setContentSize({100, 100});
        list->setItemsMargin(10);
        list->setPosition(0, 0);
        scene->addChild(list);
    }
    ListViewPtr list;
};

TEST_F(ListAndScrollTest, ItemsAreLaidOutTopDownAtOnce)
{
    list->pushBackCustomItem(row(40, "a"));
    list->pushBackCustomItem(row(40, "b"));
    list->insertCustomItem(row(20, "first"), 0);
    ASSERT_EQ(list->getItemCount(), 3u);
    EXPECT_EQ(list->getItem(0)->getName(), "first");
    // 20 + 10 + 40 + 10 + 40
    EXPECT_EQ(list->getInnerContainerSize(), (Size{100, 120}));
    // Positions are measured from the bottom of the 120 high container: 120 - 20 = 100, then 100 -
    // 10 - 40 = 50, then 50 - 10 - 40 = 0.
    EXPECT_FLOAT_EQ(list->getItem(0)->getPositionY(), 100); // anchor (0, 0): top item's bottom
    EXPECT_FLOAT_EQ(list->getItem(1)->getPositionY(), 50);
    EXPECT_FLOAT_EQ(list->getItem(2)->getPositionY(), 0);
    EXPECT_EQ(list->getIndex(*list->getItem(2)), 2);
    // The view starts showing the top of the content.
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -20);

    // The two rows left need only 40 + 10 + 40 = 90, less than the view's 100, so the container
    // stops shrinking at 100.
    list->removeItem(0);
    EXPECT_EQ(list->getItemCount(), 2u);
    EXPECT_EQ(list->getInnerContainerSize(), (Size{100, 100})); // never smaller than the view
    EXPECT_EQ(list->getItem(5), nullptr);
    list->removeItem(5); // harmless
    list->removeAllItems();
    EXPECT_EQ(list->getItemCount(), 0u);
}

TEST_F(ListAndScrollTest, DefaultItemsAreCopiesOfTheModel)
{
    auto model = row(30, "model");
    // The button inside the model shows whether a new item copies the whole subtree or only the
    // outer row.
    model->addChild(Button::create("images/btn.png"), 0, "btn");
    list->setItemModel(model);
    list->pushBackDefaultItem();
    list->pushBackDefaultItem();
    ASSERT_EQ(list->getItemCount(), 2u);
    EXPECT_NE(list->getItem(0), list->getItem(1));
    EXPECT_NE(list->getItem(0), model);
    EXPECT_TRUE(list->getItem(1)->getChildByName("btn"));
}

TEST_F(ListAndScrollTest, JumpsToBottomPercentAndItem)
{
    for (int i = 0; i < 5; ++i)
        list->pushBackCustomItem(row(40, "r" + std::to_string(i))); // 5*40 + 4*10 = 240
    // With 240 of content in a view of 100 the container moves between 0, the bottom, and 100 -
    // 240 = -140, the top. Percentages run from the top, so 50 gives -70.
    list->jumpToBottom();
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, 0);
    list->jumpToPercentVertical(0);
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -140);
    list->jumpToPercentVertical(50);
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -70);
    // Item 2 at the bottom edge: its bottom (at 100 in the container) meets the view's bottom.
    list->jumpToItem(2, {0, 0}, {0, 0});
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -100);
    // The bottom of item 0 lies at 200 in the container, which would need y = -200, so the jump
    // stops at the limit of -140.
    list->jumpToItem(0, {0, 0}, {0, 0}); // as far as the content allows
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -140);
    // The top of item 4 lies at 40, and bringing it to the view's top would need y = 100 - 40 =
    // 60. That is beyond the bottom limit, so y ends at 0.
    list->jumpToItem(4, {0, 1}, {0, 1}); // item 4 at the top edge: the bottom of the content
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, 0);
}

TEST_F(ListAndScrollTest, TappingAnItemSelectsItDraggingScrollsWithoutClick)
{
    for (int i = 0; i < 5; ++i) {
        auto r = row(40, "r" + std::to_string(i));
        auto b = Button::create("images/btn.png");
        // This is the middle of a row of 100 by 40.
        b->setPosition(50, 20);
        r->addChild(b, 0, "btn");
        list->pushBackCustomItem(r);
    }
    step(0.02);
    std::vector<long> selected;
    list->addItemEventListener([&](ListView& l, ListView::EventType t) {
        // A touch can report other event types too, so only the end of a selection is recorded.
        if (t == ListView::EventType::SelectedItemEnd)
            selected.push_back(l.getCurSelectedIndex());
    });
    int clicks = 0;
    auto btn = std::dynamic_pointer_cast<Button>(list->getItem(0)->getChildByName("btn"));
    btn->addClickEventListener([&](Widget&) { ++clicks; });

    // The position is taken once, before any scrolling, and the drag below starts from this same
    // point on the button.
    Vec2 at = btn->getWorldPosition();
    events().tap(at);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(selected, (std::vector<long>{0}));

    bool reachedBottom = false;
    list->addEventListener([&](ScrollView&, ScrollView::EventType t) {
        // The flag stays set once the bottom has been reported, whatever events follow it.
        reachedBottom = reachedBottom || t == ScrollView::EventType::ScrollToBottom;
    });
    float before = list->getInnerContainerPosition().y;
    events().touchBegan(at);
    events().touchMoved(at + Vec2{0, 30});
    // Dragging up by 200 asks for more than the 140 the content can move, so the container has to
    // stop at 0.
    events().touchMoved(at + Vec2{0, 200});
    events().touchEnded(at + Vec2{0, 200});
    EXPECT_EQ(clicks, 1); // a drag is no click
    EXPECT_EQ(selected.size(), 1u);
    EXPECT_GT(list->getInnerContainerPosition().y, before);
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, 0); // stopped at the end, no bounce
    EXPECT_TRUE(reachedBottom);
}

TEST_F(ListAndScrollTest, ScrollViewKeepsChildrenInItsInnerContainer)
{
    auto view = ScrollView::create();
    view->setContentSize({200, 100});
    view->setInnerContainerSize({200, 50});
    // The requested height of 50 is raised to the view's own 100, since the container may not be
    // smaller than the view.
    EXPECT_EQ(view->getInnerContainerSize(), (Size{200, 100}));
    view->setInnerContainerSize({200, 400});
    auto child = row(10, "c");
    view->addChild(child);
    // The child really hangs under the inner container, yet counting and searching through the
    // view treat it as the view's own child. Code that walks up from the child meets the container
    // first.
    EXPECT_EQ(child->getParent(), view->getInnerContainer().get());
    EXPECT_EQ(view->getChildrenCount(), 1u);
    EXPECT_EQ(view->getChildByName("c"), child);
    EXPECT_EQ(view->findDescendantByName("c"), child);
    scene->addChild(view);
    view->jumpToBottom();
    // The scroll lasts 0.1 seconds and covers 0 down to 100 - 400 = -300. Halfway the value must
    // lie strictly between the two, and after 0.15 seconds in all it must be exactly at the end.
    view->scrollToTop(0.1);
    step(0.05);
    float mid = view->getInnerContainerPosition().y;
    EXPECT_LT(mid, 0);
    EXPECT_GT(mid, -300);
    step(0.1);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -300);
}
