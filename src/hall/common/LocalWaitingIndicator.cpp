/*
 * Keeps at most one spinner: show() creates, attaches and places it, and remove() detaches and
 * forgets it so that it can be shown again.
 */
#include "hall/common/LocalWaitingIndicator.h"

#include "host/WaitingLayer.h"

namespace hall {

void LocalWaitingIndicator::show(engine::Node& parent)
{
    if (m_layer)
        return;
    m_layer = host::WaitingLayer::create();
    if (!m_layer)
        return;
    // Attached before place(), which needs the parent to work out the position.
    parent.addChild(m_layer, kZOrder);
    place();
}

void LocalWaitingIndicator::remove()
{
    if (!m_layer)
        return;
    m_layer->removeFromParent();
    m_layer.reset();
}

void LocalWaitingIndicator::place()
{
    if (!m_layer)
        return;
    // Converts the window's origin to the parent's space: an unscaled parent whose origin lies at
    // (100, 50) gives (-100, -50).
    if (auto* parent = m_layer->getParent())
        m_layer->setPosition(parent->convertToNodeSpace({0, 0}));
}

} // namespace hall
