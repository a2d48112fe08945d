/*
 * Node trees are built by hand, attached to a running scene, and checked for lifecycle order,
 * ownership, child order, lookups, transforms and inherited appearance. A probe node writes its
 * notices to one shared log, and the order of the entries is what the lifecycle tests compare.
 * Attaching to the scene sets off the notices for the whole subtree and removal sets off the
 * matching ones, while a detached tree stays silent. Compile-time checks make sure that nodes
 * cannot be constructed directly.
 */
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "support/DirectorFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

using namespace engine;
using ::testing::ElementsAre;

namespace {

// A node exists only as a shared node made by its factory.
static_assert(!std::is_constructible_v<Node>);
static_assert(!std::is_constructible_v<Layer>);
// Checked with a colour because that is what its create function is called with; testing without
// arguments would say nothing about this constructor.
static_assert(!std::is_constructible_v<LayerColor, Color4B>);
static_assert(!std::is_constructible_v<Scene>);
static_assert(!std::is_constructible_v<Sprite>);
static_assert(!std::is_constructible_v<Button>);
static_assert(!std::is_constructible_v<ListView>);

// Shared by all probes so that notices from different nodes fall into one sequence. The fixture
// empties it before each test.
std::vector<std::string> g_log;

// Records its lifecycle notices as "<name>:<notice>".
class Probe : public Node {
public:
    // Public because std::make_shared builds the object from outside the class.
    explicit Probe(std::string n) { setName(n); }
    static std::shared_ptr<Probe> create(std::string n) { return std::make_shared<Probe>(std::move(n)); }

    // The notice is logged before the hook runs, so whatever the hook sets off appears after it.
    // None of these overrides calls the base class, yet the tests expect isRunning to be right, so
    // the running state must not depend on the hooks.
    void onEnter() override
    {
        g_log.push_back(getName() + ":enter");
        if (onEnterFn)
            onEnterFn(*this);
    }
    void onEnterTransitionFinish() override { g_log.push_back(getName() + ":finish"); }
    void onExit() override { g_log.push_back(getName() + ":exit"); }
    void onCleanup() override { g_log.push_back(getName() + ":cleanup"); }

