// Ties the host's queue to the engine: pumped once in every frame, on the main thread.
#pragma once

#include "engine/base/Director.h"

namespace host {

class HostRuntime;

class HostEngineLink {
public:
    explicit HostEngineLink(HostRuntime& host);

private:
    engine::FrameHook hook_;
};

} // namespace host
