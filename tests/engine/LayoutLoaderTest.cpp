/*
 * Layout files are loaded by logical name and the resulting node trees, timelines and error texts
 * are compared with what the files hold. Most tests load the same panel layout and then look at
 * one aspect: properties, placement in the window, list items, playback or cloning. Others feed in
 * layouts that are missing, broken, embed each other in a loop or throw while being built, and
 * check that later loads are unaffected. Playback and touch need the tree in the running scene and
 * time moved on with step().
 */
#include "engine/render/TextMetrics.h"
#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/nodes/LayoutComponent.h"
#include "engine/ui/ListView.h"
#include "engine/ui/NodeCloner.h"
#include "engine/ui/Text.h"
#include "engine/actions/Timeline.h"
#include "engine/base/Log.h"
#include "engine/layout/WidgetRegistry.h"
#include "engine/layout/NodeDesc.h"

#include <algorithm>
#include <stdexcept>

using namespace engine;

using LayoutLoaderTest = UiFixture;

TEST_F(LayoutLoaderTest, LoadsByLogicalNameWithOrWithoutCsb)
{
    // A .csb ending is replaced by .layout.json and a name without one just gets it appended. The
    // rest of the path is kept as it is, including a space.
    EXPECT_EQ(LayoutLoader::fileNameFor("ui/ui_3/hall_layer.csb"), "ui/ui_3/hall_layer.layout.json");
    EXPECT_EQ(LayoutLoader::fileNameFor("plugin/ui/top_ani_ui"), "plugin/ui/top_ani_ui.layout.json");
    EXPECT_EQ(LayoutLoader::fileNameFor("a/guangxiao_zuizhong _0.csb"), "a/guangxiao_zuizhong _0.layout.json");
    EXPECT_TRUE(LayoutLoader::exists("layouts/test/panel.csb"));
    EXPECT_TRUE(LayoutLoader::exists("layouts/test/panel"));
    EXPECT_FALSE(LayoutLoader::exists("layouts/test/nothing.csb"));
}

TEST_F(LayoutLoaderTest, TreeHasNamedChildrenWithStoredProperties)
{
    NodePtr root = LayoutLoader::load("layouts/test/panel.csb");
    ASSERT_TRUE(root);
    auto panel = root->getChildByName("bg_panel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->getTag(), 3);
    // Tag and name must lead to the same object, not to two equal ones.
    EXPECT_EQ(root->getChildByTag(3), panel);
    auto button = std::dynamic_pointer_cast<Button>(root->findDescendantByName("btnClose"));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->getTitleText(), "OK");
    EXPECT_EQ(button->getContentSize(), (Size{40, 20})); // the image's own size
    EXPECT_TRUE(button->isTouchEnabled());
    auto title = std::dynamic_pointer_cast<Text>(panel->getChildByName("title"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->getString(), "Hello");
    // The expected size is worked out from the text metrics at font size 20, so it follows the
    // metrics if they change.
    EXPECT_EQ(title->getContentSize(), (Size{TextMetrics::lineWidth("Hello", 20), TextMetrics::lineHeight(20)}));
    // A missing image is no error: the widget exists, keeps the name and has no size.
    auto icon = std::dynamic_pointer_cast<ImageView>(panel->getChildByName("icon"));
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->getRenderFile().name(), "images/missing.png");
    EXPECT_FALSE(icon->getRenderFile().isFound());
    EXPECT_EQ(icon->getContentSize(), (Size{}));
    // A missing child is null, never a crash.
    EXPECT_EQ(root->findDescendantByName("no_such_child"), nullptr);
    EXPECT_EQ(panel->getChildByName("row"), nullptr); // inside the list, not the panel
}

TEST_F(LayoutLoaderTest, MissingOrMalformedFileIsReported)
{
    EXPECT_EQ(LayoutLoader::load("layouts/test/nothing.csb"), nullptr);
    auto missing = LayoutLoader::loadWithError("layouts/test/nothing.csb");
    // The message names the file that was looked for, with the mapped ending, and not the logical
    // name the caller passed.
    EXPECT_NE(missing.error.find("no file layouts/test/nothing.layout.json"), std::string::npos);
    auto broken = LayoutLoader::loadWithError("layouts/test/broken.csb");
    EXPECT_FALSE(broken);
    // The message says which field was wrong and what form it should have, and the result tests
    // false just as it does for a missing file.
    EXPECT_NE(broken.error.find("pos: expected [x, y]"), std::string::npos) << broken.error;
    EXPECT_EQ(LayoutLoader::loadTimeline("layouts/test/nothing.csb"), nullptr);
}

