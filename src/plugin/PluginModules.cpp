#include "plugin/PluginModules.h"

#include <memory>
#include <string>

#include "hall/init/ModuleRegistry.h"
#include "plugin/tmPluginGuideFlow/GuideFlowLayer.h"
#include "plugin/tmPluginLongSignIn/LongSignInLayer.h"
#include "plugin/tmPluginMonthCard/MonthCardLayer.h"
#include "plugin/ui/PluginButtons.h"
#include "plugin/tmPluginHallExConfig/HallExConfig.h"

namespace plugin {

void registerModules(hall::ModuleRegistry& registry)
{
    for (bool wide : {false, true})
        registry.addModule<hall::HallPluginModule>(
            wide ? "plugin.tmPluginHallExConfig.src.64bit.init" : "plugin.tmPluginHallExConfig.src.init",
            [wide] { return std::make_shared<HallExConfig>(wide); });
    PluginButtons::registerAll(registry);
    for (const char* name : {"plugin.tmPluginLongSignIn.src.LongSignInLayer", "plugin.tmPluginLongSignIn.src.64bit.LongSignInLayer"})
        registry.addScreen<hall::Screen>(name, [] { return LongSignInLayer::create(); });
    for (const char* width : {".src.", ".src.64bit."}) {
        registry.addScreen<hall::Screen>(std::string("plugin.tmPluginMonthCard") + width + "MonthCardLayer",
                                         [] { return MonthCardLayer::create(); });
        registry.addScreen<hall::Screen>(std::string("plugin.tmPluginGuideFlow") + width + "GuideFlowLayer",
                                         [] { return GuideFlowLayer::create(); });
    }
}

} // namespace plugin
