// The small recharge dialog, as much of it as the hall needs until the economy screens are
// built: a dialog that knows which page it was asked for.
#pragma once

#include <memory>
#include <string>

#include "hall/common/DialogBase.h"
#include "hall/init/HallScreens.h"

namespace hall {

class RechargeLayer : public DialogBase, public RechargeLayerScreen {
public:
    explicit RechargeLayer(Key key) : DialogBase(key) {}
    static std::shared_ptr<RechargeLayer> create() { return make<RechargeLayer>(); }

    void showWithDiamond() override { m_page = "diamond"; }
    // The page asked for; empty until one is.
    const std::string& page() const { return m_page; }

private:
    std::string m_page;
};

} // namespace hall
