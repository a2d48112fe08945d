/*
 * Taps and drags widgets in a running scene and checks the touch events, clicks and value changes
 * they report. The fixture puts one button at a known place and logs what it hears; cases that
 * need more widgets add them to the same scene. Coordinates are chosen against the image sizes, so
 * whether a point hits can be worked out by hand. Touches pass through the real dispatcher, which
 * lets the tests also cover swallowing, clipping and removal during a callback.
 */
#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/base/EventListener.h"
#include "engine/nodes/Layer.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Slider.h"

using namespace engine;
using T = Widget::TouchEventType;

namespace {

// Raw touch events and clicks are kept apart because a touch can end without a click. The
// listeners capture this, so the log has to outlive the last touch its widget receives.
struct TouchLog {
    std::vector<T> events;
    int clicks = 0;
    void attach(Widget& w)
    {
        w.addTouchEventListener([this](Widget&, T t) { events.push_back(t); });
        w.addClickEventListener([this](Widget&) { ++clicks; });
    }
};

} // namespace

class WidgetTouchTest : public UiFixture {
protected:
    void SetUp() override
    {
        // The base must run first: it sets the search path the image is found through and makes
        // the scene.
        UiFixture::SetUp();
        button = Button::create("images/btn.png"); // 40 x 20, centred
        button->setPosition(100, 100);
        scene->addChild(button);
        log.attach(*button);
    }
    ButtonPtr button;
    TouchLog log;
};

TEST_F(WidgetTouchTest, TapInsideClicksOnceTapOutsideNothing)
{
    // The button covers x 80 to 120 and y 90 to 110, so this point is inside and (200, 200) is
    // not.
    events().tap({110, 105});
    EXPECT_EQ(log.events, (std::vector<T>{T::Began, T::Ended}));
    EXPECT_EQ(log.clicks, 1);
    events().tap({200, 200});
    EXPECT_EQ(log.clicks, 1);
    EXPECT_EQ(log.events.size(), 2u);
    // Still the first tap's point, since the second tap never reached the button.
    EXPECT_EQ(button->getTouchBeganPosition(), (Vec2{110, 105}));
}

TEST_F(WidgetTouchTest, ReleasingOutsideCancelsTheClick)
{
    events().touchBegan({100, 100});
    // The button claimed the touch, so it goes on hearing about it outside its bounds. Where the
    // finger is lifted decides between Ended with a click and Canceled without one.
    events().touchMoved({300, 300});
    events().touchEnded({300, 300});
    EXPECT_EQ(log.events, (std::vector<T>{T::Began, T::Moved, T::Canceled}));
    EXPECT_EQ(log.clicks, 0);
}

TEST_F(WidgetTouchTest, DisabledHiddenOrTouchOffWidgetsTakeNoTouch)
{
    struct Case {
        const char* what;
        std::function<void()> set, undo;
    };
    auto parent = Layer::create();
    // Each undo has to make the button clickable again. The last case moves the button under
    // another parent and leaves it there, so it would affect any case placed after it.
    const Case cases[] = {
        {"disabled", [&] { button->setEnabled(false); }, [&] { button->setEnabled(true); }},
        {"touch off", [&] { button->setTouchEnabled(false); }, [&] { button->setTouchEnabled(true); }},
        {"hidden", [&] { button->setVisible(false); }, [&] { button->setVisible(true); }},
        {"hidden ancestor",
         [&] { button->removeFromParent(false); parent->addChild(button); scene->addChild(parent); parent->setVisible(false); },
         [&] { parent->setVisible(true); }},
    };
    for (const Case& c : cases) {
        c.set();
        // The position is asked for anew on each tap, because the button's parent can change
        // between cases.
        events().tap(button->getWorldPosition());
        EXPECT_EQ(log.clicks, 0) << c.what;
        c.undo();
        events().tap(button->getWorldPosition());
        EXPECT_EQ(log.clicks, 1) << c.what;
        log.clicks = 0;
    }
    EXPECT_FALSE(button->isBright() && !button->isEnabled());
}

