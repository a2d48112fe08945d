/*
 * Copies a node tree recursively: clone() makes an object of the matching kind, fills in the
 * common properties, layout settings and timeline, then copies the children, each through clone()
 * again. Kinds that implement Cloneable take over two of these steps, making the bare object and
 * copying the children.
 */
#include "engine/ui/NodeCloner.h"

#include "engine/nodes/Cloneable.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/LayoutComponent.h"
#include "engine/nodes/Scene.h"
#include "engine/actions/Timeline.h"
#include "engine/ui/Widget.h"

namespace engine {

namespace {

// The first match wins, so a derived kind must be tested before its base. A kind that matches none
// becomes a plain Node.
NodePtr bareCopy(const Node& n)
{
    if (auto* c = dynamic_cast<const Cloneable*>(&n))
        return c->cloneSelf();
    if (auto* lc = dynamic_cast<const LayerColor*>(&n))
        return LayerColor::create(lc->getFillColor(), lc->getContentSize().width, lc->getContentSize().height);
    if (dynamic_cast<const Scene*>(&n))
        return Scene::create();
    if (dynamic_cast<const Layer*>(&n))
        return Layer::create();
    return Node::create();
}

} // namespace

const Node& Cloneable::asNode() const
{
    // A cast across the hierarchy; it throws std::bad_cast if a Cloneable is not also a Node.
    return dynamic_cast<const Node&>(*this);
}

void Cloneable::cloneChildrenInto(Node& copy) const
{
    NodeCloner::cloneChildren(asNode(), copy);
}

void NodeCloner::copyNodeProperties(const Node& from, Node& to)
{
    to.setName(from.getName());
    to.setTag(from.getTag());
    to.setIgnoreAnchorPointForPosition(from.isIgnoreAnchorPointForPosition());
    to.setAnchorPoint(from.getAnchorPoint());
    // A widget's own size setting, not the natural size it shows now.
    auto* widget = dynamic_cast<const Widget*>(&from);
    to.setContentSize(widget ? widget->getCustomSize() : from.getContentSize());
    to.setPosition(from.getPosition());
    to.setScale(from.getScaleX(), from.getScaleY());
    to.setRotationSkewX(from.getRotationSkewX());
    to.setRotationSkewY(from.getRotationSkewY());
    to.setVisible(from.isVisible());
    to.setOpacity(from.getOpacity());
    to.setColor(from.getColor());
    to.setCascadeOpacityEnabled(from.isCascadeOpacityEnabled());
    to.setCascadeColorEnabled(from.isCascadeColorEnabled());
}

void NodeCloner::cloneChildren(const Node& from, Node& to)
{
    auto* owner = dynamic_cast<const Cloneable*>(&from);
    for (const NodePtr& child : from.getChildren()) {
        if (owner && owner->isOwnPart(*child))
            continue;
        NodePtr c = clone(*child);
        // The tag is read before addChild() and set again afterwards, so it survives whatever the
        // call without a tag argument assigns.
        int tag = c->getTag();
        to.addChild(c, child->getLocalZOrder());
        c->setTag(tag);
    }
}

NodePtr NodeCloner::clone(const Node& root)
{
    NodePtr copy = bareCopy(root);
    copyNodeProperties(root, *copy);
    // Only the settings are copied. The new component belongs to the copy, and no layout is run
    // here.
    if (const LayoutComponent* lc = LayoutComponent::find(root))
        LayoutComponent::bind(*copy).setSettings(lc->settings());
    if (auto tl = Timeline::embeddedIn(root))
        Timeline::embed(*copy, tl->cloneTimeline());
    if (auto* c = dynamic_cast<const Cloneable*>(&root))
        c->cloneChildrenInto(*copy);
    else
        cloneChildren(root, *copy);
    return copy;
}

} // namespace engine
