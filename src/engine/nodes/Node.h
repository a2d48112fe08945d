#pragma once
#include "engine/actions/Action.h"
#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Scheduler.h"
#include "engine/base/Size.h"
#include "engine/base/Touch.h"
#include "engine/base/Vec2.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LayoutComponent;
class Node;
class Renderer;
class Scene;
using NodePtr = std::shared_ptr<Node>;
using WeakNode = std::weak_ptr<Node>;

// How create() factories make nodes: node constructors are protected, so a node exists only
// as a shared node made by its factory.
template <class T, class... Args>
std::shared_ptr<T> makeNode(Args&&... args)
{
    struct Made : T {
        explicit Made(Args&&... a) : T(std::forward<Args>(a)...) {}
    };
    return std::make_shared<Made>(std::forward<Args>(args)...);
}

// The base of everything in the scene graph.
//
// Ownership: nodes are shared (made by create()); a parent holds its children. A removed node
// that nobody else holds dies, and its timers, actions and listeners die with it; one that a
// field holds stays alive and can be added again. Use WeakNode where a holder must not keep a
// node alive.
//
// Lifecycle notices go to a node and all its descendants, children before their parent:
// - enter: the subtree joined the running scene. When any enter hook runs, the whole subtree
//   already counts as running, so its listeners hear events posted from there. Afterwards, in
//   the same order, enterTransitionFinish (there are no transitions, so it follows at once);
// - exit: the subtree left the running scene; its timers, actions and listeners pause;
// - cleanup: on removal with cleanup (the default); stops the subtree's actions and timers.
// Overrides need not call the base hooks: the engine walks the tree itself.
//
// Children are ordered by z, then by order of addition; that is also the draw order.
class Node : public std::enable_shared_from_this<Node> {
protected:
    // Made through create() only.
    Node();

public:
    static constexpr int kInvalidTag = -1;

    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    static std::shared_ptr<Node> create() { return makeNode<Node>(); }

    // --- lifecycle hooks (empty by default) ---
    virtual void onEnter() {}
    virtual void onEnterTransitionFinish() {}
    virtual void onExit() {}
    virtual void onCleanup() {}
    // Per-frame update, after scheduleUpdate().
    virtual void update(double /*dt*/) {}
    // Paints the node itself, not its children, in content space; the renderer holds the
    // node's transform, displayed colour and clip. A plain node shows nothing.
    virtual void draw(Renderer& /*renderer*/) {}

    // --- children ---
    void addChild(NodePtr child);
    void addChild(NodePtr child, int z);
    void addChild(NodePtr child, int z, int tag);
    void addChild(NodePtr child, int z, std::string_view name);
    // Removal is safe inside any callback, including one of the node's own actions.
    void removeFromParent(bool cleanup = true);
    void removeChild(const NodePtr& child, bool cleanup = true);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(std::string_view name, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);

