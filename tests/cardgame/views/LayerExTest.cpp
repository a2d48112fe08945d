/*
 * Builds small pages from static descriptions and checks what LayerEx makes of them: the layout is
 * loaded, widgets are stored in members, handlers are tied to widgets and bus events, and init
 * runs last with the caller's argument. The pages report each handler call through one global
 * list, which the fixture points at its own vector for the length of a test. Faulty descriptions
 * are covered as well, and there the tests read the log or the captured print lines. A page must
 * be in the scene before taps and bus events reach it.
 */
#include "cardgame/views/LayerEx.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/LayerClass.h"
#include "cardgame/Loader.h"
#include "cardgame/Print.h"

#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileUtils.h"
#include "support/DirectorFixture.h"
#include "support/ListenerFailureGuard.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TrelMoor::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Page handlers have no access to the fixture, so they write through this pointer. It is null
// outside a test, and heard() then drops the text.
std::vector<std::string>* g_heard = nullptr;
void heard(std::string what)
{
    if (g_heard)
        g_heard->push_back(std::move(what));
}

class SamplePage : public LayerEx {
public:
    using LayerEx::LayerEx;
    static const LayerExClass<SamplePage>& layerClass()
    {
        // A binding row gives a name, the widget's name in the layout, the member to fill and, if
        // wanted, a handler. Handlers differ in their parameters, and `label` has none. The last
        // row names a widget that the layout lacks, which must not stop the rest.
        static const LayerExClass<SamplePage> c{
            .RESOURCE_FILENAME = "TrelMoor/ui/LayerExSample.csb",
            .CSNODE_NAME = "page",
            .RESOURCE_BINDING =
                {
                    {"btnClose", "btn_close", &SamplePage::btnClose, &SamplePage::onClose},
                    {"checkBox", "check_box", &SamplePage::checkBox, &SamplePage::onCheck},
                    {"paneTouch", "pane_touch", &SamplePage::paneTouch, &SamplePage::onPaneTouch},
                    {"label", "label", &SamplePage::label},
                    {"missing", "no_such_widget", &SamplePage::missing, &SamplePage::onClose},
                },
            .Events = {{GameEvents::EVENT_GAME_START, &SamplePage::onGameStart},
                       {GameEvents::EVENT_SHOW_TIP, &SamplePage::onTip}},
        };
        return c;
    }

    // The result is a string and not a bool, so create() must not take it for a refusal; a bool
    // `false` is what prevents a page, as RefusingPage shows.
    std::string init(const std::any& argument)
    {
        // The pointer form of any_cast gives null for an empty argument or another type instead of
        // throwing, and `argumentSeen` then stays "none". The match is exact: a plain string
        // literal would not count as std::string.
        if (const auto* text = std::any_cast<std::string>(&argument))
            argumentSeen = *text;
        // Records whether the widgets were already bound when init ran, which could not be told
        // apart afterwards.
        initSeenButton = btnClose != nullptr;
        return argumentSeen;
    }

    engine::WidgetPtr btnClose, checkBox, paneTouch, label, missing;
    std::string argumentSeen = "none";
    bool initSeenButton = false;

    void onClose(engine::Widget&) { heard("close"); }
    void onCheck(engine::Widget&, int type) { heard("check " + std::to_string(type)); }
    void onPaneTouch(engine::Widget&, engine::Widget::TouchEventType type) { heard("touch " + std::to_string(int(type))); }
    void onGameStart() { heard("game start"); }
    void onTip(const BusPayload::Text& tip) { heard("tip " + tip.text); }
};

// Inherits its parent's description: nothing of it is looked at.
class InheritingPage : public SamplePage {
public:
    using SamplePage::SamplePage;
};

class RefusingPage : public LayerEx {
public:
    using LayerEx::LayerEx;
    static const LayerExClass<RefusingPage>& layerClass()
    {
        static const LayerExClass<RefusingPage> c{.RESOURCE_FILENAME = "TrelMoor/ui/NoSuchLayout.csb"};
        return c;
    }
    // Takes no argument, unlike SamplePage::init, so both forms have to be accepted.
    bool init() { return false; }
};

