/*
 * Keeps the scene graph: an ordered child list per node, the enter, exit and cleanup walks over a
 * subtree, and the look and geometry derived from the parent chain. Insertion, removal and
 * reordering go through insertChild, detachChild and reorderChild, which keep m_children sorted by
 * drawsBefore, raise the tree generation, stamp the draw change and then call onChildrenChanged.
 * Hooks may change the tree while it is being walked, so the walks go over snapshots and check
 * flags before notifying. Timers and actions are not stored here; those calls pass on to the
 * Director's scheduler and action manager.
 */
#include "engine/nodes/Node.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/LayoutComponent.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
// Numbers start at 1 and are shared by all nodes, so a later addition anywhere compares greater
// than an earlier one; 0 marks a node that was never placed.
uint64_t nextArrival()
{
    static uint64_t counter = 0;
    return ++counter;
}

uint64_t g_treeGeneration = 0;

// The strict ordering that m_children must satisfy at each std::upper_bound call. Arrival numbers
// differ between siblings, so no two of them tie.
bool drawsBefore(const NodePtr& a, const NodePtr& b)
{
    if (a->getLocalZOrder() != b->getLocalZOrder())
        return a->getLocalZOrder() < b->getLocalZOrder();
    return a->getOrderOfArrival() < b->getOrderOfArrival();
}
} // namespace

Node::Node() = default;

uint64_t Node::treeGeneration() { return g_treeGeneration; }

Node::~Node()
{
    // Children held elsewhere outlive this node, and m_parent is a raw pointer, so it must be
    // cleared here or it would dangle.
    for (auto& child : m_children)
        child->m_parent = nullptr;
    Director::instance().forgetNode(*this);
}

// --- children ---

void Node::addChild(NodePtr child) { addChild(std::move(child), 0); }

void Node::addChild(NodePtr child, int z)
{
    if (!child)
        return;
    insertChild(std::move(child), z);
}

void Node::addChild(NodePtr child, int z, int tag)
{
    if (!child)
        return;
    // Set before insertion, so that onChildrenChanged and the enter hooks already see the tag; the
    // name overload does the same.
    child->setTag(tag);
    insertChild(std::move(child), z);
}

void Node::addChild(NodePtr child, int z, std::string_view name)
{
    if (!child)
        return;
    child->setName(name);
    insertChild(std::move(child), z);
}

void Node::insertChild(NodePtr child, int z)
{
    // A node has one parent and cannot hold itself or an ancestor.
    auto refuse = [&](const char* why) {
        logFormatAt(LogLevel::Warning, "Node \"%s\": refused child \"%s\": %s", m_name.c_str(), child->m_name.c_str(), why);
    };
    if (child->m_parent) {
        refuse(child->m_parent == this ? "it is already a child of this node" : "it already has a parent");
        return;
    }
    if (child.get() == this) {
        refuse("a node cannot hold itself");
        return;
    }
    // The child has no parent at this point, so it can only be an ancestor by being the root of
    // this tree. Accepting it would close a cycle, and the parent walks in this file would never
    // end.
    for (Node* p = m_parent; p; p = p->m_parent) {
        if (p == child.get()) {
            refuse("it is an ancestor of this node");
            return;
        }
    }
    child->m_z = z;
    child->m_arrival = nextArrival();
    child->m_parent = this;
    // The new arrival number is the highest, so the child lands behind its equals: with siblings
    // at z 0, 0, 5, a new child at z 0 goes to index 2.
    auto at = std::upper_bound(m_children.begin(), m_children.end(), child, drawsBefore);
    // Taken before the move below, which leaves child null.
    Node* added = child.get();
    m_children.insert(at, std::move(child));
    ++g_treeGeneration;
    // Needs m_parent to be set already, as the stamp climbs from the child through its ancestors.
    added->noteDrawChange(); // new at this place: its whole subtree draws anew
    onChildrenChanged();
    if (m_running)
        added->enterTree();
}

void Node::removeFromParent(bool cleanup)
{
    if (m_parent)
        m_parent->removeChild(this, cleanup);
}

void Node::removeChild(const NodePtr& child, bool cleanup) { removeChild(child.get(), cleanup); }

