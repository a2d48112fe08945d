/*
 * Builds a panel around a loaded layout, laying the root out before its size becomes the panel's.
 */
#include "hall/common/PanelBase.h"

#include "engine/layout/LayoutLoader.h"
#include "engine/nodes/LayoutComponent.h"
#include "hall/common/HallLog.h"

namespace hall {

const engine::NodePtr& PanelBase::loadPanelLayout(std::string_view logicalName)
{
    _rootNode = engine::LayoutLoader::load(logicalName);
    if (!_rootNode) {
        hallWarn(getName() + ": layout " + std::string(logicalName) + " is missing; the panel stays empty");
        // An empty node stands in, so the dereference below and the callers' lookups still have a
        // root.
        _rootNode = engine::Node::create();
    }
    engine::LayoutComponent::doLayout(*_rootNode);
    setContentSize(_rootNode->getContentSize());
    addChild(_rootNode);
    return _rootNode;
}

} // namespace hall
