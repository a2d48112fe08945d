// The bank button: its tap (the click, "bank_btn_clicked") and then the hall's way into the bank
// (hall::BankEntry: a login with the remembered password, or the bank's login dialog).
#pragma once

#include <memory>

#include "plugin/ui/PluginBtnLayer.h"

namespace plugin {

class BankBtnLayer : public PluginBtnLayer {
public:
    BankBtnLayer(Key key, Setup setup);
    static std::shared_ptr<BankBtnLayer> create();
};

} // namespace plugin