// Binds one bus event twice: the second binding is ignored and logged, the first stays.
class TwiceBoundPage : public LayerEx {
public:
    using LayerEx::LayerEx;
    static const LayerExClass<TwiceBoundPage>& layerClass()
    {
        static const LayerExClass<TwiceBoundPage> c{
            .RESOURCE_FILENAME = "TrelMoor/ui/LayerExSample.csb",
            .CSNODE_NAME = "page",
            .RESOURCE_BINDING = {{"btnClose", "btn_close", &TwiceBoundPage::btnClose}},
            .Events = {{GameEvents::EVENT_GAME_START, &TwiceBoundPage::first},
                       {GameEvents::EVENT_GAME_START, &TwiceBoundPage::second}},
        };
        return c;
    }
    engine::WidgetPtr btnClose;
    void first() { heard("first"); }
    void second() { heard("second"); }
};

class LayerExTest : public testsupport::DirectorFixture {
protected:
    void SetUp() override
    {
        DirectorFixture::SetUp();
        engine::FileUtils::instance().reset();
        // The test resources come first, so the sample layout is found there, and the game's own
        // resources serve for the rest.
        engine::FileUtils::instance().setSearchPaths({std::string(TM_TEST_DATA_DIR) + "/cardgame/res/", TM_RES_DIR});
        // The earlier print function is kept for teardown. The new one captures the fixture, so it
        // must be taken out again before the fixture is gone.
        m_print = setPrintFunction([this](std::string_view line) { printed.emplace_back(line); });
        g_heard = &heardEvents;
    }
    void TearDown() override
    {
        // The global pointer and the print function are released before the base teardown, so
        // nothing said during it goes into this fixture's lists. Layouts loaded from the test
        // paths are purged so that later tests do not get them from the cache.
        g_heard = nullptr;
        setPrintFunction(std::move(m_print));
        engine::LayoutLoader::purgeCache();
        engine::FileUtils::instance().reset();
        DirectorFixture::TearDown();
    }
    void tap(const engine::Node& node)
    {
        // The box is in world coordinates, so the tap hits the middle of a node however deep it is
        // nested.
        const engine::Rect box = node.getWorldBoundingBox();
        events().tap({box.midX(), box.midY()});
    }
    bool printedLine(std::string_view part) const
    {
        for (const auto& line : printed)
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }

    Loader loader;
    testsupport::LogCapture log;
    std::vector<std::string> printed;
    std::vector<std::string> heardEvents;
    testsupport::ListenerFailureGuard failures;

private:
    PrintFunction m_print;
};

