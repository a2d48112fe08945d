#include "host/HostEngineLink.h"

#include "host/Host.h"

namespace host {

HostEngineLink::HostEngineLink(Host& host)
    : hook_(engine::Director::instance().addFrameHook(engine::FramePhase::Completions, [&host](double) { host.pump(); }))
{
}

} // namespace host
