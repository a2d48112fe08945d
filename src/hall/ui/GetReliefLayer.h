// The relief-money dialog, as much of it as the card game needs until the economy screens are
// built: a dialog that tells the hall when it leaves.
#pragma once

#include <memory>

#include "hall/common/DialogBase.h"
#include "hall/init/HallScreens.h"

namespace hall {

class GetReliefLayer : public DialogBase, public Screen {
public:
    explicit GetReliefLayer(Key key) : DialogBase(key) { setName("GetReliefLayer"); }
    static std::shared_ptr<GetReliefLayer> create() { return make<GetReliefLayer>(); }

    void onExit() override;
};

} // namespace hall
