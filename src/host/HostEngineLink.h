// Ties the host's queue to the engine: pumped once in every frame, on the main thread.
#pragma once

#include "engine/base/Director.h"

namespace host {

class Host;

class HostEngineLink {
public:
    explicit HostEngineLink(Host& host);

private:
    engine::FrameHook hook_;
};

} // namespace host
