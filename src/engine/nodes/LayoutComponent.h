#pragma once
#include "engine/base/LayoutSettings.h"
#include "engine/nodes/Node.h"

namespace engine {

// The layout settings bound to one node: where it is pinned in its parent and how it sizes
// itself when a layout pass runs. Any node kind can carry one (nodes from layout files, widgets
// made in code); the node holds it, so it lives exactly as long as its node.
class LayoutComponent {
public:
    using HorizontalEdge = LayoutSettings::HorizontalEdge;
    using VerticalEdge = LayoutSettings::VerticalEdge;

    // The node's component, made on first use.
    static LayoutComponent& bind(Node& node);
    // The node's component, or null when it has none.
    static LayoutComponent* find(const Node& node);

    const LayoutSettings& settings() const { return m_settings; }
    void setSettings(const LayoutSettings& s) { m_settings = s; }

    HorizontalEdge getHorizontalEdge() const { return m_settings.horizontalEdge; }
    void setHorizontalEdge(HorizontalEdge e) { m_settings.horizontalEdge = e; }
    VerticalEdge getVerticalEdge() const { return m_settings.verticalEdge; }
    void setVerticalEdge(VerticalEdge e) { m_settings.verticalEdge = e; }
    float getLeftMargin() const { return m_settings.leftMargin; }
    void setLeftMargin(float m) { m_settings.leftMargin = m; }
    float getRightMargin() const { return m_settings.rightMargin; }
    void setRightMargin(float m) { m_settings.rightMargin = m; }
    float getTopMargin() const { return m_settings.topMargin; }
    void setTopMargin(float m) { m_settings.topMargin = m; }
    float getBottomMargin() const { return m_settings.bottomMargin; }
    void setBottomMargin(float m) { m_settings.bottomMargin = m; }
    bool isPositionPercentXEnabled() const { return m_settings.positionPercentXEnabled; }
    void setPositionPercentXEnabled(bool on) { m_settings.positionPercentXEnabled = on; }
    float getPositionPercentX() const { return m_settings.positionPercentX; }
    void setPositionPercentX(float p) { m_settings.positionPercentX = p; }
    bool isPositionPercentYEnabled() const { return m_settings.positionPercentYEnabled; }
    void setPositionPercentYEnabled(bool on) { m_settings.positionPercentYEnabled = on; }
    float getPositionPercentY() const { return m_settings.positionPercentY; }
    void setPositionPercentY(float p) { m_settings.positionPercentY = p; }
    bool isStretchWidthEnabled() const { return m_settings.stretchWidthEnabled; }
    void setStretchWidthEnabled(bool on) { m_settings.stretchWidthEnabled = on; }
    bool isStretchHeightEnabled() const { return m_settings.stretchHeightEnabled; }
    void setStretchHeightEnabled(bool on) { m_settings.stretchHeightEnabled = on; }
    float getPercentWidth() const { return m_settings.percentWidth; }
    // A fraction from 0 to 1; with percent width on, the node is resized at once.
    void setPercentWidth(float p);
    bool isPercentWidthEnabled() const { return m_settings.percentWidthEnabled; }
    void setPercentWidthEnabled(bool on) { m_settings.percentWidthEnabled = on; }
    float getPercentHeight() const { return m_settings.percentHeight; }
    void setPercentHeight(float p);
    bool isPercentHeightEnabled() const { return m_settings.percentHeightEnabled; }
    void setPercentHeightEnabled(bool on) { m_settings.percentHeightEnabled = on; }

    // Applies the settings to the node against its parent's size (nothing without a parent).
    void refreshLayout();

    // Sizes `root` (when a size is given) and runs a layout pass over its whole tree, parents
    // before children, each component against its parent's size.
    static void doLayout(Node& root);
    static void sizeAndLayout(Node& root, Size size);

private:
    explicit LayoutComponent(Node& owner) : m_owner(owner) {}

    Node& m_owner;
    LayoutSettings m_settings;
};

} // namespace engine