void Node::removeChild(Node* child, bool cleanup)
{
    auto it = std::ranges::find_if(m_children, [&](const NodePtr& c) { return c.get() == child; });
    if (it != m_children.end())
        detachChild(size_t(it - m_children.begin()), cleanup);
}

// The exit and cleanup hooks run while the child is still linked, so they can reach its parent and
// scene. Only then is it erased and its parent cleared.
void Node::detachChild(size_t index, bool cleanup)
{
    NodePtr child = m_children[index]; // keeps it alive until the notices are done
    if (child->m_running)
        child->exitTree();
    if (cleanup)
        child->cleanupTree();
    // The hooks may have moved things around; find it again.
    auto it = std::ranges::find(m_children, child);
    // A hook has already removed the child; that nested call did the bookkeeping, so nothing is
    // left to do.
    if (it == m_children.end())
        return;
    m_children.erase(it);
    child->m_parent = nullptr;
    ++g_treeGeneration;
    // The false means that only the subtree stamps of this node and its ancestors move: this
    // node's own drawn state is unchanged, so the remaining children need not count as changed.
    stampDrawChange(++s_drawGeneration, false);
    onChildrenChanged();
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    if (auto child = getChildByTag(tag))
        removeChild(child, cleanup);
}

void Node::removeChildByName(std::string_view name, bool cleanup)
{
    if (auto child = getChildByName(name))
        removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup)
{
    // removeChild erases from m_children, so the loop needs a copy. A child that a hook has
    // already taken out is passed over, and one that a hook adds meanwhile stays.
    auto snapshot = m_children;
    for (auto& child : snapshot)
        removeChild(child, cleanup);
}

// Goes in draw order, so among equal tags the lowest z wins, then the earliest arrival. Untagged
// children carry kInvalidTag, so searching for that value finds the first of them.
NodePtr Node::getChildByTag(int tag) const
{
    for (auto& c : m_children)
        if (c->m_tag == tag)
            return c;
    return nullptr;
}

NodePtr Node::getChildByName(std::string_view name) const
{
    for (auto& c : m_children)
        if (c->m_name == name)
            return c;
    return nullptr;
}

NodePtr Node::findDescendantByName(std::string_view name)
{
    if (m_name == name)
        return shared_from_this();
    for (auto& c : m_children)
        if (auto hit = c->findDescendantByName(name))
            return hit;
    return nullptr;
}

// For "setBg/btnClose" the first pass looks up "setBg" and leaves "btnClose"; the second finds no
// slash, takes the whole rest and ends the loop. An empty path gives null, and a trailing slash
// has no effect.
NodePtr Node::getChildByPath(std::string_view path) const
{
    NodePtr at;
    const Node* from = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        at = from->getChildByName(path.substr(0, slash));
        if (!at)
            return nullptr;
        from = at.get();
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at;
}

