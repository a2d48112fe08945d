#include "plugin/tmPluginHallExConfig/HallExConfig.h"

#include "engine/base/Log.h"
#include "hall/init/TmTable.h"

namespace plugin {

HallExConfig::HallExConfig(bool sixtyFourBit) : m_sixtyFourBit(sixtyFourBit)
{
    if (!hall::tm().has("ExtendProperties"))
        hall::tm().set("ExtendProperties", ExtendProperties{});
    engine::logLine(std::string("tmPluginHallExConfig: loaded the ") + (sixtyFourBit ? "64-bit" : "32-bit") + " build");
}

} // namespace plugin
