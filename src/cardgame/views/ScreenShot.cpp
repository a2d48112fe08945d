/*
 * Passes a screenshot request to the engine, wrapping the callbacks so that an empty phase or done
 * function is skipped instead of called, which would throw.
 */
#include "cardgame/views/ScreenShot.h"

#include "engine/render/Screenshot.h"

namespace TrelMoor {

void ScreenShot::CaptureScreen(const std::string& fileName, Phase phase, Done done) const
{
    engine::Screenshot::capture({
        .fileName = fileName,
        .scale = kScale,
        .onBegin = [phase] { if (phase) phase("begin"); },
        .onEnd = [phase] { if (phase) phase("end"); },
        .onSaved = [done](bool saved, const std::string& path) { if (done) done(saved, path); },
    });
}

} // namespace TrelMoor
