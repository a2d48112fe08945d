/*
 * Attaches layout settings to nodes from outside, through one map for the whole process from a
 * node's address to a weak owner and the component the map owns. bind() makes or returns an entry,
 * find() looks one up, and doLayout() walks a tree calling refreshLayout() on the nodes that have
 * one. The map has no lock, so calls must not overlap on several threads.
 */
#include "engine/ui/LayoutComponent.h"

#include <unordered_map>

namespace engine {

namespace {

struct Entry {
    std::weak_ptr<Node> owner;
    std::unique_ptr<LayoutComponent> component;
};

// Keyed by address; the weak owner tells a live entry from one whose node died and whose
// address was reused.
std::unordered_map<const Node*, Entry>& registry()
{
    static std::unordered_map<const Node*, Entry> map;
    return map;
}

size_t& sweepThreshold()
{
    static size_t n = 1024;
    return n;
}

bool isLive(const Entry& e, const Node& node)
{
    auto owner = e.owner.lock();
    return owner && owner.get() == &node;
}

} // namespace

LayoutComponent& LayoutComponent::bind(Node& node)
{
    auto& map = registry();
    auto it = map.find(&node);
    if (it != map.end() && isLive(it->second, node))
        return *it->second.component;
    // Dead entries are swept only when the map reaches the threshold, which then becomes twice the
    // survivors: 1500 left give 3000. This spreads the cost of sweeping over many binds.
    if (map.size() >= sweepThreshold()) {
        sweep();
        sweepThreshold() = std::max<size_t>(1024, map.size() * 2);
    }
    // The node must already be owned by a shared_ptr; otherwise this pointer is empty and the
    // entry counts as dead at the next lookup.
    std::weak_ptr<Node> owner = node.weak_from_this();
    Entry& e = map[&node];
    e.owner = owner;
    e.component.reset(new LayoutComponent(owner));
    return *e.component;
}

LayoutComponent* LayoutComponent::find(const Node& node)
{
    auto& map = registry();
    auto it = map.find(&node);
    if (it == map.end())
        return nullptr;
    if (!isLive(it->second, node)) {
        map.erase(it);
        return nullptr;
    }
    return it->second.component.get();
}

void LayoutComponent::sweep()
{
    std::erase_if(registry(), [](const auto& kv) { return kv.second.owner.expired(); });
}

size_t LayoutComponent::liveCount()
{
    sweep();
    return registry().size();
}

void LayoutComponent::setPercentWidth(float p)
{
    m_settings.percentWidth = p;
    if (m_settings.percentWidthEnabled)
        refreshLayout();
}

void LayoutComponent::setPercentHeight(float p)
{
    m_settings.percentHeight = p;
    if (m_settings.percentHeightEnabled)
        refreshLayout();
}

void LayoutComponent::refreshLayout()
{
    auto owner = m_owner.lock();
    if (!owner || !owner->getParent())
        return;
    LayoutPlacement p = computeLayout(m_settings, owner->getParent()->getContentSize(), owner->getAnchorPoint(),
                                      owner->getContentSize(), owner->getPosition());
    if (!(p.size == owner->getContentSize()))
        owner->setContentSize(p.size);
    owner->setPosition(p.position);
}

// Goes parent first, because refreshLayout() reads the parent's content size. The root itself is
// not refreshed.
void LayoutComponent::doLayout(Node& root)
{
    for (const NodePtr& child : root.getChildren()) {
        if (LayoutComponent* c = find(*child))
            c->refreshLayout();
        doLayout(*child);
    }
}

void LayoutComponent::sizeAndLayout(Node& root, Size size)
{
    root.setContentSize(size);
    doLayout(root);
}

} // namespace engine