TEST_F(LayoutLoaderTest, TwoLoadsAreIndependent)
{
    NodePtr a = LayoutLoader::load("layouts/test/panel.csb");
    NodePtr b = LayoutLoader::load("layouts/test/panel.csb");
    // The change is made in one tree and looked for in the other, so a node shared between loads
    // would show up here.
    a->findDescendantByName("title")->setVisible(false);
    EXPECT_TRUE(b->findDescendantByName("title")->isVisible());
    auto ta = LayoutLoader::loadTimeline("layouts/test/panel.csb");
    auto tb = LayoutLoader::loadTimeline("layouts/test/panel.csb");
    ASSERT_TRUE(ta && tb);
    EXPECT_NE(ta, tb);
}

TEST_F(LayoutLoaderTest, SizedToWindowAndLaidOut)
{
    // The frame size is set before loading, and the expectations below read the visible size back
    // from the director instead of assuming it equals 2340 by 1080.
    Director::instance().setFrameSize({2340, 1080});
    NodePtr root = LayoutLoader::load("layouts/test/panel.csb");
    LayoutLoader::sizeToWindowAndLayout(*root);
    EXPECT_EQ(root->getContentSize(), Director::instance().getVisibleSize());
    auto panel = root->getChildByName("bg_panel");
    // With the anchor at (0, 0) the position is the panel's lower left corner, so its own size,
    // 400 by 300, is subtracted together with the margin.
    Size win = Director::instance().getVisibleSize();
    // Pinned 20 from the right and 8 from the top, anchor (0, 0).
    EXPECT_FLOAT_EQ(panel->getPositionX(), win.width - 20 - 400);
    EXPECT_FLOAT_EQ(panel->getPositionY(), win.height - 8 - 300);
}

TEST_F(LayoutLoaderTest, ListItemsFromTheFileAreItems)
{
    NodePtr root = LayoutLoader::load("layouts/test/panel.csb");
    auto list = std::dynamic_pointer_cast<ListView>(root->findDescendantByName("list"));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->getItemCount(), 1u);
    EXPECT_EQ(list->getItem(0)->getName(), "row");
    // A search through all descendants goes into the list's items, so row_text is found from the
    // root.
    EXPECT_EQ(root->findDescendantByName("row_text")->getName(), "row_text");
}

TEST_F(LayoutLoaderTest, RootTimelinePlaysWithLastFrameCallbackOnceRunOnTheNode)
{
    NodePtr root = LayoutLoader::load("layouts/test/panel.csb");
    auto tl = LayoutLoader::loadTimeline("layouts/test/panel.csb");
    ASSERT_TRUE(tl);
    scene->addChild(root);
    // Running the action only ties the timeline to the node. Playback starts with
    // gotoFrameAndPlay, which is why a whole second passes below without a notice.
    root->runAction(tl);
    std::vector<std::string> log;
    tl->setFrameEventCallback([&](const std::string& e) { log.push_back(e); });
    tl->setLastFrameCallback([&] { log.push_back("last"); });
    step(1.0);
    EXPECT_TRUE(log.empty()); // stands still until played
    tl->gotoFrameAndPlay(0, false);
    // The end lies between 0.45 and 0.55 seconds of play: nothing may be reported before it, and
    // both notices must come in the next step.
    step(0.45);
    EXPECT_TRUE(log.empty());
    step(0.1);
    // The order matters: the event stored on the final frame is reported before the last-frame
    // callback, and each comes once because looping is off.
    EXPECT_EQ(log, (std::vector<std::string>{"event_end", "last"}));
    // Detached, the timeline pauses; removed with cleanup it is gone.
    tl->gotoFrameAndPlay(0, true);
    // Passing false removes the node without cleanup, so the timeline stays attached but stands
    // still. The local pointer keeps the node alive meanwhile.
    root->removeFromParent(false);
    int before = tl->getCurrentFrame();
    step(0.2);
    EXPECT_EQ(tl->getCurrentFrame(), before);
}

