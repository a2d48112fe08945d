#include "host/HostEngineLink.h"

#include "host/HostRuntime.h"

namespace host {

HostEngineLink::HostEngineLink(HostRuntime& host)
    : hook_(engine::Director::instance().addFrameHook(engine::FramePhase::Completions, [&host](double) { host.pump(); }))
{
}

} // namespace host