    NodePtr getChildByTag(int tag) const;                // first match
    NodePtr getChildByName(std::string_view name) const; // direct children only
    // Depth first in child order, this node included; the first match.
    NodePtr findDescendantByName(std::string_view name);
    // Direct-child lookups chained along a path such as "setBg/btnClose"; null at the first gap.
    NodePtr getChildByPath(std::string_view path) const;
    // Each part of a path such as "bg_img/cancel_btn" searched depth first (as above) below the
    // part before it; null at the first gap, this node for an empty path.
    NodePtr findDescendantByPath(std::string_view path);
    const std::vector<NodePtr>& getChildren() const { return m_children; }
    size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }
    NodePtr getParentPtr() const;
    NodePtr self() { return shared_from_this(); }
    // The scene at the root of this node's tree, if the root is a scene.
    Scene* getScene() const;

    // --- order ---
    int getLocalZOrder() const { return m_z; }
    void setLocalZOrder(int z);
    uint64_t getOrderOfArrival() const { return m_arrival; }
    // Changes whenever any node is added, removed or reordered anywhere.
    static uint64_t treeGeneration();

    // --- identity ---
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    const std::string& getName() const { return m_name; }
    void setName(std::string_view name) { m_name = name; }

    // --- state ---
    // In the running scene.
    bool isRunning() const { return m_running; }

    // --- transform ---
    Vec2 getPosition() const { return m_position; }
    virtual void setPosition(Vec2 p) { m_position = p; noteDrawChange(); }
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    void setPositionX(float x) { setPosition(Vec2{x, m_position.y}); }
    void setPositionY(float y) { setPosition(Vec2{m_position.x, y}); }

    Vec2 getAnchorPoint() const { return m_anchor; }
    virtual void setAnchorPoint(Vec2 a) { m_anchor = a; noteDrawChange(); }
    Vec2 getAnchorPointInPoints() const { return {m_anchor.x * m_size.width, m_anchor.y * m_size.height}; }
    // When set, the position places the lower-left corner instead of the anchor (scenes, layers).
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchor; }
    void setIgnoreAnchorPointForPosition(bool v) { m_ignoreAnchor = v; noteDrawChange(); }

    Size getContentSize() const { return m_size; }
    virtual void setContentSize(Size s) { m_size = s; noteDrawChange(); }

    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    void setScale(float s) { m_scaleX = m_scaleY = s; noteDrawChange(); }
    void setScale(float sx, float sy) { m_scaleX = sx; m_scaleY = sy; noteDrawChange(); }
    void setScaleX(float s) { m_scaleX = s; noteDrawChange(); }
    void setScaleY(float s) { m_scaleY = s; noteDrawChange(); }

    // Degrees, clockwise, never normalised. Rotation skew turns each axis on its own.
    float getRotation() const { return m_rotationX; }
    void setRotation(float deg) { m_rotationX = m_rotationY = deg; noteDrawChange(); }
    float getRotationSkewX() const { return m_rotationX; }
    float getRotationSkewY() const { return m_rotationY; }
    void setRotationSkewX(float deg) { m_rotationX = deg; noteDrawChange(); }
    void setRotationSkewY(float deg) { m_rotationY = deg; noteDrawChange(); }

    // --- look ---
    bool isVisible() const { return m_visible; }
    virtual void setVisible(bool v) { m_visible = v; noteDrawChange(); }
    // Visible with every ancestor visible.
    bool isVisibleInTree() const;

    uint8_t getOpacity() const { return m_opacity; }
    virtual void setOpacity(uint8_t o) { m_opacity = o; noteDrawChange(); }
    // Opacity as drawn: multiplied by the ancestors that cascade their opacity.
    uint8_t getDisplayedOpacity() const;
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    void setCascadeOpacityEnabled(bool v) { m_cascadeOpacity = v; noteDrawChange(); }

    Color3B getColor() const { return m_color; }
    virtual void setColor(Color3B c) { m_color = c; noteDrawChange(); }
    Color3B getDisplayedColor() const;
    bool isCascadeColorEnabled() const { return m_cascadeColor; }
    void setCascadeColorEnabled(bool v) { m_cascadeColor = v; noteDrawChange(); }
    // Clips the subtree to the node's box.
    bool isClippingEnabled() const { return m_clipping; }
    void setClippingEnabled(bool on) { m_clipping = on; noteDrawChange(); }

    // --- drawing ---
    // Counts changes of what is drawn, anywhere (with treeGeneration(): what is added, removed,
    // reordered); a picture kept between frames is up to date while neither moves. Every setter
    // of drawn state calls noteDrawChange(), which also stamps the node and its ancestors with
    // the count, so a kept picture walks again only the subtrees changed since it last looked.
    static uint64_t drawGeneration() { return s_drawGeneration; }
    void noteDrawChange() { stampDrawChange(++s_drawGeneration, true); }
    // A change of drawn state that is no one node's (a texture's pixels, a shader's uniform):
    // every subtree counts as changed.
    static void noteSharedDrawChange() { s_sharedDrawChange = ++s_drawGeneration; }
    static uint64_t sharedDrawChange() { return s_sharedDrawChange; }
    // When the node's own drawn state last changed (all its subtree draws anew with it), and
    // when anything in its subtree did.
    uint64_t ownDrawChange() const { return m_ownDrawChange; }
    uint64_t subtreeDrawChange() const { return m_subtreeDrawChange; }

    // --- geometry ---
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // Like the above, relative to the anchor point.
    Vec2 convertToNodeSpaceAR(Vec2 world) const;
    Vec2 convertToWorldSpaceAR(Vec2 local) const;
    // A touch's location in this node's space (and relative to its anchor).
    Vec2 convertTouchToNodeSpace(const Touch& touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch& touch) const;
    // The anchor point in world space.
    Vec2 getWorldPosition() const;
    // Axis-aligned box in the parent's space, with scale, rotation and position.
    Rect getBoundingBox() const;
    // Axis-aligned box in world space.
    Rect getWorldBoundingBox() const;

    // --- timers (end with the node; pause while it is detached) ---
    void scheduleUpdate();
    void unscheduleUpdate();
    // Calls fn every interval; `times` calls (Scheduler::kForever: no end), the first one after
    // `delay` (< 0: one interval). The same key again replaces the timer.
    void schedule(std::string key, Scheduler::Callback fn, double interval,
                  unsigned times = Scheduler::kForever, double delay = -1);
    void scheduleOnce(std::string key, Scheduler::Callback fn, double delay);
    void unschedule(std::string_view key);
    bool isScheduled(std::string_view key) const;
    void unscheduleAllCallbacks();

    // --- actions (pause while detached, dropped at cleanup) ---
    // Returns the action as its handle; it runs from the next frame.
    ActionPtr runAction(ActionPtr action);
    void stopAction(const ActionPtr& action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    void stopAllActions();
    ActionPtr getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

protected:
    // Lets a subclass keep its own derived state in step with the tree.
    virtual void onChildrenChanged() {}

private:
    friend class Director;
    friend class LayoutComponent;

    void stampDrawChange(uint64_t generation, bool own)
    {
        if (own)
            m_ownDrawChange = generation;
        for (Node* n = this; n; n = n->m_parent)
            n->m_subtreeDrawChange = generation;
    }
    void insertChild(NodePtr child, int z);
    void detachChild(size_t index, bool cleanup);
    void reorderChild(Node* child);

    void enterTree();
    void markRunning();
    void sendEnter();
    void sendEnterTransitionFinish();
    void exitTree();
    void cleanupTree();

    Node* m_parent = nullptr;
    std::vector<NodePtr> m_children;

    int m_z = 0;
    uint64_t m_arrival = 0;
    int m_tag = kInvalidTag;
    std::string m_name;

    Vec2 m_position;
    Vec2 m_anchor;
    Size m_size;
    float m_scaleX = 1, m_scaleY = 1;
    float m_rotationX = 0, m_rotationY = 0;
    bool m_ignoreAnchor = false;

    bool m_visible = true;
    uint8_t m_opacity = 255;
    Color3B m_color;
    bool m_cascadeOpacity = false;
    bool m_cascadeColor = false;
    bool m_clipping = false;
    static inline uint64_t s_drawGeneration = 0;
    static inline uint64_t s_sharedDrawChange = 0;
    uint64_t m_ownDrawChange = 0;
    uint64_t m_subtreeDrawChange = 0;

    // Made on first use by LayoutComponent::bind; ends with the node.
    std::unique_ptr<LayoutComponent> m_layoutComponent;

    bool m_running = false;
    bool m_entered = false;
    bool m_enterPending = false;
    bool m_finishPending = false;
};

} // namespace engine
