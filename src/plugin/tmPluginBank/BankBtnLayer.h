// The bank button: with remembered bank passwords on and one remembered, it logs in to the bank with it (the hub opens the bank or, for a wrong one, forgets it and asks); otherwise the bank's login dialog. The password is read only from the host's protected store, never logged.
#pragma once

#include <memory>

#include "plugin/ui/PluginBtnLayer.h"

namespace plugin {

class BankBtnLayer : public PluginBtnLayer {
public:
    BankBtnLayer(Key key, Setup setup);
    static std::shared_ptr<BankBtnLayer> create();

    static void openBank();
};

} // namespace plugin