TEST_F(WidgetTouchTest, SwallowsByDefaultSoListenersBehindMissTheTouch)
{
    auto below = Layer::create();
    // Placed behind the button, so the button is offered the touch first and can withhold it.
    scene->addChild(below, -1);
    int belowBegan = 0;
    auto l = EventListenerTouch::create();
    l->onTouchBegan = [&](Touch&, Event&) { ++belowBegan; return true; };
    Director::instance().getEventDispatcher().addListener(l, *below);

    events().tap({100, 100});
    EXPECT_EQ(belowBegan, 0);
    button->setSwallowTouches(false);
    events().tap({100, 100});
    EXPECT_EQ(belowBegan, 1);
    // Both taps clicked: turning swallowing off shares the touch and does not give it up.
    EXPECT_EQ(log.clicks, 2);
}

TEST_F(WidgetTouchTest, ClippingAncestorHidesTheOutsidePart)
{
    auto panel = Layout::create();
    panel->setContentSize({50, 50});
    panel->setClippingEnabled(true);
    scene->addChild(panel);
    auto inner = Button::create("images/btn.png");
    inner->setPosition(50, 25); // half of it sticks out to the right
    panel->addChild(inner);
    TouchLog innerLog;
    innerLog.attach(*inner);
    // The inner button spans x 30 to 70 but the panel clips at 50. So 60 is on the button and yet
    // hidden, while 40 is on its visible part.
    events().tap({60, 25});
    EXPECT_EQ(innerLog.clicks, 0);
    events().tap({40, 25});
    EXPECT_EQ(innerLog.clicks, 1);
}

TEST_F(WidgetTouchTest, RemovingTheButtonInItsClickIsSafe)
{
    button->addClickEventListener([&](Widget& w) { w.removeFromParent(); });
    auto weak = std::weak_ptr<Button>(button);
    // With the fixture's pointer gone the scene holds the button, and the click removes it from
    // there while its own callback is running. After the tap nothing may keep it alive.
    button.reset();
    events().tap({100, 100});
    EXPECT_TRUE(weak.expired());
}

TEST_F(WidgetTouchTest, CheckBoxTogglesOnTouchButNotFromCode)
{
    auto box = CheckBox::create("images/btn.png", "images/dot.png");
    box->setPosition(300, 300);
    scene->addChild(box);
    std::vector<CheckBox::EventType> seen;
    box->addEventListener([&](CheckBox&, CheckBox::EventType t) { seen.push_back(t); });
    // Selecting from code changes the state without a notification, so the first event seen below
    // is the tap's Unselected.
    box->setSelected(true);
    EXPECT_TRUE(box->isSelected());
    EXPECT_TRUE(seen.empty());
    events().tap({300, 300});
    EXPECT_FALSE(box->isSelected());
    events().tap({300, 300});
    EXPECT_TRUE(box->isSelected());
    EXPECT_EQ(seen, (std::vector<CheckBox::EventType>{CheckBox::EventType::Unselected, CheckBox::EventType::Selected}));
    box->setEnabled(false);
    // A disabled box ignores the tap and stays selected.
    events().tap({300, 300});
    EXPECT_TRUE(box->isSelected());
}

TEST_F(WidgetTouchTest, SliderFollowsTheFingerAndReportsRelease)
{
    auto slider = Slider::create();
    slider->loadBarTexture("images/btn.png"); // 40 wide
    slider->setAnchorPoint({0, 0});
    slider->setPosition(500, 500);
    scene->addChild(slider);
    std::vector<Slider::EventType> seen;
    slider->addEventListener([&](Slider&, Slider::EventType t) { seen.push_back(t); });
    // The bar starts at x 500 and is 40 wide, so 510 is 10 / 40 = 25 percent and 530 is 75. Beyond
    // the right end the value stays at 100.
    events().touchBegan({510, 505});
    EXPECT_EQ(slider->getPercent(), 25);
    events().touchMoved({530, 505});
    EXPECT_EQ(slider->getPercent(), 75);
    events().touchMoved({600, 505}); // past the end
    EXPECT_EQ(slider->getPercent(), 100);
    events().touchEnded({600, 505});
    using E = Slider::EventType;
    // Pressing the bar already moves the value, which accounts for the first of the three changes;
    // the release happens at the last position and adds none.
    EXPECT_EQ(seen, (std::vector<E>{E::SlideBallDown, E::PercentChanged, E::PercentChanged, E::PercentChanged,
                                    E::SlideBallUp}));
    // Values set from code are clamped to the range as well.
    slider->setPercent(-3);
    EXPECT_EQ(slider->getPercent(), 0);
}
