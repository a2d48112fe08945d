// The private-table lobby: a scene of its own beside the main hall, with four entries (create,
// join, round records, my private tables), the money panels, the broadcast scroller, the plug-in
// bars of its own plug-in scene and two ways back to the main hall. The panels slide in on entry
// under a transparent mask; entering it records it as the hall to come back to after a table.
#pragma once

#include <cstdint>
#include <memory>

#include "hall/common/WindowBase.h"
#include "hall/common/HallScreens.h"
#include "hall/ui/HallSceneParts.h"
#include "hall/ui/HallShell.h"

namespace engine {
class Button;
} // namespace engine

namespace hall {

class DialogBase;

class GameBoxHallScene : public WindowBase<engine::Scene>, public Screen {
public:
    static constexpr const char* kLayout = "ui/ui_3/game_box_hall_layer.csb";

    explicit GameBoxHallScene(Key key);
    static std::shared_ptr<GameBoxHallScene> create();

    const std::shared_ptr<DialogBase>& maskLayer() const { return m_parts._maskLayer; }
    int64_t firstRechargeId() const { return _rechargeId; }

    void refreshMoney();
    void onKeyBack();

    const std::shared_ptr<engine::Node>& rootUI() const { return _rootUI; }
    const std::shared_ptr<engine::Node>& upperPanel() const { return _upperPanel; }
    const std::shared_ptr<engine::Node>& belowPanel() const { return _belowPanel; }
    const std::shared_ptr<engine::Node>& gamePanel() const { return _gamePanel; }
    const std::shared_ptr<engine::Button>& gotoHallBtn() const { return _gotoHallBtn; }

protected:
    void onCreate() override;
    void onBackKey(engine::Event& event) override;
    void onEnter() override;
    void onEnterTransitionFinish() override;
    void onExit() override;

private:
    void startBackground();
    void buildUpperPanel();
    void buildMoneyPanels();
    void buildEntries();
    void buildLowerPanel();
    void registerEvents();
    void runPanelAnimation();
    void onPanelsIn();
    void onPlazaInitFinished();
    void onUserUpdate();
    void gotoHall();
    void openRecharge(bool zc);

    std::shared_ptr<engine::Node> _rootUI;
    std::shared_ptr<engine::Node> _upperPanel, _belowPanel, _gamePanel, _trumpetPanel;
    std::shared_ptr<engine::Button> _gotoHallBtn;
    int64_t _rechargeId = 0;
    HallSceneParts m_parts;
    HallShell::Panels m_panels;
};

} // namespace hall
