// The strip a "more" button opens: the buttons behind it in a row, separators between them,
// the background sized to fit. It goes when a plug-in button it holds is clicked.
#pragma once

#include <memory>

#include <vector>

#include "hall/common/PanelBase.h"
#include "hall/ui/plugin/PluginEntries.h"

namespace engine {
class ScrollView;
}

namespace hall {

class PluginBottomMoreLayer : public PanelBase {
public:
    static constexpr const char* kLayout = "plugin/ui/bottom_more_ui.csb";

    PluginBottomMoreLayer(Key key, std::vector<PluginEntries::Entry> entries, int scene);
    static std::shared_ptr<PluginBottomMoreLayer> create(std::vector<PluginEntries::Entry> entries, int scene);

    // The background's width for c buttons: c x (slot + 20) + (c - 1) x separator + 25.
    static float backgroundWidth(size_t buttons, float slotWidth, float separatorWidth);

    size_t shownButtons() const { return m_shown; }
    const std::shared_ptr<engine::ScrollView>& scrollView() const { return m_scroll; }

protected:
    void onBuild() override;

private:
    std::vector<PluginEntries::Entry> _items;
    int _scene;
    std::shared_ptr<engine::Node> _btnExample;
    std::shared_ptr<engine::Node> _seperatorExample;
    std::shared_ptr<engine::ScrollView> m_scroll;
    size_t m_shown = 0;
};

} // namespace hall
