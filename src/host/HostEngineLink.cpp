/*
 * Drives the host from the engine: a hook in the Completions phase pumps the host's queue, and the
 * platform choice is copied to the engine. The hook keeps a reference to the host, which must
 * therefore outlive the link.
 */
#include "host/HostEngineLink.h"

#include "engine/platform/Application.h"
#include "host/HostRuntime.h"

namespace host {

HostEngineLink::HostEngineLink(HostRuntime& host)
    : hook_(engine::Director::instance().addFrameHook(engine::FramePhase::Completions, [&host](double) { host.pump(); }))
{
}

void HostEngineLink::followPlatform(Platform platform)
{
    using engine::TargetPlatform;
    // Stays in force for a platform value that no case names.
    TargetPlatform target = TargetPlatform::Android;
    switch (platform) {
    case Platform::Windows: target = TargetPlatform::Windows; break;
    case Platform::Android: target = TargetPlatform::Android; break;
    case Platform::IOS: target = TargetPlatform::iPhone; break;
    case Platform::Mac: target = TargetPlatform::Mac; break;
    }
    engine::Application::instance().setTargetPlatform(target);
}

} // namespace host