TEST_F(LayoutLoaderTest, EmbeddedAnimationNodeCarriesItsTimelineUnderItsTag)
{
    NodePtr root = LayoutLoader::load("layouts/test/panel.csb");
    NodePtr ani = root->findDescendantByName("btn_ani");
    ASSERT_TRUE(ani);
    EXPECT_TRUE(ani->getChildByName("img")); // the embedded layout's content
    // The timeline runs on the embedding node itself, under that node's tag 77, so it can be found
    // either as an action or through embeddedIn.
    auto tl = std::dynamic_pointer_cast<Timeline>(ani->getActionByTag(77));
    ASSERT_TRUE(tl);
    EXPECT_EQ(tl, Timeline::embeddedIn(*ani));
    scene->addChild(root);
    int ends = 0;
    // The comparison yields 0 or 1, so the sum counts only the "event_end" notices.
    tl->setFrameEventCallback([&](const std::string& e) { ends += e == "event_end"; });
    ASSERT_TRUE(tl->play("loop_part", true));
    step(1.0); // 60 frames over a 10-frame range
    // Sixty frames over a range of ten make about six passes; asking for five leaves room for how
    // the steps fall on the frame borders.
    EXPECT_GE(ends, 5);
    EXPECT_TRUE(tl->isPlaying());
}

TEST_F(LayoutLoaderTest, DeepCloneCopiesTreeAndSettingsButNotListeners)
{
    NodePtr root = LayoutLoader::load("layouts/test/panel.csb");
    auto panel = root->getChildByName("bg_panel");
    auto original = std::dynamic_pointer_cast<Button>(panel->getChildByName("btnClose"));
    int clicks = 0;
    original->addClickEventListener([&](Widget&) { ++clicks; });

    // Cloning starts at the panel, not at the root, so the copy has no parent until it is added to
    // the scene further down.
    NodePtr copy = NodeCloner::clone(*panel);
    EXPECT_EQ(copy->getName(), "bg_panel");
    EXPECT_EQ(copy->getTag(), 3);
    EXPECT_EQ(copy->getContentSize(), (Size{400, 300}));
    // The layout settings must come along with the copy, otherwise it would lose its pinned place
    // at the next layout pass.
    ASSERT_TRUE(LayoutComponent::find(*copy));
    EXPECT_EQ(LayoutComponent::find(*copy)->getRightMargin(), 20);
    auto button = std::dynamic_pointer_cast<Button>(copy->getChildByName("btnClose"));
    ASSERT_TRUE(button);
    EXPECT_NE(button, original);
    EXPECT_EQ(button->getTag(), 12);
    EXPECT_EQ(button->getTitleText(), "OK");
    EXPECT_EQ(button->getNormalImage().name(), "images/btn.png");
    EXPECT_TRUE(button->isTouchEnabled());
    auto list = std::dynamic_pointer_cast<ListView>(copy->getChildByName("list"));
    ASSERT_TRUE(list);
    // The list's rows have to arrive in the copy as items, not merely as children, or the item
    // count would be 0.
    ASSERT_EQ(list->getItemCount(), 1u);
    EXPECT_TRUE(list->getItem(0)->getChildByName("row_text"));
    auto tl = Timeline::embeddedIn(*copy->getChildByName("btn_ani"));
    ASSERT_TRUE(tl);
    // The copy gets a timeline of its own, so playing one does not move the other, and it starts
    // out stopped.
    EXPECT_NE(tl, Timeline::embeddedIn(*panel->getChildByName("btn_ani")));
    EXPECT_FALSE(tl->isPlaying());

    // The copy takes touches, but the original's click listener is not copied.
    scene->addChild(copy);
    // The tap is aimed at the copy's button, which must be in the running scene to receive it. A
    // count above 0 would mean the original's listener had been carried over.
    step(0.02);
    events().tap(button->getWorldPosition());
    EXPECT_EQ(clicks, 0);
}

