/*
 * Passes the hall's traces and warnings unchanged to the engine's log.
 */
#include "hall/common/HallLog.h"

#include "engine/base/Log.h"

namespace hall {

void hallLog(std::string_view line)
{
    engine::logLine(line);
}

void hallWarn(std::string_view line)
{
    engine::logWarning(line);
}

} // namespace hall
