// The relief-money dialog: the amount and the number of claims from the relief state, and one
// claim. One attempt, then it goes; it closes at once when there is no relief state. Leaving the
// scene always raises EVENT_RELIEF_LAYER_CLOSE (the card game's recharge chain ends on it).
#pragma once

#include <memory>

#include "hall/common/DialogBase.h"
#include "hall/common/HallScreens.h"

namespace hall {

class WebAnswer;

class GetReliefLayer : public DialogBase, public Screen {
public:
    static constexpr const char* kLayout = "ui/ui_3/get_relief_layer.csb";

    explicit GetReliefLayer(Key key);
    static std::shared_ptr<GetReliefLayer> create();

    void onGetBtnClick();
    void onClose() override;

protected:
    void onCreate() override;
    void onEnter() override;
    void onExit() override;

private:
    void fillTip();
    void onClaim(const WebAnswer& answer);

    bool m_empty = false;
};

} // namespace hall
