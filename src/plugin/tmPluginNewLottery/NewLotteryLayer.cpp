/*
 * Builds a lottery page on LotteryLayer by handing it a set of options: a name and layout of its
 * own, syncTimeOnlyWhenOffered and itemGuide switched on, and naturalCollectionReward switched
 * off.
 */
#include "plugin/tmPluginNewLottery/NewLotteryLayer.h"

namespace plugin {

NewLotteryLayer::NewLotteryLayer(Key key, std::optional<engine::Color4B> mask, int lotteryType)
    : LotteryLayer(key, mask, lotteryType, pageOptions())
{
}

std::shared_ptr<NewLotteryLayer> NewLotteryLayer::create(std::optional<engine::Color4B> mask, int lotteryType)
{
    return make<NewLotteryLayer>(mask, lotteryType);
}

hall::LotteryLayer::Options NewLotteryLayer::pageOptions()
{
    Options options;
    options.name = "NewLotteryLayer";
    options.layout = kLayout;
    options.syncTimeOnlyWhenOffered = true;
    options.itemGuide = true;
    options.naturalCollectionReward = false;
    return options;
}

} // namespace plugin
