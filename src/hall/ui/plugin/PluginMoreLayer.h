// The "more" button in the bottom bar's sixth slot: a plug-in button itself, holding the entries
// that did not fit. A tap opens or closes their pop-up strip. One close timer is shared by every
// "more" button: 4 seconds after an opening it closes the pop-up of the button that started it;
// it is cancelled when that button leaves the scene.
#pragma once

#include <memory>

#include <vector>

#include "hall/common/PanelBase.h"
#include "hall/init/HallScreens.h"
#include "hall/ui/plugin/PluginEntries.h"

namespace engine {
class Button;
class ImageView;
} // namespace engine

namespace hall {

class PluginBottomMoreLayer;

class PluginMoreLayer : public PanelBase, public PluginBtnScreen {
public:
    static constexpr const char* kLayout = "plugin/ui/bottom_tip_ui.csb";
    static constexpr const char* kImage = "plugin/images/more_btn.png";
    static constexpr double kCloseSeconds = 4;

    PluginMoreLayer(Key key, std::vector<PluginEntries::Entry> entries, int scene);
    static std::shared_ptr<PluginMoreLayer> create(std::vector<PluginEntries::Entry> entries, int scene);

    bool isShowBtn() override;
    // Opens the pop-up, or closes the open one.
    void handleMoreBtnClick();

    const std::shared_ptr<PluginBottomMoreLayer>& popUp() const { return _layer; }
    bool tipShown() const;
    static bool closeTimerPending();

protected:
    void onBuild() override;
    void onEnterTransitionFinish() override;
    void onExit() override;

private:
    void refreshTipFlag();
    void closePopUp();
    void startCloseTimer();
    static void stopCloseTimer();

    std::vector<PluginEntries::Entry> _items;
    int _scene;
    std::shared_ptr<engine::Button> _activityBtn;
    std::shared_ptr<engine::ImageView> _tipFlagImg;
    std::shared_ptr<PluginBottomMoreLayer> _layer;
    bool m_registered = false;
};

} // namespace hall