TEST_F(LayerExTest, BuildsInOrderBindsWidgetsAndBusAndLogsTheMissingWidget)
{
    // The text is wrapped in std::string because init asks the argument for exactly that type.
    auto page = LayerEx::create<SamplePage>(loader, std::string("dismiss"));
    ASSERT_TRUE(page);
    scene->addChild(page);

    ASSERT_TRUE(page->csLayer());
    EXPECT_EQ(page->csLayer()->getName(), "csLayer");
    EXPECT_EQ(page->csLayer()->getParent(), page.get());
    ASSERT_TRUE(page->csNode());
    EXPECT_EQ(page->csNode()->getName(), "page");
    // init ran last, after the widgets were bound, with the argument unchanged.
    EXPECT_TRUE(page->initSeenButton);
    EXPECT_EQ(page->argumentSeen, "dismiss");
    ASSERT_TRUE(page->btnClose && page->checkBox && page->paneTouch && page->label);
    EXPECT_EQ(page->paneTouch->getName(), "pane_touch"); // found below a nested panel
    // The missing widget leaves its member null and logs one line, while the page and its other
    // bindings are still made.
    EXPECT_FALSE(page->missing);
    EXPECT_EQ(log.count("LayerExSample.csb: no widget \"no_such_widget\""), 1u);

    tap(*page->btnClose);
    tap(*page->checkBox);
    tap(*page->paneTouch);
    postEvent(GameEvents::EVENT_GAME_START);
    postEvent(GameEvents::EVENT_SHOW_TIP, {"hi"});
    // A tap on the pane reports types 0 and 2, the start and the end of the touch; type 1 is
    // absent because the finger did not move.
    EXPECT_THAT(heardEvents, ElementsAre("close", "check 0", "touch 0", "touch 2", "game start", "tip hi"));

    // The bus bindings pause while the node is detached and end with it.
    page->removeFromParent();
    heardEvents.clear();
    postEvent(GameEvents::EVENT_GAME_START);
    EXPECT_TRUE(heardEvents.empty());
    // The same page is put back without being built again, so hearing the event once shows that
    // its binding was paused, not lost or doubled.
    scene->addChild(page);
    postEvent(GameEvents::EVENT_GAME_START);
    EXPECT_THAT(heardEvents, ElementsAre("game start"));
    page->removeFromParent();
    // The page has left the scene, so this drops the last reference the test holds. The event
    // posted next must not reach the destroyed page.
    page.reset();
    heardEvents.clear();
    postEvent(GameEvents::EVENT_GAME_START);
    EXPECT_TRUE(heardEvents.empty());
}

TEST_F(LayerExTest, ASecondBindingOfOneEventIsIgnoredAndLogged)
{
    auto page = LayerEx::create<TwiceBoundPage>(loader);
    ASSERT_TRUE(page);
    scene->addChild(page);
    postEvent(GameEvents::EVENT_GAME_START);
    // One entry shows both halves of the rule: the first handler still works and the second was
    // not added.
    EXPECT_THAT(heardEvents, ElementsAre("first"));
    EXPECT_EQ(log.count("a second listener for bus event"), 1u);
}

TEST_F(LayerExTest, WrongOrMissingArgumentCountsAsNoneThroughTheLayerClass)
{
    auto registration = defineLayer<SamplePage>(loader, "TrelMoor.views.SamplePage");
    auto layerClass = loader.require<LayerClass>("TrelMoor.views.SamplePage");
    ASSERT_TRUE(layerClass);
    auto withText = std::dynamic_pointer_cast<SamplePage>(layerClass->create(loader, std::string("reuslt")));
    // An int is a valid argument for create() but not what init looks for, so it must act like the
    // empty one below and not fail.
    auto withNumber = std::dynamic_pointer_cast<SamplePage>(layerClass->create(loader, 7));
    auto withNone = std::dynamic_pointer_cast<SamplePage>(layerClass->create(loader, {}));
    ASSERT_TRUE(withText && withNumber && withNone);
    EXPECT_EQ(withText->argumentSeen, "reuslt");
    EXPECT_EQ(withNumber->argumentSeen, "none");
    EXPECT_EQ(withNone->argumentSeen, "none");
}

TEST_F(LayerExTest, AnInheritedDescriptionIsNotLookedAt)
{
    // The page would find its parent's layerClass() by inheritance. Creation notices this, prints
    // a line and still returns a page, but with no layout and no bound widgets.
    auto page = LayerEx::create<InheritingPage>(loader);
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->csLayer());
    EXPECT_FALSE(page->btnClose);
    EXPECT_TRUE(printedLine("declares no class description of its own"));
}

TEST_F(LayerExTest, MissingLayoutIsLoggedAndAFalseInitGivesNoLayer)
{
    // A missing layout alone is just logged and building goes on to init; it is init's `false`
    // that makes the result null.
    auto page = LayerEx::create<RefusingPage>(loader);
    EXPECT_FALSE(page);
    EXPECT_EQ(log.count("layout TrelMoor/ui/NoSuchLayout.csb is missing"), 1u);
}

} // namespace
} // namespace TrelMoor::testing
