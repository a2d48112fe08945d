/*
 * Attaches layout settings to nodes and applies them against the parent's current size. A pass
 * walks down the tree, so each parent has its final size before its children are computed from it.
 */
#include "engine/nodes/LayoutComponent.h"

namespace engine {

LayoutComponent& LayoutComponent::bind(Node& node)
{
    // Plain new, because std::make_unique cannot reach the private constructor.
    if (!node.m_layoutComponent)
        node.m_layoutComponent.reset(new LayoutComponent(node));
    return *node.m_layoutComponent;
}

LayoutComponent* LayoutComponent::find(const Node& node) { return node.m_layoutComponent.get(); }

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
    Node* parent = m_owner.getParent();
    if (!parent)
        return;
    LayoutPlacement p = computeLayout(m_settings, parent->getContentSize(), m_owner.getAnchorPoint(),
                                      m_owner.getContentSize(), m_owner.getPosition());
    // An unchanged size is not set again; the position is written either way.
    if (!(p.size == m_owner.getContentSize()))
        m_owner.setContentSize(p.size);
    m_owner.setPosition(p.position);
}

void LayoutComponent::doLayout(Node& root)
{
    // The root's own component is not applied, only those of its descendants. Nodes without one
    // are still descended into.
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
