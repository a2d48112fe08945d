#pragma once
#include "engine/nodes/Node.h"

namespace engine {

// A node kind that can copy itself for a deep clone (templates taken out of layouts).
// cloneSelf() makes a bare node of the same kind with this kind's own settings; NodeCloner
// copies the common node properties, the layout component, embedded timelines and children.
class Cloneable {
public:
    virtual ~Cloneable() = default;
    virtual NodePtr cloneSelf() const = 0;
    // Adds clones of this node's children to `copy`; kinds that keep their children inside a
    // part of their own (a scroll view's inner container) override it.
    virtual void cloneChildrenInto(Node& copy) const;
    // A child the node made for itself, which its clone makes again on its own.
    virtual bool isOwnPart(const Node& /*child*/) const { return false; }

protected:
    const Node& asNode() const;
};

} // namespace engine