// The first match for a part is final: if the next part is not found under it, other nodes of the
// same name are not tried. Each search tests its starting node first, so a part can match the node
// found just before.
NodePtr Node::findDescendantByPath(std::string_view path)
{
    NodePtr at = shared_from_this();
    while (at && !path.empty()) {
        const size_t slash = path.find('/');
        at = at->findDescendantByName(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at;
}

NodePtr Node::getParentPtr() const { return m_parent ? m_parent->shared_from_this() : nullptr; }

Scene* Node::getScene() const
{
    const Node* root = this;
    while (root->m_parent)
        root = root->m_parent;
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

// --- order ---

void Node::setLocalZOrder(int z)
{
    if (z == m_z)
        return;
    m_z = z;
    // A fresh number puts the node behind those already at its new z, as if just added: with A, B,
    // C at z 0, 0, 1, moving A to 1 gives B, C, A. Without a parent the z is merely stored, and a
    // later addChild overwrites it with its own.
    m_arrival = nextArrival();
    if (m_parent)
        m_parent->reorderChild(this);
}

// The node's z has already changed, so the list may be out of order and the search must be linear.
// Taking the node out first leaves a sorted rest, which the binary search relies on. No exit or
// enter notice is sent.
void Node::reorderChild(Node* child)
{
    auto it = std::ranges::find_if(m_children, [&](const NodePtr& c) { return c.get() == child; });
    if (it == m_children.end())
        return;
    NodePtr held = std::move(*it);
    m_children.erase(it);
    auto at = std::upper_bound(m_children.begin(), m_children.end(), held, drawsBefore);
    Node* moved = held.get();
    m_children.insert(at, std::move(held));
    ++g_treeGeneration;
    moved->noteDrawChange();
    onChildrenChanged();
}

// --- lifecycle ---

void Node::enterTree()
{
    markRunning();
    sendEnter();
    sendEnterTransitionFinish();
}

// Runs over the whole subtree before the first hook. The two pending flags record which notices
// each node is still owed, so that none is sent twice.
void Node::markRunning()
{
    m_running = true;
    m_enterPending = true;
    m_finishPending = true;
    for (auto& c : m_children)
        c->markRunning();
}

void Node::sendEnter()
{
    auto snapshot = m_children;
    // The snapshot keeps the children alive and the loop valid while hooks edit the list; the
    // parent check skips those moved away meanwhile.
    for (auto& c : snapshot)
        if (c->m_parent == this)
            c->sendEnter();
    // A hook may have removed this node, or removed it and added it again. In the second case its
    // own enterTree has already sent the notice and cleared the flag.
    if (m_running && m_enterPending) {
        m_enterPending = false;
        m_entered = true;
        onEnter();
    }
}

void Node::sendEnterTransitionFinish()
{
    auto snapshot = m_children;
    for (auto& c : snapshot)
        if (c->m_parent == this)
            c->sendEnterTransitionFinish();
    // m_entered makes sure that onEnter came first.
    if (m_running && m_finishPending && m_entered) {
        m_finishPending = false;
        onEnterTransitionFinish();
    }
}

void Node::exitTree()
{
    auto snapshot = m_children;
    for (auto& c : snapshot)
        if (c->m_parent == this && c->m_running)
            c->exitTree();
    bool wasEntered = m_entered;
    // Cleared before onExit, so a hook that removes this node again does not trigger a second
    // onExit. Clearing the pending flags also stops an enter walk in progress from notifying a
    // node that has left. m_running stays true until the hook returns.
    m_entered = false;
    m_enterPending = false;
    m_finishPending = false;
    if (wasEntered)
        onExit();
    m_running = false;
}

// Does not depend on the running state, so removing a node from a detached tree cleans it up too.
// Actions and timers stop before onCleanup, so what the hook sees is already stopped.
void Node::cleanupTree()
{
    auto snapshot = m_children;
    for (auto& c : snapshot)
        c->cleanupTree();
    Director::instance().stopAllFor(*this);
    onCleanup();
}

// --- look ---

bool Node::isVisibleInTree() const
{
    for (const Node* n = this; n; n = n->m_parent)
        if (!n->m_visible)
            return false;
    return true;
}

uint8_t Node::getDisplayedOpacity() const
{
    float o = m_opacity;
    // Stops at the first ancestor that does not cascade, even if higher ones do; the node's own
    // flag matters only to its children. Rounding happens once, at the end: 128 under a cascading
    // parent of 128 gives 64.25, so 64.
    for (const Node* p = m_parent; p && p->m_cascadeOpacity; p = p->m_parent)
        o = o * p->m_opacity / 255.0f;
    return uint8_t(std::lround(o));
}

Color3B Node::getDisplayedColor() const
{
    float r = m_color.r, g = m_color.g, b = m_color.b;
    // Same walk as for opacity, per channel and with the colour flag.
    for (const Node* p = m_parent; p && p->m_cascadeColor; p = p->m_parent) {
        r = r * p->m_color.r / 255.0f;
        g = g * p->m_color.g / 255.0f;
        b = b * p->m_color.b / 255.0f;
    }
    return {uint8_t(std::lround(r)), uint8_t(std::lround(g)), uint8_t(std::lround(b))};
}

// --- geometry ---

AffineTransform Node::nodeToParentTransform() const
{
    // Positive angles turn clockwise; each rotation skew turns one axis.
    constexpr float kRad = std::numbers::pi_v<float> / 180.0f;
    float radX = -m_rotationX * kRad;
    float radY = -m_rotationY * kRad;
    AffineTransform t;
    // (a, b) is where the x axis goes and (c, d) where the y axis goes. A rotation of 90 gives a =
    // 0, b = -1, so the x axis points down, which is clockwise with y up.
    t.a = std::cos(radY) * m_scaleX;
    t.b = std::sin(radY) * m_scaleX;
    t.c = -std::sin(radX) * m_scaleY;
    t.d = std::cos(radX) * m_scaleY;
    Vec2 ap = getAnchorPointInPoints();
    Vec2 placed = m_ignoreAnchor ? m_position + ap : m_position;
    // Chosen so that the anchor lands on placed. Size 100x50, anchor (0.5, 0.5) and position (200,
    // 100) give a translation of (150, 75) when unscaled and unrotated. With m_ignoreAnchor it is
    // (200, 100), yet scale and rotation still work about the anchor.
    t.tx = placed.x - (t.a * ap.x + t.c * ap.y);
    t.ty = placed.y - (t.b * ap.x + t.d * ap.y);
    return t;
}

AffineTransform Node::nodeToWorldTransform() const
{
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = m_parent; p; p = p->m_parent)
        t = p->nodeToParentTransform() * t;
    return t;
}

AffineTransform Node::worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }
Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }
Vec2 Node::convertToNodeSpaceAR(Vec2 world) const { return convertToNodeSpace(world) - getAnchorPointInPoints(); }
// The anchor offset is added in local space, before the transform, so that scale and rotation act
// on it as well.
Vec2 Node::convertToWorldSpaceAR(Vec2 local) const { return convertToWorldSpace(local + getAnchorPointInPoints()); }
Vec2 Node::convertTouchToNodeSpace(const Touch& touch) const { return convertToNodeSpace(touch.getLocation()); }
Vec2 Node::convertTouchToNodeSpaceAR(const Touch& touch) const { return convertToNodeSpaceAR(touch.getLocation()); }
Vec2 Node::getWorldPosition() const { return convertToWorldSpace(getAnchorPointInPoints()); }

