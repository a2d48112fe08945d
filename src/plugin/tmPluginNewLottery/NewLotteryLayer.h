// The hall's prize wheel page of the lottery plug-in package: the card game's wheel on the
// package's own layout, asking for the lobby's time only where the session offers it, showing
// the item guide after a hit and every reward picture fitted to its box.
#pragma once

#include <memory>
#include <optional>

#include "hall/ui/LotteryLayer.h"

namespace plugin {

class NewLotteryLayer : public hall::LotteryLayer {
public:
    static constexpr const char* kLayout = "plugin/tmPluginNewLottery/res/ui/lottery_layer";

    NewLotteryLayer(Key key, std::optional<engine::Color4B> mask, int lotteryType);
    // lotteryType 0: the daily wheel, 1: the collection wheel.
    static std::shared_ptr<NewLotteryLayer> create(std::optional<engine::Color4B> mask = std::nullopt, int lotteryType = 0);

    static Options pageOptions();
};

} // namespace plugin
