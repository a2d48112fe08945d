// The small recharge dialog the card game opens (and the hall, when a room asks for money): the
// player's balances and one product panel. Leaving the scene always raises
// EVENT_RECHAREGE_LAYER_CLOSE, however it closed; the card game's recharge chain waits for it.
#pragma once

#include <memory>

#include "hall/common/DialogBase.h"
#include "hall/common/HallScreens.h"

namespace engine {
class Widget;
}

namespace hall {

class RechargeBalanceBoxes;

class RechargeLayer : public DialogBase, public RechargeLayerScreen {
public:
    static constexpr const char* kLayout = "ui/ui_3/recharge_ui.csb";

    explicit RechargeLayer(Key key);
    ~RechargeLayer() override;
    // The dialog on its wealth panel; the caller adds it.
    static std::shared_ptr<RechargeLayer> create();
    // The dialog with an empty list area.
    static std::shared_ptr<RechargeLayer> createEmpty();

    void showWithRecharge();
    void showWithDiamond() override;
    void showWithProps();
    void onClose() override;

    // The panel shown now.
    engine::NodePtr panel() const;
    const RechargeBalanceBoxes& balances() const { return *m_balances; }

protected:
    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    void onTouchEnded(engine::Touch& touch, engine::Event& event) override;

private:
    void showPanel(engine::NodePtr panel);

    std::shared_ptr<engine::Widget> _rechargePanel;
    std::shared_ptr<engine::Widget> _listPanel;
    std::unique_ptr<RechargeBalanceBoxes> m_balances;
};

} // namespace hall
