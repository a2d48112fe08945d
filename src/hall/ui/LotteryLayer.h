// The prize wheel the card game opens, as much of it as the card game needs until the economy
// screens are built.
#pragma once

#include <memory>

#include "hall/common/DialogBase.h"
#include "hall/init/HallScreens.h"

namespace hall {

class LotteryLayer : public DialogBase, public Screen {
public:
    explicit LotteryLayer(Key key) : DialogBase(key) { setName("LotteryLayer"); }
    static std::shared_ptr<LotteryLayer> create() { return make<LotteryLayer>(); }
};

} // namespace hall
