/*
 * Ties module names to factories in the hall's registry, so the hall can ask for a plug-in screen
 * by its name. The modules listed here go in under a plain and a "64bit" name; the bar buttons are
 * left to PluginButtons.
 */
#include "plugin/PluginModules.h"

#include <memory>
#include <string>

#include "hall/common/ModuleRegistry.h"
#include "plugin/tmPluginGuideFlow/GuideFlowLayer.h"
#include "plugin/tmPluginLongSignIn/LongSignInLayer.h"
#include "plugin/tmPluginNewLottery/NewLotteryLayer.h"
#include "plugin/tmPluginMonthCard/MonthCardLayer.h"
#include "plugin/ui/PluginButtons.h"
#include "plugin/tmPluginHallExConfig/HallExConfig.h"

namespace plugin {

void registerModules(hall::ModuleRegistry& registry)
{
    // Unlike the screens below, this module is told which of its two names it was made for. `wide`
    // is captured by value, as the factory must not depend on the loop variable.
    for (bool wide : {false, true})
        registry.addModule<hall::HallPluginModule>(
            wide ? "plugin.tmPluginHallExConfig.src.64bit.init" : "plugin.tmPluginHallExConfig.src.init",
            [wide] { return std::make_shared<HallExConfig>(wide); });
    PluginButtons::registerAll(registry);
    for (const char* name : {"plugin.tmPluginLongSignIn.src.LongSignInLayer", "plugin.tmPluginLongSignIn.src.64bit.LongSignInLayer"})
        registry.addScreen<hall::Screen>(name, [] { return LongSignInLayer::create(); });
    for (const char* name : {"plugin.tmPluginNewLottery.src.NewLotteryLayer", "plugin.tmPluginNewLottery.src.64bit.NewLotteryLayer"})
        registry.addScreen<hall::LotteryScreen>(name, [](std::optional<engine::Color4B> mask, int lotteryType) {
            // The caller's mask and lottery type are passed on to the layer, so this factory's
            // parameters must match what hall::LotteryScreen is requested with.
            return NewLotteryLayer::create(mask, lotteryType);
        });
    // The infix completes the name: ".src.64bit." gives
    // "plugin.tmPluginMonthCard.src.64bit.MonthCardLayer".
    for (const char* width : {".src.", ".src.64bit."}) {
        registry.addScreen<hall::Screen>(std::string("plugin.tmPluginMonthCard") + width + "MonthCardLayer",
                                         [] { return MonthCardLayer::create(); });
        registry.addScreen<hall::Screen>(std::string("plugin.tmPluginGuideFlow") + width + "GuideFlowLayer",
                                         [] { return GuideFlowLayer::create(); });
    }
}

} // namespace plugin
