#include "hall/common/HallLog.h"

#include "engine/base/Log.h"

namespace hall {

void hallLog(std::string_view line)
{
    engine::logLine(line);
}

} // namespace hall
