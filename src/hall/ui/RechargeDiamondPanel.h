// The panel that sells diamonds, for money or for ZC.
#pragma once

#include <memory>

#include "hall/ui/RechargeCurrencyPanel.h"

namespace hall {

class RechargeDiamondPanel : public RechargeCurrencyPanel {
public:
    RechargeDiamondPanel(Key key, engine::Size size);
    static std::shared_ptr<RechargeDiamondPanel> create(engine::Size size) { return make<RechargeDiamondPanel>(size); }
};

} // namespace hall