TEST_F(LayoutLoaderTest, PercentWidthOfABarResizesItAtOnce)
{
    auto parent = Node::create();
    parent->setContentSize({500, 40});
    // The bar is built from a description filled in by a lambda called on the spot, so this test
    // needs no layout file.
    auto bar = std::dynamic_pointer_cast<Widget>(LayoutLoader::build([] {
        NodeDesc d;
        d.type = "LoadingBar";
        d.size = Size{500, 20};
        d.props = {{"natural", false}};
        LayoutSettings s;
        s.percentWidthEnabled = true;
        // The percentage is a fraction of the parent's width: 1 stands for all 500 units, not for
        // one hundredth.
        s.percentWidth = 1;
        d.layout = s;
        return d;
    }()));
    ASSERT_TRUE(bar);
    parent->addChild(bar);
    LayoutComponent& c = bar->getLayoutComponent();
    // The new width shows without a layout pass: 500 * 0.02 = 10.
    c.setPercentWidth(0.02f);
    EXPECT_FLOAT_EQ(bar->getContentSize().width, 10);
    EXPECT_FLOAT_EQ(c.getPercentWidth(), 0.02f);
    // With the switch off a new percentage must not touch the size: 0.5 would give 250, but the
    // width stays at 10.
    c.setPercentWidthEnabled(false);
    c.setPercentWidth(0.5f); // stored, applied at the next layout pass only when switched on
    EXPECT_FLOAT_EQ(bar->getContentSize().width, 10);
}

TEST_F(LayoutLoaderTest, EmbedLoopIsCutAtTheRepeatEveryLoad)
{
    std::vector<std::string> lines;
    setLogSink([&](std::string_view line) { lines.emplace_back(line); });
    for (int load = 0; load < 2; ++load) {
        NodePtr root = LayoutLoader::load("layouts/test/loop_a.csb");
        ASSERT_TRUE(root);
        NodePtr b = root->getChildByName("to_b");
        // The first layout embeds the second, which embeds the first again. The inner node is
        // still created and keeps its name, but it is left empty, and that ends the recursion.
        ASSERT_TRUE(b);
        EXPECT_TRUE(b->getChildByName("b_img"));
        NodePtr back = b->getChildByName("back_to_a");
        ASSERT_TRUE(back);
        EXPECT_EQ(back->getChildrenCount(), 0u); // a's own embed of b is not repeated
    }
    // The sink refers to the local vector of lines, so it is taken out before that vector goes
    // away.
    setLogSink(nullptr);
    // Once per load: the chain starts afresh each time.
    EXPECT_EQ(std::ranges::count(lines, "layout layouts/test/loop_a.csb: not embedded, it embeds itself"), 2);
}

TEST_F(LayoutLoaderTest, ALoadThatThrowsLeavesLaterEmbedsUnharmed)
{
    // The first function makes the node and the second applies its description. Throwing from the
    // second breaks off a load that is already under way.
    WidgetRegistry::instance().registerKind(
        "TestBoom", {[] { return Node::create(); }, [](Node&, const NodeDesc&) { throw std::runtime_error("boom"); }});
    // Ten failures in a row would pile up any embedding state that a throw leaves behind. The
    // panel loaded afterwards has an embed of its own, which would then come out empty.
    for (int i = 0; i < 10; ++i)
        EXPECT_THROW(LayoutLoader::load("layouts/test/throws.csb"), std::runtime_error);
    NodePtr root = LayoutLoader::load("layouts/test/panel.csb");
    ASSERT_TRUE(root);
    NodePtr ani = root->findDescendantByName("btn_ani");
    ASSERT_TRUE(ani);
    EXPECT_TRUE(ani->getChildByName("img"));
}

TEST(LayoutComponentTest, TheComponentLivesAndDiesWithItsNode)
{
    // Freed nodes' addresses come back; a new node must never find an old node's settings.
    for (int i = 0; i < 64; ++i) {
        // The node is freed at the end of each round, so the next one may well get the same
        // address. The lookup comes before bind, since bind would create the component and hide a
        // stale one.
        auto node = Node::create();
        ASSERT_EQ(LayoutComponent::find(*node), nullptr);
        LayoutComponent& c = LayoutComponent::bind(*node);
        // The first bind creates the component and a later one returns the same object, so
        // settings already made are not lost.
        EXPECT_EQ(&LayoutComponent::bind(*node), &c);
        c.setLeftMargin(5);
    }
}
