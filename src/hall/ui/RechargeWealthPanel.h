// The panel that sells wealth (the game coin), for money or for ZC.
#pragma once

#include <memory>

#include "hall/ui/RechargeCurrencyPanel.h"

namespace hall {

class RechargeWealthPanel : public RechargeCurrencyPanel {
public:
    RechargeWealthPanel(Key key, engine::Size size);
    static std::shared_ptr<RechargeWealthPanel> create(engine::Size size) { return make<RechargeWealthPanel>(size); }
};

} // namespace hall