Rect Node::getBoundingBox() const
{
    return nodeToParentTransform().applyToRect({0, 0, m_size.width, m_size.height});
}

Rect Node::getWorldBoundingBox() const
{
    return nodeToWorldTransform().applyToRect({0, 0, m_size.width, m_size.height});
}

// --- timers ---

void Node::scheduleUpdate() { Director::instance().getScheduler().scheduleUpdate(*this); }
void Node::unscheduleUpdate() { Director::instance().getScheduler().unscheduleUpdate(*this); }

void Node::schedule(std::string key, Scheduler::Callback fn, double interval, unsigned times, double delay)
{
    Director::instance().getScheduler().schedule(*this, std::move(key), std::move(fn), interval, times, delay);
}

void Node::scheduleOnce(std::string key, Scheduler::Callback fn, double delay)
{
    // The delay also serves as the interval, but with a single call only the delay counts. Keys
    // are shared with schedule(), so unschedule() and isScheduled() work on these timers too.
    schedule(std::move(key), std::move(fn), delay, 1, delay);
}

void Node::unschedule(std::string_view key) { Director::instance().getScheduler().unschedule(*this, key); }

bool Node::isScheduled(std::string_view key) const
{
    return Director::instance().getScheduler().isScheduled(*this, key);
}

void Node::unscheduleAllCallbacks() { Director::instance().getScheduler().unscheduleAllFor(*this); }

} // namespace engine

namespace engine {

// --- actions ---

ActionPtr Node::runAction(ActionPtr action)
{
    Director::instance().getActionManager().addAction(action, *this);
    return action;
}

// Goes by the action alone; the tag variants below are limited to this node.
void Node::stopAction(const ActionPtr& action) { Director::instance().getActionManager().removeAction(action.get()); }
void Node::stopActionByTag(int tag) { Director::instance().getActionManager().removeActionByTag(tag, *this); }
void Node::stopAllActionsByTag(int tag) { Director::instance().getActionManager().removeAllActionsByTag(tag, *this); }
void Node::stopAllActions() { Director::instance().getActionManager().removeAllActionsFrom(*this); }

ActionPtr Node::getActionByTag(int tag) const
{
    return Director::instance().getActionManager().getActionByTag(tag, *this);
}

size_t Node::getNumberOfRunningActions() const
{
    return Director::instance().getActionManager().getNumberOfRunningActions(*this);
}

} // namespace engine
