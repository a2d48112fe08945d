// Ties the host to the engine: its queue is pumped once in every frame, on the main thread, and
// the engine's target platform is the host's platform.
#pragma once

#include "engine/base/Director.h"
#include "host/Capabilities.h"

namespace host {

class HostRuntime;

class HostEngineLink {
public:
    explicit HostEngineLink(HostRuntime& host);

    void followPlatform(Platform platform);

private:
    engine::FrameHook hook_;
};

} // namespace host
