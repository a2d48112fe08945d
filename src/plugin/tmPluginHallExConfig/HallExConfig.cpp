/*
 * Does its work on construction: it stores the room key table in tm, hooks in the guide's
 * configuration and logs the word size.
 */
#include "plugin/tmPluginHallExConfig/HallExConfig.h"

#include "engine/base/Log.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/common/TmTable.h"
#include "plugin/tmPluginHallExConfig/AnalyticsEventDefineConstants.h"

namespace plugin {

HallExConfig::HallExConfig(bool sixtyFourBit) : m_sixtyFourBit(sixtyFourBit)
{
    hall::tm().set("ExtendProperties", extendProperties());
    hall::theHallConfigMgr().setNoviceBootCfgHook([] { return hall::HallConfigMgr::NoviceBootCfg{kNoviceTaskId}; });
    engine::logLine(std::string("tmPluginHallExConfig: loaded the ") + (sixtyFourBit ? "64-bit" : "32-bit") + " build");
}

ExtendProperties HallExConfig::extendProperties()
{
    ExtendProperties table;
    // Rows with an empty key are left out; emplace would keep the first of two rows sharing a
    // constant name.
    for (const RoomAnalyticsId& row : roomAnalyticsIds())
        if (!row.roomKey.empty())
            table.emplace(row.constant, row.roomKey);
    return table;
}

} // namespace plugin
