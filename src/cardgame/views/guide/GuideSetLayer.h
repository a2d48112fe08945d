// The tutorial's table menu, on the table menu's layout: the open and close toggles, the
// drop-down panel with exit and settings, and a full-screen catcher that closes the panel. Exit
// asks first; OK closes the game app (no tutorial flag is set), cancel changes nothing.
#pragma once

#include "hall/common/WindowBase.h"

#include <memory>
#include <string_view>

namespace engine {
class Widget;
}

namespace TrelMoor {

class Loader;

class GuideSetLayer : public hall::WindowBase<engine::Layer> {
public:
    static constexpr const char* kLayout = "TrelMoor/ui/MenuLayer.csb";
    static constexpr int kExitBoxTag = 10000;
    static constexpr int kBoxZ = 50;
    static constexpr float kClosedPanelY = 500;

    GuideSetLayer(Key key, Loader& loader);
    static std::shared_ptr<GuideSetLayer> create(Loader& loader);

    bool menuOpen() const;
    std::shared_ptr<engine::Widget> widget(std::string_view path);

    void openMenu();
    void closeMenu();
    void pressExit();
    void pressSet();

protected:
    void onCreate() override;

private:
    void click();
    void bind(const std::shared_ptr<engine::Widget>& button, void (GuideSetLayer::*method)());

    Loader& m_loader;
    engine::NodePtr m_panel;
    std::shared_ptr<engine::Widget> m_down, m_up, m_exit, m_set, m_touchLayer;
};

} // namespace TrelMoor