    // Empty unless a test sets it. The probe is passed in, so a hook need not capture a shared
    // pointer to its own node, which would keep that node alive for ever.
    std::function<void(Probe&)> onEnterFn;
};

class NodeTest : public testsupport::DirectorFixture {
protected:
    void SetUp() override
    {
        DirectorFixture::SetUp();
        g_log.clear();
    }
};

TEST_F(NodeTest, SubtreeEntersChildrenFirstThenFinishesThenExitsAndCleansUp)
{
    auto parent = Probe::create("p");
    auto child = Probe::create("c");
    parent->addChild(child);
    EXPECT_TRUE(g_log.empty()) << "detached trees get no notices";

    scene->addChild(parent);
    // The enter notices go through the whole subtree before the first finish notice, and within
    // each round the child comes before its parent.
    EXPECT_THAT(g_log, ElementsAre("c:enter", "p:enter", "c:finish", "p:finish"));
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(child->isRunning());

    g_log.clear();
    parent->removeFromParent();
    // Removal cleans up by default. All exits come before the first cleanup, again with children
    // first.
    EXPECT_THAT(g_log, ElementsAre("c:exit", "p:exit", "c:cleanup", "p:cleanup"));
    EXPECT_FALSE(child->isRunning());
}

TEST_F(NodeTest, WholeSubtreeCountsAsRunningWhenAnEnterHookRuns)
{
    auto parent = Probe::create("p");
    auto child = Probe::create("c");
    parent->addChild(child);
    bool parentRunningSeenByChild = false;
    // The child's hook runs before the parent's, so this can be true only if the whole subtree is
    // marked as running before any hook is called.
    child->onEnterFn = [&](Probe& self) { parentRunningSeenByChild = self.getParent()->isRunning(); };
    scene->addChild(parent);
    EXPECT_TRUE(parentRunningSeenByChild);
}

TEST_F(NodeTest, ChildAddedInsideOnEnterAlsoEntersOnce)
{
    auto parent = Probe::create("p");
    parent->onEnterFn = [](Probe& self) {
        // A node can enter more than once in its life, and the name check keeps a second entry
        // from adding another child.
        if (!self.getChildByName("late"))
            self.addChild(Probe::create("late"));
    };
    scene->addChild(parent);
    // The late child enters while its parent is still inside its own hook, then joins the normal
    // finish round, where it comes before the parent. A second "late:enter" would mean that it had
    // been entered again by the outer walk.
    EXPECT_THAT(g_log, ElementsAre("p:enter", "late:enter", "late:finish", "p:finish"));
}

TEST_F(NodeTest, HeldNodeSurvivesRemovalAndEntersAgain)
{
    auto held = Probe::create("h");
    scene->addChild(held);
    // The local pointer keeps the node alive after the scene lets go of it. The log is cleared
    // afterwards so that only the second entry is compared.
    held->removeFromParent();
    EXPECT_EQ(held->getParent(), nullptr);
    g_log.clear();
    scene->addChild(held);
    EXPECT_THAT(g_log, ElementsAre("h:enter", "h:finish"));
}

TEST_F(NodeTest, UnheldNodeDiesOnRemoval)
{
    auto node = Node::create();
    WeakNode weak = node;
    // Moving the pointer in leaves the scene as the only owner, while the weak pointer lets the
    // test watch the node without keeping it alive.
    scene->addChild(std::move(node));
    ASSERT_FALSE(weak.expired());
    // The pointer from lock() lives until the end of this statement, so the node cannot be
    // destroyed in the middle of its own call and is gone on the next line.
    weak.lock()->removeFromParent();
    EXPECT_TRUE(weak.expired());
}

TEST_F(NodeTest, RemoveWithoutParentDoesNothing)
{
    auto node = Node::create();
    node->removeFromParent();
    EXPECT_EQ(node->getParent(), nullptr);
}

TEST_F(NodeTest, ChildrenOrderedByZThenArrivalAndReorderedOnZChange)
{
    auto a = Node::create(), b = Node::create(), c = Node::create(), d = Node::create();
    scene->addChild(a, 5);
    scene->addChild(b, -1);
    scene->addChild(c, 5);
    scene->addChild(d, 0);
    // The order is -1, 0, 5, 5, and of the two at 5 the one added first comes first.
    EXPECT_THAT(scene->getChildren(), ElementsAre(b, d, a, c));
    // Node a now ties with d at 0 and lands behind it, although a was added to the scene earlier.
    a->setLocalZOrder(0);
    EXPECT_THAT(scene->getChildren(), ElementsAre(b, d, a, c));
    d->setLocalZOrder(10);
    EXPECT_THAT(scene->getChildren(), ElementsAre(b, a, c, d));
}

TEST_F(NodeTest, LookupsByTagAndName)
{
    auto a = Node::create(), b = Node::create(), deep = Node::create();
    scene->addChild(a, 1, 255);
    scene->addChild(b, 2, "ReminderLayer");
    deep->setName("btnClose");
    b->addChild(deep);
    EXPECT_EQ(a->getTag(), 255);
    EXPECT_EQ(scene->getChildByTag(255), a);
    EXPECT_EQ(scene->getChildByName("ReminderLayer"), b);
    EXPECT_EQ(scene->getChildByName("btnClose"), nullptr) << "direct children only";
    EXPECT_EQ(scene->findDescendantByName("btnClose"), deep);
    // A path is followed one direct child at a time, so a deeper node is not found by its bare
    // name, and an empty path leads nowhere.
    EXPECT_EQ(scene->getChildByPath("ReminderLayer/btnClose"), deep);
    EXPECT_EQ(scene->getChildByPath("ReminderLayer/missing"), nullptr);
    EXPECT_EQ(scene->getChildByPath("btnClose"), nullptr);
    EXPECT_EQ(scene->getChildByPath(""), nullptr);
    EXPECT_EQ(b->findDescendantByName("ReminderLayer"), b) << "the root itself counts";
    EXPECT_EQ(scene->getChildByTag(7), nullptr);
    EXPECT_EQ(Node::create()->getTag(), Node::kInvalidTag);

    scene->removeChildByTag(255);
    scene->removeChildByName("ReminderLayer");
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(NodeTest, RemovingSiblingsInsideHooksIsSafe)
{
    auto parent = Node::create();
    auto first = Probe::create("first");
    auto second = Probe::create("second");
    // The hook empties the parent while that parent is still entering its children, so the walk
    // must cope with a list that changes under it. The test holds both probes, so their state can
    // still be read afterwards.
    first->onEnterFn = [&](Probe&) { parent->removeAllChildren(); };
    parent->addChild(first);
    parent->addChild(second);
    scene->addChild(parent);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_FALSE(second->isRunning());
}

TEST_F(NodeTest, NodeCannotBeAddedTwiceOrUnderItselfAndEachRefusalIsLogged)
{
    std::vector<std::string> lines;
    setLogSink([&](std::string_view line) { lines.emplace_back(line); });
    auto a = Node::create(), b = Node::create();
    a->setName("a");
    b->setName("b");
    // This is the one addition that is allowed. Each of the four that follow must leave the tree
    // as it was and write one line, naming first the node that refused and then the child.
    a->addChild(b);
    scene->addChild(b);
    EXPECT_EQ(b->getParent(), a.get());
    a->addChild(b);
    // Accepting this would make a and b parents of each other, and a walk up or down the tree
    // would never end.
    b->addChild(a);
    EXPECT_EQ(a->getParent(), nullptr);
    a->addChild(a);
    EXPECT_EQ(a->getChildrenCount(), 1u);
    setLogSink(nullptr);
    EXPECT_THAT(lines, ElementsAre("Node \"\": refused child \"b\": it already has a parent",
                                   "Node \"a\": refused child \"b\": it is already a child of this node",
                                   "Node \"b\": refused child \"a\": it is an ancestor of this node",
                                   "Node \"a\": refused child \"a\": a node cannot hold itself"));
}

TEST_F(NodeTest, LayersArePlacedByTheirCornerWithCentredAnchor)
{
    auto layer = Layer::create();
    EXPECT_EQ(layer->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(layer->getContentSize(), Size(0, 0));
    auto colour = LayerColor::create(Color4B{0, 0, 0, 191});
    EXPECT_EQ(colour->getContentSize(), director().getWinSize());
    EXPECT_EQ(colour->getOpacity(), 191);
    scene->addChild(colour);
    // For an ordinary node a centred anchor at position (0, 0) would put half of the box at
    // negative coordinates. A layer's position is that of its corner, so the box starts at 0 and
    // spans the full width of 1364.
    Rect box = colour->getBoundingBox();
    EXPECT_FLOAT_EQ(box.minX(), 0);
    EXPECT_FLOAT_EQ(box.minY(), 0);
    EXPECT_FLOAT_EQ(box.maxX(), 1364);
}

TEST_F(NodeTest, TransformPlacesAnchorAndRotatesClockwise)
{
    auto parent = Node::create();
    parent->setPosition(100, 50);
    auto n = Node::create();
    n->setContentSize({40, 20});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(10, 10);
    parent->addChild(n);
    scene->addChild(parent);

    // The anchor is the middle of a 40 by 20 box, so the box starts at 10 - 20 = -10 and 10 - 10 =
    // 0 in the parent. In the world the parent's (100, 50) is added, which gives (110, 60).
    Rect box = n->getBoundingBox();
    EXPECT_FLOAT_EQ(box.minX(), -10);
    EXPECT_FLOAT_EQ(box.minY(), 0);
    EXPECT_EQ(n->getWorldPosition(), Vec2(110, 60));
    Vec2 local = n->convertToNodeSpace({110, 60});
    EXPECT_NEAR(local.x, 20, 1e-4);
    EXPECT_NEAR(local.y, 10, 1e-4);

    n->setRotation(90); // clockwise: local +x points down
    // The point is the middle of the right edge, 20 to the right of the anchor. Turned clockwise
    // it lies 20 below it, at (110, 60 - 20) = (110, 40), and the box's width and height change
    // places.
    Vec2 right = n->convertToWorldSpace({40, 10});
    EXPECT_NEAR(right.x, 110, 1e-3);
    EXPECT_NEAR(right.y, 40, 1e-3);
    Rect turned = n->getBoundingBox();
    EXPECT_NEAR(turned.size.width, 20, 1e-3);
    EXPECT_NEAR(turned.size.height, 40, 1e-3);

    n->setRotation(0);
    n->setScale(2);
    EXPECT_NEAR(n->getBoundingBox().size.width, 80, 1e-4);
    // Doubled in size, the box reaches from 110 - 40 = 70 and from 60 - 20 = 40, so the point
    // tested is exactly its lower left corner.
    EXPECT_TRUE(n->getWorldBoundingBox().containsPoint({70, 40})) << "edges are inside";
}

TEST_F(NodeTest, CascadedOpacityAndColour)
{
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    child->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128) << "no cascade by default";
    parent->setCascadeOpacityEnabled(true);
    // Both values are fractions of 255, so the product is 128 * 128 / 255, about 64.25, cut to 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    parent->setColor({255, 0, 128});
    parent->setCascadeColorEnabled(true);
    // The child's own colour was never set, so the parent's comes through unchanged.
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{255, 0, 128}));
}

TEST_F(NodeTest, VisibilityInTree)
{
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    EXPECT_TRUE(child->isVisibleInTree());
    parent->setVisible(false);
    // Hiding the parent leaves the child's own flag alone, so the child shows again as soon as the
    // parent does.
    EXPECT_TRUE(child->isVisible());
    EXPECT_FALSE(child->isVisibleInTree());
}

} // namespace
